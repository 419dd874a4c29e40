/*
 * Turns reward amounts into bursts of flying icons. The static calls look up the single layer and,
 * unless the caller gives an end point, the target registered by the header, then pass both to a
 * spawning loop on the layer. The loop derives an icon count from the amount, copies a template
 * for each icon and starts it with its own random extra delay. Item icons are loaded by id instead
 * of copied from a template. Requests are not queued, so the layer must exist before the first one
 * that should be seen.
 */
#include "ui/effects/GameEffect.h"

#include <algorithm>

#include "foundation/EngineUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

namespace krvo {

namespace {

// An icon: an image in a layout rectangle, with the component that flies it.
template <class Effect>
void RegisterIcon(const char* path, const char* sprite) {
    // A successful load counts as already registered, so an icon that exists under this path is
    // kept.
    if (engine::Resources::Load(path)) {
        return;
    }
    // The builder captures the bare sprite pointer and not a copy of the text, so the name must
    // outlive the registration; the literals passed by Place do.
    engine::Resources::Register(path, [sprite](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>();
        auto& image = root.AddComponent<engine::Image>();
        image.SetSprite(sprite);
        root.AddComponent<Effect>().SetImage(&image);
    });
}

}  // namespace

GameEffect* GameEffect::Place() {
    if (GameEffect* placed = Instance()) {
        return placed;
    }
    RegisterIcon<ReceiveChipItemEffect>(CHIP_TEMPLATE, "Effect/chip");
    RegisterIcon<ReceiveChipItemEffect>(GEM_TEMPLATE, "Effect/gem");
    RegisterIcon<ExperienceItemEffect>(EXPERIENCE_TEMPLATE, "Effect/experience");
    engine::SceneObject& object = engine::CreateUiObject("GameEffect").Object();
    engine::Canvas& canvas = object.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas.SetSortingOrder(SORTING_ORDER);
    GameEffect& layer = object.AddComponent<GameEffect>();
    // Load's result is dereferenced without a test, so a path used here needs its RegisterIcon
    // call first.
    auto icon = [&](const char* path) -> engine::SceneObject& {
        return engine::Instantiate(*engine::Resources::Load(path), &object, false);
    };
    layer.SetTemplates(icon(CHIP_TEMPLATE).GetComponent<ReceiveChipItemEffect>(),
                       icon(GEM_TEMPLATE).GetComponent<ReceiveChipItemEffect>(),
                       icon(EXPERIENCE_TEMPLATE).GetComponent<ExperienceItemEffect>());
    return Instance();
}

int32_t GameEffect::ChipIconCount(int64_t chip) {
    // The magnitude as unsigned, so the most negative amount has one too.
    const uint64_t n = chip < 0 ? 0 - static_cast<uint64_t>(chip) : static_cast<uint64_t>(chip);
    // The division alone would give no icon for small amounts, so these, zero included, get one.
    // An amount of -2,500 has the magnitude 2,500 and gives 2 icons; 45,000 gives 45, cut to 10.
    if (n < 1000) {
        return 1;
    }
    return static_cast<int32_t>(std::min<uint64_t>(n / 1000, MAX_CHIP_ICONS));
}

int32_t GameEffect::GemIconCount(int64_t gem) {
    // Zero and negative amounts still fly one icon, unlike in ItemIconCount. The cap is applied in
    // 64 bits before the narrowing, so 5,000,000,000 gives 20 rather than a truncated number.
    return gem < 2 ? 1 : static_cast<int32_t>(std::min<int64_t>(gem, MAX_ICONS));
}

int32_t GameEffect::ItemIconCount(int64_t amount) {
    return amount <= 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(amount, MAX_ICONS));
}

float GameEffect::StartDelay(float delay) {
    // Drawn anew for each icon, so that a burst spreads out instead of flying as one stack: a
    // delay of 0.5 starts icons between 0.5 and 1.5.
    return delay + engine::Random::Range(0.0f, 1.0f);
}

void GameEffect::AddPackage(const PackageData& package, engine::Vector2 postion, float delay) {
    const engine::Vector3 from{postion.x, postion.y, 0};
    if (package.type == PackageData::CHIP) {
        AddChipEffect(package.value, from, delay);
    } else if (package.type == PackageData::GEM) {
        AddGenEffect(package.value, from, delay);
    }
}

void GameEffect::AddPackage(const std::vector<PackageData>& packages, engine::Vector2 postion,
                            float delay) {
    // The delay is the same for every package, so the bursts overlap rather than follow one
    // another.
    for (const PackageData& package : packages) {
        AddPackage(package, postion, delay);
    }
}

void GameEffect::AddPackage(const std::vector<PackageData>& packages,
                            const std::vector<engine::Vector2>& postions, float delay) {
    for (size_t i = 0; i < packages.size() && i < postions.size(); ++i) {
        AddPackage(packages[i], postions[i], delay);
    }
}

void GameEffect::AddChipEffect(int64_t chip, engine::Vector3 fromPosition, float delay) {
    GameEffect* layer = Instance();
    // The target's position is read once, at the request; icons already sent do not follow a
    // counter that moves later.
    const engine::Transform* target = PlaceChipItemEffect.Get();
    if (layer != nullptr && target != nullptr) {
        layer->AddEffect(chip, fromPosition, target->Position(), delay);
    }
}

void GameEffect::AddChipEffect(int64_t chip, engine::Vector3 fromPosition,
                               engine::Vector3 toPosition, float delay) {
    // With an explicit end point no registered target is needed, only the layer.
    if (GameEffect* layer = Instance()) {
        layer->AddEffect(chip, fromPosition, toPosition, delay);
    }
}

void GameEffect::AddGenEffect(int64_t gen, engine::Vector3 fromPosition, float delay) {
    GameEffect* layer = Instance();
    const engine::Transform* target = PlaceGenItemEffect.Get();
    if (layer != nullptr && target != nullptr) {
        // The fourth argument selects the member loop; the static function of the same name takes
        // three.
        layer->AddGenEffect(gen, fromPosition, target->Position(), delay);
    }
}

void GameEffect::AddGemEffect(int64_t gem, engine::Vector3 fromPosition, engine::Vector3 toPosition,
                              float delay) {
    if (GameEffect* layer = Instance()) {
        layer->AddGenEffect(gem, fromPosition, toPosition, delay);
    }
}

void GameEffect::AddExperienceEffect(int64_t exp, engine::Vector3 fromPosition, float delay) {
    GameEffect* layer = Instance();
    const engine::Transform* target = PlaceExperienceItemEffect.Get();
    if (layer != nullptr && target != nullptr) {
        layer->AddExperienceEffect(exp, fromPosition, target->Position(), delay);
    }
}

void GameEffect::AddEffect(const std::string& itemId, int64_t amounts, engine::Vector3 from,
                           engine::Vector3 to, float delay) {
    if (GameEffect* layer = Instance()) {
        layer->SpawnItems(itemId, amounts, from, to, delay);
    }
}

void GameEffect::AddEffect(int64_t chip, engine::Vector3 from, engine::Vector3 to, float delay) {
    const int32_t count = ChipIconCount(chip);
    for (int32_t i = 0; i < count; ++i) {
        // Null when no chip template is set; the request then passes without an icon.
        if (ReceiveChipItemEffect* icon = CreateEffect()) {
            icon->Move(from, to, StartDelay(delay));
        }
    }
}

void GameEffect::AddGenEffect(int64_t gen, engine::Vector3 from, engine::Vector3 to, float delay) {
    const int32_t count = GemIconCount(gen);
    for (int32_t i = 0; i < count; ++i) {
        if (ReceiveChipItemEffect* icon = CreateGenEffect()) {
            icon->Move(from, to, StartDelay(delay));
        }
    }
}

void GameEffect::AddExperienceEffect(int64_t exp, engine::Vector3 from, engine::Vector3 to,
                                     float delay) {
    // Experience shares the gem rule: 0 still flies one icon and 50 flies 20.
    const int32_t count = GemIconCount(exp);
    for (int32_t i = 0; i < count; ++i) {
        if (ExperienceItemEffect* icon = CreateExperienceEffect()) {
            icon->Move(from, to, StartDelay(delay));
        }
    }
}

void GameEffect::SpawnItems(const std::string& itemId, int64_t amounts, engine::Vector3 from,
                            engine::Vector3 to, float delay) {
    // For a count of 0 the loop never runs, so nothing is loaded and no warning is logged.
    const int32_t count = ItemIconCount(amounts);
    const std::string path = "Effects/" + itemId;
    for (int32_t i = 0; i < count; ++i) {
        ReceiveChipItemEffect* icon = EngineUtils::SpawnResources<ReceiveChipItemEffect>(path);
        // Every pass uses the same path, so the first failure ends the loop and logs one warning
        // instead of up to 20.
        if (icon == nullptr) {
            engine::Log::Warning("GameEffect: no effect icon at " + path);
            return;
        }
        // The icon joins the layer before the reset, so the reset applies under its final parent,
        // and Move comes last, so the reset cannot disturb a flight already started.
        icon->Object().SetParent(&Object(), false);
        EngineUtils::ResetTransform(icon->GetTransform());
        icon->Move(from, to, StartDelay(delay));
    }
}

ReceiveChipItemEffect* GameEffect::CreateEffect() {
    // The copy is made under the layer's object, and the template itself never flies, so it stays
    // unchanged for the next burst.
    const ReceiveChipItemEffect* base = _baseReceiveChipItemEffect.Get();
    return base != nullptr ? EngineUtils::Clone(*base, &Object()) : nullptr;
}

ReceiveChipItemEffect* GameEffect::CreateGenEffect() {
    const ReceiveChipItemEffect* base = _baseReceiveGenItemEffect.Get();
    return base != nullptr ? EngineUtils::Clone(*base, &Object()) : nullptr;
}

ExperienceItemEffect* GameEffect::CreateExperienceEffect() {
    const ExperienceItemEffect* base = _baseExperienceItemEffect.Get();
    return base != nullptr ? EngineUtils::Clone(*base, &Object()) : nullptr;
}

}  // namespace krvo
