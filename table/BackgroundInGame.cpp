/*
 * Registers one template per background id and, on the component's first frame, swaps the
 * placeholder for a copy of the template the table's variant names. Both halves build the resource
 * name from the same folder and id list, so the templates have to be registered before a
 * background component reaches its first frame.
 */
#include "table/BackgroundInGame.h"

#include <array>

#include "foundation/EngineUtils.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "table/TableManager.h"

namespace krvo {

namespace {

// Paired by index with COLOURS, so both lists must keep the same order and length. The first entry
// equals DEFAULT_ID.
constexpr std::array<const char*, 5> IDS{"Background_1", "Background_2", "Background_3",
                                         "Background_4", "Background_5"};
// Felt greens and blues, darker for the higher tiers.
constexpr std::array<engine::Color, 5> COLOURS{{{0.10f, 0.42f, 0.22f, 1},
                                                {0.08f, 0.32f, 0.45f, 1},
                                                {0.35f, 0.12f, 0.12f, 1},
                                                {0.25f, 0.10f, 0.35f, 1},
                                                {0.12f, 0.12f, 0.12f, 1}}};

}  // namespace

std::string BackgroundInGame::BackgroundId(const std::string& background) {
    // Starts at 1 because entry 0 is the default, returned below anyway. "Background_3" comes back
    // unchanged; an empty or unlisted name such as "Background_9" gives "Background_1".
    for (size_t i = 1; i < IDS.size(); ++i) {
        if (background == IDS[i]) {
            return background;
        }
    }
    return DEFAULT_ID;
}

void BackgroundInGame::OnFirstFrame() {
    if (engine::SceneObject* dummy = _dummyBackground.Get()) {
        engine::Destroy(*dummy);
    }
    const VariantConfig* variant = TableManager::Instance().GameVariant();
    // Without a variant the name is empty, which BackgroundId turns into the default.
    const std::string id = BackgroundId(variant != nullptr ? variant->background : std::string());
    engine::SceneObject* copy = EngineUtils::SpawnResources(RESOURCE_FOLDER + id);
    if (copy == nullptr) {
        return;
    }
    copy->SetParent(&Object(), false);
    EngineUtils::ResetTransform(copy->GetTransform());
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&copy->GetTransform())) {
        // Anchors at opposite corners with zero offsets make the copy follow its parent's size.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    _shown = copy;
}

void RegisterBackgroundTemplates() {
    for (size_t i = 0; i < IDS.size(); ++i) {
        // Copied into the builder by value, as the builder can run long after this loop has ended.
        const engine::Color colour = COLOURS[i];
        engine::Resources::Register(std::string(BackgroundInGame::RESOURCE_FOLDER) + IDS[i],
                                    [colour](engine::SceneObject& root) {
                                        root.AddComponent<engine::RectTransform>();
                                        auto& image = root.AddComponent<engine::Image>();
                                        image.SetColor(colour);
                                        image.SetRaycastTarget(false);
                                    });
    }
}

}  // namespace krvo
