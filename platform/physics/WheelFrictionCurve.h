#pragma once

namespace platform {

template <typename T> class TypeBuilder;

// Tyre grip as a function of slip: rises from 0 to the extremum, falls to the asymptote and stays
// there. The value is a friction coefficient (force over load), scaled by stiffness.
struct WheelFrictionCurve {
    static void Reflect(TypeBuilder<WheelFrictionCurve>& t);

    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    // Coefficient at this slip (either sign), stiffness included.
    float Evaluate(float slip) const;
    // Grip available to a tyre whose last slip was this: the extremum while it still holds (static
    // grip), the curve once it slides.
    float Limit(float slip) const;
    // The slip at which the rising part gives this coefficient (either sign; the extremum slip at or
    // beyond the peak). Reports the slip a gripping tyre needs for the force it carries.
    float SlipFor(float coefficient) const;
    // Slope of the rising part, stiffness included (coefficient per unit of slip).
    float InitialSlope() const;

    bool operator==(const WheelFrictionCurve&) const = default;
};

}  // namespace platform
