// A table variant's entry of the home carousel: its highest bet, its experience and, once the
// services are loaded, its level lock; centred it shows the quick-play and create buttons.
// Selecting it opens the variant's lobby (or a training table, or quick join when the lobby is
// switched off). Main thread only; the scene owns it.
#pragma once

#include <cstdint>

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "screens/CenterItem.h"
#include "screens/GameMenuExperienceBox.h"
#include "screens/LockBox.h"
#include "ui/boxes/ChipBox.h"

namespace krvo {

class GameMenuItem : public CenterItem {
public:
    bool _train = false;
    int32_t variantId = 0;

    void OnCenter() override;
    void OnOver() override;
    void OnSelect() override;
    void UpdateView();

    // What the scene sets.
    void SetParts(engine::Button* quickPlay, engine::Button* create, ChipBox* limitChipBox,
                  engine::SceneObject* bottom, GameMenuExperienceBox* experienceBox,
                  LockBox* lockBox) {
        _quickPlayButton = quickPlay;
        _createButton = create;
        _limitChipBox = limitChipBox;
        _bottom = bottom;
        _gameMenuExperienceBox = experienceBox;
        _lockBox = lockBox;
    }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    engine::Ref<engine::Button> _quickPlayButton;
    engine::Ref<engine::Button> _createButton;
    engine::Ref<ChipBox> _limitChipBox;
    engine::Ref<engine::SceneObject> _bottom;
    engine::Ref<GameMenuExperienceBox> _gameMenuExperienceBox;
    engine::Ref<LockBox> _lockBox;
};

}  // namespace krvo
