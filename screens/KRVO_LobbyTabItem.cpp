/*
 * Switches a tab between its two looks. Both hooks run the base class first, then hand their
 * colour, scale and marker state to Look, which applies them to the parts that are set.
 */
#include "screens/KRVO_LobbyTabItem.h"

#include "platform/engine/tween/Tweens.h"

namespace krvo {

void KRVO_LobbyTabItem::SetContentText(const std::string& text) {
    if (engine::Text* label = _contentText.Get())
        label->SetText(text);
}

void KRVO_LobbyTabItem::OnActiveTab() {
    TabItem::OnActiveTab();
    Look(_activeTextColor, ACTIVE_SCALE, true);
}

void KRVO_LobbyTabItem::OnDeactiveTab() {
    TabItem::OnDeactiveTab();
    Look(_deactiveTextColor, DEACTIVE_SCALE, false);
}

// Colour and marker change at once, while the scale takes SCALE_SECONDS to reach its target.
void KRVO_LobbyTabItem::Look(engine::Color color, float scale, bool marked) {
    if (engine::Text* label = _contentText.Get())
        label->SetColor(color);
    // A quick second change turns the running scale round instead of racing it.
    engine::Transform& transform = Object().GetTransform();
    engine::Tweens::Kill(&transform);
    engine::Tweens::Scale(transform, scale, SCALE_SECONDS);
    if (engine::SceneObject* hide = _hideObject.Get())
        hide->SetActive(marked);
}

}  // namespace krvo
