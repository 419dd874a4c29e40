// The VIP badges and bars: VipBox (the no-VIP face, or the level's icon and "VIP n"; a level
// beyond the last icon shows the last), VipInfoBox (the player with their badge) and
// VipPercentBox (points to the next level; a level whose max does not exceed its min reads
// 100 %). Main thread only; the screen owns them, their widgets are the template's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "economy/VipService.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/AvatarBox.h"

namespace krvo {

class VipBox : public engine::Component {
public:
    void SetData(int32_t vipLevel);

    void SetParts(engine::SceneObject* noVip, engine::SceneObject* hasVip,
                  std::vector<std::string> vipIcons, engine::Image* vipImage, engine::Text* text) {
        _noVip = noVip;
        _hasVip = hasVip;
        _vipIcons = std::move(vipIcons);
        _vipImage = vipImage;
        _text = text;
    }

private:
    engine::Ref<engine::SceneObject> _noVip;
    engine::Ref<engine::SceneObject> _hasVip;
    std::vector<std::string> _vipIcons;
    engine::Ref<engine::Image> _vipImage;
    engine::Ref<engine::Text> _text;
};

class VipInfoBox : public engine::Component {
public:
    void SetParts(AvatarBox* avatarBox, engine::Text* nameText, VipBox* vipBox) {
        _avatarBox = avatarBox;
        _nameText = nameText;
        _vipBox = vipBox;
    }

protected:
    void OnFirstFrame() override;

private:
    engine::Ref<AvatarBox> _avatarBox;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<VipBox> _vipBox;
};

class VipPercentBox : public engine::Component {
public:
    void SetData(const VipService::Vip& vip);
    // (current - min) / (max - min) in 32-bit floats, 1 when max <= min, within 0 and 1.
    [[nodiscard]] static float Fraction(const VipService::Vip& vip);

    void SetParts(engine::Image* image, engine::Text* nextText, engine::Text* contentText,
                  engine::Text* percentText) {
        _image = image;
        _nextText = nextText;
        _contentText = contentText;
        _percentText = percentText;
    }

private:
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Text> _nextText;
    engine::Ref<engine::Text> _contentText;
    engine::Ref<engine::Text> _percentText;
};

}  // namespace krvo
