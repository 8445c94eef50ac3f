#pragma once

#include <string>

#include "platform/scene/AsyncOperation.h"

namespace platform {

// The outcome of one HTTP request, once it has finished.
struct HttpOutcome {
    // Empty when there was none.
    std::string error;
    // No response was had: the address was refused, the connection failed or timed out, the
    // certificate did not verify, or the answer carried no status.
    bool networkError = false;
    // A status of 400 or above.
    bool httpError = false;
    long status = 0;
};

// One GET under way or finished: `co_await request` resumes in a frame after it has finished, on the
// main thread. Destroying it releases the request, also while it is still under way (a routine
// abandoned while it waits).
class HttpRequest : public AsyncOperation {
public:
    ~HttpRequest() override = default;
    bool isDone() const override { return done_; }
    const std::string& error() const { return outcome_.error; }
    bool networkError() const { return outcome_.networkError; }
    bool httpError() const { return outcome_.httpError; }
    long responseCode() const { return outcome_.status; }
    // Any failure at all: what a connectivity probe counts as offline.
    bool failed() const { return !outcome_.error.empty() || outcome_.networkError || outcome_.httpError; }

protected:
    HttpRequest() = default;
    void Finish(HttpOutcome outcome) {
        outcome_ = std::move(outcome);
        done_ = true;
    }

private:
    HttpOutcome outcome_;
    bool done_ = false;
};

}  // namespace platform
