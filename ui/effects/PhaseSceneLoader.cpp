/*
 * Covers scene loads with a set of effects driven by the scene loader's events. Effects are
 * gathered once, hidden without a visible transition at creation, shown when a load begins and
 * hidden when it ends. The static instance decides which overlay survives.
 */
#include "ui/effects/PhaseSceneLoader.h"

#include "foundation/SceneLoader.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/tween/Tween.h"

namespace krvo {

std::vector<BaseEffect*> PhaseSceneLoader::Effects() const {
    std::vector<BaseEffect*> effects;
    for (const engine::Ref<BaseEffect>& effect : _effects) {
        // Effects that are gone are left out, so callers can use the returned pointers without a
        // null test.
        if (BaseEffect* alive = effect.Get()) {
            effects.push_back(alive);
        }
    }
    return effects;
}

void PhaseSceneLoader::OnConfigure() {
    GatherEffects();
}

void PhaseSceneLoader::GatherEffects() {
    // Set even when nothing is found, so that OnCreate does not search a second time.
    _gathered = true;
    _effects.clear();
    std::vector<BaseEffect*> found = Object().GetComponents<BaseEffect>();
    // The child is searched only when the own object has no effect at all; the two sets are never
    // mixed.
    if (found.empty() && Object().ChildCount() > 0) {
        found = Object().GetChild(0)->GetComponents<BaseEffect>();
    }
    for (BaseEffect* effect : found) {
        _effects.emplace_back(effect);
    }
}

void PhaseSceneLoader::OnCreate() {
    BaseView::OnCreate();
    if (!_instance) {
        _instance = this;
        // The overlay has to outlive the scene that created it, because the load it covers
        // replaces that scene.
        Object().SetPersistent(true);
    } else {
        engine::Destroy(Object());
    }
    // An overlay built in code rather than from a template gathers its effects now.
    if (!_gathered) {
        GatherEffects();
    }
    HideAtOnce();
}

// Hidden without deactivating anything: an effect on the overlay's own object would otherwise
// switch the overlay off and with it its listeners.
void PhaseSceneLoader::HideAtOnce() {
    for (BaseEffect* effect : Effects()) {
        effect->HideEffect(false);
        // HideEffect may have started a tween; ending it here keeps the overlay from playing its
        // hiding at startup.
        if (engine::Tween* tween = effect->RunningTween().Get()) {
            tween->Kill(true);
        }
    }
}

void PhaseSceneLoader::OnAddEvent() {
    BaseView::OnAddEvent();
    // The callbacks hold a reference that can be tested instead of a bare this, so an event that
    // arrives after the overlay is gone does nothing.
    const engine::Ref<PhaseSceneLoader> self(this);
    _subscriptions.Add(SceneLoader::ProcessLoadSceneHandler.Subscribe([self](float progress) {
        if (PhaseSceneLoader* loader = self.Get()) {
            loader->LoadSceneManager_ProcessLoadSceneHandler(progress);
        }
    }));
    _subscriptions.Add(SceneLoader::BeginLoadSceneHandler.Subscribe([self] {
        if (PhaseSceneLoader* loader = self.Get()) {
            loader->LoadSceneManager_BeginLoadSceneHandler();
        }
    }));
    _subscriptions.Add(SceneLoader::EndLoadSceneHandler.Subscribe([self] {
        if (PhaseSceneLoader* loader = self.Get()) {
            loader->LoadSceneManager_EndLoadSceneHandler();
        }
    }));
}

// Progress is ignored here; the method is virtual, so a subclass can show it.
void PhaseSceneLoader::LoadSceneManager_ProcessLoadSceneHandler(float) {}

void PhaseSceneLoader::LoadSceneManager_BeginLoadSceneHandler() {
    // Set before the effects start, giving them that long to cover the screen.
    SceneLoader::SetDelay(_delay);
    for (BaseEffect* effect : Effects()) {
        effect->ShowEffect();
    }
}

void PhaseSceneLoader::LoadSceneManager_EndLoadSceneHandler() {
    for (BaseEffect* effect : Effects()) {
        // Unlike in HideAtOnce the running tween is left alone, so the hiding can play.
        effect->HideEffect(false);
    }
}

}  // namespace krvo
