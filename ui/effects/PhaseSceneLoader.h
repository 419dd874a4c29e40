// The transition overlay of loads through the blank scene: shows its effects when such a load
// begins (and makes the load wait its own delay first) and hides them when it ends. The first
// one of a run is kept across scene loads; a later copy removes its whole object. Main thread
// only; the object owns it and its effects.
#pragma once

#include <vector>

#include "foundation/BaseView.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "ui/effects/BaseEffect.h"

namespace krvo {

class PhaseSceneLoader : public BaseView {
public:
    static constexpr float DEFAULT_DELAY = 1.0f;

    // What the template sets.
    void SetDelay(float delay) { _delay = delay; }
    [[nodiscard]] float Delay() const { return _delay; }
    [[nodiscard]] std::vector<BaseEffect*> Effects() const;

    [[nodiscard]] static PhaseSceneLoader* Instance() { return _instance.Get(); }

protected:
    // The effects of its own object, or when it has none, of its first child.
    void OnConfigure() override;
    void OnCreate() override;
    void OnAddEvent() override;

    virtual void LoadSceneManager_ProcessLoadSceneHandler(float progress);
    virtual void LoadSceneManager_BeginLoadSceneHandler();
    virtual void LoadSceneManager_EndLoadSceneHandler();

private:
    void GatherEffects();
    void HideAtOnce();

    std::vector<engine::Ref<BaseEffect>> _effects;
    bool _gathered = false;
    float _delay = DEFAULT_DELAY;

    static inline engine::Ref<PhaseSceneLoader> _instance;
};

}  // namespace krvo
