/*
 * Draws the piggy bank's state and throws coins when chips are banked. SmallSaveMoneyBox listens
 * to SaveMoneyService: a change of the save data redraws its percent, pulse and boom object, and a
 * chip update starts a coin burst through SaveMoneyEffect. SaveMoneyPercentBox subscribes to
 * nothing, so its bar is only as fresh as the last SetData call. Widgets are held as Ref and
 * tested at each use, so one that is not set is skipped.
 */
#include "economy/SaveMoneyWidgets.h"

#include "economy/GameHelper.h"
#include "economy/SaveMoneyPopup.h"
#include "foundation/EngineUtils.h"
#include "foundation/KRVO_GameSound.h"
#include "platform/engine/Random.h"
#include "platform/engine/tween/Tweens.h"

namespace krvo {

void SaveMoneyPercentBox::SetData(const SaveMoneyService::SaveMoney& data) {
    SaveMoneyService& bank = SaveMoneyService::Instance();
    int64_t max = bank.GetChipMax();
    int64_t min = bank.GetChipMin();
    // Fill is a share of the maximum, while the marker is a distance along the bar: with current
    // 50, min 80, max 200 and width 100, fill is 0.25 and the marker sits at 40. A maximum of zero
    // or less gives 0 for both instead of a division by zero.
    float fill = max > 0 ? static_cast<float>(data.current) / static_cast<float>(max) : 0.0f;
    float marker = max > 0 ? static_cast<float>(min) / static_cast<float>(max) * width : 0.0f;
    if (engine::RectTransform* cusor = _cusor.Get())
        cusor->SetAnchoredPosition({marker, 0});
    if (PercentBox* box = _percentBox.Get())
        box->SetValueNoTween(fill);
    if (ValueBox* maxBox = _max.Get())
        maxBox->UpdateValue(max, 0.5f);
    if (engine::Text* text = _percentText.Get())
        text->SetText(GameHelper::Percent(bank.GetCurrentPercent()));
}

void SaveMoneyEffect::OnFirstFrame() {
    if (engine::SceneObject* base = _baseItem.Get())
        base->SetActive(false);
}

void SaveMoneyEffect::AddEffect() {
    engine::SceneObject* base = _baseItem.Get();
    engine::Transform* from = _from.Get();
    engine::Transform* to = _to.Get();
    if (base == nullptr || from == nullptr || to == nullptr)
        return;
    // Coins start 0.05 s apart, so the last of the 20 waits 0.95 s. Each spreads for 0.5 s, jumps
    // for 1 s and fades for 0.5 s, so the burst is over about 2.95 s after the call.
    for (int i = 0; i < COINS; ++i) {
        float delay = static_cast<float>(i) * 0.05f;
        engine::SceneObject& coin = EngineUtils::Clone(*base, base->Parent(), false);
        coin.SetActive(true);
        engine::Transform& t = coin.GetTransform();
        t.SetPosition(from->Position());
        // The clone is active at once, so the zero scale keeps it unseen until its own delay has
        // passed and the scale tween opens it.
        t.SetLocalScale({0, 0, 1});
        ++_flying;
        // The callbacks run long after this method returns, when the coin or the effect may be
        // gone, so they hold Refs and test them instead of keeping raw pointers.
        engine::Ref<engine::SceneObject> alive(&coin);
        engine::Ref<SaveMoneyEffect> self(this);
        engine::Tweens::Scale(t, 1.0f, 0.1f).SetDelay(delay);
        engine::Vector3 spread{static_cast<float>(engine::Random::Range(-100, 100)),
                               static_cast<float>(engine::Random::Range(-100, 100)), 0};
        // Read after SetPosition, so the spread of up to 100 local units each way is centred on
        // the starting point.
        engine::Vector3 local = t.LocalPosition();
        engine::Tweens::LocalMove(t, {local.x + spread.x, local.y + spread.y, 0}, 0.5f)
            .SetDelay(delay);
        // The target is taken now, in world coordinates, so a coin does not follow `to` if that
        // moves during the flight.
        engine::Vector3 target = to->Position();
        target.x += engine::Random::Range(-0.5f, 0.5f);
        target.y += engine::Random::Range(-0.5f, 0.5f);
        float power = engine::Random::Range(-1.0f, 1.0f);
        engine::Tweens::Jump(t, target, power, 1, 1.0f)
            .SetDelay(delay + 0.5f)
            .SetEase(engine::Ease::InQuad)
            .OnStart([] { KRVO_GameSound::Chip(); })
            .OnComplete([alive, self] {
                // A coin with an Image fades first and is destroyed and counted off when the fade
                // ends; the return below keeps it from being counted off twice. A coin without one
                // is destroyed on landing.
                if (engine::SceneObject* c = alive.Get())
                    if (auto* image = c->GetComponent<engine::Image>()) {
                        engine::Tweens::Fade(*image, 0.0f, 0.5f).OnComplete([alive, self] {
                            if (engine::SceneObject* gone = alive.Get())
                                engine::Destroy(*gone);
                            if (SaveMoneyEffect* effect = self.Get())
                                --effect->_flying;
                        });
                        return;
                    }
                if (engine::SceneObject* gone = alive.Get())
                    engine::Destroy(*gone);
                if (SaveMoneyEffect* effect = self.Get())
                    --effect->_flying;
            });
    }
}

void SmallSaveMoneyBox::OnInit() {
    BaseComponent::OnInit();
    UpdateInfo();
}

void SmallSaveMoneyBox::OnAddEvent() {
    BaseComponent::OnAddEvent();
    SaveMoneyService& bank = SaveMoneyService::Instance();
    _subscriptions.Add(bank.OnChangeSaveDataHandler.Subscribe([this] { UpdateInfo(); }));
    _subscriptions.Add(bank.OnUpdateChipHandler.Subscribe([this](int64_t) {
        if (SaveMoneyEffect* effect = _saveMoneyEffect.Get())
            effect->AddEffect();
    }));
    if (engine::Button* open = _openButton.Get())
        _subscriptions.Add(open->OnClick.Subscribe([] { SaveMoneyPopup::ShowPopup(); }));
}

void SmallSaveMoneyBox::UpdateInfo() {
    SaveMoneyService& bank = SaveMoneyService::Instance();
    float p = bank.GetCurrentPercent();
    if (engine::Text* text = _percentTest.Get())
        text->SetText(GameHelper::Percent(p));
    // The pulse depends on the percent, the boom object below on CanClaim, so the two can differ.
    // _pulsing keeps later updates from restarting the endless tween, which swings between 1 and
    // 1.1; the scale is reset first so that it starts from 1.
    if (engine::SceneObject* root = _root.Get(); root != nullptr && p >= 1.0f && !_pulsing) {
        engine::Transform& t = root->GetTransform();
        engine::Tweens::Kill(&t);
        t.SetLocalScale({1, 1, 1});
        engine::Tweens::Scale(t, 1.1f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
        _pulsing = true;
    }
    if (engine::SceneObject* boom = _boomObject.Get())
        boom->SetActive(bank.CanClaim());
}

}  // namespace krvo
