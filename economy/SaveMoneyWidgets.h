// The piggy bank's small widgets: SaveMoneyPercentBox (the fill bar with its maximum, percent
// and the marker of the claim threshold), SaveMoneyEffect (coins flying from one place to
// another) and SmallSaveMoneyBox (the bank icon other screens place: percent, pulse once the
// bank can be broken, coins on each banked round, opens the bank). Main thread only; the
// screen owns them, their widgets are the template's.
#pragma once

#include "economy/SaveMoneyService.h"
#include "foundation/BaseComponent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/PercentBox.h"
#include "ui/boxes/ValueBox.h"

namespace krvo {

class SaveMoneyPercentBox : public engine::Component {
public:
    float width = 100.0f;  // the bar's length, for the marker

    // Without a usable configuration the bar stands empty with the marker at its start.
    void SetData(const SaveMoneyService::SaveMoney& data);

    void SetParts(PercentBox* percentBox, ValueBox* max, engine::Text* percentText,
                  engine::RectTransform* cusor) {
        _percentBox = percentBox;
        _max = max;
        _percentText = percentText;
        _cusor = cusor;
    }

private:
    engine::Ref<PercentBox> _percentBox;
    engine::Ref<ValueBox> _max;
    engine::Ref<engine::Text> _percentText;
    engine::Ref<engine::RectTransform> _cusor;
};

class SaveMoneyEffect : public engine::Component {
public:
    static constexpr int COINS = 20;

    // COINS coins from `from` to `to`, each destroyed once it has faded.
    void AddEffect();
    [[nodiscard]] int Flying() const { return _flying; }

    void SetParts(engine::SceneObject* baseItem, engine::Transform* from, engine::Transform* to) {
        _baseItem = baseItem;
        _from = from;
        _to = to;
    }

protected:
    void OnFirstFrame() override;

private:
    engine::Ref<engine::SceneObject> _baseItem;
    engine::Ref<engine::Transform> _from;
    engine::Ref<engine::Transform> _to;
    int _flying = 0;
};

class SmallSaveMoneyBox : public BaseComponent {
public:
    void UpdateInfo();
    [[nodiscard]] bool Pulsing() const { return _pulsing; }

    void SetParts(engine::Text* percentTest, engine::Button* openButton, engine::SceneObject* root,
                  engine::SceneObject* boomObject, SaveMoneyEffect* effect) {
        _percentTest = percentTest;
        _openButton = openButton;
        _root = root;
        _boomObject = boomObject;
        _saveMoneyEffect = effect;
    }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    engine::Ref<engine::Text> _percentTest;
    engine::Ref<engine::Button> _openButton;
    engine::Ref<engine::SceneObject> _root;
    engine::Ref<engine::SceneObject> _boomObject;
    engine::Ref<SaveMoneyEffect> _saveMoneyEffect;
    bool _pulsing = false;
};

}  // namespace krvo
