/*
 * Reads script lines into InputEvents and checks that the resulting timeline can be played.
 * ParseText cuts the text into lines, ParseLine splits a line into tokens, and a table of event
 * shapes settles how many arguments the event takes before the matching reader fills them in.
 * CheckOrder is a second pass that needs the events sorted by frame, so InputScript sorts between
 * the two calls. The first fault goes through FailAt into error_, and the false it returns travels
 * up through the callers.
 */
#include "platform/input/InputScriptParser.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/core/Clock.h"
#include "platform/core/Printable.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/PointerEventData.h"

namespace platform {

namespace {

struct EventShape {
    InputEventType type;
    // Both limits count the words after the frame and the event name; usage is what the error
    // message shows for them.
    int minArgs;
    int maxArgs;
    const char* usage;
};

// A new event type needs a row here, a name in EventName and a case in ParseArguments. The longest
// row takes 3 arguments, which makes 5 tokens and stays within kMaxTokens.
constexpr EventShape kShapes[] = {
    {InputEventType::KeyDown, 1, 1, "KEY"},
    {InputEventType::KeyUp, 1, 1, "KEY"},
    {InputEventType::TouchDown, 3, 3, "FINGER X Y"},
    {InputEventType::TouchMove, 3, 3, "FINGER X Y"},
    {InputEventType::TouchUp, 1, 1, "FINGER"},
    {InputEventType::TouchCancel, 1, 1, "FINGER"},
    {InputEventType::MouseMove, 2, 2, "X Y"},
    {InputEventType::Scroll, 1, 1, "AMOUNT"},
    {InputEventType::PointerDown, 1, 2, "OBJECT [FINGER]"},
    {InputEventType::PointerUp, 1, 2, "OBJECT [FINGER]"},
    {InputEventType::Click, 1, 2, "OBJECT [FINGER]"},
    {InputEventType::FrameTime, 1, 1, "SECONDS"},
};

const EventShape* FindShape(std::string_view name) {
    for (const EventShape& s : kShapes)
        if (name == InputScript::EventName(s.type)) return &s;
    return nullptr;
}

std::string EventList() {
    std::string names;
    for (const EventShape& s : kShapes) {
        if (!names.empty()) names += ", ";
        names += InputScript::EventName(s.type);
    }
    return names;
}

// The carriage return counts as a blank, so that lines ending in CR LF parse like the others.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Script text is escaped and cut, so that a line of the script cannot forge or flood the log.
std::string Quoted(std::string_view s) { return "'" + Printable::Text(s) + "'"; }

std::string PointerName(int id) {
    return id == PointerEventData::kMousePointerId ? std::string("the mouse pointer") : "pointer " + std::to_string(id);
}

bool IsTouchEvent(InputEventType t) {
    return t == InputEventType::TouchDown || t == InputEventType::TouchMove || t == InputEventType::TouchUp ||
           t == InputEventType::TouchCancel;
}

bool IsPointerEvent(InputEventType t) {
    return t == InputEventType::PointerDown || t == InputEventType::PointerUp || t == InputEventType::Click;
}

// A click presses and releases within its frame, so its pointer must be up before it.
bool GoesDown(InputEventType t) {
    return t == InputEventType::TouchDown || t == InputEventType::PointerDown || t == InputEventType::Click;
}

// A touch_move counts, since the finger is still down after it. A click does not, because it has
// let go again by the end of its frame.
bool StaysDown(InputEventType t) {
    return t == InputEventType::TouchDown || t == InputEventType::TouchMove || t == InputEventType::PointerDown;
}

}  // namespace

// Events of the lines before a fault stay in out, so the caller has to discard it when this
// returns false.
bool InputScriptParser::ParseText(std::string_view text, std::vector<InputEvent>& out) {
    int lineNo = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // On a last line without a newline end is npos, and substr then takes all that is left.
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!ParseLine(line, ++lineNo, out)) return false;
    }
    return true;
}

bool InputScriptParser::ParseLine(std::string_view line, int lineNo, std::vector<InputEvent>& out) {
    // Set before anything can fail, as Fail takes the line number from here.
    line_ = lineNo;
    Tokens tokens;
    if (!Tokenize(line, tokens)) return false;
    // A blank line or one with just a comment adds no event, but ParseText has counted it, so
    // later messages still give the right line.
    if (tokens.count == 0) return true;
    if (tokens.count == 1) return Fail("expected a frame number and an event, got only " + Quoted(tokens.items[0]));
    InputEvent event;
    event.line = lineNo;
    if (!ParseFrame(tokens.items[0], event) || !ParseArguments(tokens, event)) return false;
    out.push_back(std::move(event));
    return true;
}

// Splits on blanks; "double quotes" keep a name with blanks whole; '#' outside quotes ends the line.
bool InputScriptParser::Tokenize(std::string_view line, Tokens& tokens) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (IsSpace(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        // Tested before the store, so that a ninth word cannot run past the array. Words after a
        // '#' do not count, as the loop has ended by then.
        if (tokens.count == kMaxTokens) return Fail("too many words on one line");
        std::size_t start = i;
        std::size_t stop;
        if (line[i] == '"') {
            start = i + 1;
            stop = line.find('"', start);
            if (stop == std::string_view::npos) return Fail("a quote is not closed");
            // Steps over the closing quote. No blank is required after it, so "a"b gives the two
            // tokens a and b, and "" gives one empty token.
            i = stop + 1;
        } else {
            while (i < line.size() && !IsSpace(line[i]) && line[i] != '#') ++i;
            stop = i;
        }
        tokens.items[tokens.count++] = line.substr(start, stop - start);
    }
    return true;
}

bool InputScriptParser::ParseFrame(std::string_view token, InputEvent& event) {
    // from_chars takes no leading blank or plus sign and stops at the first character that does
    // not fit. Comparing end with the token's end therefore refuses 12x, and ec reports a number
    // too large for the frame.
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), event.frame);
    if (ec != std::errc() || end != token.data() + token.size() || event.frame < 0)
        return Fail("the frame must be a whole number of 0 or more, got " + Quoted(token));
    return true;
}

bool InputScriptParser::ParseArguments(const Tokens& tokens, InputEvent& event) {
    const std::string_view name = tokens.items[1];
    const EventShape* shape = FindShape(name);
    if (!shape) return Fail("unknown event " + Quoted(name) + "; the events are " + EventList());
    // ParseLine has made sure of at least two tokens, so this is never negative: "30 touch_down 0
    // 200 150" has 5 tokens and 3 arguments.
    const int args = tokens.count - 2;
    if (args < shape->minArgs || args > shape->maxArgs)
        return Fail(std::string(name) + " expects " + shape->usage + ", got " + std::to_string(args) +
                    (args == 1 ? " argument" : " arguments"));
    event.type = shape->type;
    switch (shape->type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp: return ParseKey(tokens.items[2], event);
        case InputEventType::TouchDown:
        case InputEventType::TouchMove:
            return ParseFinger(tokens.items[2], event.id) && ParsePosition(tokens, 3, event);
        case InputEventType::TouchUp:
        case InputEventType::TouchCancel: return ParseFinger(tokens.items[2], event.id);
        case InputEventType::MouseMove: return ParsePosition(tokens, 2, event);
        // The amount travels in position.x, where InputSystem::Apply picks it up.
        case InputEventType::Scroll: return ParseNumber(tokens.items[2], "the scroll amount", event.position.x);
        case InputEventType::PointerDown:
        case InputEventType::PointerUp:
        case InputEventType::Click: return ParsePointer(tokens, event);
        case InputEventType::FrameTime: return ParseFrameTime(tokens.items[2], event);
    }
    return true;
}

bool InputScriptParser::ParseFrameTime(std::string_view token, InputEvent& event) {
    if (!ParseNumber(token, "the frame time", event.seconds)) return false;
    // The clock would clamp a longer frame anyway; a replay must not rely on that.
    if (event.seconds <= 0.0f || event.seconds > Clock::kLongestFrame)
        return Fail("the frame time must be above 0 and at most " + std::to_string(int(Clock::kLongestFrame)) +
                    " s, got " + Quoted(token));
    return true;
}

bool InputScriptParser::ParseKey(std::string_view token, InputEvent& event) {
    const std::optional<KeyCode> key = KeyCodeFromName(token);
    if (!key) return Fail("unknown key " + Quoted(token) + " (key names are case-sensitive: W, Space, UpArrow)");
    if (*key == KeyCode::None) return Fail("'None' names no key");
    event.key = *key;
    return true;
}

// The range check also guards CheckOrder, which uses the id as an array index without testing it
// again.
bool InputScriptParser::ParseFinger(std::string_view token, int& id) {
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), id);
    if (ec != std::errc() || end != token.data() + token.size() || id < 0 || id >= Input::kMaxTouches)
        return Fail("the finger id must be a whole number from 0 to " + std::to_string(Input::kMaxTouches - 1) +
                    ", got " + Quoted(token));
    return true;
}

bool InputScriptParser::ParseNumber(std::string_view token, const char* what, float& value) {
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    // from_chars accepts inf and nan as numbers, so they need the separate isfinite test.
    if (ec != std::errc() || end != token.data() + token.size() || !std::isfinite(value))
        return Fail(std::string(what) + " must be a finite number, got " + Quoted(token));
    return true;
}

bool InputScriptParser::ParsePosition(const Tokens& tokens, int first, InputEvent& event) {
    return ParseNumber(tokens.items[first], "x", event.position.x) &&
           ParseNumber(tokens.items[first + 1], "y", event.position.y);
}

bool InputScriptParser::ParsePointer(const Tokens& tokens, InputEvent& event) {
    // Copied into a string of its own, because the event outlives the text that the token points
    // into.
    event.target = std::string(tokens.items[2]);
    if (event.target.empty()) return Fail("the object name is empty");
    event.id = PointerEventData::kMousePointerId;
    // Four tokens mean that a finger id follows the name; with three the mouse pointer set above
    // stands.
    return tokens.count < 4 || ParseFinger(tokens.items[3], event.id);
}

// Walks the timeline once and remembers who is down. A finger or pointer still down at the end is
// accepted.
bool InputScriptParser::CheckOrder(const std::vector<InputEvent>& sorted) {
    // The line that put each finger, and each pointer (the mouse first), down; 0 while it is up.
    std::array<int, Input::kMaxTouches> fingerDownAt{};
    // One slot more than there are fingers: e.id + 1 moves the mouse pointer to slot 0 and finger
    // 0 to slot 1. Touches and pointers are tracked apart, so finger 0 and pointer 0 may be down
    // together.
    std::array<int, Input::kMaxTouches + 1> pointerDownAt{};
    for (const InputEvent& e : sorted) {
        const bool touch = IsTouchEvent(e.type);
        if (!touch && !IsPointerEvent(e.type)) continue;
        int& downAt = touch ? fingerDownAt[e.id] : pointerDownAt[e.id + 1];
        const std::string who = touch ? "finger " + std::to_string(e.id) : PointerName(e.id);
        if (GoesDown(e.type) && downAt != 0)
            return FailAt(e.line, who + " is already down (since line " + std::to_string(downAt) + ")");
        if (!GoesDown(e.type) && downAt == 0)
            return FailAt(e.line, std::string(InputScript::EventName(e.type)) + ": " + who + " is not down");
        if (!StaysDown(e.type))
            downAt = 0;
        else if (downAt == 0)
            downAt = e.line;
    }
    return true;
}

bool InputScriptParser::Fail(std::string what) { return FailAt(line_, std::move(what)); }

// Returns false so that callers can fail and return in one statement. The file name is escaped
// here but what is added as it stands, so words from the script have to pass through Quoted first.
bool InputScriptParser::FailAt(int line, std::string what) {
    error_ =
        Printable::Text(fileName_, Printable::kPath, Printable::Keep::Ends) + ":" + std::to_string(line) + ": " + what;
    return false;
}

}  // namespace platform
