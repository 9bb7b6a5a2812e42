// Placement of a scene object: local position, rotation and scale under a parent.
// See Math.h for the frame convention (left-handed, y up, Euler z-x-y in degrees).
// The world matrix and rotation are kept once worked out, until this object's or an
// ancestor's placement changes: every frame asks for them many times over.
#pragma once

#include <vector>

#include "host/Math.h"

namespace host {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        moved();
    }
    void setLocalRotation(Quat r) {
        localRotation_ = r.normalized();
        moved();
    }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        moved();
    }

    /// World placement.
    Vec3 position() const;
    Quat rotation() const;
    /// Product of the scales up the hierarchy (exact for unrotated or uniformly scaled parents).
    Vec3 lossyScale() const;
    void setPosition(Vec3 world);
    void setRotation(Quat world);
    /// Sets the world rotation from Euler angles in degrees.
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    /// Turns about the world point `point` around the world axis `axis` by `degrees`,
    /// moving and rotating the object. A zero axis does nothing.
    void rotateAround(Vec3 point, Vec3 axis, float degrees);
    /// Turns by Euler angles (degrees) about the object's own axes.
    void rotate(Vec3 eulerDegrees);
    /// Points forward (+z) at `target`, keeping `worldUp` up.
    void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());

    Transform* parent() const { return parent_; }
    /// Re-parents; with worldPositionStays the world placement is kept, else the local one.
    /// A parent that is this object or one of its descendants is refused.
    void setParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    bool isChildOf(const Transform& other) const;

    Mat4 localToWorld() const;
    Mat4 localMatrix() const { return Mat4::trs(localPosition_, localRotation_, localScale_); }

    /// Local placement at the start of the latest fixed step; the renderer interpolates
    /// between it and the current one for objects that ask for it.
    Vec3 previousLocalPosition() const { return prevPosition_; }
    Quat previousLocalRotation() const { return prevRotation_; }
    void snapshot() {
        prevPosition_ = localPosition_;
        prevRotation_ = localRotation_;
    }

private:
    friend class Host;
    friend class GameObject;
    /// The placement changed: forget the world values worked out here and below. A
    /// transform whose are not known has none known below it (each is worked out from
    /// its parent's), so the walk stops there.
    void moved() {
        if (!worldKnown_ && !rotationKnown_) return;
        worldKnown_ = rotationKnown_ = false;
        for (Transform* c : children_) c->moved();
    }

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::one();
    Vec3 prevPosition_;
    Quat prevRotation_;
    mutable bool worldKnown_ = false, rotationKnown_ = false;
    mutable Mat4 world_;
    mutable Quat worldRotation_;
};

} // namespace host
