// The root view of the scene "VIP": pages through the configured VIP levels, opening on the
// first reward waiting to be claimed (else the player's own level), with each level's badge,
// requirement, perks, reward and claim button, and the player's progress. Main thread only;
// the scene owns it, its widgets are the scene builder's.
#pragma once

#include <cstdint>
#include <optional>

#include "backend/ConfigRecords.h"
#include "economy/VipWidgets.h"
#include "foundation/BaseSceneView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/ListPackageBox.h"

namespace krvo {

struct VipViewParts {
    VipBox* vipBox = nullptr;
    engine::Text* contentText = nullptr;
    engine::Text* maxText = nullptr;
    ListPackageBox* listPackageBox = nullptr;
    engine::SceneObject* content = nullptr;
    engine::Button* prevButton = nullptr;
    engine::Button* nextButton = nullptr;
    engine::Button* claimButton = nullptr;
    engine::SceneObject* claimedObject = nullptr;
    engine::SceneObject* lockedObject = nullptr;
    engine::SceneObject* maxObject = nullptr;
    VipPercentBox* vipPercentBox = nullptr;
};

class VipView : public BaseSceneView {
public:
    static constexpr float CONTENT_DELAY = 0.3f;

    // The page the scene opens on, over the configured levels.
    [[nodiscard]] static int32_t FirstPage();
    [[nodiscard]] int32_t VipLevelIndex() const { return _vipLevelIndex; }
    void Next();
    void Previous();
    void LoadVipBonus();

    void SetParts(VipViewParts parts) { _parts = parts; }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    void ShowClaimState();

    VipViewParts _parts;
    int32_t _vipLevelIndex = 0;
    std::optional<VipConfig::VipBonusData> _currentBonusData;
    engine::RoutineHandle _contentRoutine;
};

}  // namespace krvo
