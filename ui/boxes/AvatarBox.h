// Shows a player's avatar: the downloaded Facebook picture for Facebook accounts, else the
// layered skin; with the border and the VIP mark. A picture that arrives after the box moved on
// to another player is dropped. Main thread only; the cache owns the picture shown, and keeps
// it while the box lives.
#pragma once

#include <cstdint>
#include <string>

#include "backend/Account.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/services/ScreenCapture.h"
#include "ui/boxes/BorderBox.h"
#include "ui/boxes/SkinBox.h"

namespace krvo {

class AvatarBox : public engine::Component {
public:
    static constexpr const char* BOT_PREFIX = "bot_";

    void UpdateData(const Account& account);
    void UpdateBotData(int32_t playerId);
    // No account: the VIP mark, the picture and the skin hidden, the default border.
    void Reset();
    void UpdateBorderData(const std::string& borderId);
    // Asks for the Facebook picture of facebookId for the account id (nothing without one).
    void LoadAvatar(const std::string& id, const std::string& facebookId);

    [[nodiscard]] const std::string& AccountId() const { return _accountId; }
    // The downloaded picture shown, or null.
    [[nodiscard]] const platform::Texture* ShownTexture() const { return _texture; }

    // What the template sets.
    void SetParts(SkinBox* skinBox, BorderBox* borderBox, engine::RawImage* avatarImage,
                  engine::SceneObject* vipObject) {
        _skinBox = skinBox;
        _borderBox = borderBox;
        _avatarImage = avatarImage;
        _vipObject = vipObject;
    }

protected:
    void OnCreate() override;

private:
    void SetSkinShown(bool shown);
    void SetPictureShown(bool shown);

    engine::Ref<SkinBox> _skinBox;
    engine::Ref<BorderBox> _borderBox;
    engine::Ref<engine::RawImage> _avatarImage;
    engine::Ref<engine::SceneObject> _vipObject;
    std::string _accountId;
    const platform::Texture* _texture = nullptr;
};

}  // namespace krvo
