/*
 * Works out projections, angles and limited moves on vectors and writes a vector as text. Methods
 * that divide by a length first test for lengths too small to divide by and return a fixed answer
 * instead. The text path runs from ToString through FormatVector to AppendFixed2, so both public
 * forms give the same digits.
 */
#include "platform/core/Vector3.h"

#include <charconv>

#include "platform/core/Mathf.h"

namespace platform {

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 n) {
    // In double, so a short normal is still a direction: only an exactly zero one gives v back.
    const double nn = double(n.x) * n.x + double(n.y) * n.y + double(n.z) * n.z;
    if (nn == 0.0) return v;
    // k is how many lengths of n lie in v, so n need not be a unit vector: v (1, 2, 3) with n (0,
    // 2, 0) gives 4 / 4 = 1 and the result (1, 0, 3).
    const double k = (double(v.x) * n.x + double(v.y) * n.y + double(v.z) * n.z) / nn;
    return {float(v.x - n.x * k), float(v.y - n.y * k), float(v.z - n.z * k)};
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    const float nn = Dot(onNormal, onNormal);
    // The limit applies to the squared length, and a normal too short gives zero here, whereas
    // ProjectOnPlane gives v back.
    if (nn < Mathf::Epsilon) return zero();
    return onNormal * (Dot(v, onNormal) / nn);
}

float Vector3::Angle(Vector3 a, Vector3 b) {
    const double denom = std::sqrt(double(a.sqrMagnitude()) * double(b.sqrMagnitude()));
    if (denom < 1e-15) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
    const double c = Mathf::Clamp(float(double(Dot(a, b)) / denom), -1.0f, 1.0f);
    return float(std::acos(c)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 a, Vector3 b, Vector3 axis) {
    const float unsignedAngle = Angle(a, b);
    // Only the sign of the dot product counts, so axis may have any length. From forward to right
    // about up the cross product is (0, 1, 0), which gives +90.
    return Dot(axis, Cross(a, b)) < 0.0f ? -unsignedAngle : unsignedAngle;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    const Vector3 d = target - current;
    const float dist = d.magnitude();
    // The test for zero matters when maxDistance is negative: the first test then fails and the
    // step below would divide by zero.
    if (dist <= maxDistance || dist == 0.0f) return target;
    return current + d / dist * maxDistance;
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    const float sq = v.sqrMagnitude();
    if (sq <= maxLength * maxLength) return v;
    // Reached only when sq is above a square, so the root is never zero. (3, 4, 0) limited to 2
    // becomes (1.2, 1.6, 0).
    return v / std::sqrt(sq) * maxLength;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime) {
    return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
            Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
            Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime)};
}

namespace {
char* AppendFixed2(char* p, char* end, float v) {
    // Avoid "-0.00" for tiny negatives, as a reader expects 0.00.
    if (std::fabs(v) < 0.005f) v = 0.0f;
    return std::to_chars(p, end, v, std::chars_format::fixed, 2).ptr;
}
}  // namespace

int FormatVector(Vector3 v, char* out, int size) {
    // The largest float has 39 digits before the point, so a number takes at most 43 characters
    // with sign and decimals; three of them and 6 of punctuation make 135.
    char buf[160];
    char* p = buf;
    char* end = buf + sizeof buf;
    *p++ = '(';
    p = AppendFixed2(p, end, v.x);
    *p++ = ',';
    *p++ = ' ';
    p = AppendFixed2(p, end, v.y);
    *p++ = ',';
    *p++ = ' ';
    p = AppendFixed2(p, end, v.z);
    *p++ = ')';
    const int n = int(p - buf);
    // The full length is returned even when the text is cut, so a caller can detect it: the 20
    // characters of "(12.00, 0.50, -3.25)" with size 8 store 7 and a terminator, and return 20.
    if (size <= 0) return n;
    const int copied = n < size - 1 ? n : size - 1;
    for (int i = 0; i < copied; ++i) out[i] = buf[i];
    out[copied] = '\0';
    return n;
}

std::string ToString(Vector3 v) {
    char buf[160];
    const int n = FormatVector(v, buf, sizeof buf);
    return std::string(buf, std::size_t(n < int(sizeof buf) ? n : int(sizeof buf) - 1));
}

}  // namespace platform
