#pragma once

#include <string>

namespace platform {

// Why an ad did not load or did not show, in words.
class AdError {
public:
    explicit AdError(std::string message) : message_(std::move(message)) {}
    const std::string& GetMessage() const { return message_; }

private:
    std::string message_;
};

}  // namespace platform
