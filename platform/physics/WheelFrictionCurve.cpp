/*
 * Evaluates a tyre friction curve made of two eased pieces and a constant tail. Evaluate maps slip
 * to a coefficient, Limit puts the full peak in place of the rising piece, and SlipFor inverts
 * that piece by bisection on Evaluate.
 */
#include "platform/physics/WheelFrictionCurve.h"

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/reflect/TypeBuilder.h"

namespace platform {

namespace {
// Smooth step between two keys, flat at both ends like the tyre's own response.
float Ease(float x0, float y0, float x1, float y1, float x) {
    // Keys that coincide or are out of order would divide by zero or run backwards, so the second
    // key's value is taken.
    if (x1 <= x0) return y1;
    const float t = Mathf::Clamp01((x - x0) / (x1 - x0));
    return y0 + (y1 - y0) * t * t * (3.0f - 2.0f * t);
}
}  // namespace

float WheelFrictionCurve::Evaluate(float slip) const {
    const float s = std::fabs(slip);
    // NaN or infinite slip counts as a full slide.
    if (!std::isfinite(s)) return asymptoteValue * stiffness;
    float v;
    if (s <= extremumSlip)
        v = Ease(0.0f, 0.0f, extremumSlip, extremumValue, s);
    else if (s <= asymptoteSlip)
        v = Ease(extremumSlip, extremumValue, asymptoteSlip, asymptoteValue, s);
    else
        v = asymptoteValue;
    // With the default keys and slip 0.6, t is 0.5 and the result 0.75.
    return v * stiffness;
}

float WheelFrictionCurve::Limit(float slip) const {
    const float s = std::fabs(slip);
    if (s <= extremumSlip) return extremumValue * stiffness;
    return Evaluate(s);
}

float WheelFrictionCurve::SlipFor(float coefficient) const {
    const float peak = extremumValue * stiffness;
    const float c = std::fabs(coefficient);
    if (!std::isfinite(c) || peak <= 0.0f || extremumSlip <= 0.0f) return 0.0f;
    if (c >= peak) return std::copysign(extremumSlip, coefficient);
    // The rising part is monotonic: halve the interval until it is tight enough.
    float lo = 0.0f, hi = extremumSlip;
    // Sixteen halvings narrow an interval of 0.4 to about 0.000006.
    for (int i = 0; i < 16; ++i) {
        const float mid = 0.5f * (lo + hi);
        (Evaluate(mid) < c ? lo : hi) = mid;
    }
    return std::copysign(0.5f * (lo + hi), coefficient);
}

float WheelFrictionCurve::InitialSlope() const {
    if (extremumSlip <= 0.0f) return 0.0f;
    // The mean slope from the origin to the peak, 2.5 for the defaults; the eased curve itself
    // starts flat.
    return extremumValue * stiffness / extremumSlip;
}

void WheelFrictionCurve::Reflect(TypeBuilder<WheelFrictionCurve>& t) {
    t.Field("extremumSlip", &WheelFrictionCurve::extremumSlip)
        .Field("extremumValue", &WheelFrictionCurve::extremumValue)
        .Field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip)
        .Field("asymptoteValue", &WheelFrictionCurve::asymptoteValue)
        .Field("stiffness", &WheelFrictionCurve::stiffness);
}

}  // namespace platform
