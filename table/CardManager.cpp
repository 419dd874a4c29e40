/*
 * Keeps the cards on the table: makes widgets from a template, files them into four groups by
 * seat, and moves them between hands, trick and desk as deals, plays, take-backs, reveals and
 * snapshots come in. Methods edit the card lists first and then start CardTween plans;
 * UpdateGroupCards derives a hand's layout from list order. Lists are read through Live, which
 * skips destroyed cards. SOUTH is the player's own hand unless _spectator is set. The play to
 * beat, in _handCardTypeBefore and _lastCard, steers what SelectCard suggests.
 */
#include "table/CardManager.h"

#include <algorithm>
#include <utility>

#include "foundation/Error.h"
#include "foundation/GameSound.h"
#include "foundation/KRVO_GameSound.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "rules/CardHelper.h"
#include "rules/CardStorage.h"
#include "rules/SortCardHelper.h"
#include "rules/VaildCard.h"
#include "ui/boxes/ValueBox.h"

namespace krvo {
namespace {

constexpr float DEAL_STEP = 0.05f;
// Gap between a dealt card starting to appear on the deck and starting its move to the hand.
constexpr float DEAL_LAND_DELAY = 1.0f;
constexpr float LAYOUT_TIME = 0.35f;
constexpr float SELECT_TIME = 0.25f;
constexpr float PLAY_DELAY = 0.5f;
constexpr float PLAY_STEP = 0.1f;
constexpr float SWEEP_DELAY = 2.0f;
constexpr float SWEEP_STEP = 0.01f;
constexpr float REVEAL_STEP = 0.05f;

engine::Ref<CardManager>& Current() {
    static engine::Ref<CardManager> current;
    return current;
}

// A missing card or value gives -100, so two such cards count as equal in rank. SelectCard
// therefore checks CardValue before it groups by rank.
int32_t RankOf(const CardItem* card) {
    const Card* value = card ? card->CardValue() : nullptr;
    return value ? static_cast<int32_t>(value->Rank()) : -100;
}

bool IsTwo(const CardItem* card) {
    return RankOf(card) == static_cast<int32_t>(CardRank::Two);
}

// By rank, then suit; a card without a value first.
bool Lower(const CardItem* a, const CardItem* b) {
    const Card* va = a->CardValue();
    const Card* vb = b->CardValue();
    if (va == nullptr || vb == nullptr) {
        // Two cards without a value tie, which keeps this a strict ordering as the standard sort
        // and minimum algorithms require.
        return va == nullptr && vb != nullptr;
    }
    return CardHelper::CompairCard(*va, *vb) < 0;
}

template <class List, class Item>
bool Contains(const List& list, const Item* item) {
    // Compares addresses, not names, so two widgets showing the same face stay distinct.
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Card names from a server message: every one must name a card of the deck, else the message
// is dropped (a face would be missing, and the hand would no longer match the server's).
bool KnownCards(const std::vector<std::string>& names, const char* message) {
    // Callers run this before they act on the list, so a bad name in the middle cannot leave a
    // message half applied. An empty list passes.
    for (const std::string& name : names) {
        if (CardStorage::Instance().GetCard(name) == nullptr) {
            engine::Log::Error(std::string("CardManager: ") + message + " names no card \"" + name +
                               "\"; dropped");
            return false;
        }
    }
    return true;
}

std::vector<rules::CardItem*> AsRules(const std::vector<CardItem*>& cards) {
    return {cards.begin(), cards.end()};
}

// The rules hand back the widgets they were given: they are the table's own.
std::vector<CardItem*> AsWidgets(const std::vector<rules::CardItem*>& cards) {
    std::vector<CardItem*> widgets;
    widgets.reserve(cards.size());
    for (rules::CardItem* card : cards) {
        // The cast also drops null entries; the order of the rest is kept, which the sort methods
        // rely on.
        if (auto* widget = dynamic_cast<CardItem*>(card)) {
            widgets.push_back(widget);
        }
    }
    return widgets;
}

}  // namespace

CardManager* CardManager::Instance() {
    return Current().Get();
}

// The manager created last becomes the one Instance returns.
void CardManager::OnCreate() {
    BaseView::OnCreate();
    Current() = this;
}

void CardManager::OnInit() {
    BaseView::OnInit();
    UpdateNumberCard();
}

void CardManager::OnRemoveEvent() {
    BaseView::OnRemoveEvent();
}

void CardManager::OnDisable() {
    BaseView::OnDisable();
    GameSound::StopAll();
}

void CardManager::OnDestroy() {
    BaseView::OnDestroy();
    // Cleared only if this is still the registered manager, so destroying an older one does not
    // unregister its successor.
    if (Current().Get() == this) {
        Current() = nullptr;
    }
}

// Arrays are indexed by group number, so entry SOUTH must belong to the bottom seat. Set the
// anchors before cards arrive: without one, UpdateGroupCards lays out nothing and ShowCard shows
// nothing.
void CardManager::SetAnchors(const Anchors& anchors) {
    _deskPosition = anchors.desk;
    _showPosition = anchors.show;
    _trickPosition = anchors.trick;
    _spectatorPosition = anchors.spectator;
    for (size_t i = 0; i < 4; ++i) {
        _playerPositions[i] = anchors.players[i];
        _showResultPositions[i] = anchors.showResult[i];
        _numberBoxes[i] = anchors.numberBoxes[i];
    }
}

// Keeps list order and leaves the list itself untrimmed, so the result can be shorter than the
// stored list. Count cards through this, not through the list's own size.
std::vector<CardItem*> CardManager::Live(const Cards& cards) {
    std::vector<CardItem*> live;
    live.reserve(cards.size());
    for (const auto& card : cards) {
        if (CardItem* alive = card.Get()) {
            live.push_back(alive);
        }
    }
    return live;
}

std::vector<CardItem*> CardManager::Group(int32_t group) const {
    return group >= 0 && group < 4 ? Live(_groups[static_cast<size_t>(group)])
                                   : std::vector<CardItem*>{};
}

// Without a GroupOfPlayer mapping the player id itself is the group: id 2 gives group 2, id 7
// gives -1. GroupCards and Anchor turn -1 into null, which callers test for.
int32_t CardManager::GroupOf(int32_t playerId) const {
    const int32_t group = GroupOfPlayer ? GroupOfPlayer(playerId) : playerId;
    return group >= 0 && group < 4 ? group : -1;
}

CardManager::Cards* CardManager::GroupCards(int32_t group) {
    return group >= 0 && group < 4 ? &_groups[static_cast<size_t>(group)] : nullptr;
}

// A spectator sees the bottom hand at its own anchor if one was set; otherwise the normal bottom
// position serves.
engine::RectTransform* CardManager::Anchor(int32_t group) const {
    if (group == SOUTH && _spectator && _spectatorPosition) {
        return _spectatorPosition.Get();
    }
    return group >= 0 && group < 4 ? _playerPositions[static_cast<size_t>(group)].Get() : nullptr;
}

CardItem* CardManager::CreateCard(const std::string& name, engine::Transform* parent) {
    const auto source = engine::Resources::Load(_baseCardItem);
    if (!source) {
        throw Error("CardManager: no card template " + _baseCardItem);
    }
    engine::SceneObject& object = engine::Instantiate(*source, &Object());
    CardItem* card = object.GetComponent<CardItem>();
    if (card == nullptr) {
        // The copy is already in the scene at this point, so it is removed before the throw or it
        // would stay there with nothing tracking it.
        engine::Destroy(object);
        throw Error("CardManager: the card template " + _baseCardItem + " has no CardItem");
    }
    object.GetTransform().SetLocalScale(engine::Vector3::One());
    object.GetTransform().SetLocalPosition(engine::Vector3::Zero());
    card->SetCardName(name);
    // Each created card is recorded here whichever group it joins, so ClearAllCard can also sweep
    // cards that have left their hand, such as revealed ones.
    _allCards.emplace_back(card);
    // With a null parent the card stays under the manager's object, and the caller has to start
    // the plan that places it, as ShowCard and BackPlayerAction do.
    if (parent != nullptr) {
        auto place = card->CreateTween();
        place->SetParent(parent).Move(engine::Vector3::Zero()).Rotate(0).Scale(TABLE_SCALE);
        CardTween::Start(std::move(place));
    }
    return card;
}

// For cards of the player's own hand only. The handlers work on the SOUTH group, and both
// SelectCard and OnDragCard ignore a card that is no longer in it.
void CardManager::AddOwnHandlers(CardItem& card) {
    card.SelectCardHandler.Add(this, [this](CardItem& tapped) {
        KRVO_GameSound::Play(KRVL_GameSoundId::SelectCard);
        SelectCard(tapped);
    });
    card.DragCardHandler.Add(this, [this](CardItem& dragged) { OnDragCard(dragged); });
    card.EndDragCardHandler.Add(this, [this](CardItem& dragged) { OnEndDragCard(dragged); });
}

// Lays a group out in a row centred on its anchor, in list order. With five cards the middle is 2,
// so the first sits at -2 times the spacing, the third at 0 and the last at +2 times. Selected
// bottom cards are also lifted. Pass the card under the finger as dragged, or null for none.
void CardManager::UpdateGroupCards(int32_t group, CardItem* dragged, float delay, float time,
                                   bool showSort) {
    engine::RectTransform* anchor = Anchor(group);
    Cards* cards = GroupCards(group);
    if (anchor == nullptr || cards == nullptr) {
        return;
    }
    const bool ownHand = group == SOUTH && !_spectator;
    const float spacing = ownHand ? SPACE_CARD : SPACE_CARD_SMALL;
    const std::vector<CardItem*> live = Live(*cards);
    const float middle = (static_cast<float>(live.size()) - 1.0f) / 2.0f;
    const std::vector<CardItem*> selected = Live(_selectedCards);
    int32_t order = 0;
    for (size_t i = 0; i < live.size(); ++i) {
        CardItem& card = *live[i];
        // The dragged card keeps its slot, as i still counts it, but gets no plan that would pull
        // it away from the finger. It is drawn on top instead.
        if (&card == dragged) {
            card.Object().SetAsLastSibling();
            continue;
        }
        const float y = group == SOUTH && Contains(selected, &card) ? SELECTED_LIFT : 0.0f;
        auto plan = card.CreateTween();
        plan->SetParent(anchor)
            .Move({spacing * (static_cast<float>(i) - middle), y, 0})
            .Scale(engine::Vector3::One())
            .Rotate(0)
            .SetTime(time)
            .SetDelay(delay);
        const engine::Ref<CardItem> target(&card);
        // Counts only the cards that get a plan, so their sibling indexes run 0, 1, 2 without a
        // hole where the dragged card is.
        const int32_t place = order++;
        // The stacking order changes when the plan begins, not now, so a delayed layout does not
        // reshuffle cards that have yet to move.
        plan->SetOnBegin([target, place] {
            if (CardItem* alive = target.Get()) {
                alive->Object().SetSiblingIndex(static_cast<size_t>(place));
            }
        });
        // Only the last card reports back. Its landing ends the deal, which lets Cancel work
        // again, and brings up the sort button.
        if (showSort && group == SOUTH && i + 1 == live.size()) {
            const engine::Ref<CardManager> self(this);
            plan->SetOnComplete([self] {
                if (CardManager* alive = self.Get()) {
                    alive->_dealing = false;
                    alive->OnShowSortButton();
                }
            });
        }
        CardTween::Start(std::move(plan));
    }
}

// Starts the cards off one after another: with delay 0, card 10 leaves at 0.1. The lists are
// emptied at once while the widgets are still moving, so new cards can be dealt straight away;
// MoveCardToDesk destroys each old widget when its move ends.
void CardManager::ClearAllCard(float delay) {
    const std::vector<CardItem*> live = Live(_allCards);
    for (size_t i = 0; i < live.size(); ++i) {
        MoveCardToDesk(*live[i], delay + SWEEP_STEP * static_cast<float>(i));
    }
    _allCards.clear();
    for (Cards& group : _groups) {
        group.clear();
    }
    _trickCards.clear();
    _currentTrickCards.clear();
    _selectedCards.clear();
    // The saved play refers to cards that are now leaving, so it must not be restored later.
    _ownPlayBefore.reset();
}

void CardManager::DealCards(int32_t dealPlayerId, const std::vector<int32_t>& availablePlayerIds,
                            const std::vector<std::string>& cards) {
    if (availablePlayerIds.empty()) {
        engine::Log::Warning("CardManager: a deal without players");
        return;
    }
    // Checked before the old table is cleared, so a dropped deal leaves the cards on the table as
    // they were.
    if (!KnownCards(cards, "a deal")) {
        return;
    }
    // Cards of an earlier deal still on the table would stay there for ever.
    if (!Live(_allCards).empty()) {
        ClearAllCard(0);
    }
    // Makes Cancel do nothing until the own hand has landed.
    _dealing = true;
    const size_t count = availablePlayerIds.size();
    const auto dealer =
        std::find(availablePlayerIds.begin(), availablePlayerIds.end(), dealPlayerId);
    // Index of the player who gets the first card, which is the dealer. For players 0, 1, 2, 3 and
    // dealer 2, the modulo below gives the order 2, 3, 0, 1.
    size_t first = 0;
    if (dealer == availablePlayerIds.end()) {
        engine::Log::Warning("CardManager: dealer " + std::to_string(dealPlayerId) +
                             " is not among the players; dealing from the first");
    } else {
        first = static_cast<size_t>(dealer - availablePlayerIds.begin());
    }
    size_t dealt = 0;
    // Grows by one step for each card and one more after each round, so with four players a round
    // takes 5 * 0.05 = 0.25.
    float delay = 0.0f;
    for (size_t round = 0; round < static_cast<size_t>(NUMBER_MAX_CARD_PER_PLAYER); ++round) {
        // One sound a round, timed to the moment that round's first card leaves for its hand.
        KRVO_GameSound::Deal(delay + DEAL_LAND_DELAY);
        for (size_t k = 0; k < count; ++k, ++dealt) {
            const int32_t group = GroupOf(availablePlayerIds[(first + k) % count]);
            Cards* groupCards = GroupCards(group);
            // A player without a seat still uses up a time step, and the loop still counts the
            // card, so the rhythm for the others does not change.
            if (groupCards == nullptr) {
                delay += DEAL_STEP;
                continue;
            }
            const bool own = group == SOUTH && !_spectator;
            std::string name;
            // Names are known for the own hand only. Other cards, and own ones past the end of a
            // short list, keep an empty name and show the back.
            if (own && round < cards.size()) {
                name = cards[round];
            }
            CardItem* card = CreateCard(name, _deskPosition.Get());
            // Only the last card of a full deck shows on the deck before its turn.
            if (dealt + 1 < static_cast<size_t>(NUMBER_MAX_CARD)) {
                card->Hide(true);
            }
            if (own) {
                AddOwnHandlers(*card);
            }
            groupCards->emplace_back(card);
            card->Show(delay);
            card->Object().SetAsFirstSibling();
            // The whole hand is laid out again after each card, so it spreads as it grows. Only
            // the layout that completes the hand asks for the sort button.
            UpdateGroupCards(
                group, nullptr, delay + DEAL_LAND_DELAY, LAYOUT_TIME,
                Live(*groupCards).size() == static_cast<size_t>(NUMBER_MAX_CARD_PER_PLAYER));
            delay += DEAL_STEP;
        }
        delay += DEAL_STEP;
    }
    if (Group(SOUTH).size() != static_cast<size_t>(NUMBER_MAX_CARD_PER_PLAYER)) {
        // No full bottom hand lands, so nothing else would end the deal.
        _dealing = false;
    }
}

// On a new turn there is nothing to beat and the old trick is swept away. The card tinted as a
// hint is the lowest of the hand, not one looked up by name.
void CardManager::PlayerActive(bool isNewTurn, bool isMyTurn, bool hasThreeSpade) {
    if (isNewTurn) {
        _handCardTypeBefore = HandCardType::None;
        ClearTrick();
    }
    const std::vector<CardItem*> hand = Group(SOUTH);
    if (!_spectator && isMyTurn && hasThreeSpade && !hand.empty()) {
        std::vector<CardItem*> valued;
        // Lower puts cards without a value first, so one of them would win the minimum below if
        // they were not filtered out.
        std::copy_if(hand.begin(), hand.end(), std::back_inserter(valued),
                     [](const CardItem* card) { return card->CardValue() != nullptr; });
        if (!valued.empty()) {
            (*std::min_element(valued.begin(), valued.end(), Lower))->SuggestCard();
        }
    }
    // Touches are switched on whether or not it is the player's turn, so cards can be picked and
    // arranged ahead of time.
    for (CardItem* card : hand) {
        card->SetActiveCard(true);
    }
    UpdateNumberCard();
}

// With isTake false no card is played and the play to beat stays; only an own selection and the
// tints are reset.
void CardManager::PlayerAction(int32_t actionPlayerId, bool isTake, HandCardType typeHand,
                               const std::vector<std::string>& cards, bool isMyTurn) {
    if (isTake && !KnownCards(cards, "a play")) {
        return;
    }
    if (isTake) {
        // Saved before the lines below and ShowCard overwrite these three values, so that
        // BackPlayerAction can put them back.
        if (isMyTurn) {
            _ownPlayBefore = PlayBefore{_handCardTypeBefore, _lastCard, _currentTrickCards};
        }
        // After an own play there is nothing for the player to beat until another player's play
        // sets the type again.
        _handCardTypeBefore = isMyTurn ? HandCardType::None : typeHand;
        _lastCard = cards;
        const int32_t group = GroupOf(actionPlayerId);
        ShowCard(group, cards, typeHand, false, group);
        UpdateGroupCards(group, nullptr, PLAY_DELAY, LAYOUT_TIME, false);
    }
    // Also runs when the player passes, so that lifted cards come down again.
    if (isMyTurn) {
        _selectedCards.clear();
        UpdateGroupCards(SOUTH, nullptr, PLAY_DELAY, LAYOUT_TIME, false);
    }
    for (CardItem* card : Group(SOUTH)) {
        card->NormalCard();
    }
    UpdateNumberCard();
}

// Moves a play to the middle of the table. From a snapshot the cards are created, as no hand holds
// them; otherwise they are taken out of the group's list. pushGroup only decides towards which
// side the play is shifted.
void CardManager::ShowCard(int32_t group, const std::vector<std::string>& cards, HandCardType kind,
                           bool fromSnapshot, int32_t pushGroup) {
    engine::RectTransform* show = _showPosition.Get();
    if (show == nullptr) {
        return;
    }
    std::vector<CardItem*> widgets;
    if (fromSnapshot) {
        for (const std::string& name : cards) {
            widgets.push_back(CreateCard(name, nullptr));
        }
    } else {
        Cards* groupCards = GroupCards(group);
        if (groupCards == nullptr) {
            return;
        }
        std::vector<CardItem*> held = Live(*groupCards);
        // Leaves before any list is changed, so a hand with too few cards stays as it was.
        if (held.size() < cards.size()) {
            engine::Log::Error(NOT_SYNC);
            return;
        }
        // These cards show their backs, so any of them can stand for the play: the first ones in
        // the list are given the played names.
        if (group != SOUTH || _spectator) {
            for (size_t i = 0; i < cards.size(); ++i) {
                held[i]->SetCardName(cards[i]);
                widgets.push_back(held[i]);
            }
            held.erase(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(cards.size()));
        } else {
            // Own cards already have faces, so each is found by name. Removing a match from held
            // stops a repeated name from finding the same widget twice.
            for (const std::string& name : cards) {
                const auto found = std::find_if(held.begin(), held.end(), [&](CardItem* card) {
                    return card->CardName() == name;
                });
                if (found != held.end()) {
                    widgets.push_back(*found);
                    held.erase(found);
                }
            }
        }
        groupCards->assign(held.begin(), held.end());
        // Played cards also leave the selection; otherwise they would still be reported as
        // selected while lying on the table.
        std::erase_if(_selectedCards, [&](const engine::Ref<CardItem>& card) {
            return Contains(widgets, card.Get());
        });
    }

    // A small random shift, then a push towards the player's side, keeps plays from landing
    // exactly on one another. For SOUTH, a y of 4 and a push of 30 give -26. A group of -1 gets no
    // push.
    float x = static_cast<float>(engine::Random::Range(-10, 10));
    float y = static_cast<float>(engine::Random::Range(-10, 10));
    const auto push = static_cast<float>(engine::Random::Range(20, 50));
    switch (pushGroup) {
        case SOUTH:
            y -= push;
            break;
        case WEST:
            x -= push;
            break;
        case NORTH:
            y += push;
            break;
        case EAST:
            x += push;
            break;
        default:
            break;
    }
    const float middle = (static_cast<float>(widgets.size()) - 1.0f) / 2.0f;
    for (size_t i = 0; i < widgets.size(); ++i) {
        CardItem& card = *widgets[i];
        const float delay = PLAY_STEP * static_cast<float>(i);
        KRVO_GameSound::Play(KRVL_GameSoundId::TakeCard, delay);
        auto plan = card.CreateTween();
        plan->SetParent(show)
            .Move({x + SPACE_CARD * (static_cast<float>(i) - middle), y, 1})
            .Scale(TABLE_SCALE)
            .Rotate(0)
            .SetTime(LAYOUT_TIME)
            .SetDelay(delay);
        CardTween::Start(std::move(plan));
        // Cards on the table take no taps or drags; BackPlayerAction turns them on again for a
        // card that returns to the hand.
        card.SetActiveCard(false);
    }
    if ((kind == HandCardType::FourOfAKind || kind == HandCardType::CombStraight) &&
        ShowHandTypeCardEffect) {
        ShowHandTypeCardEffect(kind, static_cast<int32_t>(widgets.size()), show->Position());
    }
    // This list still names the previous play here, and that is what gets dimmed. It must be
    // replaced only afterwards, or the new cards would be dimmed instead.
    for (CardItem* card : Live(_currentTrickCards)) {
        card->DisableCard();
    }
    _currentTrickCards.assign(widgets.begin(), widgets.end());
    // Collects all plays of the trick, while _currentTrickCards has just the latest; ClearTrick
    // sweeps this longer list.
    _trickCards.insert(_trickCards.end(), widgets.begin(), widgets.end());
}

// Returns an own play from the trick to the bottom hand. The cards go to the end of the hand
// rather than to their former places, and the state saved by PlayerAction makes the previous play
// the one to beat again.
void CardManager::BackPlayerAction(bool isTake, const std::vector<std::string>& cards) {
    if (!isTake || !KnownCards(cards, "a take-back")) {
        return;
    }
    Cards& hand = _groups[SOUTH];
    for (const std::string& name : cards) {
        const auto found = std::find_if(
            _trickCards.begin(), _trickCards.end(),
            [&](const auto& card) { return card.Get() != nullptr && card->CardName() == name; });
        CardItem* card = nullptr;
        if (found != _trickCards.end()) {
            card = found->Get();
            // Erased at once, so a later name in the list cannot match this widget again.
            _trickCards.erase(found);
        } else {
            // The trick has no card of that name, so a fresh one is made and given the handlers an
            // own card needs.
            card = CreateCard(name, nullptr);
            AddOwnHandlers(*card);
        }
        std::erase_if(_currentTrickCards,
                      [card](const engine::Ref<CardItem>& held) { return held.Get() == card; });
        card->SetActiveCard(true);
        card->NormalCard();
        hand.emplace_back(card);
    }
    UpdateGroupCards(SOUTH, nullptr, 0, LAYOUT_TIME, false);
    // The play before the taken-back one is again the one to beat, and shows as the latest.
    if (_ownPlayBefore) {
        _handCardTypeBefore = _ownPlayBefore->handCardTypeBefore;
        _lastCard = _ownPlayBefore->lastCard;
        _currentTrickCards = _ownPlayBefore->currentTrickCards;
        for (CardItem* card : Live(_currentTrickCards)) {
            card->NormalCard();
        }
        // Only one step back is kept; without the reset a second take-back would restore the same
        // old play again.
        _ownPlayBefore.reset();
    }
    UpdateNumberCard();
}

// The wait of 2.0 leaves the last play visible for a while; card 3 then leaves at 2.03. The list
// is emptied at once, so plays of the next trick are not swept along with this one.
void CardManager::ClearTrick() {
    const std::vector<CardItem*> trick = Live(_trickCards);
    for (size_t i = 0; i < trick.size(); ++i) {
        MoveCardToDesk(*trick[i], SWEEP_DELAY + SWEEP_STEP * static_cast<float>(i));
    }
    _trickCards.clear();
}

// Sends a card off the table for good: the widget is destroyed when the move ends. Callers drop it
// from their lists right after, so that no later layout pulls it back.
void CardManager::MoveCardToDesk(CardItem& card, float delay) {
    auto plan = card.CreateTween();
    plan->SetParent(_trickPosition.Get())
        .Move(engine::Vector3::Zero())
        .Rotate(0)
        .Scale(TABLE_SCALE)
        .SetTime(LAYOUT_TIME)
        .SetDelay(delay);
    const engine::Ref<CardItem> target(&card);
    // The face is turned to the back when the move begins, not when it is planned, so the cards
    // stay readable during the delay. The empty name also ends touches.
    plan->SetOnBegin([target] {
        if (CardItem* alive = target.Get()) {
            alive->SetCardName("");
            alive->DisableCard();
        }
    });
    plan->SetOnComplete([target] {
        if (CardItem* alive = target.Get()) {
            engine::Destroy(alive->Object());
        }
    });
    CardTween::Start(std::move(plan));
}

void CardManager::RoundEnd(const std::vector<HandReveal>& playerCards) {
    // Touches go off before the hands are laid open, so a revealed card cannot be selected or
    // dragged.
    for (CardItem* card : Group(SOUTH)) {
        card->SetActiveCard(false);
    }
    for (const HandReveal& reveal : playerCards) {
        // Only the hand with the bad name is skipped; the others are still revealed.
        if (!KnownCards(reveal.cards, "a revealed hand")) {
            continue;
        }
        ShowHandCard(GroupOf(reveal.playerId), reveal.cards, reveal.deathCards, 0);
    }
    UpdateNumberCard();
}

// Lays a hand open at its result anchor. It needs exactly one name for each card held; otherwise
// the hand stays as it is.
void CardManager::ShowHandCard(int32_t group, const std::vector<std::string>& cards,
                               const std::vector<std::string>& deathCards, float delay) {
    Cards* groupCards = GroupCards(group);
    if (groupCards == nullptr) {
        return;
    }
    const std::vector<CardItem*> held = Live(*groupCards);
    engine::RectTransform* anchor = _showResultPositions[static_cast<size_t>(group)].Get();
    if (cards.empty() || cards.size() != held.size() || anchor == nullptr) {
        return;
    }
    const auto n = static_cast<float>(held.size());
    const engine::Vector2 pivot = anchor->Pivot();
    // Start of the row, which depends on the anchor's pivot. For a right-hand pivot, with width
    // 100 and three cards, it is -50 minus two spacings, so the last card lands at -50 and the row
    // grows to the left. The pivot is compared exactly, which works because 0.5 and 1.0 have exact
    // float values.
    float x = anchor->Width() / 2.0f;
    if (pivot.x == 0.5f && pivot.y == 0.5f) {
        x = -static_cast<float>(SPACE_CARD_SMALL) * (n - 1.0f);
    } else if (pivot.x == 1.0f && pivot.y == 0.5f) {
        x = -anchor->Width() / 2.0f - static_cast<float>(SPACE_SHOW_HAND_CARD) * (n - 1.0f);
    }
    for (size_t i = 0; i < held.size(); ++i) {
        CardItem& card = *held[i];
        card.SetCardName(cards[i]);
        // Cards missing from deathCards are dimmed, so the listed ones stand out in their normal
        // colour.
        if (std::find(deathCards.begin(), deathCards.end(), cards[i]) == deathCards.end()) {
            card.DisableCard();
        }
        auto plan = card.CreateTween();
        plan->SetParent(anchor)
            .Move({x + static_cast<float>(SPACE_SHOW_HAND_CARD) * static_cast<float>(i), 0, 0})
            .Rotate(0)
            .Scale(HAND_SCALE)
            .SetTime(LAYOUT_TIME)
            .SetDelay(delay + REVEAL_STEP * static_cast<float>(i));
        CardTween::Start(std::move(plan));
    }
    // The cards no longer count as a hand, so UpdateNumberCard hides the group's number. They
    // remain in _allCards for the next sweep.
    groupCards->clear();
}

void CardManager::WaitingNextRound() {
    ClearAllCard(0);
}

// Rebuilds the table from a server state: numberCards is indexed by player id, and lastHandCard is
// the play lying in the middle. Both name lists are checked before the first card is created.
void CardManager::Snapshot(const std::vector<int32_t>& numberCards,
                           const std::vector<std::string>& cards,
                           const std::vector<std::string>& lastHandCard,
                           HandCardType lastHandCardType, int32_t actionPlayer) {
    if (!KnownCards(cards, "a snapshot") || !KnownCards(lastHandCard, "a snapshot's play")) {
        return;
    }
    for (size_t id = 0; id < numberCards.size(); ++id) {
        const int32_t group = GroupOf(static_cast<int32_t>(id));
        Cards* groupCards = GroupCards(group);
        if (groupCards == nullptr) {
            continue;
        }
        const bool own = group == SOUTH && !_spectator;
        // The own hand is what its cards say, whatever the count beside them claims.
        const size_t count =
            own ? cards.size()
                : static_cast<size_t>(std::clamp(numberCards[id], 0, NUMBER_MAX_CARD_PER_PLAYER));
        // A count from the message has been clamped before its conversion to size_t: -1 becomes 0
        // instead of a huge number of cards.
        for (size_t k = 0; k < count; ++k) {
            CardItem* card = CreateCard(own ? cards[k] : std::string(), Anchor(group));
            if (own) {
                AddOwnHandlers(*card);
            }
            groupCards->emplace_back(card);
        }
        // No delay and no duration, since the hands are already dealt. For the bottom group the
        // last card also brings up the sort button.
        UpdateGroupCards(group, nullptr, 0, 0, true);
    }
    if (!lastHandCard.empty()) {
        // The source group is -1 because the cards are created, not taken from a hand; the acting
        // player's group still sets the direction of the push.
        ShowCard(-1, lastHandCard, lastHandCardType, true, GroupOf(actionPlayer));
        _handCardTypeBefore = lastHandCardType;
        _lastCard = lastHandCard;
    }
    UpdateNumberCard();
}

// Call it after any change to the groups, as the boxes do not follow the lists by themselves. The
// bottom box appears only for a spectator, and a hidden box keeps its old value.
void CardManager::UpdateNumberCard() {
    for (size_t i = 0; i < 4; ++i) {
        ValueBox* box = _numberBoxes[i].Get();
        if (box == nullptr) {
            continue;
        }
        const size_t count = Live(_groups[i]).size();
        const bool shown = i == static_cast<size_t>(SOUTH) ? _spectator && count > 0 : count > 0;
        box->Object().SetActive(shown);
        if (shown) {
            box->UpdateValue(static_cast<int64_t>(count), 0.5f);
        }
    }
}

void CardManager::ClearSelection() {
    _selectedCards.clear();
}

// Unlike ClearSelection alone, this also tells the listeners, with an empty list, and lowers the
// cards.
void CardManager::UnSelectCards() {
    ClearSelection();
    OnSelectCards({});
    UpdateGroupCards(SOUTH, nullptr, 0, SELECT_TIME, false);
}

void CardManager::Cancel() {
    // During a deal a layout without delay would mix with the moves still queued for the same
    // cards.
    if (!_dealing) {
        UnSelectCards();
    }
}

// The order of the list is the order of the hand, so sorting rewrites the list and the layout then
// moves the widgets. The selection is dropped first, so all cards come down.
void CardManager::SortGroupCard() {
    KRVO_GameSound::Play(KRVL_GameSoundId::SortCard);
    std::vector<rules::CardItem*> hand = AsRules(Group(SOUTH));
    SortCardHelper::SortForAZCard(hand);
    const std::vector<CardItem*> sorted = AsWidgets(hand);
    _groups[SOUTH].assign(sorted.begin(), sorted.end());
    ClearSelection();
    UpdateGroupCards(SOUTH, nullptr, 0, LAYOUT_TIME, false);
}

// Same path as SortGroupCard with another ordering. The chosen order matters beyond looks:
// NearGroup and GroupOfCard only join cards that lie next to each other.
void CardManager::SortStraightCard() {
    KRVO_GameSound::Play(KRVL_GameSoundId::SortCard);
    std::vector<rules::CardItem*> hand = AsRules(Group(SOUTH));
    SortCardHelper::SortForBestCard(hand);
    const std::vector<CardItem*> sorted = AsWidgets(hand);
    _groups[SOUTH].assign(sorted.begin(), sorted.end());
    ClearSelection();
    UpdateGroupCards(SOUTH, nullptr, 0, LAYOUT_TIME, false);
}

// No selection gives nullopt, so a returned list has at least one name.
std::optional<std::vector<std::string>> CardManager::CardSelects() const {
    const std::vector<CardItem*> selected = Live(_selectedCards);
    if (selected.empty()) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const CardItem* card : selected) {
        names.push_back(card->CardName());
    }
    return names;
}

// Names in the order shown, left to right; an empty hand gives nullopt, not an empty list.
std::optional<std::vector<std::string>> CardManager::SouthCards() const {
    const std::vector<CardItem*> hand = Group(SOUTH);
    if (hand.empty()) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const CardItem* card : hand) {
        names.push_back(card->CardName());
    }
    return names;
}

void CardManager::OnSelectCards(const std::vector<CardItem*>& cards) {
    std::vector<std::string> names;
    names.reserve(cards.size());
    for (const CardItem* card : cards) {
        names.push_back(card->CardName());
    }
    SelectedCardHandler.Raise(names);
}

void CardManager::OnShowSortButton() {
    ShowSortButtonHandler.Raise();
}

// Asks the rules for a play from the given cards that includes what was tapped and answers the
// play to beat. On true the selection has been replaced; on false it is untouched, so the caller
// can try again with other cards.
bool CardManager::Suggest(const std::vector<CardItem*>& cards, CardItem& clicked) {
    // From the third selected card on the player's own choice is kept.
    if (Live(_selectedCards).size() > 2) {
        return false;
    }
    const VaildCard valid(AsRules(cards), &clicked, _handCardTypeBefore, _lastCard);
    const std::vector<CardItem*> suggested = AsWidgets(valid.SuggestCards());
    if (suggested.empty()) {
        return false;
    }
    _selectedCards.assign(suggested.begin(), suggested.end());
    return true;
}

// Widens two selected cards to the run they begin. They must lie side by side in the hand, the
// lower one on the left, which relies on SelectCard having sorted the selection. With ranks 5, 6,
// 7, 9 and 5 and 6 selected, the result is 5, 6, 7. It grows to the right only; an empty result
// means no run.
std::vector<CardItem*> CardManager::NearGroup(const std::vector<CardItem*>& hand) const {
    const std::vector<CardItem*> selected = Live(_selectedCards);
    if (selected.size() != 2) {
        return {};
    }
    const auto lower = std::find(hand.begin(), hand.end(), selected[0]);
    if (lower == hand.end() || lower + 1 == hand.end() || *(lower + 1) != selected[1]) {
        return {};
    }
    const int32_t rank = RankOf(selected[0]);
    const int32_t next = RankOf(selected[1]);
    std::vector<CardItem*> near{*lower};
    if (rank == next) {
        // Starts at the second selected card, so that card is added here and not beforehand.
        for (auto it = lower + 1; it != hand.end() && RankOf(*it) == rank; ++it) {
            near.push_back(*it);
        }
    } else if (next == rank + 1) {
        for (auto it = lower + 1; it != hand.end() && RankOf(*it) == RankOf(near.back()) + 1;
             ++it) {
            near.push_back(*it);
        }
    } else {
        return {};
    }
    return near;
}

// Finds the largest natural group around a card, trying a run of pairs, then a straight, then
// cards of equal rank. A two skips the first two attempts. The cards come back in no sorted order,
// and a card on its own gives an empty list. position must be a valid index.
std::vector<CardItem*> CardManager::GroupOfCard(const std::vector<CardItem*>& hand,
                                                size_t position) {
    const size_t n = hand.size();
    CardItem* card = hand[position];
    const int32_t rank = RankOf(card);
    const auto rankAt = [&](size_t i) {
        return RankOf(hand[i]);
    };
    if (!IsTwo(card)) {
        const bool right = position + 1 < n && rankAt(position + 1) == rank;
        const bool left = position > 0 && rankAt(position - 1) == rank;
        // True when exactly one neighbour has the same rank, so the pair is clear. With a match on
        // both sides, as in the middle of three equal cards, this attempt is skipped.
        if (right != left) {
            const size_t partner = right ? position + 1 : position - 1;
            const size_t low = std::min(position, partner);
            const size_t high = std::max(position, partner);
            std::vector<CardItem*> run{card, hand[partner]};
            int32_t lowest = rank;
            // Steps left two cards at a time; the test for j >= 2 keeps the unsigned index from
            // wrapping. For ranks 4 4 5 5 6 6 and position 2, this adds the fours, the loop after
            // it adds the sixes, and the run has six cards.
            for (size_t j = low; j >= 2; j -= 2) {
                const size_t a = j - 2;
                if (rankAt(a) == rankAt(a + 1) && rankAt(a) == lowest - 1 && !IsTwo(hand[a])) {
                    run.push_back(hand[a]);
                    run.push_back(hand[a + 1]);
                    --lowest;
                }
            }
            int32_t highest = rank;
            for (size_t a = high + 1; a + 1 < n; a += 2) {
                if (rankAt(a) == rankAt(a + 1) && rankAt(a) == highest + 1 && !IsTwo(hand[a])) {
                    run.push_back(hand[a]);
                    run.push_back(hand[a + 1]);
                    ++highest;
                }
            }
            // Six cards are three pairs in a row; anything shorter falls through to the straight.
            if (run.size() >= 6) {
                return run;
            }
        }
        // Neighbours must differ by exactly one rank, so a pair inside breaks the straight. For
        // ranks 5 6 6 7 and position 1 it finds only 6 and 5, which is too short, and the result
        // is the two sixes.
        std::vector<CardItem*> straight{card};
        int32_t previous = rank;
        for (size_t j = position; j > 0 && rankAt(j - 1) == previous - 1 && !IsTwo(hand[j - 1]);
             --j) {
            straight.push_back(hand[j - 1]);
            previous = rankAt(j - 1);
        }
        previous = rank;
        for (size_t j = position + 1; j < n && rankAt(j) == previous + 1 && !IsTwo(hand[j]); ++j) {
            straight.push_back(hand[j]);
            previous = rankAt(j);
        }
        if (straight.size() >= 3) {
            return straight;
        }
    }
    std::vector<CardItem*> same{card};
    for (size_t j = position; j > 0 && rankAt(j - 1) == rank; --j) {
        same.push_back(hand[j - 1]);
    }
    for (size_t j = position + 1; j < n && rankAt(j) == rank; ++j) {
        same.push_back(hand[j]);
    }
    return same.size() >= 2 ? same : std::vector<CardItem*>{};
}

// Toggles a tapped card, and when a card joins others it tries to complete the selection to a
// playable group. With nothing to beat and ranks 5, 6, 7 in the hand, tapping 5 and then 6 selects
// all three. If no group fits, the cards the player tapped stay selected as they are.
void CardManager::SelectCard(CardItem& card) {
    const std::vector<CardItem*> hand = Group(SOUTH);
    if (!Contains(hand, &card)) {
        return;
    }
    std::vector<CardItem*> selected = Live(_selectedCards);
    if (Contains(selected, &card)) {
        std::erase(selected, &card);
        _selectedCards.assign(selected.begin(), selected.end());
    } else {
        selected.push_back(&card);
        // Lowest first: NearGroup and the lookup of selected[0] below both depend on this order.
        std::stable_sort(selected.begin(), selected.end(), Lower);
        // Stored before the suggestions are made, because NearGroup and Suggest read
        // _selectedCards and not the local list.
        _selectedCards.assign(selected.begin(), selected.end());
        if (selected.size() > 1) {
            if (_handCardTypeBefore != HandCardType::None) {
                const std::vector<CardItem*> near = NearGroup(hand);
                const bool nearHolds =
                    near.size() >= 2 && std::all_of(selected.begin(), selected.end(),
                                                    [&](CardItem* s) { return Contains(near, s); });
                // Cards near the selection are tried first; only if they give no suggestion is the
                // whole hand searched.
                if (!(nearHolds && Suggest(near, card))) {
                    (void)Suggest(hand, card);
                }
            } else if (selected[0]->CardValue() != nullptr) {
                const size_t position = static_cast<size_t>(
                    std::find(hand.begin(), hand.end(), selected[0]) - hand.begin());
                const std::vector<CardItem*> group = GroupOfCard(hand, position);
                // The group is taken only if it contains all selected cards, so completing it
                // never drops one the player picked.
                if (!group.empty() &&
                    std::all_of(selected.begin(), selected.end(),
                                [&](CardItem* s) { return Contains(group, s); })) {
                    _selectedCards.assign(group.begin(), group.end());
                }
            }
        }
    }
    // Duplicates out, the first of each kept.
    Cards unique;
    for (const auto& held : _selectedCards) {
        if (std::none_of(unique.begin(), unique.end(),
                         [&](const auto& u) { return u.Get() == held.Get(); })) {
            unique.push_back(held);
        }
    }
    _selectedCards = std::move(unique);
    // Runs for deselecting as well, and before the listeners hear the final list of names.
    UpdateGroupCards(SOUTH, nullptr, 0, SELECT_TIME, false);
    OnSelectCards(Live(_selectedCards));
}

// Runs on each drag step and moves the card's place in the list to where it is held. With the
// others at x 0, 50 and 100 and the card at 60, it goes between 50 and 100; to the right of all of
// them it goes to the end.
void CardManager::OnDragCard(CardItem& card) {
    Cards& hand = _groups[SOUTH];
    std::vector<CardItem*> live = Live(hand);
    if (!Contains(live, &card)) {
        return;
    }
    // Taken out first, so the card is not compared with its own position.
    std::erase(live, &card);
    const float x = card.GetTransform().LocalPosition().x;
    const auto before = std::find_if(live.begin(), live.end(), [x](CardItem* other) {
        return other->GetTransform().LocalPosition().x > x;
    });
    live.insert(before, &card);
    hand.assign(live.begin(), live.end());
    UpdateGroupCards(SOUTH, &card, 0, LAYOUT_TIME, false);
}

void CardManager::OnEndDragCard(CardItem& /*card*/) {
    // OnDragCard has already settled the order; with no dragged card named, the released one gets
    // a plan too and slides into its slot.
    UpdateGroupCards(SOUTH, nullptr, 0, LAYOUT_TIME, false);
}

}  // namespace krvo
