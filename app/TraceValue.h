#pragma once

#include <string>
#include <vector>

namespace platform {
class Scene;
}

// One traced value: a fixed number of CSV columns, read once per frame from the running scene.
class TraceValue {
public:
    virtual ~TraceValue() = default;

    virtual int columnCount() const = 0;
    virtual void AppendColumnNames(std::vector<std::string>& out) const = 0;
    // Writes columnCount() numbers to out without allocating; false leaves the cells empty (the object
    // is gone, the value does not exist this frame).
    virtual bool Read(const platform::Scene& scene, double* out) const = 0;
};
