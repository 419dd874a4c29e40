// Base of the steps of the new-player set-up: a full-screen view shown with its effects and
// hidden with them, switched off 1 s after its hide, telling the set-up through HideViewHandler
// that it is done. A step hides once; later calls do nothing. Main thread only; the set-up
// view's tree owns it.
#pragma once

#include <any>
#include <functional>
#include <vector>

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "ui/effects/BaseEffect.h"

namespace krvo {

class BaseSetupView : public BaseView {
public:
    static constexpr float DEACTIVATE_DELAY = 1.0f;

    std::function<void()> HideViewHandler;

    // Switches the step on, starts every show effect, then OnShow(data).
    void Show(const std::any& data);
    // Starts every hide effect, switches the step off 1 s later, runs OnHide, then
    // HideViewHandler (once).
    void Hide();
    [[nodiscard]] bool IsHidden() const { return _hidden; }

    // What the template sets.
    void AddEffect(BaseEffect& effect) { _effects.emplace_back(&effect); }

protected:
    virtual void OnShow(const std::any& /*data*/) {}
    virtual void OnHide() {}

    std::vector<engine::Ref<BaseEffect>> _effects;

private:
    bool _hidden = false;
};

}  // namespace krvo
