// A lobby or chat tab: the current tab shows its label in the active colour at full size with
// its marker object; the others are dimmed, shrunk to 0.9 and unmarked. Main thread only; the
// parts belong to the scene.
#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Text.h"
#include "ui/buttons/TabItem.h"

namespace krvo {

class KRVO_LobbyTabItem : public TabItem {
public:
    static constexpr float ACTIVE_SCALE = 1.0f;
    static constexpr float DEACTIVE_SCALE = 0.9f;
    static constexpr float SCALE_SECONDS = 0.35f;

    engine::Color _activeTextColor = engine::Color::White();
    engine::Color _deactiveTextColor = engine::Color::White();

    // Both parts may be absent.
    void SetLookParts(engine::Text* contentText, engine::SceneObject* hideObject) {
        _contentText = contentText;
        _hideObject = hideObject;
    }
    // Sets the label when there is one.
    void SetContentText(const std::string& text);

protected:
    void OnActiveTab() override;
    void OnDeactiveTab() override;

private:
    void Look(engine::Color color, float scale, bool marked);

    engine::Ref<engine::Text> _contentText;
    engine::Ref<engine::SceneObject> _hideObject;
};

}  // namespace krvo
