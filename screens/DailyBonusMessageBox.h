// The check-in badge: how many of today's two rewards (plain, video) are still open, hidden at
// none and before the daily state is loaded. Main thread only; the object owns it.
#pragma once

#include <cstdint>

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class DailyBonusMessageBox : public BaseView {
public:
    // The rewards of today still open, from the bonus service's state.
    [[nodiscard]] static int32_t OpenCount();

    // What the template sets.
    void SetParts(engine::SceneObject* root, engine::Text* notification) {
        this->root = root;
        _notificationText = notification;
    }

    engine::Ref<engine::SceneObject> root;

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    void UpdateView();

    engine::Ref<engine::Text> _notificationText;
};

}  // namespace krvo
