// Small vector and rotation math for scene transforms (single precision).
//
// Frame convention, used everywhere in the game: left-handed, y up.
//   +x is right, +y is up, +z is forward. The drag strip runs from z = 0 towards
//   negative z. A positive rotation about an axis turns clockwise as seen from the
//   axis's positive end looking back at the origin, so "turned 35 degrees about the
//   vertical axis" swings the nose (+z) towards +x, clockwise seen from above.
//   Euler angles are in degrees and applied z first, then x, then y (the world-space
//   composition is Ry * Rx * Rz).
#pragma once

#include <cmath>
#include <cstdint>

namespace host {

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

struct Vec2 {
    float x = 0.0f, y = 0.0f;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec3&) const = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 normalized() const {
        float l = length();
        return l > 1e-20f ? *this / l : Vec3{};
    }
    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
};

constexpr float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

/// Unit quaternion rotation.
struct Quat {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat identity() { return {}; }
    /// Rotation by `degrees` about `axis` (need not be unit length; a zero axis gives identity).
    static Quat angleAxis(float degrees, Vec3 axis);
    /// Rotation from Euler angles in degrees: z, then x, then y.
    static Quat euler(float xDeg, float yDeg, float zDeg);
    static Quat euler(Vec3 deg) { return euler(deg.x, deg.y, deg.z); }
    /// Rotation whose forward (+z) points along `forward` and whose up is as close to `up` as possible.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());

    Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 operator*(Vec3 v) const;
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
    /// Euler angles in degrees, each in [0, 360), as euler() would take them back.
    Vec3 eulerAngles() const;
};

/// Normalised linear blend of two rotations, the short way round: t = 0 gives `a`,
/// t = 1 gives `b` (or its negation, the same rotation).
Quat nlerp(Quat a, Quat b, float t);

/// 4x4 matrix, column-major (m[col * 4 + row]).
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 trs(Vec3 t, Quat r, Vec3 s);
    Mat4 operator*(const Mat4& o) const;
    Vec3 transformPoint(Vec3 p) const;
    Vec3 transformVector(Vec3 v) const;
    /// Inverse of a matrix made of rotation, scale and translation.
    Mat4 affineInverse() const;
    /// Inverse of any matrix (a projection too); the identity when it has none.
    Mat4 inverse() const;
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    /// The first three rows of column `c` (0 to 3: right, up, forward, position of a placement).
    Vec3 column(int c) const { return {m[c * 4 + 0], m[c * 4 + 1], m[c * 4 + 2]}; }

    /// Perspective projection of a left-handed view space (+z forward) into GL clip
    /// space (z from -w to w). `fovDeg` is vertical, clamped to 1 to 179 degrees.
    static Mat4 perspective(float fovDeg, float aspect, float nearClip, float farClip);
    /// The view matrix of a camera placed by `world`: world space into the camera's own
    /// axes, with any scale of the placement removed.
    static Mat4 viewOf(const Mat4& world);
};

/// 3x3 matrix, column-major (m[col * 3 + row]).
struct Mat3 {
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    /// The inverse transpose of the upper 3x3 of `world`: turns normals so they stay
    /// perpendicular to surfaces under non-uniform scale (not unit length afterwards).
    static Mat3 normalMatrix(const Mat4& world);
    Vec3 operator*(Vec3 v) const {
        return {m[0] * v.x + m[3] * v.y + m[6] * v.z, m[1] * v.x + m[4] * v.y + m[7] * v.z,
                m[2] * v.x + m[5] * v.y + m[8] * v.z};
    }
};

/// Axis-aligned box.
struct Bounds {
    Vec3 center;
    Vec3 extents; ///< half size
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    static Bounds fromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    /// The box around this box after transforming it by `m`.
    Bounds transformed(const Mat4& m) const;
};

/// The six planes of a view volume, for culling.
struct Frustum {
    struct Plane {
        float a, b, c, d; ///< a x + b y + c z + d >= 0 inside; (a, b, c) not unit length
    };
    Plane planes[6];
    /// The planes of a view-projection matrix (Gribb and Hartmann).
    static Frustum of(const Mat4& viewProj);
    /// False when a sphere lies wholly outside one of the planes.
    bool overlapsSphere(Vec3 center, float radius) const;
    /// False when a box lies wholly outside one of the planes (tighter than its sphere
    /// for long, thin boxes such as a stretch of scenery).
    bool overlapsBox(const Bounds& box) const;
};

/// Colour with float channels 0 to 1.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    /// From 8-bit channels.
    static constexpr Color rgba8(int r, int g, int b, int a = 255) {
        return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, float(a) / 255.0f};
    }
};

/// Channel by channel blend: t = 0 gives `a`, t = 1 gives `b`.
constexpr Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

/// Colour with 8-bit channels.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color32&) const = default;
    constexpr operator Color() const { return Color::rgba8(r, g, b, a); }
};

} // namespace host
