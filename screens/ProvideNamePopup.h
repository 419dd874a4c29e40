// A popup asking for a display name of at least 6 characters (trimmed), sent unfiltered; on
// success its callback runs once and it closes 1 s later. Nothing in the app opens it yet.
// Main thread only; the popup controller owns it.
#pragma once

#include <functional>
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class ProvideNamePopup : public BasePopup {
public:
    static constexpr std::string_view PROVIDE_NAME_POPUP = "ProvideNamePopup";
    static constexpr size_t MIN_LENGTH = 6;
    static constexpr float CLOSE_DELAY = 1.0f;
    using Callback = std::function<void()>;

    // Opens "Popups/ProvideNamePopup" with the callback itself as its data.
    static void ShowPopup(Callback callback);

    // What the template sets.
    void SetInputName(engine::InputField* input) { _inputName = input; }
    void SetUpdateButton(engine::Button* update) { _updateButton = update; }

protected:
    void OnShow(const PopupData& data) override;
    void OnHide() override;
    void OnAddEvent() override;

private:
    void OnClickUpdateButtonHandler();
    void RunCallback();

    engine::Ref<engine::InputField> _inputName;
    engine::Ref<engine::Button> _updateButton;
    Callback _callback;
    bool _updating = false;
};

}  // namespace krvo
