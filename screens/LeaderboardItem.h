// One row of a ranking: the place (a picture for the first three, "#n" below, "#---" from
// 10000), the value in the ranking's own format, and the player's avatar, name and level once
// the account arrives; a tap opens the player's profile. Also the rows of the home screen's
// small rankings. Main thread only; its object owns it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "backend/LeaderboardManager.h"
#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/LevelBox.h"

namespace krvo {

enum class LeaderboardType : int32_t { Chip = 0, Gift = 1, Elo = 2, Gem = 3 };

class LeaderboardItem : public BaseView {
public:
    static constexpr int32_t HIDDEN_RANK = 10000;
    static constexpr const char* LOADING_NAME = "...";

    struct Parts {
        std::array<std::string, 3> rankSprites;
        engine::Image* rankIcon = nullptr;
        engine::Text* positionText = nullptr;
        engine::SceneObject* positionBox = nullptr;
        engine::Text* chipText = nullptr;
        engine::Text* valueText = nullptr;
        engine::Text* giftPointText = nullptr;
        AvatarBox* avatar = nullptr;
        engine::Text* nameText = nullptr;
        LevelBox* levelBox = nullptr;
        engine::Button* viewProfileButton = nullptr;
        engine::SceneObject* myRankBackground = nullptr;  // optional
    };
    void SetParts(const Parts& parts);

    void UpdateData(const Leaderboard& leaderboard, LeaderboardType type);
    [[nodiscard]] const std::optional<Leaderboard>& Entry() const { return _leaderboard; }

    [[nodiscard]] static std::string PositionText(int32_t rank);
    [[nodiscard]] static std::string ValueText(int64_t value, LeaderboardType type);

protected:
    void OnAddEvent() override;

private:
    void ShowAccount(const Account& account);

    std::array<std::string, 3> _rankSprites;
    engine::Ref<engine::Image> _rankIcon;
    engine::Ref<engine::Text> _positionText;
    engine::Ref<engine::SceneObject> _positionBox;
    engine::Ref<engine::Text> _chipText;
    engine::Ref<engine::Text> _valueText;
    engine::Ref<engine::Text> _giftPointText;
    engine::Ref<AvatarBox> _avatar;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<LevelBox> _levelBox;
    engine::Ref<engine::Button> _viewProfileButton;
    engine::Ref<engine::SceneObject> _myRankBackground;
    std::optional<Leaderboard> _leaderboard;
    LeaderboardType _leaderboardType = LeaderboardType::Chip;
};

}  // namespace krvo
