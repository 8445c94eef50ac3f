#include "platform/services/PersistentSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "tests/services/TempDir.h"

namespace fs = std::filesystem;
namespace Log = platform::Log;
using platform::LogLevel;
using platform::PersistentSettings;

namespace {

constexpr int kRuns = 16;
constexpr const char* kCorrupt = "{ \"SelectedCharacter\": 2, oops";

// A run's exit status: bits of what it saw.
constexpr int kKeptAside = 1;  // the one warning, naming the file it was kept as
constexpr int kOtherLine = 2;  // any other log line
constexpr int kSaveFailed = 4;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int Report(const std::vector<platform::LogLine>& lines) {
    int seen = 0;
    for (const platform::LogLine& l : lines) {
        const bool keptAside = l.level == LogLevel::Warning &&
                               l.message.find("the file is kept as \"settings.json.corrupt-") != std::string::npos;
        seen |= keptAside ? kKeptAside : kOtherLine;
    }
    return seen;
}

// One run: waits at the gate with the others, opens the settings, saves its own value if asked.
[[noreturn]] void Run(const fs::path& folder, int gate, bool save, int id) {
    char byte = 0;
    while (::read(gate, &byte, 1) > 0) {}
    Log::SetStderrEnabled(false);
    Log::BeginCapture();
    int status = 0;
    PersistentSettings settings(folder);
    if (save) {
        settings.SetInt("run", id);
        if (!settings.Save()) status |= kSaveFailed;
    }
    ::_exit(status | Report(Log::EndCapture()));
}

struct Outcome {
    std::vector<int> statuses;
    std::vector<std::string> asides;  // the contents of the files kept aside
};

// Sixteen runs released at once on one corrupt file.
Outcome RunAtOnce(const fs::path& folder, bool save) {
    Outcome out;
    int gate[2];
    if (::pipe2(gate, O_CLOEXEC) != 0) return out;
    std::vector<pid_t> children;
    for (int i = 0; i < kRuns; ++i) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(gate[1]);
            Run(folder, gate[0], save, i);
        }
        if (child > 0) children.push_back(child);
    }
    ::close(gate[0]);
    ::close(gate[1]);  // opens the gate
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        out.statuses.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind("settings.json.corrupt-", 0) == 0)
            out.asides.push_back(ReadFile(e.path()));
    return out;
}

int Count(const std::vector<int>& statuses, int status) {
    int n = 0;
    for (const int s : statuses) n += s == status;
    return n;
}

}  // namespace

// The file is set aside exactly once: one run warns with its new name, the others find it gone and
// say nothing; nothing is lost and no run fails to rename it.
TEST(PersistentSettingsRaceTest, RunsStartedAtOnceSetACorruptFileAsideOnce) {
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        TempDir dir;
        std::ofstream(dir.path() / "settings.json", std::ios::binary) << kCorrupt;
        const Outcome out = RunAtOnce(dir.path(), false);
        ASSERT_EQ(out.statuses.size(), std::size_t(kRuns));
        EXPECT_EQ(Count(out.statuses, kKeptAside), 1);
        EXPECT_EQ(Count(out.statuses, 0), kRuns - 1);
        EXPECT_EQ(out.asides, std::vector<std::string>{kCorrupt});
        EXPECT_FALSE(fs::exists(dir.path() / "settings.json"));
    }
}

// Runs that save while others still read: a save is never taken for the corrupt file, every save
// lands, and the file left is one run's complete save.
TEST(PersistentSettingsRaceTest, RunsThatSaveMeanwhileKeepTheirSavesAndTheCorruptFile) {
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        TempDir dir;
        std::ofstream(dir.path() / "settings.json", std::ios::binary) << kCorrupt;
        const Outcome out = RunAtOnce(dir.path(), true);
        ASSERT_EQ(out.statuses.size(), std::size_t(kRuns));
        EXPECT_EQ(Count(out.statuses, kKeptAside), 1);
        EXPECT_EQ(Count(out.statuses, 0), kRuns - 1);
        EXPECT_EQ(std::count(out.asides.begin(), out.asides.end(), kCorrupt), 1);
        Log::SetStderrEnabled(false);
        Log::BeginCapture();
        const PersistentSettings after(dir.path());
        EXPECT_TRUE(Log::EndCapture().empty());
        Log::SetStderrEnabled(true);
        EXPECT_TRUE(after.HasKey("run"));
        EXPECT_FALSE(after.HasKey("SelectedCharacter"));
    }
}
