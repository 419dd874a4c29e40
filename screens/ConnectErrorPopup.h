// The connection-error notice: try again restarts the app at "Config"; the support button
// (the fan page) shows from its second showing in a run on. Nothing in the app opens it yet.
// Main thread only; the popup controller owns it.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class ConnectErrorPopup : public BasePopup {
public:
    static constexpr std::string_view CONNECT_ERROR_POPUP = "ConnectErrorPopup";

    // How often the notice was shown in this run.
    static inline int32_t countOpen = 0;

    // Null when no popup controller exists.
    static ConnectErrorPopup* ShowPopup();

    // What the template sets.
    void SetContentText(engine::Text* content) { _contentText = content; }
    void SetButtons(engine::Button* tryAgain, engine::Button* support) {
        _tryAgainButton = tryAgain;
        _supportButton = support;
    }

protected:
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;

private:
    void OnClickTryAgainButtonHandler();
    void OnClickSupportButtonHandler();

    engine::Ref<engine::Text> _contentText;
    engine::Ref<engine::Button> _tryAgainButton;
    engine::Ref<engine::Button> _supportButton;
};

}  // namespace krvo
