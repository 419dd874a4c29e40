/*
 * Fills the VIP badge, the player's name and avatar with that badge, and the progress bar.
 * VipInfoBox reads the account on its first frame and passes its level on to VipBox, while
 * VipPercentBox turns the record into one fraction that drives both the percent text and the fill.
 * Widget references are tested before use, so a template may leave parts out.
 */
#include "economy/VipWidgets.h"

#include <algorithm>

#include "backend/AccountManager.h"
#include "economy/GameHelper.h"

namespace krvo {

void VipBox::SetData(int32_t vipLevel) {
    bool has = vipLevel >= 1;
    if (engine::SceneObject* no = _noVip.Get())
        no->SetActive(!has);
    if (engine::SceneObject* yes = _hasVip.Get())
        yes->SetActive(has);
    if (!has)
        return;
    // Level 1 uses icon 0; with three icons, level 5 asks for index 4 and gets 2. The empty test
    // matters because size() - 1 would wrap around on an empty list.
    if (engine::Image* image = _vipImage.Get(); image != nullptr && !_vipIcons.empty())
        image->SetSprite(
            _vipIcons[std::min(static_cast<size_t>(vipLevel - 1), _vipIcons.size() - 1)]);
    if (engine::Text* text = _text.Get())
        text->SetText("VIP " + std::to_string(vipLevel));
}

void VipInfoBox::OnFirstFrame() {
    const Account& me = AccountManager::Instance().MyAccount;
    if (AvatarBox* avatar = _avatarBox.Get())
        avatar->UpdateData(me);
    if (engine::Text* name = _nameText.Get())
        name->SetText(me.name);
    if (VipBox* vip = _vipBox.Get())
        vip->SetData(me.vipLevel);
}

float VipPercentBox::Fraction(const VipService::Vip& vip) {
    float span = static_cast<float>(vip.max) - static_cast<float>(vip.min);
    if (!(span > 0.0f))
        return 1.0f;
    // With min 100, max 300 and 150 points this is 50 / 200 = 0.25; points outside the range end
    // at 0 or 1.
    float f = (static_cast<float>(vip.currentVipPoint) - static_cast<float>(vip.min)) / span;
    return std::clamp(f, 0.0f, 1.0f);
}

void VipPercentBox::SetData(const VipService::Vip& vip) {
    float f = Fraction(vip);
    if (engine::Text* content = _contentText.Get())
        content->SetText(std::to_string(vip.currentVipPoint) + " pt / " + std::to_string(vip.max) +
                         " pt");
    if (engine::Text* percent = _percentText.Get())
        percent->SetText(GameHelper::RoundPercent(f));
    if (engine::Image* image = _image.Get())
        image->SetFillAmount(f);
    if (engine::Text* next = _nextText.Get())
        next->SetText("VIP" + std::to_string(vip.vipLevel + 1));
}

}  // namespace krvo
