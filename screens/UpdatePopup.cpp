/*
 * Shows the remote version record and holds back a handler until the notice is hidden. ShowPopup
 * packs the handler into the popup's arguments, OnShow takes it out and copies the record, and
 * OnHide runs it. The copy in _newVersion feeds the labels, the close button and the update link
 * alike, so a click opens the link of the record that was shown.
 */
#include "screens/UpdatePopup.h"

#include "backend/ConfigManager.h"
#include "foundation/KRVO_Model.h"
#include "foundation/LanguageManager.h"
#include "foundation/WebHelper.h"
#include "platform/engine/Args.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Text.h"
#include "ui/popups/PopupController.h"

namespace krvo {

void UpdatePopup::ShowPopup(Handler handler) {
    // Without a popup controller nothing opens and the handler is dropped without being run.
    if (PopupController* controller = PopupController::Instance()) {
        controller->ShowPopup(std::string(UPDATE),
                              engine::Args().Set("handler", std::move(handler)),
                              PopupController::DEFAULT_DELAY);
    }
}

void UpdatePopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    const engine::Args* table = Table(data);
    if (const Handler* handler = table != nullptr ? table->TryGet<Handler>("handler") : nullptr) {
        _handler = *handler;
    }
    const auto& version = ConfigManager::Instance().Version();
    // The version record may be absent; a default entry then stands in, so the code below needs no
    // further check.
    _newVersion = version ? version->Android : VersionConfig::Version{};

    if (engine::Text* title = _titleText.Get()) {
        title->SetText(engine::text::ReplaceAll(LanguageManager::Get("UPDATE_POPUP_TITILE"),
                                                "[VERSION]", _newVersion.version));
    }
    if (engine::Text* current = _currentVersionText.Get()) {
        current->SetText(
            engine::text::ReplaceAll(LanguageManager::Get("update_popup_current_version"),
                                     "[VERSION]", KRVO_Model::APP_VERSION));
    }
    if (engine::Text* content = _contentText.Get()) {
        // Any language other than Vietnamese gets the English text.
        const bool vietnamese =
            LanguageManager::Instance().Language() == LanguageManager::VIETNAMESE;
        // The record writes its line breaks as the two characters backslash and n.
        content->SetText(engine::text::ReplaceAll(
            vietnamese ? _newVersion.decription : _newVersion.decription_en, "\\n", "\n"));
    }
    if (engine::Button* close = _closeButton.Get()) {
        // Set on each show in both directions, so a button hidden for a required version comes
        // back for an optional one.
        close->Object().SetActive(!_newVersion.require);
    }
}

void UpdatePopup::OnHide() {
    BasePopup::OnHide();
    // Taken out first: the handler continues the start-up and must run once only.
    Handler handler = std::move(_handler);
    // Moving from a std::function leaves its state unspecified; this makes sure a second hide
    // finds nothing to run.
    _handler = {};
    if (handler) {
        handler();
    }
}

void UpdatePopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* update = _updateButton.Get()) {
        _subscriptions.Add(update->OnClick.Subscribe([this] { OnClickUpdateButtonHandler(); }));
    }
}

void UpdatePopup::OnClickUpdateButtonHandler() {
    // Does not hide the popup, so the handler stays pending until the notice is really closed.
    WebHelper::OpenWebView(*this, _newVersion.link);
}

}  // namespace krvo
