#pragma once

#include <initializer_list>
#include <vector>

namespace platform {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v) : time(t), value(v) {}
    constexpr Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
    constexpr bool operator==(const Keyframe&) const = default;
};

// Cubic Hermite segments between keys; end values held outside them.
class ResponseCurve {
public:
    ResponseCurve() = default;
    ResponseCurve(std::initializer_list<Keyframe> keys);
    explicit ResponseCurve(std::vector<Keyframe> keys);

    // No keys gives 0; NaN gives the first key's value; keys at one time give the later key's value.
    float Evaluate(float t) const;

    // Keys are kept sorted by time (stable, so equal times keep their order).
    void SetKeys(std::vector<Keyframe> keys);
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return int(keys_.size()); }
    bool operator==(const ResponseCurve&) const = default;

private:
    void Sort();
    std::vector<Keyframe> keys_;
};

}  // namespace platform
