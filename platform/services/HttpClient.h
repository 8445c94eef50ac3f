#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/EngineSystem.h"
#include "platform/services/HttpRequest.h"

namespace platform {

class Engine;

// What every request of a client obeys.
struct HttpSettings {
    // Seconds to establish a connection (TLS included), and for the whole request; a request can never
    // hang for longer. Values that are not finite and positive count as the defaults.
    float connectTimeout = 10.0f;
    float totalTimeout = 20.0f;
    // A file of extra trusted certificates in PEM; empty trusts the system's store alone.
    std::string certificateFile;

    // The defaults, changed by the device layer's environment (see DeviceSettings).
    static HttpSettings FromEnvironment();
};

// Asynchronous HTTP GET for the game, finished on the frame loop's thread: the client is polled at the
// start of each frame, and what it reports is applied there. Only absolute http and https addresses
// are fetched; certificates are always verified.
class HttpClient : public EngineSystem {
public:
    // The engine's client; the back end of this build is added on first use.
    static HttpClient& Of(Engine& engine);

    // Starts a GET. A refused address finishes at once as a network error.
    virtual std::unique_ptr<HttpRequest> Get(std::string_view url) = 0;
    // Requests under way.
    virtual int activeCount() const = 0;
};

// The back end compiled into this build.
std::unique_ptr<HttpClient> MakeHttpClient(const HttpSettings& settings);

}  // namespace platform
