// The dice table's bet picker and bet places: the level (one of five chip or four gem levels,
// kept per currency between runs) times the chosen toggle's multiplier is the amount a tap on
// a face bets, after the player's balance is checked; at the result the faces shown come
// forward on the highlight layer until the round ends. Lives in "BauCuaInGame". Main thread
// only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "foundation/BaseComponent.h"
#include "minigames/BauCuaTypes.h"
#include "minigames/BauCua_BetPlace.h"
#include "minigames/BauCua_ToggleBet.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class BauCua_PlayerControl : public BaseComponent {
public:
    static constexpr std::array<int64_t, 5> CHIPS{1000, 10000, 100000, 1000000, 10000000};
    static constexpr std::array<int64_t, 4> GEMS{1, 10, 100, 1000};
    static constexpr const char* CURRENT_BET_CHIP_INDEX_KEY =
        "baucua_playcontrol_current_bet_chip_index";
    static constexpr const char* CURRENT_BET_GEM_INDEX_KEY =
        "baucua_playcontrol_current_bet_gem_index";

    // The shop prompts of the app controller; set at start-up.
    struct Links {
        std::function<void()> showNotEnoughMoney;
        std::function<void()> showNotEnoughGem;
    };
    static void SetLinks(Links links) { _links = std::move(links); }

    struct Parts {
        std::vector<BauCua_ToggleBet*> toggles;
        std::array<BauCua_BetPlace*, FACE_COUNT> places{};  // index = face
        engine::Button* upButton = nullptr;
        engine::Button* downButton = nullptr;
        engine::Transform* betPlaceTrans = nullptr;
        engine::Transform* highlightTrans = nullptr;
    };

    // The first toggle that is on, level times multiplier; 0 when none is on.
    [[nodiscard]] int64_t BetAmount() const;
    [[nodiscard]] int32_t CurrentIndex() const { return _currentIndex; }
    [[nodiscard]] std::span<const int64_t> Bets() const { return _bets; }
    // A tap on a face.
    void Bet(BetType face);
    void Up();
    void Down();

    // What the scene sets.
    void SetParts(const Parts& parts);

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    [[nodiscard]] const char* IndexKey() const;
    void UpdateToggles();
    void Highlight(const std::vector<int32_t>& dice);
    void ResetPlaces();

    static inline Links _links;

    std::vector<engine::Ref<BauCua_ToggleBet>> _toggleBets;
    std::array<engine::Ref<BauCua_BetPlace>, FACE_COUNT> _places;
    engine::Ref<engine::Button> _upButton, _downButton;
    engine::Ref<engine::Transform> _betPlaceTrans, _highlightTrans;
    std::span<const int64_t> _bets = CHIPS;
    int32_t _currentIndex = 0;
    bool _chipTable = true;
};

}  // namespace krvo
