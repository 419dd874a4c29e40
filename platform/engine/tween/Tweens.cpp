/*
 * Builds ready-made tweens for engine components and forwards the kill calls to the current
 * manager. Most factories pass a getter, a setter and a goal to Property, which creates the tween
 * in the manager and attaches the component as its target. Nothing is read from the component at
 * that point; the getter runs when the delay ends, so options can still be chained on the returned
 * reference. The first call that needs a manager creates one and hooks it into the engine's frame.
 */
#include "platform/engine/tween/Tweens.h"

#include <memory>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Error.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/JumpTweener.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {

TweenManager& Tweens::Manager() {
    // The TweenManager constructor makes the new manager current, so the one built below is found
    // here on the next call.
    if (TweenManager* manager = TweenManager::Current()) {
        return *manager;
    }
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        throw Error("Tweens: no tween manager is running (create the Engine first)");
    }
    // The engine's frame system holds the only owner, so the manager and every tween go with
    // the engine.
    auto manager = std::make_shared<TweenManager>();
    // The deltas are read inside the lambda, so each run uses the values of its own frame.
    engine->AddFrameSystem(FramePhase::Tweens, [manager] {
        manager->Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
    });
    return *manager;
}

namespace {

// Callers name T themselves, because it cannot be deduced from a lambda passed as std::function;
// only Target is deduced.
template <class T, class Plugin = TweenPlugin<T>, class Target>
Tween& Property(const Target& target, std::function<T()> getter, std::function<void(T)> setter,
                T end, float duration) {
    Tween& tween = Tweens::Manager().Create<Tweener<T, Plugin>>(std::move(getter),
                                                                std::move(setter), end, duration);
    // The getter and setter hold the component by reference, so this target is what lets the
    // manager stop the tween once the component is gone.
    tween.SetTarget(TweenTarget::Of(target));
    return tween;
}

}  // namespace

Tween& Tweens::Move(Transform& t, Vector3 world, float duration) {
    return Property<Vector3>(
        t, [&t] { return t.Position(); }, [&t](Vector3 v) { t.SetPosition(v); }, world, duration);
}

Tween& Tweens::LocalMove(Transform& t, Vector3 local, float duration) {
    return Property<Vector3>(
        t, [&t] { return t.LocalPosition(); }, [&t](Vector3 v) { t.SetLocalPosition(v); }, local,
        duration);
}

Tween& Tweens::AnchorMove(RectTransform& r, Vector2 anchored, float duration) {
    return Property<Vector2>(
        r, [&r] { return r.AnchoredPosition(); }, [&r](Vector2 v) { r.SetAnchoredPosition(v); },
        anchored, duration);
}

Tween& Tweens::Scale(Transform& t, Vector3 scale, float duration) {
    return Property<Vector3>(
        t, [&t] { return t.LocalScale(); }, [&t](Vector3 v) { t.SetLocalScale(v); }, scale,
        duration);
}

// All three axes share the goal but keep their own start: from (1, 2, 1) to 3, a linear ease
// passes (2, 2.5, 2) halfway.
Tween& Tweens::Scale(Transform& t, float scale, float duration) {
    return Scale(t, Vector3{scale, scale, scale}, duration);
}

// Each axis turns the short way, so a goal of start + 360 gives no visible turn and a longer spin
// needs several tweens.
Tween& Tweens::Rotate(Transform& t, Vector3 worldDegrees, float duration) {
    return Property<Vector3, ShortEulerPlugin>(
        t, [&t] { return t.EulerAngles(); }, [&t](Vector3 v) { t.SetEulerAngles(v); }, worldDegrees,
        duration);
}

Tween& Tweens::LocalRotate(Transform& t, Vector3 degrees, float duration) {
    return Property<Vector3, ShortEulerPlugin>(
        t, [&t] { return t.LocalEulerAngles(); }, [&t](Vector3 v) { t.SetLocalEulerAngles(v); },
        degrees, duration);
}

// Created directly because JumpTweener takes a power and a jump count that Property does not pass
// on; the target must then be set by hand.
Tween& Tweens::Jump(Transform& t, Vector3 world, float power, int jumps, float duration) {
    Tween& tween = Manager().Create<JumpTweener>([&t] { return t.Position(); },
                                                 [&t](Vector3 v) { t.SetPosition(v); }, world,
                                                 power, jumps, duration);
    tween.SetTarget(TweenTarget::Of(t));
    return tween;
}

Tween& Tweens::LocalJump(Transform& t, Vector3 local, float power, int jumps, float duration) {
    Tween& tween = Manager().Create<JumpTweener>([&t] { return t.LocalPosition(); },
                                                 [&t](Vector3 v) { t.SetLocalPosition(v); }, local,
                                                 power, jumps, duration);
    tween.SetTarget(TweenTarget::Of(t));
    return tween;
}

// Alpha is interpolated along with the other channels, so a goal with alpha 0 also fades the
// graphic out.
Tween& Tweens::ColorTo(Graphic& g, Color color, float duration) {
    return Property<Color>(
        g, [&g] { return g.GetColor(); }, [&g](Color c) { g.SetColor(c); }, color, duration);
}

Tween& Tweens::Fade(Graphic& g, float alpha, float duration) {
    return Property<float>(
        g, [&g] { return g.Alpha(); }, [&g](float a) { g.SetAlpha(a); }, alpha, duration);
}

Tween& Tweens::Fade(CanvasGroup& group, float alpha, float duration) {
    return Property<float>(
        group, [&group] { return group.Alpha(); }, [&group](float a) { group.SetAlpha(a); }, alpha,
        duration);
}

// An ease that overshoots hands the setter values beyond the goal: from 0 to 0.5 with an eased
// fraction of 1.1 it receives 0.55.
Tween& Tweens::Fill(Image& image, float amount, float duration) {
    return Property<float>(
        image, [&image] { return image.FillAmount(); },
        [&image](float v) { image.SetFillAmount(v); }, amount, duration);
}

Tween& Tweens::Size(RectTransform& r, Vector2 size, float duration) {
    return Property<Vector2>(
        r, [&r] { return r.SizeDelta(); }, [&r](Vector2 v) { r.SetSizeDelta(v); }, size, duration);
}

Tween& Tweens::OrthoSize(Camera& camera, float size, float duration) {
    return Property<float>(
        camera, [&camera] { return camera.OrthographicSize(); },
        [&camera](float v) { camera.SetOrthographicSize(v); }, size, duration);
}

// The sequence is owned by the manager like any top-level tween and also receives a reference to
// it. No target is set here, so killing by a component's key matches the sequence only if it is
// given that target.
Sequence& Tweens::CreateSequence() {
    TweenManager& manager = Manager();
    return manager.Create<Sequence>(manager);
}

// Goes through Manager(), so with no manager yet it creates one, or throws when there is no
// engine.
size_t Tweens::Kill(const void* targetKey, bool complete) {
    return Manager().Kill(targetKey, complete);
}

size_t Tweens::KillById(std::string_view id, bool complete) {
    return Manager().KillById(id, complete);
}

size_t Tweens::KillAll(bool complete) {
    return Manager().KillAll(complete);
}

// Asks for the current manager directly, so a mere query neither creates one nor throws without an
// engine; it answers false.
bool Tweens::IsTweening(const void* targetKey) {
    TweenManager* manager = TweenManager::Current();
    return manager != nullptr && manager->IsTweening(targetKey);
}

}  // namespace engine
