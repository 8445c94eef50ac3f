/*
 * Records an object's path in a ring of points and works out the ribbon's width and colour at
 * each. Every LateUpdate first drops expired points, then, while emitting, moves the newest point
 * to the object and lays another once it has gone far enough. Awake must size the ring before
 * points can be stored. Width and colour both come from a point's age, so the trail fades without
 * the points being rewritten.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Transform.h"

namespace platform {

namespace {
constexpr int kMaxRing = 65536;

// With t from 0 to 1 the result stays within a byte: 255 to 0 at 0.25 gives 191.
std::uint8_t Blend(std::uint8_t a, std::uint8_t b, float t) {
    return std::uint8_t(std::lround(float(a) + (float(b) - float(a)) * t));
}
}  // namespace

void TrailRenderer::Awake() {
    // At least the anchor and the live head.
    ring_.assign(std::size_t(std::clamp(maxPoints, 2, kMaxRing)), TrailPoint{});
}

void TrailRenderer::OnEnable() { entry_.Join(*this); }

// Clearing here keeps a later enable from joining the ribbon to where the object was when
// disabled.
void TrailRenderer::OnDisable() {
    Clear();
    entry_.Leave(*this);
}

void TrailRenderer::Clear() {
    head_ = 0;
    count_ = 0;
    headIsLive_ = false;
}

void TrailRenderer::Push(const TrailPoint& p) {
    if (ring_.empty()) return;
    // When full, the oldest slot is given up and reused. With size 4, head_ 0 and count_ 4, head_
    // becomes 1, count_ 3, and the write goes to (1 + 3) % 4 = 0.
    if (count_ == int(ring_.size())) {
        head_ = (head_ + 1) % ring_.size();
        --count_;
    }
    ring_[(head_ + std::size_t(count_)) % ring_.size()] = p;
    ++count_;
}

void TrailRenderer::DropExpired(float now) {
    const float life = std::isfinite(time) ? std::max(time, 0.0f) : 0.0f;
    // The live head is the object itself: it never expires while the trail emits.
    const int keep = headIsLive_ ? 1 : 0;
    // Points are stored in time order, so the scan can stop at the first one still young enough.
    while (count_ > keep && now - point(0).time > life) {
        head_ = (head_ + 1) % ring_.size();
        --count_;
    }
}

void TrailRenderer::LateUpdate() {
    const float now = Time::time();
    DropExpired(now);
    if (!emitting) {
        // The last live point becomes an ordinary one, free to expire like the rest.
        headIsLive_ = false;
        return;
    }
    const TrailPoint here{transform().position(), now};
    // A NaN or infinite position would spoil the ribbon and the distance test, so this frame adds
    // nothing.
    if (!here.position.isFinite()) return;
    if (!headIsLive_ || count_ == 0) {
        if (count_ == 0) Push(here);  // the anchor the ribbon starts from
        Push(here);
        headIsLive_ = true;
        return;
    }
    TrailPoint& live = ring_[(head_ + std::size_t(count_ - 1)) % ring_.size()];
    live = here;
    if (count_ < 2) {
        Push(here);  // the older points expired: the head is laid as a new anchor
        return;
    }
    // Far enough from the last laid point: the live head stays there for good and a new one follows.
    const float minDistance = std::isfinite(minVertexDistance) ? std::max(minVertexDistance, 0.0f) : 0.0f;
    const float d2 = (here.position - point(count_ - 2).position).sqrMagnitude();
    // Squared lengths avoid a root: for 0.1 the limit is 0.01, so a move of 0.06 (0.0036) lays
    // nothing. The d2 > 0 test stops a still object from filling the ring when the distance is 0.
    if (d2 > 0.0f && d2 >= minDistance * minDistance) Push(here);
}

float TrailRenderer::AgeOf(int i) const {
    // Avoids dividing by zero; written as a negation so NaN is caught too. Such points take the
    // end width and colour.
    if (!(time > 0.0f) || !std::isfinite(time)) return 1.0f;
    return Mathf::Clamp01((Time::time() - point(i).time) / time);
}

float TrailRenderer::WidthAt(int i) const {
    // With time 2, a point 0.5 seconds old has age 0.25, so widths 0.3 to 0 give 0.225.
    const float w = Mathf::Lerp(startWidth, endWidth, AgeOf(i));
    return std::isfinite(w) ? std::max(w, 0.0f) : 0.0f;
}

Color32 TrailRenderer::ColorAt(int i) const {
    const float t = AgeOf(i);
    return {Blend(startColor.r, endColor.r, t), Blend(startColor.g, endColor.g, t), Blend(startColor.b, endColor.b, t),
            Blend(startColor.a, endColor.a, t)};
}

void TrailRenderer::Reflect(TypeBuilder<TrailRenderer>& t) {
    t.Field("time", &TrailRenderer::time)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("emitting", &TrailRenderer::emitting)
        .Field("maxPoints", &TrailRenderer::maxPoints)
        .Field("material", &TrailRenderer::material)
        .Property("pointCount", &TrailRenderer::pointCount)
        .Method("Clear", &TrailRenderer::Clear);
}

}  // namespace platform
