#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Color32.h"
#include "platform/render/Material.h"
#include "platform/render/RenderWorldEntry.h"
#include "platform/render/TrailPoint.h"
#include "platform/scene/Behaviour.h"

namespace platform {

template <typename T> class TypeBuilder;

// A ribbon along the path its object moved through in the last `time` seconds, turned toward the
// camera, its width and colour blended from the newest point (start) to the oldest (end). The points
// sit in a ring of fixed size made when the component wakes; past it the oldest points go first.
class TrailRenderer final : public Behaviour {
public:
    static constexpr int kDefaultMaxPoints = 256;

    float time = 1.0f;  // seconds a point stays
    float startWidth = 0.3f;
    float endWidth = 0.0f;
    Color32 startColor{255, 255, 255, 255};
    Color32 endColor{255, 255, 255, 0};
    // A new point is laid once the object is this far (metres) from the last one.
    float minVertexDistance = 0.1f;
    // While false no points are added; the trail drawn so far still fades.
    bool emitting = true;
    int maxPoints = kDefaultMaxPoints;
    Material material{"Trail", {255, 255, 255, 255}, false, true, true, false, true};

    // Forgets every point.
    void Clear();
    // Points from the oldest to the newest; the newest follows the object between laid points.
    int pointCount() const { return count_; }
    const TrailPoint& point(int i) const { return ring_[(head_ + std::size_t(i)) % ring_.size()]; }
    // Width and colour at a point.
    float WidthAt(int i) const;
    Color32 ColorAt(int i) const;

    static void Reflect(TypeBuilder<TrailRenderer>& t);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // 0 at the newest point, 1 at one `time` old.
    float AgeOf(int i) const;
    void Push(const TrailPoint& p);
    void DropExpired(float now);

    std::vector<TrailPoint> ring_;
    std::size_t head_ = 0;  // oldest point
    int count_ = 0;
    // The newest point is the object's place now, not yet laid for good.
    bool headIsLive_ = false;
    RenderWorldEntry<TrailRenderer, &RenderWorld::trails> entry_;
};

}  // namespace platform
