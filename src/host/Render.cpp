/*
 * Works out mesh bounds, finds the mesh a renderer draws, converts between screen and world for a
 * camera, and tests rays against boxes. cameraRayDir turns a pixel into a camera-space direction
 * for both screenToWorldPoint and screenPointToRay, while worldToScreenPoint runs the same
 * arithmetic backwards. Collider::raycast accepts the origin and direction that screenPointToRay
 * fills in.
 */
#include "host/Render.h"

#include <cmath>
#include <limits>

#include "host/GameObject.h"
#include "host/Host.h"

namespace host {

void Mesh::recalculateBounds() {
    if (positions.empty()) {
        bounds = {};
        return;
    }
    // Starting from the first position rather than zero keeps the origin out of the box when the
    // mesh lies away from it.
    Vec3 lo = positions[0], hi = positions[0];
    for (const Vec3& p : positions) {
        lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y), std::fmin(lo.z, p.z)};
        hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y), std::fmax(hi.z, p.z)};
    }
    bounds = Bounds::fromMinMax(lo, hi);
}

void MeshRenderer::setMaterial(const std::shared_ptr<Material>& m) {
    if (materials.empty()) materials.push_back(m);
    // Painted again every frame by the menus: only a slot that differs is written.
    for (auto& slot : materials)
        if (slot != m) slot = m;
}

const Mesh* MeshRenderer::mesh() const {
    MeshHolder* holder = holder_.get();
    // The cached holder is looked up again when its Ref reads empty or when it sits on another
    // object. While the object has no MeshHolder, each call searches anew.
    if (!holder || &holder->gameObject() != &gameObject()) {
        holder = gameObject().getComponent<MeshHolder>();
        holder_ = holder;
    }
    return holder ? holder->mesh.get() : nullptr;
}

Bounds MeshRenderer::worldBounds() const {
    const Mesh* m = mesh();
    const Transform& t = gameObject().transform();
    if (!m) return {t.position(), {}};
    return m->bounds.transformed(t.localToWorld());
}

static Vec3 cameraRayDir(const Camera& cam, Vec2 screen) {
    const Screen& s = cam.host().screen();
    float w = s.pixelWidth > 0 ? float(s.pixelWidth) : 1.0f;
    float h = s.pixelHeight > 0 ? float(s.pixelHeight) : 1.0f;
    float tanHalf = std::tan(cam.fieldOfView * 0.5f * kDegToRad);
    // Pixels map to -1..1 across the screen: on 800x600, x = 400 gives 0 and x = 800 gives 1. The
    // result keeps z at exactly 1 and is not unit length.
    float nx = 2.0f * screen.x / w - 1.0f, ny = 2.0f * screen.y / h - 1.0f;
    return {nx * tanHalf * (w / h), ny * tanHalf, 1.0f};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    const Transform& t = gameObject().transform();
    Vec3 d = cameraRayDir(*this, {screen.x, screen.y});
    // Because the direction has z = 1, scaling by screen.z sets the depth along the view axis, not
    // the distance along the ray.
    return t.position() + t.rotation() * (d * screen.z);
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Screen& s = host().screen();
    float w = s.pixelWidth > 0 ? float(s.pixelWidth) : 1.0f;
    float h = s.pixelHeight > 0 ? float(s.pixelHeight) : 1.0f;
    const Transform& t = gameObject().transform();
    Vec3 local = t.rotation().inverse() * (world - t.position());
    float tanHalf = std::tan(fieldOfView * 0.5f * kDegToRad);
    float z = local.z;
    // Keeps the divisions below off zero at the camera's own plane; the returned z is the
    // unclamped one. With a 90 degree view on 800x600, local (0, 5, 10) gives ny = 0.5 and lands
    // on pixel (400, 450).
    float d = std::fabs(z) > 1e-6f ? z : 1e-6f;
    float nx = local.x / (d * tanHalf * (w / h)), ny = local.y / (d * tanHalf);
    return {(nx + 1.0f) * 0.5f * w, (ny + 1.0f) * 0.5f * h, z};
}

void Camera::screenPointToRay(Vec2 screen, Vec3& origin, Vec3& direction) const {
    const Transform& t = gameObject().transform();
    origin = t.position();
    direction = (t.rotation() * cameraRayDir(*this, screen)).normalized();
}

Mat4 Camera::projection() const {
    return Mat4::perspective(fieldOfView, host().screen().aspect(), nearClip, farClip);
}

Mat4 Camera::view() const {
    const Transform& t = gameObject().transform();
    // Unit scale keeps any scaling of the camera's object out of the view, as the screen
    // conversions above do.
    return Mat4::trs(t.position(), t.rotation(), Vec3::one()).affineInverse();
}

float Collider::raycast(Vec3 origin, Vec3 direction) const {
    // In local space the box is axis-aligned however the object is turned, so each axis can be
    // tested as a pair of planes.
    Mat4 inv = gameObject().transform().localToWorld().affineInverse();
    Vec3 o = inv.transformPoint(origin), d = inv.transformVector(direction);
    Vec3 lo = box.min(), hi = box.max();
    float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z}, los[3] = {lo.x, lo.y, lo.z},
                his[3] = {hi.x, hi.y, hi.z};
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of planes never crosses them: it misses if it starts
        // outside, else the axis sets no limit.
        if (std::fabs(ds[i]) < 1e-12f) {
            if (os[i] < los[i] || os[i] > his[i]) return -1.0f;
            continue;
        }
        // Entry and exit along this axis; the ray hits only while the three intervals overlap.
        // From z = -3 along +z, a box from -0.5 to 0.5 gives 2.5 and 3.5.
        float t1 = (los[i] - os[i]) / ds[i], t2 = (his[i] - os[i]) / ds[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::fmax(tmin, t1);
        tmax = std::fmin(tmax, t2);
        if (tmin > tmax) return -1.0f;
    }
    // The box lies wholly behind the origin. An origin inside it has a negative tmin, which
    // becomes 0 below, so the distance is 0.
    if (tmax < 0.0f) return -1.0f;
    // Distances are in local units; scale back along the world ray.
    float t = tmin >= 0.0f ? tmin : 0.0f;
    Vec3 hitWorld = gameObject().transform().localToWorld().transformPoint(o + d * t);
    return (hitWorld - origin).length();
}

} // namespace host
