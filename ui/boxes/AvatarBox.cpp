/*
 * Switches one box between a picture, a skin and an empty state. UpdateData and UpdateBotData both
 * start from Reset, so nothing of the previous player stays visible, and then turn on one of the
 * two layers. The account id stored on the way also decides whether a picture that arrives later
 * is still wanted.
 */
#include "ui/boxes/AvatarBox.h"

#include "foundation/FacebookAvatarHelper.h"
#include "ui/boxes/BorderBox.h"
#include "ui/boxes/SkinBox.h"

namespace krvo {

// Clears the box only while it has no account, so data given before creation is kept.
void AvatarBox::OnCreate() {
    if (_accountId.empty()) {
        Reset();
    }
}

void AvatarBox::Reset() {
    _accountId.clear();
    if (engine::SceneObject* vip = _vipObject.Get()) {
        vip->SetActive(false);
    }
    SetPictureShown(false);
    SetSkinShown(false);
    if (BorderBox* border = _borderBox.Get()) {
        border->UpdateData("");
    }
}

void AvatarBox::UpdateData(const Account& account) {
    Reset();
    _accountId = account.Id();
    if (engine::SceneObject* vip = _vipObject.Get()) {
        vip->SetActive(account.vipLevel > 0);
    }
    if (BorderBox* border = _borderBox.Get()) {
        border->UpdateData(account.borderId);
    }
    if (account.IsFacebook()) {
        SetSkinShown(false);
        SetPictureShown(true);
        // A placeholder goes up at once and stays until the download replaces it; without a helper
        // its name comes from the constant.
        if (engine::RawImage* image = _avatarImage.Get()) {
            FacebookAvatarHelper* helper = FacebookAvatarHelper::Instance();
            image->SetTexture(helper ? helper->DefaultTexture()
                                     : std::string(FacebookAvatarHelper::DEFAULT_TEXTURE));
        }
        // Cleared before the request because LoadAvatar can return without asking for anything,
        // which leaves just the placeholder on show.
        _texture = nullptr;
        LoadAvatar(account.Id(), account.externalIds.FB);
        return;
    }
    SetPictureShown(false);
    SetSkinShown(true);
    if (SkinBox* skin = _skinBox.Get()) {
        skin->SetData(account.skin);
    }
}

void AvatarBox::UpdateBotData(int32_t playerId) {
    Reset();
    // Player 7 becomes "bot_7", so a picture still on its way for an earlier account fails the id
    // check in LoadAvatar.
    _accountId = BOT_PREFIX + std::to_string(playerId);
    SetSkinShown(true);
    if (SkinBox* skin = _skinBox.Get()) {
        skin->SetData(Account::Skin{});
    }
}

void AvatarBox::UpdateBorderData(const std::string& borderId) {
    if (BorderBox* border = _borderBox.Get()) {
        border->UpdateData(borderId);
    }
}

void AvatarBox::LoadAvatar(const std::string& id, const std::string& facebookId) {
    // Set ahead of the early returns: the box belongs to this account even when no picture can be
    // requested.
    _accountId = id;
    if (facebookId.empty()) {
        return;
    }
    FacebookAvatarHelper* helper = FacebookAvatarHelper::Instance();
    if (!helper) {
        return;
    }
    // The callback holds a Ref and its own copy of the id, since the box may be destroyed or
    // refilled before the picture comes. If "a" was asked for and the box now shows "b", the ids
    // differ and the result is dropped.
    helper->GetAvatar(facebookId, [self = engine::Ref<AvatarBox>(this),
                                   id](StorageTextureHelper::TextureItem* item) {
        AvatarBox* box = self.Get();
        if (!box || box->Object().IsDestroyed() || box->_accountId.empty() ||
            box->_accountId != id) {
            return;  // the box is gone or shows another player now
        }
        engine::RawImage* image = box->_avatarImage.Get();
        // A null item brings no picture, so the placeholder's texture name is cleared too.
        if (!item) {
            box->_texture = nullptr;
            if (image) {
                image->SetTexture("");
            }
            return;
        }
        box->SetPictureShown(true);
        box->_texture = item->GetTexture(*box);
        if (image) {
            image->SetTexture(item->Id);
        }
    });
}

void AvatarBox::SetSkinShown(bool shown) {
    if (SkinBox* skin = _skinBox.Get()) {
        skin->Object().SetActive(shown);
    }
}

void AvatarBox::SetPictureShown(bool shown) {
    if (engine::RawImage* image = _avatarImage.Get()) {
        image->Object().SetActive(shown);
    }
}

}  // namespace krvo
