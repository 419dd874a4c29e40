// The small shop boxes other screens place: SaleBox (the best running sale-off of the chip or
// gem packs, on a tab), SaleOffBox (the best running sale-off with its countdown; opens the
// chip shop) and FirstBox (shown to a fully logged-in player who has never paid). Each
// refreshes when it first initialises and on the shop's events. Main thread only; the screen
// owns them, their widgets are the template's.
#pragma once

#include <cstdint>

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/TimeBox.h"

namespace krvo {

class SaleBox : public BaseView {
public:
    enum class SaleBoxType : int32_t { Chip = 0, Gem = 1 };

    void UpdateInfo();
    void SetParts(engine::SceneObject* root, engine::Text* text, SaleBoxType type) {
        _root = root;
        _text = text;
        _type = type;
    }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    engine::Ref<engine::SceneObject> _root;
    engine::Ref<engine::Text> _text;
    SaleBoxType _type = SaleBoxType::Chip;
};

class SaleOffBox : public BaseView {
public:
    void UpdateBonus();
    void SetParts(engine::SceneObject* root, engine::Button* openButton, TimeBox* timeBox,
                  engine::Text* percentText) {
        _root = root;
        _openButton = openButton;
        _timeBox = timeBox;
        _percentText = percentText;
    }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    engine::Ref<engine::SceneObject> _root;
    engine::Ref<engine::Button> _openButton;
    engine::Ref<TimeBox> _timeBox;
    engine::Ref<engine::Text> _percentText;
};

class FirstBox : public BaseView {
public:
    void UpdateBonus();
    void SetOpenButton(engine::Button* openButton) { _openButton = openButton; }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    engine::Ref<engine::Button> _openButton;
};

}  // namespace krvo
