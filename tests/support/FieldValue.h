#pragma once

// A component's value read by its reflected field path, as a trace reads it: tests and the soak see a
// component's state through the names traces and scene files use, not through accessors of their own.

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "platform/core/Vector3.h"
#include "platform/data/FieldPath.h"
#include "platform/reflect/ComponentType.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"

class FieldValue {
public:
    // field after the component's registered type name: "TotalSlip_rearWheel", "bikeSettings.maxSpeed".
    FieldValue(const platform::Component& c, std::string_view field) : component_(&c) {
        const platform::ComponentType* type = platform::TypeRegistry::Global().TypeOf(c);
        if (!type) {
            error_ = "the component's class is not registered";
            return;
        }
        if (platform::FieldPath::Parse(type->name() + "." + std::string(field), path_, error_) &&
            path_.columnCount() == 0)
            error_ = std::string(field) + " is no number, vector or flag";
    }

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // The first column (a flag as 0 or 1); NaN when the path reads nothing.
    double Number() const {
        double out[4];
        return Read(out) ? out[0] : std::numeric_limits<double>::quiet_NaN();
    }
    platform::Vector3 Vector() const {
        double out[4] = {};
        if (!Read(out) || path_.columnCount() < 3) {
            const float nan = std::numeric_limits<float>::quiet_NaN();
            return {nan, nan, nan};
        }
        return {float(out[0]), float(out[1]), float(out[2])};
    }

    // Every column reads and is finite.
    bool Finite() const {
        double out[4];
        if (!Read(out)) return false;
        for (int i = 0; i < path_.columnCount(); ++i)
            if (!std::isfinite(out[i])) return false;
        return true;
    }

private:
    bool Read(double* out) const { return ok() && path_.columnCount() <= 4 && path_.Read(*component_, out); }

    const platform::Component* component_;
    platform::FieldPath path_;
    std::string error_;
};
