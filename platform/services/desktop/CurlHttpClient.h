#pragma once

#include <memory>

#include "platform/services/HttpClient.h"

namespace platform {

// The desktop's HTTP client on libcurl's multi interface: transfers advance only when the frame loop
// polls, so no callback ever runs outside the main thread. A frame without requests costs a test of
// an empty list.
class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(const HttpSettings& settings = HttpSettings::FromEnvironment());
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::unique_ptr<HttpRequest> Get(std::string_view url) override;
    int activeCount() const override;
    // Advances every transfer and finishes those that ended.
    void Poll();
    void OnFrameStart(Engine&) override { Poll(); }

    struct Core;

private:
    // Shared with the requests, so that a request released after the client still finds its handles.
    std::shared_ptr<Core> core_;
};

}  // namespace platform
