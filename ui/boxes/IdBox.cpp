/*
 * Keeps the id and rebuilds the label from it, both when a new id arrives and at init. The click
 * handler works from the same stored id, not from the label text.
 */
#include "ui/boxes/IdBox.h"

#include "foundation/EngineUtils.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Text.h"
#include "ui/popups/GameMessage.h"

namespace krvo {

void IdBox::UpdateData(const std::string& id) {
    _id = id;
    Draw();
}

void IdBox::OnInit() {
    BaseView::OnInit();
    Draw();
}

void IdBox::Draw() {
    if (engine::Text* label = _idText.Get()) {
        // Only the [ID] mark in the localised text is replaced; an empty id reads "N/A".
        label->SetText(engine::text::ReplaceAll(LanguageManager::Get("PROFILE_POPUP_ID"), "[ID]",
                                                _id.empty() ? "N/A" : _id));
    }
}

void IdBox::OnAddEvent() {
    BaseView::OnAddEvent();
    if (engine::Button* button = _button.Get()) {
        _subscriptions.Add(button->OnClick.Subscribe([this] { OnClick(); }));
    }
}

void IdBox::OnClick() {
    if (engine::SceneObject* hint = _hideObject.Get()) {
        hint->SetActive(false);
    }
    EngineUtils::CopyToClipboard(_id);
    // The toast is skipped when there is no message instance.
    if (GameMessage* toasts = GameMessage::Instance()) {
        toasts->AddMessage(LanguageManager::Get("ID_COPY_TO_CLIPBOARD"));
    }
}

}  // namespace krvo
