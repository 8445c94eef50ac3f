#pragma once

namespace bench {

// N vehicles of one kind on the benchmark ground, stepped frame by frame: 60 frames and 50 physics steps
// per simulated second, each vehicle steered by the weaving controls.
class Fleet {
public:
    virtual ~Fleet() = default;
    virtual const char* name() const = 0;
    virtual int size() const = 0;
    // One frame of dt seconds, with the physics steps that fall due in it.
    virtual void Frame(float dt) = 0;
    // Physics steps run so far.
    virtual long long steps() const = 0;
    // Sanity checks of a run: mean forward speed in m/s, and how many are still on the ground (over the
    // mesh, not below it, every coordinate finite).
    virtual double MeanSpeed() const = 0;
    virtual int OnGround() const = 0;
};

}  // namespace bench
