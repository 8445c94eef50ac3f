#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Writes 16-bit stereo PCM as a WAV file as it comes, then fills in the sizes on Finish. Samples
// beyond -1..1 are held at full scale; one that is not a number is written as silence.
class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // False, with the reason, when the file cannot be made. maxFrames sizes the conversion buffer, so
    // that Append allocates nothing for up to that many frames at a time.
    bool Open(const std::string& path, int sampleRate, std::size_t maxFrames, std::string& error);
    // Interleaved left, right.
    void Append(std::span<const float> stereo);
    // Writes the sizes and closes; false when anything was lost on the way.
    bool Finish();
    bool ok() const { return file_ && !failed_; }
    const std::string& path() const { return path_; }

private:
    bool WriteHeader(std::uint32_t dataBytes);

    std::FILE* file_ = nullptr;
    std::string path_;
    int sampleRate_ = 0;
    std::uint64_t dataBytes_ = 0;
    std::vector<std::int16_t> pcm_;
    bool failed_ = false;
};

}  // namespace platform
