// The level screen: the player's name, level, avatar, title and experience, and a pager over
// the configured level tiers with each tier's rewards and a claim button for a reached tier not
// yet claimed. Main thread only; the screen's object owns it.
#pragma once

#include <cstdint>

#include "foundation/BaseComponent.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/ExperienceBox.h"
#include "ui/boxes/LevelBox.h"
#include "ui/boxes/LevelContentBox.h"
#include "ui/boxes/ListPackageBox.h"
#include "ui/boxes/MessageBox.h"

namespace krvo {

class LevelView : public BaseComponent {
public:
    // What the scene sets.
    struct Parts {
        engine::Text* nameText = nullptr;
        LevelBox* levelBox = nullptr;
        AvatarBox* avatarBox = nullptr;
        LevelContentBox* levelContentBox = nullptr;
        ExperienceBox* experienceBox = nullptr;
        engine::Text* currentLevelNameText = nullptr;
        engine::Text* levelText = nullptr;
        MessageBox* previousBadge = nullptr;
        MessageBox* nextBadge = nullptr;
        ListPackageBox* listPackageBox = nullptr;
        engine::SceneObject* claimedObject = nullptr;
        engine::SceneObject* notEnoughLevelObject = nullptr;
        engine::Button* previousButton = nullptr;
        engine::Button* nextButton = nullptr;
        engine::Button* claimButton = nullptr;
    };
    void SetParts(const Parts& parts);

    [[nodiscard]] int32_t LevelIndex() const { return _levelIndex; }
    void OnPrevious();
    void OnNext();
    void OnClaim();

protected:
    void OnConfigure() override;
    void OnInit() override;
    void OnAddEvent() override;

private:
    void LoadContent();

    engine::Ref<engine::Text> _nameText;
    engine::Ref<LevelBox> _levelBox;
    engine::Ref<AvatarBox> _avatarBox;
    engine::Ref<LevelContentBox> _levelContentBox;
    engine::Ref<ExperienceBox> _experienceBox;
    engine::Ref<engine::Text> _currentLevelNameText;
    engine::Ref<engine::Text> _levelText;
    engine::Ref<MessageBox> _previousBadge;
    engine::Ref<MessageBox> _nextBadge;
    engine::Ref<ListPackageBox> _listPackageBox;
    engine::Ref<engine::SceneObject> _claimedObject;
    engine::Ref<engine::SceneObject> _notEnoughLevelObject;
    engine::Ref<engine::Button> _previousButton;
    engine::Ref<engine::Button> _nextButton;
    engine::Ref<engine::Button> _claimButton;
    int32_t _levelIndex = 0;
};

}  // namespace krvo
