/*
 * Each frame, turns the main camera and moves it along its line to the car tagged "Player", so
 * that the car fills the part of the canvas the UI leaves free. The corners of the car's mesh
 * boxes give its centre and its apparent shape from the current side; the root widgets that cover
 * something give the blocked rectangles. FreeRect picks the free rectangle from these, then the
 * rotation is solved, and last the distance, since the fit test relies on a fixed rotation.
 */
#include "content/ShowroomFraming.h"

#include <algorithm>
#include <cmath>

namespace content {

using host::Vec2;
using host::Vec3;

namespace {

// An inactive or destroyed object drops its whole subtree, while a disabled renderer drops only
// its own box and its children are still visited.
void collect(const host::GameObject& o, std::vector<Vec3>& out) {
    if (!o.activeSelf() || o.isDestroyed()) return;
    if (const auto* r = o.getComponent<host::MeshRenderer>())
        if (const host::Mesh* m = r->mesh(); m && r->enabled) {
            const host::Mat4 world = o.transform().localToWorld();
            Vec3 lo = m->bounds.min(), hi = m->bounds.max();
            // The three bits of k choose min or max per axis: k = 5 gives hi.x, lo.y, hi.z.
            for (int k = 0; k < 8; ++k)
                out.push_back(
                    world.transformPoint({k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z}));
        }
    for (const host::Transform* t : o.transform().children()) collect(t->gameObject(), out);
}

/// UI that covers the scene: panels and pictures, buttons, and texts with something to say.
bool covers(const host::GameObject& o) {
    if (!o.activeInHierarchy() || o.isDestroyed()) return false;
    if (const auto* img = o.getComponent<host::Image>(); img && img->enabled && img->color.a > 0.05f)
        return true;
    // A button counts even when its image is too faint to pass the alpha test above.
    if (o.getComponent<host::Button>()) return true;
    if (const auto* t = o.getComponent<host::Text>(); t && t->enabled && !t->text.empty()) return true;
    return false;
}

} // namespace

std::vector<Vec3> ShowroomFraming::Corners(const host::GameObject& car) {
    std::vector<Vec3> out;
    collect(car, out);
    return out;
}

// Tries each rectangle whose sides lie on canvas borders or blocked edges. That is enough, because
// a free rectangle can be grown until its sides meet such lines. The four nested loops make the
// cost rise steeply with the number of blocked widgets.
void ShowroomFraming::FreeRect(float width, float height, const std::vector<std::pair<Vec2, Vec2>>& blocked,
                               float aspect, Vec2& lo, Vec2& hi) {
    std::vector<float> xs{0.0f, width}, ys{0.0f, height};
    for (auto& [a, b] : blocked) {
        for (float x : {a.x, b.x})
            if (x > 0.0f && x < width) xs.push_back(x);
        for (float y : {a.y, b.y})
            if (y > 0.0f && y < height) ys.push_back(y);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    lo = {0.0f, 0.0f};
    hi = {width, height};
    float best = -1.0f;
    // Overlaps of up to half a canvas unit are tolerated, so a rectangle may share an edge with a
    // widget despite rounding.
    const float eps = 0.5f;
    for (size_t i0 = 0; i0 < xs.size(); ++i0)
        for (size_t i1 = i0 + 1; i1 < xs.size(); ++i1)
            for (size_t j0 = 0; j0 < ys.size(); ++j0)
                for (size_t j1 = j0 + 1; j1 < ys.size(); ++j1) {
                    Vec2 a{xs[i0], ys[j0]}, b{xs[i1], ys[j1]};
                    // The size a shape of that aspect can have in it.
                    float score = std::min(b.x - a.x, (b.y - a.y) * aspect);
                    // With aspect 2, a 600 x 400 rectangle scores min(600, 800) = 600 and beats a
                    // 1000 x 250 one, which scores 500 despite its larger area. On a tie the first
                    // found stays.
                    if (score <= best) continue;
                    bool clear = true;
                    for (auto& [c, d] : blocked)
                        if (a.x < d.x - eps && b.x > c.x + eps && a.y < d.y - eps && b.y > c.y + eps) {
                            clear = false;
                            break;
                        }
                    if (!clear) continue;
                    best = score;
                    lo = a;
                    hi = b;
                }
}

void ShowroomFraming::onFrame() {
    host::Host& h = host();
    auto* cam = gameObject().getComponent<host::Camera>();
    host::GameObject* car = h.findWithTag("Player");
    if (!cam || !car) return;
    std::vector<Vec3> corners = Corners(*car);
    // A car without visible meshes leaves the camera as it was; corners.front() below needs at
    // least one point.
    if (corners.empty()) return;
    Vec3 lo = corners.front(), hi = lo;
    for (const Vec3& p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    const Vec3 centre = (lo + hi) * 0.5f;

    // The free part of the canvas.
    const host::Screen& screen = h.screen();
    const float W = screen.uiWidth(), H = screen.uiHeight();
    std::vector<std::pair<Vec2, Vec2>> blocked;
    for (host::UiRect* r : h.componentsOf<host::UiRect>()) {
        const host::GameObject& o = r->gameObject();
        // Only whole widgets: a child lies inside its parent.
        const host::Transform* parent = o.transform().parent();
        if (parent && parent->gameObject().getComponent<host::UiRect>()) continue;
        if (covers(o)) blocked.push_back({r->worldMin(), r->worldMax()});
    }

    host::Transform& t = gameObject().transform();
    Vec3 dir = t.position() - centre;
    // A camera standing on the centre has no direction to normalise, so a fixed one takes over.
    if (dir.length() < 1e-3f) dir = {0.6f, 0.25f, -0.75f};
    dir = dir.normalized();
    const Vec3 toCar = -dir;
    const float tanV = std::tan(cam->fieldOfView * 0.5f * host::kDegToRad);
    const float tanH = tanV * screen.aspect();

    // The car's look from this side, to pick the rectangle that holds it best.
    float aspect = 2.0f;
    {
        Vec3 right = host::cross(Vec3::up(), toCar).normalized();
        Vec3 up = host::cross(toCar, right);
        float w = 0, hh = 0;
        for (const Vec3& p : corners) {
            w = std::max(w, std::fabs(host::dot(p - centre, right)));
            hh = std::max(hh, std::fabs(host::dot(p - centre, up)));
        }
        if (hh > 1e-3f) aspect = w / hh;
    }
    FreeRect(W, H, blocked, aspect, freeMin, freeMax);
    const Vec2 mid = (freeMin + freeMax) * 0.5f;
    // Canvas units become view coordinates from -1 to 1: a free rectangle from x = 0 to 800 on a
    // 1280 wide canvas has its middle at 400, so cx = -0.375.
    const float cx = mid.x / W * 2.0f - 1.0f, cy = mid.y / H * 2.0f - 1.0f;
    // A width as a share of the canvas equals the half-width in view coordinates, so 800 of 1280
    // with a margin of 0.06 gives 0.625 * 0.88 = 0.55.
    const float mx = (freeMax.x - freeMin.x) / W * (1.0f - 2.0f * margin);
    const float my = (freeMax.y - freeMin.y) / H * (1.0f - 2.0f * margin);

    // Aim: turn so the car's centre sits in the middle of the free rectangle. The angles
    // do not depend on the distance along the line, so they are found once.
    float yaw = std::atan2(toCar.x, toCar.z) * host::kRadToDeg;
    float pitch = -std::asin(std::clamp(toCar.y, -1.0f, 1.0f)) * host::kRadToDeg;
    // Each pass projects the centre and corrects by the remaining error. To move the car right on
    // screen the camera turns left, hence the minus on yaw; a positive pitch looks down, which
    // moves the car up.
    for (int k = 0; k < 8; ++k) {
        host::Quat q = host::Quat::euler(pitch, yaw, 0.0f);
        Vec3 local = q.inverse() * toCar;
        if (local.z <= 1e-4f) break;
        float nx = local.x / (local.z * tanH), ny = local.y / (local.z * tanV);
        yaw -= std::atan((cx - nx) * tanH) * host::kRadToDeg;
        pitch += std::atan((cy - ny) * tanV) * host::kRadToDeg;
    }
    const host::Quat rotation = host::Quat::euler(pitch, yaw, 0.0f);
    const host::Quat inverse = rotation.inverse();

    // Distance: the nearest at which every corner lies inside the free rectangle.
    auto fits = [&](float d) {
        const Vec3 eye = centre + dir * d;
        for (const Vec3& p : corners) {
            Vec3 local = inverse * (p - eye);
            // Corners behind the eye or barely ahead of it count as not fitting, which also keeps
            // the divisions below away from zero.
            if (local.z <= 0.1f) return false;
            float nx = local.x / (local.z * tanH), ny = local.y / (local.z * tanV);
            if (std::fabs(nx - cx) > mx || std::fabs(ny - cy) > my) return false;
        }
        return true;
    };
    float near = minDistance, far = maxDistance;
    // If even the farthest distance is too close, the camera stays there; if the nearest already
    // fits, the search is skipped.
    if (!fits(far)) {
        near = far;
    } else if (!fits(near)) {
        // Bisection keeps far fitting and near not fitting, so far is the one to take at the end.
        // From the default 37.5 m span, 24 halvings leave a few micrometres.
        for (int k = 0; k < 24; ++k) {
            float m = 0.5f * (near + far);
            (fits(m) ? far : near) = m;
        }
        near = far;
    }
    Vec3 eye = centre + dir * near;
    eye.y = std::max(eye.y, 0.25f);
    t.setPosition(eye);
    t.setRotation(rotation);
}

} // namespace content
