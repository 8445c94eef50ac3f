/*
 * Evaluates a curve through keyframes by finding the segment around t and blending its end values
 * and tangents. Evaluate's binary search needs keys in time order, so each constructor and setter
 * that takes keys ends in Sort.
 */
#include "platform/core/ResponseCurve.h"

#include <algorithm>
#include <cmath>

namespace platform {

ResponseCurve::ResponseCurve(std::initializer_list<Keyframe> keys) : keys_(keys) { Sort(); }
ResponseCurve::ResponseCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { Sort(); }

void ResponseCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    Sort();
}

void ResponseCurve::AddKey(Keyframe key) {
    keys_.push_back(key);
    Sort();
}

void ResponseCurve::Sort() {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float ResponseCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    if (std::isnan(t) || t < first.time) return first.value;
    // Together with the check above, this ensures that the search finds a key above t and that a
    // key precedes it.
    if (t >= last.time) return last.value;
    // First key whose time is above t; the segment is [k-1, k].
    const auto it =
        std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& k1 = *it;
    const Keyframe& k0 = *(it - 1);
    const float dt = k1.time - k0.time;
    if (dt <= 0.0f) return k1.value;
    const float s = (t - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // An infinite tangent makes a step: hold the left key's value.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    // Tangents are slopes per unit of time while s runs 0 to 1, hence the factor dt. With flat
    // tangents from 0 to 1, s = 0.25 gives 0.15625.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace platform
