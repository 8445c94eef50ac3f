#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"

namespace platform {

// Turns the text of an input script into events and checks their order; stops at the first fault with
// the message "FILE:LINE: what is wrong". Used by InputScript.
class InputScriptParser {
public:
    explicit InputScriptParser(std::string_view fileName) : fileName_(fileName) {}

    bool ParseText(std::string_view text, std::vector<InputEvent>& out);
    // Over the timeline sorted by frame: a finger or pointer goes down before it moves or goes up,
    // and never twice.
    bool CheckOrder(const std::vector<InputEvent>& sorted);
    const std::string& error() const { return error_; }

private:
    static constexpr int kMaxTokens = 8;
    struct Tokens {
        std::string_view items[kMaxTokens];
        int count = 0;
    };

    bool ParseLine(std::string_view line, int lineNo, std::vector<InputEvent>& out);
    bool Tokenize(std::string_view line, Tokens& tokens);
    bool ParseArguments(const Tokens& tokens, InputEvent& event);
    bool ParseFrame(std::string_view token, InputEvent& event);
    bool ParseKey(std::string_view token, InputEvent& event);
    bool ParseFinger(std::string_view token, int& id);
    bool ParseNumber(std::string_view token, const char* what, float& value);
    bool ParsePosition(const Tokens& tokens, int first, InputEvent& event);
    bool ParsePointer(const Tokens& tokens, InputEvent& event);
    bool ParseFrameTime(std::string_view token, InputEvent& event);
    bool Fail(std::string what);
    bool FailAt(int line, std::string what);

    std::string fileName_;
    std::string error_;
    int line_ = 0;
};

}  // namespace platform
