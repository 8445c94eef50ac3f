/*
 * Runs GET requests on the browser's fetch and turns each answer into an HttpOutcome. Get builds a
 * FetchRequest, which starts the fetch and puts itself on the list in Core. The browser's callback
 * only sets a flag; Poll later finds it and calls Complete, which takes the request off the list,
 * closes the fetch and hands the outcome to Finish. A request that cannot start goes straight to
 * Finish and never enters the list.
 */
#include "platform/services/browser/FetchHttpClient.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/WebAddress.h"

namespace platform {

namespace {

class FetchRequest;

// Zero, negative, infinite and NaN times give the fallback. The cap of 1e6 seconds makes at most
// 1,000,000,000, which fits a 32-bit long; 2.5 seconds gives 2500.
unsigned long Milliseconds(float seconds, float fallback) {
    const float s = std::isfinite(seconds) && seconds > 0.0f ? seconds : fallback;
    return static_cast<unsigned long>(std::lround(std::fmin(s, 1e6f) * 1000.0f));
}

}  // namespace

struct FetchHttpClient::Core {
    HttpSettings settings;
    // Pointers without ownership: a request is listed just while its fetch_ is open.
    std::vector<FetchRequest*> active;

    explicit Core(const HttpSettings& s) : settings(s) { active.reserve(8); }
    void Remove(FetchRequest* request) { std::erase(active, request); }
};

namespace {

class FetchRequest final : public HttpRequest {
public:
    FetchRequest(std::shared_ptr<FetchHttpClient::Core> core, std::string_view url) : core_(std::move(core)) {
        if (!WebAddress::IsHttp(url)) {
            Fail("not an absolute http or https address");
            return;
        }
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        // The body is not kept past the answer: nothing reads it.
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        // The browser has no separate time-out for connecting: the whole request's bounds both.
        attr.timeoutMSecs = Milliseconds(core_->settings.totalTimeout, 20.0f);
        attr.userData = this;
        attr.onsuccess = Answered;
        attr.onerror = Answered;
        const std::string address(url);
        fetch_ = emscripten_fetch(&attr, address.c_str());
        if (!fetch_) {
            Fail("the browser did not take the request");
            return;
        }
        core_->active.push_back(this);
    }
    ~FetchRequest() override {
        if (!fetch_) return;
        core_->Remove(this);
        // Cancels a request still under way; its callbacks are not called after this.
        emscripten_fetch_close(std::exchange(fetch_, nullptr));
    }
    // The list and userData hold this object's address, so it must not be copied or moved.
    FetchRequest(const FetchRequest&) = delete;
    FetchRequest& operator=(const FetchRequest&) = delete;

    bool answered() const { return answered_; }

    void Complete() {
        HttpOutcome outcome;
        // Status 404 gives httpError with "HTTP 404", 204 takes neither branch, and 0 counts as a
        // network error.
        outcome.status = long(fetch_->status);
        if (outcome.status <= 0) {
            outcome.networkError = true;
            outcome.error = "no answer (offline, refused by the server or its origin, or timed out)";
        } else if (outcome.status >= 400) {
            outcome.httpError = true;
            outcome.error = "HTTP " + std::to_string(outcome.status);
        }
        core_->Remove(this);
        emscripten_fetch_close(std::exchange(fetch_, nullptr));
        Finish(std::move(outcome));
    }

private:
    // Serves success and failure alike, since Complete tells them apart by the status.
    static void Answered(emscripten_fetch_t* fetch) { static_cast<FetchRequest*>(fetch->userData)->answered_ = true; }

    void Fail(const char* why) {
        HttpOutcome outcome;
        outcome.networkError = true;
        outcome.error = why;
        Finish(std::move(outcome));
    }

    std::shared_ptr<FetchHttpClient::Core> core_;
    emscripten_fetch_t* fetch_ = nullptr;
    bool answered_ = false;
};

}  // namespace

FetchHttpClient::FetchHttpClient(const HttpSettings& settings) : core_(std::make_shared<Core>(settings)) {}

FetchHttpClient::~FetchHttpClient() = default;

std::unique_ptr<HttpRequest> FetchHttpClient::Get(std::string_view url) {
    return std::make_unique<FetchRequest>(core_, url);
}

int FetchHttpClient::activeCount() const { return int(core_->active.size()); }

// If finishing the request at index 2 releases the two others, the list is empty and the size test
// skips indexes 1 and 0.
void FetchHttpClient::Poll() {
    if (core_->active.empty()) return;
    // Completing removes from the list: walk a copy's worth by index from the end.
    for (std::size_t i = core_->active.size(); i-- > 0;)
        if (i < core_->active.size() && core_->active[i]->answered()) core_->active[i]->Complete();
}

// The desktop client defines the same function, so a program links one of the two.
std::unique_ptr<HttpClient> MakeHttpClient(const HttpSettings& settings) {
    return std::make_unique<FetchHttpClient>(settings);
}

}  // namespace platform
