// Position, rotation and scale of a SceneObject relative to its parent.
//
// Every object has exactly one transform, made with the object. A subclass (the UI's
// RectTransform) takes its place when added with SceneObject::AddComponent: it copies the local
// values, and Refs to the plain transform read empty from then on. Transforms get the creation,
// enable, disable and destroy hooks but no per-frame calls. Rotation is kept as Euler
// angles in degrees, applied about Z, then X, then Y. The object owns its transform. Main thread
// only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace engine {

class Transform : public Component {
public:
    Transform();

    [[nodiscard]] Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position);
    [[nodiscard]] Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale);
    [[nodiscard]] Vector3 LocalEulerAngles() const { return _localEulerAngles; }
    void SetLocalEulerAngles(Vector3 degrees);

    // World space, through every parent.
    [[nodiscard]] Vector3 Position() const;
    void SetPosition(Vector3 world);
    [[nodiscard]] Vector3 EulerAngles() const;
    void SetEulerAngles(Vector3 worldDegrees);
    // The product of the scales up the chain (exact without rotations).
    [[nodiscard]] Vector3 LossyScale() const;

    [[nodiscard]] Vector3 TransformPoint(Vector3 local) const;
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;

    // Local position (0,0,0), local scale (1,1,1).
    void ResetLocal();

protected:
    // Called after any local value changed; the UI marks its layout dirty here.
    virtual void OnTransformChanged() {}
    // Takes the local values of the transform this one replaces.
    virtual void CopyFrom(const Transform& other);

private:
    friend class SceneObject;
    const Transform* ParentTransform() const;

    Vector3 _localPosition;
    Vector3 _localScale = Vector3::One();
    Vector3 _localEulerAngles;
};

}  // namespace engine
