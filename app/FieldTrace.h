#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/TraceValue.h"

namespace platform {
class Component;
class FieldPath;
class GameObject;
}  // namespace platform

// A reflected value of one component ("Type.field", "Path/To/Object:Type.field",
// "Path/To/Object:transform.position"). The component is found again every frame by its object's path,
// the object's place among objects of that path and its own place among the object's matching
// components, so that a trace never holds a component that was destroyed.
class FieldTrace final : public TraceValue {
public:
    // Appends one trace per component the name applies to in scene, in creation order; false with a
    // one-line reason when the name reaches no number or matches nothing.
    static bool Create(std::string_view name, const platform::Scene& scene,
                       std::vector<std::unique_ptr<TraceValue>>& out, std::string& error);

    int columnCount() const override;
    void AppendColumnNames(std::vector<std::string>& out) const override;
    bool Read(const platform::Scene& scene, double* out) const override;

private:
    FieldTrace(std::shared_ptr<const platform::FieldPath> path, const platform::Scene& scene,
               const platform::Component& target, std::string label);
    // The index-th component of object the path applies to, the transform first.
    const platform::Component* Nth(const platform::GameObject& object, int index) const;
    int IndexOf(const platform::Component& target) const;

    std::shared_ptr<const platform::FieldPath> path_;
    std::string objectPath_;
    int occurrence_ = 0;
    int index_ = 0;
    std::string label_;
};
