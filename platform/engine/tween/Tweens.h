// The entry points for making and stopping tweens on the current tween manager: the running
// engine's (made on first use and advanced at frame step 8), or one a test made. Making a tween
// without either throws engine::Error. Main thread only; the returned tween belongs to the
// manager: keep a TweenHandle, not the reference.
//
// Object tweens take the animated component as their target (so Kill(&transform) or
// Kill(&image) stops them, and they stop silently when it is destroyed) and run while the
// object is inactive.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <type_traits>

#include "platform/engine/tween/Sequence.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/engine/tween/TweenManager.h"
#include "platform/engine/tween/TweenPlugins.h"
#include "platform/engine/tween/Tweener.h"

namespace engine {

class Camera;
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Transform;

class Tweens {
public:
    [[nodiscard]] static TweenManager& Manager();

    // A tween of any float, double or integer property (integers interpolate exactly):
    // To(getter, setter, int64_t{1000}, 0.5f).
    template <class T>
    static Tweener<T>& To(std::type_identity_t<std::function<T()>> getter,
                          std::type_identity_t<std::function<void(T)>> setter, T end,
                          float duration) {
        return Manager().Create<Tweener<T>>(std::move(getter), std::move(setter), end, duration);
    }

    static Sequence& CreateSequence();

    // A float or integer property of a component: the tween stops when the component dies.
    template <class T, class Target>
    requires std::is_base_of_v<Tracked, Target>
    static Tweener<T>& To(const Target& target, std::type_identity_t<std::function<T()>> getter,
                          std::type_identity_t<std::function<void(T)>> setter, T end,
                          float duration) {
        Tweener<T>& tween = To<T>(std::move(getter), std::move(setter), end, duration);
        tween.SetTarget(TweenTarget::Of(target));
        return tween;
    }

    static Tween& Move(Transform& transform, Vector3 world, float duration);
    static Tween& LocalMove(Transform& transform, Vector3 local, float duration);
    static Tween& AnchorMove(RectTransform& rect, Vector2 anchored, float duration);
    static Tween& Scale(Transform& transform, Vector3 scale, float duration);
    // All three axes to the same value.
    static Tween& Scale(Transform& transform, float scale, float duration);
    // Euler angles, the short way.
    static Tween& Rotate(Transform& transform, Vector3 worldDegrees, float duration);
    static Tween& LocalRotate(Transform& transform, Vector3 degrees, float duration);
    static Tween& Jump(Transform& transform, Vector3 world, float power, int jumps, float duration);
    static Tween& LocalJump(Transform& transform, Vector3 local, float power, int jumps,
                            float duration);
    static Tween& ColorTo(Graphic& graphic, Color color, float duration);
    static Tween& Fade(Graphic& graphic, float alpha, float duration);
    static Tween& Fade(CanvasGroup& group, float alpha, float duration);
    static Tween& Fill(Image& image, float amount, float duration);
    static Tween& Size(RectTransform& rect, Vector2 size, float duration);
    static Tween& OrthoSize(Camera& camera, float size, float duration);

    // Kill the top-level tweens with that target key (the address given to TweenTarget) or id.
    static size_t Kill(const void* targetKey, bool complete = false);
    static size_t KillById(std::string_view id, bool complete = false);
    static size_t KillAll(bool complete = false);
    [[nodiscard]] static bool IsTweening(const void* targetKey);
};

}  // namespace engine
