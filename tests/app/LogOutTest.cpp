/*
 * Runs the binary headless with --log-out and compares the file it leaves with the captured
 * standard error, once for a run that finishes and once for one refused with status 2. Run returns
 * only after the child has ended, so the log is complete when it is read.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "../services/TempDir.h"
#include "PelmoraProcess.h"

namespace {

class LogOutTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }
    TempDir dir;
};

TEST_F(LogOutTest, EveryLogLineIsWrittenAsLevelAndMessage) {
    const PelmoraResult r = PelmoraProcess::Run(
        {"--headless", "--frames", "3", "--dt", "0.1", "--seed", "5", "--log-out", Path("log.txt")});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = SplitLines(ReadFile(Path("log.txt")));
    // front() and back() below are undefined on an empty vector, so an empty log has to end the
    // test here.
    ASSERT_FALSE(lines.empty());
    const std::regex line("(DEBUG|INFO|WARNING|ERROR) \\S.*");
    for (const std::string& l : lines) EXPECT_TRUE(std::regex_match(l, line)) << l;
    EXPECT_EQ(lines.front(), "INFO running scene demo headless: frame time 0.1 s, seed 5");
    EXPECT_EQ(lines.back(), "INFO done after 3 frames (0.3 s of game time)");
    EXPECT_EQ(lines, r.errLines()) << "the file holds what standard error shows";
}

TEST_F(LogOutTest, ARefusalIsLoggedToTheFileToo) {
    const PelmoraResult r =
        PelmoraProcess::Run({"--headless", "--log-out", Path("log.txt"), "--trace", "Nobody:transform.position"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(ReadFile(Path("log.txt")),
              "ERROR trace \"Nobody:transform.position\": no object \"Nobody\" in the scene\n");
}

}  // namespace
