/*
 * Turns float frames into a WAV file in three steps that must come in order: Open writes a header
 * with zero sizes, Append converts and writes samples in buffer-sized pieces while counting bytes,
 * and Finish goes back to rewrite the header with the count. A failed or oversized write sets
 * failed_, after which Append does nothing and Finish returns false.
 */
#include "platform/audio/WavWriter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

namespace platform {

namespace {

constexpr int kChannels = 2;
constexpr int kBytesPerSample = 2;
// The sizes are 32-bit: a longer recording stops growing rather than writing a corrupt header.
constexpr std::uint64_t kMaxDataBytes = std::numeric_limits<std::uint32_t>::max() - 64;

void Put16(unsigned char*& p, std::uint32_t v) {
    *p++ = static_cast<unsigned char>(v & 0xff);
    *p++ = static_cast<unsigned char>((v >> 8) & 0xff);
}

void Put32(unsigned char*& p, std::uint32_t v) {
    Put16(p, v & 0xffff);
    Put16(p, v >> 16);
}

std::int16_t ToPcm(float s) {
    // Clamping would let a NaN through, so it is caught first. Both ends scale by 32767: 1 becomes
    // 32767 and -1 becomes -32767.
    const float v = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lrint(v * 32767.0f));
}

}  // namespace

WavWriter::~WavWriter() {
    if (file_) std::fclose(file_);
}

bool WavWriter::Open(const std::string& path, int sampleRate, std::size_t maxFrames, std::string& error) {
    path_ = path;
    sampleRate_ = sampleRate;
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error = path + ": cannot write (" + std::strerror(errno) + ")";
        return false;
    }
    pcm_.resize(maxFrames * kChannels);
    if (!WriteHeader(0)) {
        error = path + ": cannot write";
        return false;
    }
    return true;
}

bool WavWriter::WriteHeader(std::uint32_t dataBytes) {
    unsigned char header[44];
    unsigned char* p = header;
    std::memcpy(p, "RIFF", 4);
    p += 4;
    // Counts everything after this field: the 44-byte header less its first 8 bytes, plus the
    // data. kMaxDataBytes leaves room for the 36, so the sum cannot wrap.
    Put32(p, 36 + dataBytes);
    std::memcpy(p, "WAVEfmt ", 8);
    p += 8;
    Put32(p, 16);  // the format chunk's size
    Put16(p, 1);   // integer PCM
    Put16(p, kChannels);
    Put32(p, std::uint32_t(sampleRate_));
    // Bytes per second: 48000 Hz gives 192000.
    Put32(p, std::uint32_t(sampleRate_) * kChannels * kBytesPerSample);
    Put16(p, kChannels * kBytesPerSample);
    Put16(p, 8 * kBytesPerSample);
    std::memcpy(p, "data", 4);
    p += 4;
    Put32(p, dataBytes);
    return std::fwrite(header, 1, sizeof header, file_) == sizeof header;
}

void WavWriter::Append(std::span<const float> stereo) {
    if (!ok()) return;
    for (std::size_t done = 0; done < stereo.size();) {
        // With room for 1024 samples, 2500 are written as 1024, 1024 and 452.
        const std::size_t n = std::min(pcm_.size(), stereo.size() - done);
        // An empty buffer would make no progress and loop for ever.
        if (n == 0 || dataBytes_ + n * kBytesPerSample > kMaxDataBytes) {
            failed_ = true;
            return;
        }
        std::transform(stereo.begin() + std::ptrdiff_t(done), stereo.begin() + std::ptrdiff_t(done + n), pcm_.begin(),
                       ToPcm);
        // WAV is little-endian, as are the machines we build for.
        if (std::fwrite(pcm_.data(), kBytesPerSample, n, file_) != n) failed_ = true;
        dataBytes_ += n * kBytesPerSample;
        done += n;
    }
}

bool WavWriter::Finish() {
    if (!file_) return false;
    bool good = !failed_ && std::fseek(file_, 0, SEEK_SET) == 0 && WriteHeader(std::uint32_t(dataBytes_));
    // fclose stands before the && so that the file is closed even after a failure; it also reports
    // buffered data that could not be written.
    good = std::fclose(file_) == 0 && good;
    file_ = nullptr;
    return good;
}

}  // namespace platform
