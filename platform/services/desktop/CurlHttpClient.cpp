/*
 * Runs GET requests on one libcurl multi handle shared through Core. Get builds a CurlRequest,
 * which sets up an easy handle, adds it to the multi handle and enters itself on the active list.
 * Poll moves the transfers on, reads the messages of those that ended and finds each request again
 * through CURLINFO_PRIVATE; its Complete detaches the handle, frees it and passes the outcome to
 * Finish. Setup errors reach Finish from the constructor, without entering the list.
 */
#include "platform/services/desktop/CurlHttpClient.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>
#include <vector>

#include <curl/curl.h>

#include "platform/core/Log.h"
#include "platform/services/WebAddress.h"

namespace platform {

namespace {

class CurlRequest;

// A setting of 0 takes the fallback rather than reaching libcurl, where 0 has a meaning of its
// own. 0.5 seconds gives 500.
long Milliseconds(float seconds, float fallback) {
    const float s = std::isfinite(seconds) && seconds > 0.0f ? seconds : fallback;
    return std::lround(std::fmin(s, 1e6f) * 1000.0f);
}

// The body is not kept: nothing reads it, and a large page must not grow memory.
std::size_t Discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

}  // namespace

struct CurlHttpClient::Core {
    CURLM* multi = nullptr;
    HttpSettings settings;
    std::vector<CurlRequest*> active;

    explicit Core(const HttpSettings& s) : settings(s) {
        // libcurl wants its global setup done before other calls, and once per process however
        // many clients are made.
        static std::once_flag global;
        std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi = curl_multi_init();
        active.reserve(8);
    }
    // No easy handle is still attached here: each request holds Core and detaches its handle
    // before letting go of it.
    ~Core() {
        if (multi) curl_multi_cleanup(multi);
    }
    void Remove(CurlRequest* request) { std::erase(active, request); }
};

namespace {

class CurlRequest final : public HttpRequest {
public:
    CurlRequest(std::shared_ptr<CurlHttpClient::Core> core, std::string_view url) : core_(std::move(core)) {
        if (!WebAddress::IsHttp(url)) {
            Fail("not an absolute http or https address");
            return;
        }
        easy_ = curl_easy_init();
        if (!easy_ || !core_->multi) {
            Fail("the HTTP client could not be started");
            return;
        }
        const HttpSettings& s = core_->settings;
        const std::string address(url);
        // Emptied because Complete takes a first byte of zero to mean that libcurl wrote no
        // message.
        errors_[0] = '\0';
        curl_easy_setopt(easy_, CURLOPT_URL, address.c_str());
        curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
        // The address test above sees only the first address, so redirects get their own limit on
        // schemes, and five hops at most.
        curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!s.certificateFile.empty()) curl_easy_setopt(easy_, CURLOPT_CAINFO, s.certificateFile.c_str());
        curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(s.connectTimeout, 10.0f));
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, Milliseconds(s.totalTimeout, 20.0f));
        // Keeps libcurl from using signals for time-outs, which would act on the whole process.
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, Discard);
        curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errors_);
        curl_easy_setopt(easy_, CURLOPT_PRIVATE, static_cast<void*>(this));
        curl_easy_setopt(easy_, CURLOPT_USERAGENT, "Pelmora");
        if (curl_multi_add_handle(core_->multi, easy_) != CURLM_OK) {
            Drop();
            Fail("the HTTP client could not take the request");
            return;
        }
        core_->active.push_back(this);
    }
    ~CurlRequest() override {
        if (!easy_) return;
        curl_multi_remove_handle(core_->multi, easy_);
        core_->Remove(this);
        Drop();
    }
    CurlRequest(const CurlRequest&) = delete;
    CurlRequest& operator=(const CurlRequest&) = delete;

    void Complete(CURLcode code) {
        HttpOutcome outcome;
        long status = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        outcome.status = status;
        // The result code is judged before the status: a transfer that times out in the body can
        // have status 200 and is still a network error.
        if (code != CURLE_OK) {
            outcome.networkError = true;
            outcome.error = errors_[0] ? errors_ : curl_easy_strerror(code);
        } else if (status <= 0) {
            outcome.networkError = true;
            outcome.error = "the response carried no HTTP status";
        } else if (status >= 400) {
            outcome.httpError = true;
            outcome.error = "HTTP " + std::to_string(status);
        }
        // Detached before it is freed, as libcurl requires. Finish comes last, when the request
        // holds no handle and is off the list.
        curl_multi_remove_handle(core_->multi, easy_);
        core_->Remove(this);
        Drop();
        Finish(std::move(outcome));
    }

private:
    void Fail(const char* why) {
        HttpOutcome outcome;
        outcome.networkError = true;
        outcome.error = why;
        Finish(std::move(outcome));
    }
    void Drop() {
        if (easy_) curl_easy_cleanup(std::exchange(easy_, nullptr));
    }

    std::shared_ptr<CurlHttpClient::Core> core_;
    CURL* easy_ = nullptr;
    char errors_[CURL_ERROR_SIZE];
};

}  // namespace

CurlHttpClient::CurlHttpClient(const HttpSettings& settings) : core_(std::make_shared<Core>(settings)) {
    if (!core_->multi) Log::Error("The HTTP client could not be started; every request fails");
}

CurlHttpClient::~CurlHttpClient() = default;

std::unique_ptr<HttpRequest> CurlHttpClient::Get(std::string_view url) {
    return std::make_unique<CurlRequest>(core_, url);
}

int CurlHttpClient::activeCount() const { return int(core_->active.size()); }

void CurlHttpClient::Poll() {
    // A null multi also ends here, since requests then fail in their constructor and the list
    // stays empty.
    if (core_->active.empty()) return;
    int running = 0;
    curl_multi_perform(core_->multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(core_->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        void* owner = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        // Copied out first, because the message does not survive the handle's removal in Complete.
        const CURLcode code = message->data.result;
        if (owner) static_cast<CurlRequest*>(owner)->Complete(code);
    }
}

std::unique_ptr<HttpClient> MakeHttpClient(const HttpSettings& settings) {
    return std::make_unique<CurlHttpClient>(settings);
}

}  // namespace platform
