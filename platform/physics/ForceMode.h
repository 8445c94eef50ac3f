#pragma once

namespace platform {

// How an added force or torque is read: per second or at once, with or without the body's mass.
enum class ForceMode {
    Force,           // newtons (or newton metres), over the next step
    Acceleration,    // metres per second squared (radians per second squared), mass ignored
    Impulse,         // newton seconds, at once
    VelocityChange,  // metres per second (radians per second), at once, mass ignored
};

}  // namespace platform
