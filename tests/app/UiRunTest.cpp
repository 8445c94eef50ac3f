// The driving buttons from the command line: touches land where the layout puts the buttons on the
// screen asked for, scripted pointers press them by name, and the hold flags show in the trace.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../services/TempDir.h"
#include "PelmoraProcess.h"

namespace {

const std::string kSource = PELMORA_SOURCE_DIR;

class UiRunTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }
    // Columns: frame, time, the accelerate and steer-left hold flags.
    std::vector<Row> Run(const std::vector<std::string>& extra) {
        std::vector<std::string> args = {"--headless",
                                         "--scene-file",
                                         kSource + "/tests/ui/scenes/hud.json",
                                         "--frames",
                                         "10",
                                         "--input",
                                         Path("hud.input"),
                                         "--trace",
                                         "HUD/AccelerateButton:Kestrel.UiButton_Kstl.isPressed",
                                         "--trace",
                                         "HUD/SteeringLeftButton:Kestrel.UiButton_Kstl.isPressed",
                                         "--trace-out",
                                         Path("hud.csv")};
        args.insert(args.end(), extra.begin(), extra.end());
        const PelmoraResult r = PelmoraProcess::Run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        return ReadCsv(ReadFile(Path("hud.csv")));
    }
    static std::string Column(const std::vector<Row>& rows, std::size_t c) {
        std::string out;
        for (std::size_t i = 1; i < rows.size(); ++i) out += rows[i][c];
        return out;
    }
    TempDir dir;
};

TEST_F(UiRunTest, TouchesPressTheButtonUnderThemOnTheScreenAskedFor) {
    // (590, 60) is on the accelerate button of a 640 x 360 screen, on no button of a 1280 x 720 one.
    WriteFile(Path("hud.input"),
              "2 touch_down 0 590 60\n5 touch_up 0\n6 pointer_down SteeringLeftButton 1\n"
              "8 pointer_up SteeringLeftButton 1\n");
    const std::vector<Row> small = Run({"--screen-size", "640x360"});
    ASSERT_EQ(small.size(), 11u);
    EXPECT_EQ(Column(small, 2), "0011100000");
    EXPECT_EQ(Column(small, 3), "0000001100");
    const std::vector<Row> wide = Run({});
    EXPECT_EQ(Column(wide, 2), "0000000000");
    EXPECT_EQ(Column(wide, 3), "0000001100");
}

TEST_F(UiRunTest, ABadScreenSizeIsRefused) {
    for (const char* size : {"0x720", "1280", "1280x", "x720", "1280x720x2", "-5x10", "99999x720"}) {
        const PelmoraResult r = PelmoraProcess::Run({"--headless", "--frames", "1", "--screen-size", size});
        EXPECT_EQ(r.status, 2) << size;
        ASSERT_EQ(r.errLines().size(), 1u) << r.err;
        EXPECT_EQ(r.errLines()[0], std::string("ERROR --screen-size must be WIDTHxHEIGHT in whole pixels from 1 to "
                                               "16384, got '") +
                                       size + "'");
    }
}

}  // namespace
