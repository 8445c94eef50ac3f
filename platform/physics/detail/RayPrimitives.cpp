#include "platform/physics/detail/RayPrimitives.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::detail::RayPrimitives {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

double Dot(const Double3& a, const Double3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double Length(const Double3& a) { return std::sqrt(Dot(a, a)); }

Double3 PointAt(const LocalRay& ray, double t) {
    return {ray.origin[0] + ray.direction[0] * t, ray.origin[1] + ray.direction[1] * t,
            ray.origin[2] + ray.direction[2] * t};
}

Double3 Unit(const Double3& v) {
    const double length = Length(v);
    if (length <= 0.0) return {0.0, 0.0, 0.0};
    return {v[0] / length, v[1] / length, v[2] / length};
}

// First entry into a round surface: the smaller root of a t^2 + 2 b t + c = 0 for an origin outside
// it (c > 0), a grazing miss of up to the tolerance counting as a touch. gap is how far outside the
// origin is; radius is the surface's.
bool RoundEntry(double a, double b, double c, double gap, double radius, double tolerance, double& t) {
    if (gap <= tolerance) {
        // On the surface: only a ray pointing in enters.
        if (b >= 0.0) return false;
        t = 0.0;
        return true;
    }
    if (b >= 0.0 || a <= 0.0) return false;  // heading away
    const double disc = b * b - a * c;
    // disc is about -2 a radius times the distance by which the line misses.
    if (disc < -2.0 * a * radius * tolerance) return false;
    // The stable form of (-b - sqrt(disc)) / a, with -b > 0.
    t = c / (-b + std::sqrt(std::max(disc, 0.0)));
    return true;
}

}  // namespace

bool Box(const LocalRay& ray, const Double3& h, double maxDistance, LocalRayHit& hit) {
    const double tol = ray.tolerance;
    double enter[3];
    double exit = kInfinity;
    for (int i = 0; i < 3; ++i) {
        const double o = ray.origin[i], d = ray.direction[i];
        if (d == 0.0) {
            // Parallel to this pair of faces: between them, or never in the box.
            if (std::fabs(o) > h[i] + tol) return false;
            enter[i] = -kInfinity;
            continue;
        }
        const double a = (-h[i] - o) / d, b = (h[i] - o) / d;
        enter[i] = std::min(a, b);
        exit = std::min(exit, std::max(a, b));
    }
    const double near = std::max({enter[0], enter[1], enter[2]});
    // Entering one pair of faces after leaving another is a miss, unless only within the tolerance
    // (the ray passes over an edge). An entry behind the origin means the origin is inside or past it.
    if (near == -kInfinity || near > exit + tol || near < -tol || near > maxDistance) return false;
    // Of the faces entered together (an edge), the one that looks most against the ray: a ray on the
    // seam of two level tiles stands on their tops, not on a side.
    int axis = -1;
    for (int i = 0; i < 3; ++i)
        if (enter[i] >= near - tol && (axis < 0 || std::fabs(ray.direction[i]) > std::fabs(ray.direction[axis])))
            axis = i;
    hit.distance = std::max(near, 0.0);
    hit.normal = {0.0, 0.0, 0.0};
    hit.normal[axis] = ray.direction[axis] > 0.0 ? -1.0 : 1.0;
    return true;
}

bool Sphere(const LocalRay& ray, double radius, double maxDistance, LocalRayHit& hit) {
    const Double3& o = ray.origin;
    const Double3& d = ray.direction;
    const double gap = Length(o) - radius;
    if (gap < -ray.tolerance) return false;  // starts inside
    double t = 0.0;
    if (!RoundEntry(Dot(d, d), Dot(o, d), Dot(o, o) - radius * radius, gap, radius, ray.tolerance, t)) return false;
    if (t > maxDistance) return false;
    hit.distance = t;
    hit.normal = Unit(PointAt(ray, t));
    return true;
}

bool Capsule(const LocalRay& ray, double radius, double halfHeight, int axis, double maxDistance, LocalRayHit& hit) {
    const Double3& o = ray.origin;
    const Double3& d = ray.direction;
    const double tol = ray.tolerance;
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    Double3 fromCore = o;
    fromCore[axis] -= std::clamp(o[axis], -halfHeight, halfHeight);
    if (Length(fromCore) - radius < -tol) return false;  // starts inside

    bool found = false;
    double best = maxDistance;
    // The side: the infinite cylinder, where it lies between the caps.
    const double a = d[u] * d[u] + d[v] * d[v];
    const double ring = std::sqrt(o[u] * o[u] + o[v] * o[v]);
    double t = 0.0;
    if (a > 0.0 && ring - radius >= -tol &&
        RoundEntry(a, o[u] * d[u] + o[v] * d[v], o[u] * o[u] + o[v] * o[v] - radius * radius, ring - radius, radius,
                   tol, t) &&
        t <= best && std::fabs(o[axis] + d[axis] * t) <= halfHeight + tol) {
        const Double3 p = PointAt(ray, t);
        Double3 n{0.0, 0.0, 0.0};
        n[u] = p[u];
        n[v] = p[v];
        hit.distance = t;
        hit.normal = Unit(n);
        best = t;
        found = true;
    }
    // The caps: half spheres beyond the segment's ends.
    for (const double end : {-halfHeight, halfHeight}) {
        LocalRay shifted = ray;
        shifted.origin[axis] -= end;
        LocalRayHit cap;
        if (!Sphere(shifted, radius, best, cap)) continue;
        const double along = (o[axis] + d[axis] * cap.distance) * (end < 0.0 ? -1.0 : 1.0);
        if (along < halfHeight - tol) continue;  // that part of the sphere is inside the side
        if (found && cap.distance >= best) continue;
        hit = cap;
        best = cap.distance;
        found = true;
    }
    return found;
}

}  // namespace platform::detail::RayPrimitives
