/*
 * Small float value types for geometry and colour, with the arithmetic that joins them. Angles are
 * in degrees at the interface and become radians only around the trigonometric calls. Euler angles
 * become a quaternion as a product of three AxisAngle rotations, the quaternion turns vectors
 * through operator*, and EulerAngles goes back by way of rotation matrix entries. Rotating a
 * vector and inverting a rotation both rely on unit length, so code that builds quaternions by
 * hand should pass them through Normalized first.
 */
#pragma once
// Vectors, rotations and colours. Rotations are stored as quaternions and shown as Euler angles
// in degrees: one convention everywhere (transforms, templates, the pose file). An Euler triple
// (x, y, z) turns about z first, then about x, then about y, each about the parent's axes.
#include <cmath>

namespace bx {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Exact comparison with no tolerance, so results that differ only by rounding compare unequal.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr float Dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
    constexpr Vec3 Cross(Vec3 o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    constexpr Vec3 Scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    float Length() const { return std::sqrt(Dot(*this)); }
    constexpr float SqrLength() const { return Dot(*this); }
    // A vector of length 1e-12 or less gives zero instead of a division by almost nothing.
    Vec3 Normalized() const {
        float l = Length();
        return l > 1e-12f ? *this / l : Vec3{};
    }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
// t is not clamped: from 0 to 10, t = 1.5 gives 15.
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// NaN fails both comparisons and passes through unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat Identity() { return {}; }
    // The axis may have any nonzero length. The half angle is stored because rotating a vector
    // applies the quaternion twice: 90 degrees about z gives z = w = 0.7071.
    static Quat AxisAngle(Vec3 axis, float degrees) {
        Vec3 a = axis.Normalized();
        float h = degrees * kDeg2Rad * 0.5f, s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    // z first, then x, then y (about the parent's axes).
    static Quat Euler(Vec3 degrees) {
        return AxisAngle({0, 1, 0}, degrees.y) * AxisAngle({1, 0, 0}, degrees.x) * AxisAngle({0, 0, 1}, degrees.z);
    }
    static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }

    // The right operand turns first, so the order matters; a parent's rotation goes on the left of
    // a local one.
    constexpr Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Expands q * v * inverse(q) into two cross products. For 90 degrees about z and v = (1, 0,
    // 0), t is (0, 1.414, 0), v + t * w is (1, 1, 0), and adding u x t = (-1, 0, 0) gives (0, 1,
    // 0).
    Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = u.Cross(v) * 2.0f;
        return v + t * w + u.Cross(t);
    }
    // This is the conjugate, which equals the inverse only at unit length.
    constexpr Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const {
        float l = std::sqrt(x * x + y * y + z * z + w * w);
        return l > 1e-12f ? Quat{x / l, y / l, z / l, w / l} : Quat{};
    }
    // Euler angles in degrees, each in [0, 360).
    Vec3 EulerAngles() const;
    // Angle of rotation about z in degrees, in (-180, 180]; exact for rotations about z only.
    float AngleZ() const { return 2.0f * std::atan2(z, w) * kRad2Deg; }
};

inline Vec3 Quat::EulerAngles() const {
    // Matrix entries of R = Ry * Rx * Rz.
    float r02 = 2 * (x * z + w * y), r10 = 2 * (x * y + w * z), r11 = 1 - 2 * (x * x + z * z);
    float r12 = 2 * (y * z - w * x), r22 = 1 - 2 * (x * x + y * y), r00 = 1 - 2 * (y * y + z * z);
    float r20 = 2 * (x * z - w * y);
    // r12 is -sin(x). Rounding can push it just past 1, where asin would return NaN.
    float sx = Clamp(-r12, -1.0f, 1.0f);
    float ax = std::asin(sx), ay, az;
    // Away from the poles both atan2 pairs share the positive factor cos(x), which cancels out.
    // Within about a quarter degree of x = 90 or -90 that factor vanishes and y and z turn about
    // the same line, so z is set to 0 and y takes the combined turn: (90, 50, 20) reads back as
    // about (90, 30, 0).
    if (std::fabs(sx) < 0.99999f) {
        ay = std::atan2(r02, r22);
        az = std::atan2(r10, r11);
    } else {
        ay = std::atan2(-r20, r00);
        az = 0;
    }
    auto wrap = [](float d) {
        d = std::fmod(d, 360.0f);
        if (d < 0) d += 360.0f;
        // A tiny negative angle plus 360 can round to exactly 360 in float, which would break the
        // half-open range.
        if (d >= 360.0f) d -= 360.0f;
        return d;
    };
    return {wrap(ax * kRad2Deg), wrap(ay * kRad2Deg), wrap(az * kRad2Deg)};
}

// Wraps an angle in degrees into (-180, 180].
inline float WrapAngle(float deg) {
    // fmod keeps the sign and leaves less than one turn, so a single correction is enough: 270
    // becomes -90 and -180 becomes 180.
    deg = std::fmod(deg, 360.0f);
    if (deg > 180.0f) deg -= 360.0f;
    if (deg <= -180.0f) deg += 360.0f;
    return deg;
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // Maps 0 to 255 onto 0 to 1; larger inputs are not clamped and give channels above 1.
    static Color Rgba8(unsigned r, unsigned g, unsigned b, unsigned a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

inline Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace bx
