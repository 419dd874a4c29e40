// The player's avatar with the gem price of a new random one, and the change: refused with the
// not-enough-money message when the gems fall short, else bought from the backend, which
// charges it; the answer's look is applied and its price shown for the next change. Without
// the avatar data yet it loads it, the change locked meanwhile. Main thread only; the popup
// controller owns it.
#pragma once

#include <optional>
#include <string_view>

#include "economy/AvatarService.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/GemBox.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class AvatarOwnerPopup : public BasePopup {
public:
    static constexpr std::string_view NAME_POPUP = "AvatarOwnerPopup";

    static BasePopup* ShowPopup();
    // Closes the newest popup of that name.
    static void HidePopup();

    [[nodiscard]] const std::optional<AvatarService::AvatarInfo>& AvatarInfo() const {
        return _avatarInfo;
    }

    // What the template sets: the price shows in gems.
    void SetParts(AvatarBox* avatar, engine::Text* name, GemBox* price, engine::Button* change) {
        _avatarBox = avatar;
        _nameText = name;
        _chipBox = price;
        _changeButton = change;
    }

protected:
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;

private:
    void ShowInfo();
    void OnClickChange();
    void SetLocked(bool locked);

    engine::Ref<AvatarBox> _avatarBox;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<GemBox> _chipBox;
    engine::Ref<engine::Button> _changeButton;
    std::optional<AvatarService::AvatarInfo> _avatarInfo;
    bool _busy = false;
};

}  // namespace krvo
