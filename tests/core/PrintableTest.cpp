/*
 * Checks that text is made printable by escaping control characters and bad bytes, that long text
 * is cut to a byte limit, and that the log applies the same escaping to its messages. Text
 * produces the shown form and IsClean tells whether a string needs no change. The log test
 * switches global log settings and puts stderr back on afterwards.
 */
#include "platform/core/Printable.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"

namespace Printable = platform::Printable;
using Keep = Printable::Keep;

TEST(PrintableTest, EscapesWhatATerminalOrALogReaderWouldTakeForControl) {
    struct Case {
        const char* what;
        std::string text;
        std::string shown;
    };
    // The NUL row passes its length, since a plain literal would end at the NUL. The C1 literal is
    // split because the hex escape would otherwise take in the following 1. A decoded control
    // character is shown by its code point, but bytes that do not decode are shown one by one.
    const Case cases[] = {
        {"plain text", "Bike/Rotator", "Bike/Rotator"},
        {"UTF-8 letters", "Gr\xc3\xbc\xc3\x9f dich \xe2\x9c\x93", "Gr\xc3\xbc\xc3\x9f dich \xe2\x9c\x93"},
        {"newline forging a line", "a\nERROR b", "a\\nERROR b"},
        {"carriage return and tab", "a\rb\tc", "a\\rb\\tc"},
        {"escape sequence", "\x1b[2J", "\\x1b[2J"},
        {"NUL and DEL", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
        {"C1 control as UTF-8",
         "a\xc2\x9b"
         "1m",
         "a\\u009b1m"},
        {"bytes that are no UTF-8", "a\xff\xc3", "a\\xff\\xc3"},
        {"overlong encoding", "\xc0\xaf", "\\xc0\\xaf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Printable::Text(c.text), c.shown) << c.what;
        EXPECT_EQ(Printable::IsClean(c.text), c.text == c.shown) << c.what;
    }
}

TEST(PrintableTest, CutsLongTextToTheLimitWithoutSplittingACharacter) {
    const std::string huge(10'000'000, 'a');
    const std::string start = Printable::Text(huge, 20);
    // The dots count towards the limit: 17 + 3 = 20.
    EXPECT_EQ(start, std::string(17, 'a') + "...");

    const std::string path = "/tmp/" + std::string(500, 'x') + "/scene.json";
    const std::string ends = Printable::Text(path, 40, Keep::Ends);
    EXPECT_LE(ends.size(), 40u);
    EXPECT_EQ(ends.rfind("/tmp/", 0), 0u) << ends;
    // 11 is the length of "/scene.json".
    EXPECT_EQ(ends.substr(ends.size() - 11), "/scene.json") << ends;
    EXPECT_NE(ends.find("..."), std::string::npos) << ends;

    // Two-byte letters and escapes are kept whole or left out whole.
    std::string letters;
    for (int i = 0; i < 100; ++i) letters += "\xc3\xa9\n";
    for (Keep keep : {Keep::Start, Keep::Ends}) {
        const std::string cut = Printable::Text(letters, 41, keep);
        EXPECT_LE(cut.size(), 41u);
        // The dots are taken out so that only kept text is checked. Half a letter would leave a
        // stray byte for IsClean to reject, and the loop below finds a backslash cut off from its
        // n.
        const std::string body = cut.substr(0, cut.find("...")) + cut.substr(cut.find("...") + 3);
        EXPECT_TRUE(Printable::IsClean(body)) << cut;
        for (std::size_t i = body.find('\\'); i != std::string::npos; i = body.find('\\', i + 2))
            EXPECT_EQ(body.substr(i, 2), "\\n") << cut;
    }
}

TEST(PrintableTest, TheLogWritesEveryMessageAsOneLine) {
    platform::Log::SetStderrEnabled(false);
    platform::Log::BeginCapture();
    platform::Log::Error("from a file: \"a\nERROR forged\x1b[0m\"");
    const auto lines = platform::Log::EndCapture();
    // Stderr comes back on before the ASSERT, which would leave the test on failure and keep it
    // off for later tests.
    platform::Log::SetStderrEnabled(true);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].message, "from a file: \"a\\nERROR forged\\x1b[0m\"");
}
