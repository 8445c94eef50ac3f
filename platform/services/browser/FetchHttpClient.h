#pragma once

#include <memory>

#include "platform/services/HttpClient.h"

namespace platform {

// The browser's HTTP client on its fetch: the browser answers between frames, and what it said is
// applied when the frame loop polls, so a request finishes on the main thread at a frame's start as on
// the desktop. Addresses of another origin answer only where that server allows it (CORS); a refusal
// counts as a network error.
class FetchHttpClient final : public HttpClient {
public:
    explicit FetchHttpClient(const HttpSettings& settings = HttpSettings::FromEnvironment());
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    std::unique_ptr<HttpRequest> Get(std::string_view url) override;
    int activeCount() const override;
    // Finishes the requests the browser has answered.
    void Poll();
    void OnFrameStart(Engine&) override { Poll(); }

    struct Core;

private:
    // Shared with the requests, so that a request released after the client still finds its list.
    std::shared_ptr<Core> core_;
};

}  // namespace platform
