// The name step of the new-player set-up: checks the typed name's length (untrimmed, in
// characters), masks bad words and sends it; the backend's refusal is shown with its code and
// the step stays. The update button is locked while the request is out; the step's callback
// runs once. Main thread only; the set-up view's tree owns it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "screens/BaseSetupView.h"

namespace krvo {

class UpdateNameView : public BaseSetupView {
public:
    static constexpr std::string_view UPDATE_NAME_VIEW = "UpdateNameView";
    static constexpr size_t MIN_LENGTH = 3;
    using Callback = std::function<void()>;

    // The name as it is sent: bad words of the chat configuration become stars.
    [[nodiscard]] static std::string FilterName(const std::string& name);

    [[nodiscard]] bool IsUpdating() const { return _updating; }

    // What the template sets.
    void SetInputName(engine::InputField* input) { _inputName = input; }
    void SetUpdateButton(engine::Button* update) { _updateButton = update; }

protected:
    void OnAddEvent() override;
    void OnShow(const std::any& data) override;
    void OnHide() override;

private:
    void OnClickUpdateButtonHandler();
    void SetUpdating(bool updating);
    void RunCallback();

    engine::Ref<engine::InputField> _inputName;
    engine::Ref<engine::Button> _updateButton;
    Callback _callback;
    bool _updating = false;
};

}  // namespace krvo
