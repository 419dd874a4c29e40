/*
 * Converts positions and rotations between local and world space by walking the parent chain
 * afresh on each call; no world value is cached. Rotations are stored as Euler degrees and become
 * double-precision quaternions only for the length of a calculation, which keeps rounding small
 * over deep chains. The world setters turn their argument into a local value and pass it to the
 * local setters, so a world change also reaches OnTransformChanged.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/SceneObject.h"

namespace engine {
namespace {

struct Quaternion {
    double w = 1, x = 0, y = 0, z = 0;
};

// The product turns by b first, then by a. It does not commute, so a parent's rotation always goes
// on the left of its child's.
Quaternion Multiply(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
            a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

// This is the inverse only for a unit quaternion, which products of AxisAngle results are up to
// rounding.
Quaternion Conjugate(const Quaternion& q) {
    return {q.w, -q.x, -q.y, -q.z};
}

constexpr double kDegToRad = std::numbers::pi / 180.0;

// The axis must have length 1. The angle is halved because Rotate multiplies by the quaternion on
// both sides.
Quaternion AxisAngle(double ax, double ay, double az, double degrees) {
    const double half = degrees * kDegToRad / 2;
    const double s = std::sin(half);
    return {std::cos(half), ax * s, ay * s, az * s};
}

// Z first, then X, then Y.
Quaternion FromEuler(Vector3 d) {
    return Multiply(AxisAngle(0, 1, 0, d.y),
                    Multiply(AxisAngle(1, 0, 0, d.x), AxisAngle(0, 0, 1, d.z)));
}

double NormalizeDegrees(double degrees) {
    // fmod keeps the sign of its dividend: -450 gives -90, which then becomes 270.
    double r = std::fmod(degrees, 360.0);
    if (r < 0) {
        r += 360.0;
    }
    // Values within rounding of a full turn read as 0.
    if (r > 360.0 - 1e-4) {
        r = 0;
    }
    return r;
}

// Undoes FromEuler, but angles may come back in another equal form, since asin keeps x within 90
// degrees of zero: (100, 0, 0) returns as (80, 180, 180).
Vector3 ToEuler(const Quaternion& q) {
    const double w = q.w, x = q.x, y = q.y, z = q.z;
    // Rotation matrix elements used by the Z-X-Y decomposition.
    const double m02 = 2 * (x * z + w * y);
    const double m12 = 2 * (y * z - w * x);
    const double m22 = 1 - 2 * (x * x + y * y);
    const double m10 = 2 * (x * y + w * z);
    const double m11 = 1 - 2 * (x * x + z * z);
    const double m20 = 2 * (x * z - w * y);
    const double m00 = 1 - 2 * (y * y + z * z);
    // Rounding can push the sine slightly past 1, where asin would give NaN.
    const double sx = std::clamp(-m12, -1.0, 1.0);
    const double ex = std::asin(sx);
    double ey, ez;
    if (std::abs(sx) < 0.999999) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // With x at about 90 or -90 degrees, y and z turn about the same axis and cannot be told
        // apart. Z is set to 0 and y takes the whole turn: (90, 50, 20) reads as (90, 30, 0).
        ey = std::atan2(-m20, m00);
        ez = 0;
    }
    return {static_cast<float>(NormalizeDegrees(ex / kDegToRad)),
            static_cast<float>(NormalizeDegrees(ey / kDegToRad)),
            static_cast<float>(NormalizeDegrees(ez / kDegToRad))};
}

Vector3 Rotate(const Quaternion& q, Vector3 v) {
    const Quaternion p{0, v.x, v.y, v.z};
    const Quaternion r = Multiply(Multiply(q, p), Conjugate(q));
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.z)};
}

float SafeDivide(float a, float b) {
    // A scale of 0 flattens its axis, so the old coordinate is lost; 0 stands in for an infinity
    // or NaN.
    return b == 0 ? 0 : a / b;
}

Quaternion WorldRotation(const Transform* t);

}  // namespace

Transform::Transform() {}

const Transform* Transform::ParentTransform() const {
    SceneObject* parent = Object().Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetLocalPosition(Vector3 position) {
    _localPosition = position;
    OnTransformChanged();
}

void Transform::SetLocalScale(Vector3 scale) {
    _localScale = scale;
    OnTransformChanged();
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
    _localEulerAngles = degrees;
    OnTransformChanged();
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = local;
    // Each level scales, rotates, then translates, giving a point in its parent's space. With this
    // at x = 1 and a parent at x = 10 scaled by 2, local x = 1 becomes 2, then 14.
    for (const Transform* t = this; t; t = t->ParentTransform()) {
        p = Rotate(FromEuler(t->_localEulerAngles), Vector3::Scale(t->_localScale, p)) +
            t->_localPosition;
    }
    return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* parent = ParentTransform();
    // The recursion undoes the root first and this transform last, the reverse of TransformPoint.
    const Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    const Vector3 unrotated =
        Rotate(Conjugate(FromEuler(_localEulerAngles)), inParent - _localPosition);
    return {SafeDivide(unrotated.x, _localScale.x), SafeDivide(unrotated.y, _localScale.y),
            SafeDivide(unrotated.z, _localScale.z)};
}

Vector3 Transform::Position() const {
    const Transform* parent = ParentTransform();
    // An object's own rotation and scale do not move its origin, so the walk begins at the parent.
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* parent = ParentTransform();
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

namespace {
Quaternion WorldRotation(const Transform* t) {
    Quaternion q;
    for (; t; t = t->Object().Parent() ? &t->Object().Parent()->GetTransform() : nullptr) {
        q = Multiply(FromEuler(t->LocalEulerAngles()), q);
    }
    return q;
}
}  // namespace

Vector3 Transform::EulerAngles() const {
    return ToEuler(WorldRotation(this));
}

void Transform::SetEulerAngles(Vector3 worldDegrees) {
    const Transform* parent = ParentTransform();
    if (!parent) {
        SetLocalEulerAngles(worldDegrees);
        return;
    }
    // World rotation is parent times local, so the parent's inverse on the left leaves the local
    // part.
    SetLocalEulerAngles(
        ToEuler(Multiply(Conjugate(WorldRotation(parent)), FromEuler(worldDegrees))));
}

Vector3 Transform::LossyScale() const {
    Vector3 s = _localScale;
    for (const Transform* t = ParentTransform(); t; t = t->ParentTransform()) {
        s = Vector3::Scale(s, t->_localScale);
    }
    return s;
}

void Transform::ResetLocal() {
    // The rotation is left as it was.
    _localScale = Vector3::One();
    _localPosition = Vector3::Zero();
    OnTransformChanged();
}

void Transform::CopyFrom(const Transform& other) {
    _localPosition = other._localPosition;
    _localScale = other._localScale;
    _localEulerAngles = other._localEulerAngles;
    OnTransformChanged();
}

}  // namespace engine
