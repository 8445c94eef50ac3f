#include "platform/services/PersistentSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "tests/services/TempDir.h"

namespace Log = platform::Log;
using platform::PersistentSettings;

namespace {

using Values = std::map<std::string, int>;

// Two complete sets that differ in every value and in their keys, so that any mix or cut shows.
Values SetA() {
    Values v;
    for (int i = 0; i < 400; ++i) v["key" + std::to_string(i)] = i;
    return v;
}

Values SetB() {
    Values v;
    for (int i = 0; i < 400; ++i) v["key" + std::to_string(i)] = 1000000 + i;
    for (int i = 0; i < 300; ++i) v["extra" + std::to_string(i)] = -i - 1;
    return v;
}

void Apply(PersistentSettings& settings, const Values& from, const Values& to) {
    for (const auto& entry : from)
        if (!to.count(entry.first)) settings.DeleteKey(entry.first);
    for (const auto& [key, value] : to) settings.SetInt(key, value);
}

Values Read(const PersistentSettings& settings, const Values& a, const Values& b) {
    Values got;
    for (const Values* set : {&a, &b})
        for (const auto& entry : *set)
            if (settings.HasKey(entry.first)) got[entry.first] = settings.GetInt(entry.first);
    return got;
}

// The child: saves A and B in turn as fast as it can, one byte down the pipe per finished save.
[[noreturn]] void SaveForever(const std::filesystem::path& folder, int pipeOut, const Values& a, const Values& b) {
    PersistentSettings settings(folder);
    for (bool toB = true;; toB = !toB) {
        Apply(settings, toB ? a : b, toB ? b : a);
        if (!settings.Save()) ::_exit(3);
        const char done = 1;
        if (::write(pipeOut, &done, 1) != 1) ::_exit(4);
    }
}

int TemporaryFilesIn(const std::filesystem::path& folder) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().find(".tmp-") != std::string::npos) ++n;
    return n;
}

}  // namespace

// A process killed at any moment of a save leaves the file whole: one complete set, never a mix or a cut.
TEST(PersistentSettingsKillTest, AKilledSaveLeavesOneCompleteSet) {
    TempDir dir;
    const Values a = SetA(), b = SetB();
    // One save's duration on this build sets the window the kills are spread over.
    std::chrono::microseconds saveTime{};
    {
        PersistentSettings first(dir.path());
        Apply(first, {}, b);
        Apply(first, b, a);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(first.Save());
        saveTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    }
    Log::SetStderrEnabled(false);
    platform::Random random(20240611);
    const int window = int(std::max<std::int64_t>(1000, 3 * saveTime.count()));
    int sawA = 0, sawB = 0;
    constexpr int kRounds = 30;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        int fds[2];
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveForever(dir.path(), fds[1], a, b);
        }
        ::close(fds[1]);
        // Once the first save is done the child is in its loop; then kill it anywhere in it.
        char done = 0;
        const bool saving = ::read(fds[0], &done, 1) == 1;
        if (saving) ::usleep(useconds_t(random.Range(window)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(fds[0]);
        ASSERT_TRUE(saving && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped by itself: " << status;

        Log::BeginCapture();
        const PersistentSettings after(dir.path());
        const std::vector<platform::LogLine> lines = Log::EndCapture();
        ASSERT_TRUE(lines.empty()) << lines.front().text();
        const Values got = Read(after, a, b);
        ASSERT_TRUE(got == a || got == b) << "a mixed or cut file with " << got.size() << " keys";
        (got == a ? sawA : sawB)++;
    }
    Log::SetStderrEnabled(true);
    // Each kill inside a write leaves its temporary file behind.
    std::printf("%d of %d kills landed inside a write; the file held set A %d times and set B %d times\n",
                TemporaryFilesIn(dir.path()), kRounds, sawA, sawB);
}
