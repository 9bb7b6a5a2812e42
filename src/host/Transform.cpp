/*
 * Works out world placement by walking up the parents, and turns world placement back into the
 * local values that are actually stored. The world matrix and rotation are filled on demand, so
 * each change to a local value or to the parent must be followed by moved(). Position and scale
 * are computed anew on each call.
 */
#include "host/Transform.h"

#include <algorithm>

#include "host/GameObject.h"
#include "host/Host.h"

namespace host {

Mat4 Transform::localToWorld() const {
    if (!worldKnown_) {
        const Mat4 local = localMatrix();
        world_ = parent_ ? parent_->localToWorld() * local : local;
        worldKnown_ = true;
    }
    return world_;
}

Vec3 Transform::position() const {
    return parent_ ? parent_->localToWorld().transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    if (!rotationKnown_) {
        worldRotation_ = parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
        rotationKnown_ = true;
    }
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    return parent_ ? scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::setPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->localToWorld().affineInverse().transformPoint(world) : world;
    moved();
}

void Transform::setRotation(Quat world) {
    localRotation_ = (parent_ ? parent_->rotation().inverse() * world : world).normalized();
    moved();
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    // A zero axis normalizes to the zero vector and gives no rotation to apply.
    if (axis.normalized() == Vec3{}) return;
    Quat q = Quat::angleAxis(degrees, axis);
    Vec3 p = position();
    setPosition(point + q * (p - point));
    setRotation(q * rotation());
}

void Transform::rotate(Vec3 eulerDegrees) {
    localRotation_ = (localRotation_ * Quat::euler(eulerDegrees)).normalized();
    moved();
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 dir = target - position();
    if (dir.normalized() == Vec3{}) return;
    setRotation(Quat::lookRotation(dir, worldUp));
}

// Counts the object as its own child, so setParent() also refuses an object as its own parent.
bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->isChildOf(*this)) return; // would make a loop
    // Read the world placement while the old parent is still linked, since all three values are
    // derived through it.
    Vec3 pos = position();
    Quat rot = rotation();
    Vec3 sc = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    moved();
    gameObject().host().objectMayHaveWoken();
    if (worldPositionStays) {
        setPosition(pos);
        setRotation(rot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
        // Divide out the new parent's scale: a world scale of 2 under a parent of 4 becomes 0.5
        // locally. An axis where the parent is 0 takes the world value undivided.
        localScale_ = {ps.x != 0 ? sc.x / ps.x : sc.x, ps.y != 0 ? sc.y / ps.y : sc.y,
                       ps.z != 0 ? sc.z / ps.z : sc.z};
        moved();
    }
}

} // namespace host
