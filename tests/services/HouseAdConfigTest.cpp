/*
 * Parses one option string per table row with HouseAdConfig::Parse and compares the resulting
 * fields, and whether any warning was written.
 */
#include <gtest/gtest.h>

#include "platform/services/desktop/HouseAdConfig.h"

namespace {

using platform::HouseAdConfig;

TEST(HouseAdConfigTest, WordsSetFillFailDelayAndShowFailures) {
    struct Case {
        const char* text;
        bool failLoads;
        float delay;
        bool failShows;
        bool warns;
    };
    // Spaces around words are dropped and the empty words in ",," pass without a warning. A delay
    // of -1 or nan warns and leaves 0.
    for (const Case c :
         {Case{"", false, 0.0f, false, false}, Case{"fill", false, 0.0f, false, false},
          Case{"fail", true, 0.0f, false, false}, Case{" delay=2.5 , show-fail", false, 2.5f, true, false},
          Case{"fail,delay=0.25", true, 0.25f, false, false}, Case{"delay=-1", false, 0.0f, false, true},
          Case{"delay=nan,loud", false, 0.0f, false, true}, Case{",,", false, 0.0f, false, false}}) {
        SCOPED_TRACE(c.text);
        // Fresh for each row, so a warning from an earlier one cannot count.
        std::string warnings;
        const HouseAdConfig config = HouseAdConfig::Parse(c.text, warnings);
        EXPECT_EQ(config.failLoads, c.failLoads);
        EXPECT_FLOAT_EQ(config.delaySeconds, c.delay);
        EXPECT_EQ(config.failShows, c.failShows);
        EXPECT_EQ(!warnings.empty(), c.warns) << warnings;
    }
}

}  // namespace
