// A small seat menu (profile, gift, close) that no screen opens; kept hidden without a
// record. The scene owns it; the record belongs to the game manager. Main thread only.
#pragma once

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/RectTransform.h"

namespace krvo {

class PlayerInfo;

class PlayerMenu : public BaseView {
public:
    void SetRoot(engine::RectTransform* root) { _root = root; }
    void Show(PlayerInfo* info);
    void Close();
    [[nodiscard]] PlayerInfo* GetPlayerInfo() const { return _playerInfo; }

protected:
    void OnInit() override;

private:
    engine::Ref<engine::RectTransform> _root;
    PlayerInfo* _playerInfo = nullptr;
};

}  // namespace krvo
