// The table scene's owner of every card widget: deals from the deck, lays out the four seat
// groups (the own hand at the bottom), selects with the selection assist, reorders by drag,
// sorts, throws plays onto the table, takes the own play back when the server disagrees,
// sweeps the trick on a new turn, reveals the hands at round end and clears the table.
//
// The scene hands it the game messages as plain values; a player id is a server seat, turned
// into a seat group (0 bottom, 1 left, 2 top, 3 right, -1 none) by the group lookup the scene
// sets. The manager owns the card widgets (children of its anchors) and destroys them as they
// leave the table. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/BaseView.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/ui/RectTransform.h"
#include "rules/HandType.h"
#include "table/CardItem.h"

namespace krvo {

class ValueBox;

class CardManager : public BaseView {
public:
    static constexpr int32_t OFFSET = 10;
    static constexpr int32_t SPACE_CARD = 70;
    static constexpr int32_t SPACE_CARD_SMALL = 25;
    static constexpr int32_t SPACE_SHOW_HAND_CARD = 50;
    static constexpr int32_t NUMBER_MAX_CARD = 52;
    static constexpr int32_t NUMBER_MAX_CARD_PER_PLAYER = 13;
    static constexpr int32_t SOUTH = 0;
    static constexpr int32_t WEST = 1;
    static constexpr int32_t NORTH = 2;
    static constexpr int32_t EAST = 3;
    static constexpr float SELECTED_LIFT = 50.0f;
    static constexpr const char* NOT_SYNC =
        "Inportant error server cards and clent cards not sysnc";
    static inline const engine::Vector3 HAND_SCALE{1, 1, 1};
    static inline const engine::Vector3 TABLE_SCALE{1, 1, 1};
    static inline const engine::Vector3 SHOW_HAND_SCALE{1, 1, 1};

    // One seat's cards revealed at round end.
    struct HandReveal {
        int32_t playerId = -1;
        std::vector<std::string> cards;
        std::vector<std::string> deathCards;
    };

    // What the scene sets "in the editor".
    struct Anchors {
        engine::RectTransform* desk = nullptr;
        engine::RectTransform* show = nullptr;
        engine::RectTransform* trick = nullptr;
        std::array<engine::RectTransform*, 4> players{};
        engine::RectTransform* spectator = nullptr;
        std::array<engine::RectTransform*, 4> showResult{};
        std::array<ValueBox*, 4> numberBoxes{};
    };

    [[nodiscard]] static CardManager* Instance();

    engine::Event<> ShowSortButtonHandler;
    engine::Event<const std::vector<std::string>&> SelectedCardHandler;

    // Set by the scene: the group of a server seat (none: the seat number itself when 0-3).
    std::function<int32_t(int32_t playerId)> GroupOfPlayer;
    // Set by the scene: the banner for a four of a kind or a pair run (kind, count, world).
    std::function<void(HandCardType, int32_t, engine::Vector3)> ShowHandTypeCardEffect;

    void SetAnchors(const Anchors& anchors);
    // The card template the widgets are copied from.
    void SetBaseCardItem(std::string templatePath) { _baseCardItem = std::move(templatePath); }
    // Watching: the bottom group is face down at the spectator anchor and takes no taps.
    void SetSpectator(bool spectator) { _spectator = spectator; }
    [[nodiscard]] bool IsSpectator() const { return _spectator; }

    // The game messages.
    void DealCards(int32_t dealPlayerId, const std::vector<int32_t>& availablePlayerIds,
                   const std::vector<std::string>& cards);
    void PlayerActive(bool isNewTurn, bool isMyTurn, bool hasThreeSpade);
    void PlayerAction(int32_t actionPlayerId, bool isTake, HandCardType typeHand,
                      const std::vector<std::string>& cards, bool isMyTurn);
    // The server disagreed with the own play shown at once: its cards go back to the hand and
    // the play before it is the one to beat again.
    void BackPlayerAction(bool isTake, const std::vector<std::string>& cards);
    void RoundEnd(const std::vector<HandReveal>& playerCards);
    void WaitingNextRound();
    void Snapshot(const std::vector<int32_t>& numberCards, const std::vector<std::string>& cards,
                  const std::vector<std::string>& lastHandCard, HandCardType lastHandCardType,
                  int32_t actionPlayer);

    // The player controls.
    void UnSelectCards();
    void SortGroupCard();
    void SortStraightCard();
    // The cancel button: nothing while dealing, else like UnSelectCards.
    void Cancel();
    // The names of the selection, or none when it is empty.
    [[nodiscard]] std::optional<std::vector<std::string>> CardSelects() const;
    // The names of the bottom group, or none when it is empty.
    [[nodiscard]] std::optional<std::vector<std::string>> SouthCards() const;

    // A tap on a bottom card (after the select sound).
    void SelectCard(CardItem& card);

    // What the table shows, for the scene and tests.
    [[nodiscard]] std::vector<CardItem*> Group(int32_t group) const;
    [[nodiscard]] std::vector<CardItem*> SelectedCards() const { return Live(_selectedCards); }
    [[nodiscard]] std::vector<CardItem*> TrickCards() const { return Live(_trickCards); }
    [[nodiscard]] std::vector<CardItem*> CurrentTrickCards() const {
        return Live(_currentTrickCards);
    }
    [[nodiscard]] std::vector<CardItem*> AllCards() const { return Live(_allCards); }
    [[nodiscard]] bool IsDealing() const { return _dealing; }
    [[nodiscard]] HandCardType HandCardTypeBefore() const { return _handCardTypeBefore; }
    [[nodiscard]] const std::vector<std::string>& LastCard() const { return _lastCard; }

protected:
    void OnCreate() override;
    void OnInit() override;
    void OnRemoveEvent() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual void OnSelectCards(const std::vector<CardItem*>& cards);
    virtual void OnShowSortButton();

private:
    using Cards = std::vector<engine::Ref<CardItem>>;

    // What a take changed, so that a take-back can undo it.
    struct PlayBefore {
        HandCardType handCardTypeBefore = HandCardType::None;
        std::vector<std::string> lastCard;
        Cards currentTrickCards;
    };

    [[nodiscard]] static std::vector<CardItem*> Live(const Cards& cards);
    [[nodiscard]] int32_t GroupOf(int32_t playerId) const;
    [[nodiscard]] Cards* GroupCards(int32_t group);
    [[nodiscard]] CardItem* CreateCard(const std::string& name, engine::Transform* parent);
    void AddOwnHandlers(CardItem& card);
    void UpdateGroupCards(int32_t group, CardItem* dragged, float delay, float time, bool showSort);
    void ShowCard(int32_t group, const std::vector<std::string>& cards, HandCardType kind,
                  bool fromSnapshot, int32_t pushGroup);
    void MoveCardToDesk(CardItem& card, float delay);
    void ClearTrick();
    void ClearAllCard(float delay);
    void ShowHandCard(int32_t group, const std::vector<std::string>& cards,
                      const std::vector<std::string>& deathCards, float delay);
    void UpdateNumberCard();
    void ClearSelection();
    void OnDragCard(CardItem& card);
    void OnEndDragCard(CardItem& card);
    [[nodiscard]] bool Suggest(const std::vector<CardItem*>& cards, CardItem& clicked);
    [[nodiscard]] std::vector<CardItem*> NearGroup(const std::vector<CardItem*>& hand) const;
    [[nodiscard]] static std::vector<CardItem*> GroupOfCard(const std::vector<CardItem*>& hand,
                                                            size_t position);
    [[nodiscard]] engine::RectTransform* Anchor(int32_t group) const;

    std::string _baseCardItem;
    engine::Ref<engine::RectTransform> _deskPosition;
    engine::Ref<engine::RectTransform> _showPosition;
    engine::Ref<engine::RectTransform> _trickPosition;
    std::array<engine::Ref<engine::RectTransform>, 4> _playerPositions;
    engine::Ref<engine::RectTransform> _spectatorPosition;
    std::array<engine::Ref<engine::RectTransform>, 4> _showResultPositions;
    std::array<engine::Ref<ValueBox>, 4> _numberBoxes;

    Cards _allCards;
    std::array<Cards, 4> _groups;
    Cards _trickCards;
    Cards _currentTrickCards;
    Cards _selectedCards;
    HandCardType _handCardTypeBefore = HandCardType::None;
    std::vector<std::string> _lastCard;
    std::optional<PlayBefore> _ownPlayBefore;
    bool _dealing = false;
    bool _spectator = false;
};

}  // namespace krvo
