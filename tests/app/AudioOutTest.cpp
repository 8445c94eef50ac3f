// The run's sound mixed into a WAV file from the command line.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "../services/TempDir.h"
#include "PelmoraProcess.h"

namespace {

const std::string kSource = PELMORA_SOURCE_DIR;

// Each test gets its own scratch folder. Ride reads ride.input from it, so a test must write that
// script first; its runs then differ only in file names and in whether sound is written.
class AudioOutTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }

    // A throttle-and-turn ride of 120 frames of 1/60 s; with a WAV file when one is named.
    PelmoraResult Ride(const std::string& trace, const std::string& wav) {
        std::vector<std::string> args = {"--headless",
                                         "--scene-file",
                                         kSource + "/tests/bike/scenes/flat.json",
                                         "--frames",
                                         "120",
                                         "--dt",
                                         "0.0166666667",
                                         "--seed",
                                         "3",
                                         "--input",
                                         Path("ride.input"),
                                         "--trace",
                                         "Bike/EngineSound:AudioSource.pitch",
                                         "--trace",
                                         "Bike/GearShiftSound:AudioSource.isPlaying",
                                         "--trace",
                                         "Bike/SkidSound:AudioSource.volume",
                                         "--trace-out",
                                         Path(trace)};
        // Without a name the flag is left out altogether, which makes the silent run.
        if (!wav.empty()) args.insert(args.end(), {"--audio-out", Path(wav)});
        return PelmoraProcess::Run(args);
    }

    // Reads four bytes, lowest first, as WAV stores its numbers: 44 AC 00 00 in hex gives 44100.
    // The step through uint8_t keeps a negative char from setting the upper bits. The caller makes
    // sure that at + 3 is inside the string.
    static std::uint32_t U32(const std::string& s, std::size_t at) {
        return std::uint32_t(std::uint8_t(s[at])) | std::uint32_t(std::uint8_t(s[at + 1])) << 8 |
               std::uint32_t(std::uint8_t(s[at + 2])) << 16 | std::uint32_t(std::uint8_t(s[at + 3])) << 24;
    }

    TempDir dir;
};

TEST_F(AudioOutTest, ARideIsHeardTheSameEveryTimeAndItsTracesStayAsWithoutSound) {
    WriteFile(Path("ride.input"), "0 key_down W\n40 key_down D\n80 key_up D\n90 key_down S\n");
    const PelmoraResult silent = Ride("silent.csv", "");
    ASSERT_EQ(silent.status, 0) << silent.err;
    const PelmoraResult heard = Ride("heard.csv", "a.wav");
    ASSERT_EQ(heard.status, 0) << heard.err;
    // Compares the whole files, so writing sound may not change a single traced value.
    EXPECT_EQ(ReadFile(Path("heard.csv")), ReadFile(Path("silent.csv")));

    const std::string wav = ReadFile(Path("a.wav"));
    // Stops here on a short file, because the header reads below go up to byte 43.
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    const std::uint32_t rate = U32(wav, 24);
    const std::uint32_t bytes = U32(wav, 40);
    // At 48000 Hz a frame is 800 sample pairs of 4 bytes, so 120 frames take 384000 bytes.
    EXPECT_EQ(bytes, 120u * (rate / 60u) * 4u) << "two seconds of 16-bit stereo";
    EXPECT_EQ(wav.size(), 44u + bytes);
    int loud = 0;
    for (std::size_t i = 44; i + 1 < wav.size(); i += 2) {
        // Low byte first, then taken as signed: 18 FC in hex is -1000, which just fails to count
        // as loud.
        const auto s = std::int16_t(std::uint16_t(std::uint8_t(wav[i])) | std::uint16_t(std::uint8_t(wav[i + 1])) << 8);
        if (s > 1000 || s < -1000) ++loud;
    }
    EXPECT_GT(loud, 1000) << "the engine is heard";

    ASSERT_EQ(Ride("again.csv", "b.wav").status, 0);
    EXPECT_EQ(ReadFile(Path("b.wav")), wav);
}

}  // namespace
