/*
 * Places hand-type banners and result effects as children of the manager, at world positions the
 * caller gives. The latest manager created is the one Instance returns. Banners are placed and not
 * tracked here, while result effects are held in one slot per seat so that a new result replaces
 * the old one and round events can clear them all.
 */
#include "table/EffectManager.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "table/HandTypeCardEffect.h"

namespace krvo {
namespace {
engine::Ref<EffectManager>& Current() {
    static engine::Ref<EffectManager> current;
    return current;
}
}  // namespace

EffectManager* EffectManager::Instance() {
    return Current().Get();
}

void EffectManager::OnCreate() {
    BaseView::OnCreate();
    Current() = this;
}

void EffectManager::OnDestroy() {
    BaseView::OnDestroy();
    // Another manager may have registered since; its entry must survive the end of this one.
    if (Current().Get() == this) {
        Current() = nullptr;
    }
}

std::string EffectManager::ResultResource(int32_t resultType) {
    switch (resultType) {
        case 1:
            return "ResultGameEffects/WinEffect";
        case 2:
            return "ResultGameEffects/LoseEffect";
        case 3:
            return "ResultGameEffects/SuffocateEffect";
        case 4:
            return "ResultGameEffects/WinWhiteEffect";
        case 5:
            return "ResultGameEffects/SecondEffect";
        case 6:
            return "ResultGameEffects/ThirdEffect";
        case 7:
            return "ResultGameEffects/LoseEffect_1";
        default:
            // Results without an effect, such as 0 and 8, give an empty path, which
            // ShowResultTypeEffect takes as nothing to load.
            return {};
    }
}

void EffectManager::ShowHandTypeCardEffect(HandCardType kind, int32_t numberCards,
                                           engine::Vector3 world) {
    // Loaded by path on each call, so a path set through SetBaseHandTypeCardEffect applies from
    // the next banner on.
    const auto source = engine::Resources::Load(_baseHandTypeCardEffect);
    if (!source) {
        engine::Log::Error("EffectManager: no template " + _baseHandTypeCardEffect);
        return;
    }
    engine::SceneObject& banner = engine::Instantiate(*source, &Object());
    banner.GetTransform().SetLocalScale(engine::Vector3::One());
    banner.GetTransform().SetPosition(world);
    if (auto* effect = banner.GetComponent<HandTypeCardEffect>()) {
        effect->Show(kind, numberCards);
    }
}

void EffectManager::ShowResultTypeEffect(int32_t playerId, int32_t resultType,
                                         engine::Vector3 world) {
    // Checked before the cast to size_t, where -1 would turn into a huge index.
    if (playerId < 0 || playerId >= 4) {
        engine::Log::Warning("EffectManager: no seat " + std::to_string(playerId));
        return;
    }
    engine::Ref<engine::SceneObject>& slot = _resultEffects[static_cast<size_t>(playerId)];
    if (engine::SceneObject* old = slot.Get()) {
        engine::Destroy(*old);
    }
    // Emptied before the load, so a result with no effect or a missing resource leaves the seat
    // without one.
    slot = nullptr;
    const std::string path = ResultResource(resultType);
    const auto source = path.empty() ? std::nullopt : engine::Resources::Load(path);
    if (!source) {
        return;
    }
    engine::SceneObject& effect = engine::Instantiate(*source, &Object());
    effect.GetTransform().SetLocalScale(engine::Vector3::One());
    // Raised on y only: a seat at y 1.0 gets its effect at 1.6.
    effect.GetTransform().SetPosition({world.x, world.y + RESULT_RAISE, world.z});
    slot = &effect;
}

void EffectManager::RoundEnd() {
    for (engine::Ref<engine::SceneObject>& slot : _resultEffects) {
        if (engine::SceneObject* effect = slot.Get()) {
            engine::Destroy(*effect, RESULT_LIFE_TIME);
        }
        // The slot is emptied at once though the object lives on until the delay ends, so
        // ResultEffect already returns null for the seat.
        slot = nullptr;
    }
}

void EffectManager::DestroyResults() {
    for (engine::Ref<engine::SceneObject>& slot : _resultEffects) {
        if (engine::SceneObject* effect = slot.Get()) {
            engine::Destroy(*effect);
        }
        slot = nullptr;
    }
}

engine::SceneObject* EffectManager::ResultEffect(int32_t playerId) const {
    return playerId >= 0 && playerId < 4 ? _resultEffects[static_cast<size_t>(playerId)].Get()
                                         : nullptr;
}

}  // namespace krvo
