// The new-version notice: the Android entry of the remote version record with its title, text
// and this build's version; update opens the record's store link and leaves the notice open; a
// required update has no close button, so the player cannot go on. The handler given to
// ShowPopup runs once when the notice closes. Main thread only; the popup controller owns it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "backend/ConfigRecords.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class UpdatePopup : public BasePopup {
public:
    static constexpr std::string_view UPDATE = "UpdatePopup";
    using Handler = std::function<void()>;

    // Opens "Popups/UpdatePopup" with {"handler"}.
    static void ShowPopup(Handler handler);

    [[nodiscard]] const VersionConfig::Version& NewVersion() const { return _newVersion; }

    // What the template sets.
    void SetLabels(engine::Text* title, engine::Text* content, engine::Text* currentVersion) {
        _titleText = title;
        _contentText = content;
        _currentVersionText = currentVersion;
    }
    void SetButtons(engine::Button* update, engine::Button* close) {
        _updateButton = update;
        _closeButton = close;
        SetCloseButton(close);
    }

protected:
    void OnShow(const PopupData& data) override;
    void OnHide() override;
    void OnAddEvent() override;

private:
    void OnClickUpdateButtonHandler();

    engine::Ref<engine::Button> _updateButton;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Text> _contentText;
    engine::Ref<engine::Text> _currentVersionText;
    VersionConfig::Version _newVersion;
    Handler _handler;
};

}  // namespace krvo
