/*
 * Builds and applies rotations, placement and camera matrices, and the culling tests based on
 * them. Quaternions turn vectors, and trs uses that to make a placement matrix; viewOf and
 * perspective give the two matrices whose product Frustum::of cuts into planes for the sphere and
 * box tests. The functions share no state and work on their arguments alone. Several fall back to
 * the identity when the input has no direction or no inverse, so callers get a usable value
 * instead of a division by zero.
 */
#include "host/Math.h"

#include <algorithm>

namespace host {

// A quaternion holds the sine and cosine of half the angle: 90 degrees about up gives (0, 0.707,
// 0, 0.707).
Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.normalized();
    if (n == Vec3{}) return {};
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

namespace {
// The sine and cosine of half a turn of `degrees`, as angleAxis takes them. A turn of
// zero (the needles' and dials' unused axes) has them exactly without a call: the sine
// of ±0 is ±0, its cosine 1.
struct HalfTurn {
    float s, c;
};
HalfTurn halfTurn(float degrees) {
    const float half = degrees * kDegToRad * 0.5f;
    // Returns half itself, not 0, so that the sign of a negative zero survives.
    if (half == 0.0f) return {half, 1.0f};
    return {std::sin(half), std::cos(half)};
}
} // namespace

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    // angleAxis about up, right and forward, whose normalising changes nothing: the same
    // products, bit for bit, at a sine and cosine per turned axis.
    const HalfTurn y = halfTurn(yDeg), x = halfTurn(xDeg), z = halfTurn(zDeg);
    // The products with 0.0f stay because they carry a sign: a negative sine gives -0, just as
    // angleAxis would.
    const Quat aboutY{0.0f * y.s, y.s, 0.0f * y.s, y.c};
    const Quat aboutX{x.s, 0.0f * x.s, 0.0f * x.s, x.c};
    const Quat aboutZ{0.0f * z.s, 0.0f * z.s, z.s, z.c};
    // The rightmost factor acts first: z, then x, then y.
    return aboutY * aboutX * aboutZ;
}

// Shortcut for q * v * inverse(q), valid for unit quaternions only. Turning forward by 90 degrees
// about up: t is (1.414, 0, 0), t * w adds (1, 0, 0) and the last cross product adds (0, 0, -1),
// which leaves (1, 0, 0), right.
Vec3 Quat::operator*(Vec3 v) const {
    Vec3 q{x, y, z};
    Vec3 t = cross(q, v) * 2.0f;
    return v + t * w + cross(q, t);
}

Quat Quat::normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-20f) return {};
    return {x / l, y / l, z / l, w / l};
}

// Each branch takes the root for a component that is large there and divides the others by it,
// which avoids dividing by something near zero. A half turn about up has trace -1 and m11 = 1, so
// the third branch runs: s = 4 and the result is (0, 1, 0, 0).
static Quat fromBasis(Vec3 r, Vec3 u, Vec3 f) {
    // Columns r, u, f of a rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float tr = m00 + m11 + m22;
    Quat q;
    if (tr > 0.0f) {
        // s is four times w, hence w = 0.25 * s.
        float s = std::sqrt(tr + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

// Right is up x forward and the true up is forward x right; this order suits the left-handed
// frame. `up` itself is only a hint and need not be perpendicular to `forward`.
Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f == Vec3{}) return {};
    Vec3 r = cross(up, f);
    // A zero `up` ends here too. Looking straight up, the helper axis is forward and right comes
    // out as (-1, 0, 0).
    if (r.length() < 1e-6f) {
        // Looking straight along `up`: any right will do, pick one that is stable.
        r = cross(std::fabs(f.y) < 0.99f ? Vec3::up() : Vec3::forward(), f);
    }
    r = r.normalized();
    Vec3 u = cross(f, r);
    return fromBasis(r, u, f);
}

static float wrap360(float deg) {
    float d = std::fmod(deg, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // A tiny negative remainder plus 360 can round to exactly 360, which must become 0 to stay
    // inside the range. An ordinary case: -30 becomes 330.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

Vec3 Quat::eulerAngles() const {
    // Rotation matrix elements of R = Ry * Rx * Rz.
    Vec3 r = *this * Vec3::right(), u = *this * Vec3::up(), f = *this * Vec3::forward();
    float m12 = f.y, m02 = f.x, m22 = f.z, m10 = r.y, m11 = u.y;
    float sx = -m12;
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    sx = sx > 1.0f ? 1.0f : (sx < -1.0f ? -1.0f : sx);
    float ex = std::asin(sx);
    float ey, ez;
    // Below about 89.2 degrees of pitch the cosine of x is a positive factor in both arguments of
    // each atan2, so it cancels out.
    if (std::fabs(sx) < 0.9999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: fold z into y.
        ey = std::atan2(-r.z, r.x);
        ez = 0.0f;
    }
    return {wrap360(ex * kRadToDeg), wrap360(ey * kRadToDeg), wrap360(ez * kRadToDeg)};
}

// q and -q are the same rotation, so b is negated when the dot product is negative. t is not
// clamped.
Quat nlerp(Quat a, Quat b, float t) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    float s = d < 0.0f ? -1.0f : 1.0f; // take the short way round
    Quat q{a.x + (b.x * s - a.x) * t, a.y + (b.y * s - a.y) * t, a.z + (b.z * s - a.z) * t,
           a.w + (b.w * s - a.w) * t};
    // A straight blend between unit quaternions falls short of unit length, so it is stretched
    // back.
    return q.normalized();
}

// The columns are the rotated axes, each stretched by its scale, then the position. A point is
// therefore scaled first, then rotated, then moved.
Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
    Vec3 r = q * Vec3::right() * s.x, u = q * Vec3::up() * s.y, f = q * Vec3::forward() * s.z;
    Mat4 m;
    m.m[0] = r.x, m.m[1] = r.y, m.m[2] = r.z, m.m[3] = 0;
    m.m[4] = u.x, m.m[5] = u.y, m.m[6] = u.z, m.m[7] = 0;
    m.m[8] = f.x, m.m[9] = f.y, m.m[10] = f.z, m.m[11] = 0;
    m.m[12] = t.x, m.m[13] = t.y, m.m[14] = t.z, m.m[15] = 1;
    return m;
}

// The product applies `o` first and this matrix second.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
            r.at(row, c) = s;
        }
    return r;
}

// Takes w as 1 and ignores the bottom row, so there is no perspective divide; a projection's
// result cannot be read from here.
Vec3 Mat4::transformPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation, as directions and offsets need.
Vec3 Mat4::transformVector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::affineInverse() const {
    // Inverse of the upper 3x3 by cofactors, then the translation.
    float a = at(0, 0), b = at(0, 1), c = at(0, 2);
    float d = at(1, 0), e = at(1, 1), f = at(1, 2);
    float g = at(2, 0), h = at(2, 1), i = at(2, 2);
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    Mat4 r;
    // A collapsed matrix, such as one with a zero scale on an axis, has no inverse; r is still the
    // identity here.
    if (std::fabs(det) < 1e-30f) return r;
    float inv = 1.0f / det;
    r.at(0, 0) = A * inv;
    r.at(0, 1) = -(b * i - c * h) * inv;
    r.at(0, 2) = (b * f - c * e) * inv;
    r.at(1, 0) = B * inv;
    r.at(1, 1) = (a * i - c * g) * inv;
    r.at(1, 2) = -(a * f - c * d) * inv;
    r.at(2, 0) = C * inv;
    r.at(2, 1) = -(a * h - b * g) * inv;
    r.at(2, 2) = (a * e - b * d) * inv;
    Vec3 t{at(0, 3), at(1, 3), at(2, 3)};
    // The new offset is the old one taken through the inverted 3x3 and negated. Scale 2 with
    // offset 4 gives scale 0.5 with offset -2, which takes 4 back to 0.
    Vec3 it = r.transformVector(t);
    r.at(0, 3) = -it.x, r.at(1, 3) = -it.y, r.at(2, 3) = -it.z;
    return r;
}

// Fills inv with the adjugate, then divides by the determinant. Unlike affineInverse it reads the
// bottom row too, which a projection needs.
Mat4 Mat4::inverse() const {
    float inv[16];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // The first row of the adjugate times the first column of m gives the determinant without
    // further cofactors.
    float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    Mat4 out;
    if (std::fabs(det) < 1e-30f) return out;
    for (int i = 0; i < 16; ++i) out.m[i] = inv[i] / det;
    return out;
}

// f is the cotangent of half the angle, 1 at 90 degrees. With near 1 and far 3 the depth row is 2z
// - 3: z = 1 gives -1 over w = 1, and z = 3 gives 3 over w = 3, the two ends of clip space. The
// two clip distances must differ and aspect must not be zero.
Mat4 Mat4::perspective(float fovDeg, float aspect, float nearClip, float farClip) {
    float f = 1.0f / std::tan(std::clamp(fovDeg, 1.0f, 179.0f) * 0.5f * kDegToRad);
    Mat4 p;
    // A new Mat4 is the identity; its 1 in the last corner would otherwise add to w.
    for (float& v : p.m) v = 0.0f;
    p.at(0, 0) = f / aspect;
    p.at(1, 1) = f;
    p.at(2, 2) = (farClip + nearClip) / (farClip - nearClip);
    p.at(2, 3) = -2.0f * farClip * nearClip / (farClip - nearClip);
    p.at(3, 2) = 1.0f;
    return p;
}

// Writes the camera's unit axes as rows, which inverts a rotation without solving for it; this
// relies on the axes being perpendicular. A camera at (0, 0, -10) without rotation puts the world
// origin at view z = 10.
Mat4 Mat4::viewOf(const Mat4& world) {
    Vec3 pos = world.column(3);
    Vec3 right = world.column(0).normalized(), up = world.column(1).normalized(),
         fwd = world.column(2).normalized();
    Mat4 v;
    v.at(0, 0) = right.x, v.at(0, 1) = right.y, v.at(0, 2) = right.z, v.at(0, 3) = -dot(right, pos);
    v.at(1, 0) = up.x, v.at(1, 1) = up.y, v.at(1, 2) = up.z, v.at(1, 3) = -dot(up, pos);
    v.at(2, 0) = fwd.x, v.at(2, 1) = fwd.y, v.at(2, 2) = fwd.z, v.at(2, 3) = -dot(fwd, pos);
    return v;
}

Mat3 Mat3::normalMatrix(const Mat4& w) {
    float a = w.at(0, 0), b = w.at(0, 1), c = w.at(0, 2);
    float d = w.at(1, 0), e = w.at(1, 1), f = w.at(1, 2);
    float g = w.at(2, 0), h = w.at(2, 1), i = w.at(2, 2);
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // For a flattened matrix the cofactors are used undivided, which avoids dividing by zero. An
    // ordinary case: scale (2, 1, 1) has cofactors 1, 2, 2 and determinant 2, giving 0.5, 1, 1.
    float s = std::fabs(det) > 1e-20f ? 1.0f / det : 1.0f;
    // The cofactor matrix divided by the determinant is the inverse transpose.
    float cof[3][3] = {{(e * i - f * h), -(d * i - f * g), (d * h - e * g)},
                       {-(b * i - c * h), (a * i - c * g), -(a * h - b * g)},
                       {(b * f - c * e), -(a * f - c * d), (a * e - b * d)}};
    Mat3 out;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) out.m[col * 3 + row] = cof[row][col] * s;
    return out;
}

// A point is inside when -w <= x <= w, and likewise for y and z, so each axis yields the planes w
// + x >= 0 and w - x >= 0. The order is left, right, bottom, top, near, far.
Frustum Frustum::of(const Mat4& vp) {
    Frustum f;
    for (int i = 0; i < 3; ++i)
        for (int s = 0; s < 2; ++s) {
            float sign = s ? -1.0f : 1.0f;
            Plane& p = f.planes[i * 2 + s];
            p.a = vp.at(3, 0) + sign * vp.at(i, 0);
            p.b = vp.at(3, 1) + sign * vp.at(i, 1);
            p.c = vp.at(3, 2) + sign * vp.at(i, 2);
            p.d = vp.at(3, 3) + sign * vp.at(i, 3);
        }
    return f;
}

bool Frustum::overlapsSphere(Vec3 c, float radius) const {
    for (const Plane& p : planes) {
        // The planes are not unit length, so the value must be divided by the normal's length
        // before it compares with a radius. True can still be wrong near a corner: a sphere
        // outside the volume may cross no single plane wholly.
        float len = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
        if (len <= 0.0f) continue;
        if ((p.a * c.x + p.b * c.y + p.c * c.z + p.d) / len < -radius) return false;
    }
    return true;
}

bool Frustum::overlapsBox(const Bounds& box) const {
    for (const Plane& p : planes) {
        // The box's corner furthest along the plane's normal decides.
        float reach =
            std::fabs(p.a) * box.extents.x + std::fabs(p.b) * box.extents.y + std::fabs(p.c) * box.extents.z;
        // Needs no division, since both sides grow with the normal's length. For the plane x >= 0,
        // a box centred at x = -3 with extent 2 is outside, but with extent 4 it reaches in.
        if (p.a * box.center.x + p.b * box.center.y + p.c * box.center.z + p.d < -reach) return false;
    }
    return true;
}

// Absolute matrix entries add up the furthest reach on each axis, whatever the signs. A cube of
// extents 1 turned 45 degrees about up gets 1.414 in x and z, so transforming a result again can
// loosen the box further.
Bounds Bounds::transformed(const Mat4& m) const {
    Vec3 c = m.transformPoint(center);
    Vec3 e{std::fabs(m.at(0, 0)) * extents.x + std::fabs(m.at(0, 1)) * extents.y +
               std::fabs(m.at(0, 2)) * extents.z,
           std::fabs(m.at(1, 0)) * extents.x + std::fabs(m.at(1, 1)) * extents.y +
               std::fabs(m.at(1, 2)) * extents.z,
           std::fabs(m.at(2, 0)) * extents.x + std::fabs(m.at(2, 1)) * extents.y +
               std::fabs(m.at(2, 2)) * extents.z};
    return {c, e};
}

} // namespace host
