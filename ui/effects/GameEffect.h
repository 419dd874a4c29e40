// The reward fly effects: chip, gem, experience and item icons that burst from where a reward
// was granted and jump to the matching header counter. The counters register themselves as
// targets; without the effect layer or the needed target a request is dropped. One instance
// placed in a scene and kept across scene loads. Main thread only; the layer owns the icons.
#pragma once

#include <cstdint>
#include <string>

#include <vector>

#include "backend/PackageData.h"
#include "foundation/SingletonTemplate.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "ui/effects/ExperienceItemEffect.h"
#include "ui/effects/ReceiveChipItemEffect.h"

namespace krvo {

class GameEffect : public SingletonTemplate<GameEffect> {
public:
    static constexpr int32_t MAX_CHIP_ICONS = 10;
    static constexpr int32_t MAX_ICONS = 20;

    // The icon templates the app's layer copies.
    static constexpr const char* CHIP_TEMPLATE = "Effects/ChipIcon";
    static constexpr const char* GEM_TEMPLATE = "Effects/GemIcon";
    static constexpr const char* EXPERIENCE_TEMPLATE = "Effects/ExperienceIcon";
    // Drawn above the popups, below the toasts.
    static constexpr int SORTING_ORDER = 15;

    // The app's reward-flight layer on a new object "GameEffect": an overlay canvas holding the
    // inactive chip, gem and experience icons copied from the templates above (registered here
    // when they are not yet). Returns the instance, which stays the first one when one exists.
    static GameEffect* Place();

    // The fly targets, set by the header markers.
    static inline engine::Ref<engine::Transform> PlaceExperienceItemEffect;
    static inline engine::Ref<engine::Transform> PlaceChipItemEffect;
    static inline engine::Ref<engine::Transform> PlaceGenItemEffect;

    // 1 below 1,000 chips, else one per 1,000 up to 10; the sign is ignored.
    [[nodiscard]] static int32_t ChipIconCount(int64_t chip);
    // 1 below 2, else one each up to 20.
    [[nodiscard]] static int32_t GemIconCount(int64_t gem);
    // One each up to 20; none for 0 or less.
    [[nodiscard]] static int32_t ItemIconCount(int64_t amount);

    // "CHIP" packages fly chips to the chip counter, "GEM" packages gems to the gem counter;
    // other types fly nothing. Every package of a list flies from the same point.
    static void AddPackage(const PackageData& package, engine::Vector2 postion, float delay);
    static void AddPackage(const std::vector<PackageData>& packages, engine::Vector2 postion,
                           float delay);
    // Package i flies from position i; extra packages without a position fly nothing.
    static void AddPackage(const std::vector<PackageData>& packages,
                           const std::vector<engine::Vector2>& postions, float delay);
    static void AddChipEffect(int64_t chip, engine::Vector3 fromPosition, float delay);
    static void AddChipEffect(int64_t chip, engine::Vector3 fromPosition,
                              engine::Vector3 toPosition, float delay);
    static void AddGenEffect(int64_t gen, engine::Vector3 fromPosition, float delay);
    static void AddGemEffect(int64_t gem, engine::Vector3 fromPosition, engine::Vector3 toPosition,
                             float delay);
    static void AddExperienceEffect(int64_t exp, engine::Vector3 fromPosition, float delay);
    // Icons of the resource "Effects/" + itemId.
    static void AddEffect(const std::string& itemId, int64_t amounts, engine::Vector3 from,
                          engine::Vector3 to, float delay);

    // The spawning loops.
    void AddEffect(int64_t chip, engine::Vector3 from, engine::Vector3 to, float delay);
    void AddGenEffect(int64_t gen, engine::Vector3 from, engine::Vector3 to, float delay);
    void AddExperienceEffect(int64_t exp, engine::Vector3 from, engine::Vector3 to, float delay);
    ReceiveChipItemEffect* CreateEffect();
    ReceiveChipItemEffect* CreateGenEffect();
    ExperienceItemEffect* CreateExperienceEffect();

    // What the template sets: the icon templates, kept inactive under the layer.
    void SetTemplates(ReceiveChipItemEffect* chip, ReceiveChipItemEffect* gem,
                      ExperienceItemEffect* experience) {
        _baseReceiveChipItemEffect = chip;
        _baseReceiveGenItemEffect = gem;
        _baseExperienceItemEffect = experience;
    }

private:
    void SpawnItems(const std::string& itemId, int64_t amounts, engine::Vector3 from,
                    engine::Vector3 to, float delay);
    [[nodiscard]] static float StartDelay(float delay);

    engine::Ref<ReceiveChipItemEffect> _baseReceiveGenItemEffect;
    engine::Ref<ReceiveChipItemEffect> _baseReceiveChipItemEffect;
    engine::Ref<ExperienceItemEffect> _baseExperienceItemEffect;
};

}  // namespace krvo
