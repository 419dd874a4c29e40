#include "rules/server/Hand.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Log.h"
#include "rules/CardHelper.h"
#include "rules/CardStorage.h"
#include "rules/HandTypeHelper.h"

namespace krvo::server {

namespace {

std::shared_ptr<HandType> MakePlay(HandCardType type, CardList cards) {
    return std::make_shared<HandType>(type, std::move(cards));
}

// HandType::ContainsCard (the very card, not one of its rank and suit), inline: it runs for
// every play of the analysis at every card played.
bool Holds(const HandType& play, const Card& card) {
    const CardList& cards = play.GetListCards();
    return std::find(cards.begin(), cards.end(), &card) != cards.end();
}

// Moves to the spares, searching from the end, every play of the list that holds the card.
void RemovePlaysHolding(HandTypeList& plays, const Card& card, HandTypeList& spares) {
    for (auto i = plays.size(); i-- > 0;) {
        if (Holds(*plays[i], card)) {
            spares.push_back(std::move(plays[i]));
            plays.erase(plays.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

std::string WindowText(const HandTypeList& window) {
    std::string text;
    for (const auto& group : window) {
        text += CardHelper::PrintListCards(group->GetListCards());
    }
    return text;
}

void LogPlays(const char* heading, const HandTypeList& plays) {
    engine::Log::Debug(heading);
    for (const auto& play : plays) {
        engine::Log::Debug(play->ToString());
    }
}

}  // namespace

Hand::Hand(int32_t playerId, bool isNPC) : _playerId(playerId), _isNPC(isNPC) {}

void Hand::AddHand(CardList hand) {
    _originalHandCards = std::move(hand);
    _handCards = _originalHandCards;
    std::sort(_handCards.begin(), _handCards.end(),
              [](const Card* a, const Card* b) { return CardHelper::CompairCard(*a, *b) < 0; });
    ResetAll();
    BuildCombinds();
    BuildSets();
    BuildStraights();
    PrintAllDebug();
}

void Hand::BuildCombinds() {
    // _handCards is ascending, so each rank's cards lie together; each group's list is made
    // at its size in one go.
    for (auto first = _handCards.begin(); first != _handCards.end();) {
        const CardRank rank = (*first)->Rank();
        const auto last = std::find_if(first, _handCards.end(),
                                       [rank](const Card* card) { return card->Rank() != rank; });
        _combinds.push_back(NewPlay(HandCardType::Combine,
                                    CardSpan(&*first, static_cast<std::size_t>(last - first))));
        first = last;
    }
}

void Hand::BuildSets() {
    for (const auto& group : _combinds) {
        const CardList& cards = group->GetListCards();
        const std::size_t count = cards.size();
        if (count >= 2) {
            // Positions in ascending suit: (1,2), (1,3), (1,4), (2,3), (2,4), (3,4).
            for (std::size_t i = 0; i < count; ++i) {
                for (std::size_t j = i + 1; j < count; ++j) {
                    const std::array<const Card*, 2> pair{cards[i], cards[j]};
                    _pairs.push_back(NewPlay(HandCardType::Pair, pair));
                }
            }
        }
        if (count == 3) {
            _triples.push_back(NewPlay(HandCardType::Triple, cards));
        }
        if (count == 4) {
            const std::array<const Card*, 3> first{cards[0], cards[1], cards[2]};
            const std::array<const Card*, 3> second{cards[0], cards[2], cards[3]};
            const std::array<const Card*, 3> third{cards[1], cards[2], cards[3]};
            _triples.push_back(NewPlay(HandCardType::Triple, first));
            _triples.push_back(NewPlay(HandCardType::Triple, second));
            _triples.push_back(NewPlay(HandCardType::Triple, third));
            _fourOfAKinds.push_back(NewPlay(HandCardType::FourOfAKind, cards));
        }
    }
}

void Hand::BuildStraights() {
    // A window is a straight when its groups' ranks climb by one and hold no Two, so from
    // each start only the windows within its run of such groups are built.
    const std::size_t groups = _combinds.size();
    // Groups from k on that climb by one; a hand holds at most 13 ranks.
    std::array<std::size_t, MAX_STRAIGHT + 1> run{};
    for (std::size_t k = groups; k-- > 0;) {
        const CardRank rank = _combinds[k]->GetFirstCard()->Rank();
        if (rank == CardRank::Two) {
            continue;
        }
        const bool climbs = k + 1 < groups && run[k + 1] > 0 &&
                            static_cast<int32_t>(_combinds[k + 1]->GetFirstCard()->Rank()) ==
                                static_cast<int32_t>(rank) + 1;
        run[k] = climbs ? run[k + 1] + 1 : 1;
    }
    for (int32_t n = MIN_STRAIGHT; n <= MAX_STRAIGHT; ++n) {
        const auto length = static_cast<std::size_t>(n);
        for (std::size_t start = 0; start + length <= groups; ++start) {
            if (run[start] < length) {
                continue;
            }
            HandTypeList window = TakeSpareWindow();
            window.assign(_combinds.begin() + static_cast<std::ptrdiff_t>(start),
                          _combinds.begin() + static_cast<std::ptrdiff_t>(start + length));
            Straights(n).push_back(std::move(window));
        }
    }
    const auto lowestComb = [this](int32_t n) -> std::optional<HandTypeList> {
        for (const HandTypeList& window : Straights(n)) {
            if (HandTypeHelper::IsComb(window)) {
                return window;
            }
        }
        return std::nullopt;
    };
    _threeCombStraight = lowestComb(3);
    _fourCombStraight = lowestComb(4);
    _fiveCombStraight = lowestComb(5);
}

std::shared_ptr<HandType> Hand::NewPlay(HandCardType type, CardSpan cards) {
    // A spare object no one else still holds is reused: it keeps its card list's storage.
    while (!_sparePlays.empty()) {
        std::shared_ptr<HandType> play = std::move(_sparePlays.back());
        _sparePlays.pop_back();
        if (play.use_count() == 1) {
            play->ClearAll();
            play->AddType(type);
            play->AddCards(cards);
            return play;
        }
    }
    return MakePlay(type, CardList(cards.begin(), cards.end()));
}

void Hand::KeepSparePlays(HandTypeList& plays) {
    for (auto& play : plays) {
        _sparePlays.push_back(std::move(play));
    }
    plays.clear();
}

HandTypeList Hand::TakeSpareWindow() {
    if (_spareWindows.empty()) {
        return {};
    }
    HandTypeList window = std::move(_spareWindows.back());
    _spareWindows.pop_back();
    return window;
}

void Hand::KeepSpareWindows(std::vector<HandTypeList>& windows, std::size_t from) {
    for (std::size_t i = from; i < windows.size(); ++i) {
        windows[i].clear();
        _spareWindows.push_back(std::move(windows[i]));
    }
    windows.resize(from);
}

std::vector<HandTypeList>& Hand::Straights(int32_t number) {
    return _straights[static_cast<std::size_t>(number - MIN_STRAIGHT)];
}

void Hand::RemoveHandType(const HandType& handType) {
    // A copy: the play may be one of this hand's own lists, which the deletes revise.
    const CardList cards = handType.GetListCards();
    for (const Card* card : cards) {
        DeleteCardInHand(*card);
    }
}

void Hand::DeleteCardInHand(const Card& card) {
    const auto held = std::find(_handCards.begin(), _handCards.end(), &card);
    if (held == _handCards.end()) {
        return;
    }
    _handCards.erase(held);
    const auto original = std::find(_originalHandCards.begin(), _originalHandCards.end(), &card);
    if (original != _originalHandCards.end()) {
        _originalHandCards.erase(original);
    }

    RemovePlaysHolding(_pairs, card, _sparePlays);
    RemovePlaysHolding(_triples, card, _sparePlays);
    RemovePlaysHolding(_fourOfAKinds, card, _sparePlays);

    // Groups are one per rank and never hold another rank's card, so only the card's own
    // rank's group is searched.
    const auto group = std::find_if(_combinds.begin(), _combinds.end(), [&](const auto& g) {
        const Card* first = g->GetFirstCard();
        return first != nullptr && first->Rank() == card.Rank() && Holds(*g, card);
    });
    if (group == _combinds.end()) {
        return;
    }
    (*group)->RemoveCard(card);
    if ((*group)->NumberCard() > 0) {
        return;
    }
    // Only a group played empty breaks windows: each window is built of groups that held
    // cards, and the windows of a group emptied before are already gone. So every group of a
    // standing window holds cards, a window's groups climb by one from its first rank, and a
    // hand has one group per rank: the window holds the emptied group exactly when the
    // card's rank lies within the window's ranks (its first group, now empty, aside).
    const HandType* emptied = group->get();
    _sparePlays.push_back(std::move(*group));
    _combinds.erase(group);
    const auto rank = static_cast<int32_t>(card.Rank());
    for (auto& windows : _straights) {
        const auto kept =
            std::remove_if(windows.begin(), windows.end(), [emptied, rank](const HandTypeList& w) {
                if (w.front().get() == emptied) {
                    return true;
                }
                const auto first = static_cast<int32_t>(w.front()->GetFirstCard()->Rank());
                return rank >= first && rank < first + static_cast<int32_t>(w.size());
            });
        KeepSpareWindows(windows, static_cast<std::size_t>(kept - windows.begin()));
    }
}

void Hand::ResetAll() {
    // The windows first: they hold the groups.
    for (auto& windows : _straights) {
        KeepSpareWindows(windows, 0);
    }
    KeepSparePlays(_combinds);
    KeepSparePlays(_pairs);
    KeepSparePlays(_triples);
    KeepSparePlays(_fourOfAKinds);
}

const std::vector<HandTypeList>* Hand::GetStraights(int32_t number) const {
    if (number < MIN_STRAIGHT || number > MAX_STRAIGHT) {
        return nullptr;
    }
    return &_straights[static_cast<std::size_t>(number - MIN_STRAIGHT)];
}

const HandTypeList* Hand::GetCombStraight(int32_t number) const {
    const std::optional<HandTypeList>* window = nullptr;
    switch (number) {
        case 3:
            window = &_threeCombStraight;
            break;
        case 4:
            window = &_fourCombStraight;
            break;
        case 5:
            window = &_fiveCombStraight;
            break;
        default:
            return nullptr;
    }
    return window->has_value() ? &**window : nullptr;
}

bool Hand::HasThreeSpade() const {
    return CardHelper::HasCard(_handCards, *CardStorage::ThreeSpade());
}

bool Hand::InPair(const Card& card) const {
    return HandTypeHelper::HasCardInHand(_pairs, card);
}

bool Hand::InStraight(const Card& card) const {
    for (const HandTypeList& window : *GetStraights(3)) {
        if (HandTypeHelper::HasCardInHand(window, card)) {
            return true;
        }
    }
    return false;
}

std::optional<CardList> Hand::GetTwos() const {
    if (_combinds.empty() || _combinds.back()->GetFirstCard()->Rank() != CardRank::Two) {
        return std::nullopt;
    }
    return _combinds.back()->GetListCards();
}

std::shared_ptr<HandType> Hand::GetSingleCard() const {
    if (_handCards.empty()) {
        return nullptr;
    }
    return MakePlay(HandCardType::Single, {_handCards.front()});
}

HandTypeList Hand::GetFreeCards() const {
    // The ranks of the groups within some window of three. A card is in a window exactly
    // when its group is, and a standing window's groups hold cards of consecutive ranks from
    // its first group's (see DeleteCardInHand), one group per rank.
    uint32_t windowRanks = 0;
    for (const HandTypeList& window : *GetStraights(3)) {
        const auto first = static_cast<uint32_t>(window.front()->GetFirstCard()->Rank());
        windowRanks |= 0b111U << first;
    }
    // The lone cards first (a hand holds at most 13 ranks), so the list is made in one go.
    std::array<const Card*, MAX_STRAIGHT> lone{};
    std::size_t loneCount = 0;
    for (const auto& group : _combinds) {
        if (group->NumberCard() != 1) {
            continue;
        }
        const Card& card = *group->GetFirstCard();
        if ((windowRanks >> static_cast<uint32_t>(card.Rank()) & 1U) != 0) {
            continue;
        }
        const bool inPair = std::any_of(_pairs.begin(), _pairs.end(), [&card](const auto& pair) {
            return pair != nullptr && Holds(*pair, card);
        });
        if (!inPair && loneCount < lone.size()) {
            lone[loneCount++] = &card;
        }
    }
    HandTypeList singles;
    singles.reserve(loneCount);
    for (std::size_t i = 0; i < loneCount; ++i) {
        singles.push_back(MakePlay(HandCardType::Single, {lone[i]}));
    }
    return singles;
}

std::shared_ptr<HandType> Hand::GetSixNonDuplicatePair() const {
    if (_pairs.size() < 6) {
        return nullptr;
    }
    CardList taken;
    for (const auto& pair : _pairs) {
        const CardList& cards = pair->GetListCards();
        const bool free = std::none_of(cards.begin(), cards.end(), [&](const Card* card) {
            return CardHelper::HasCard(taken, *card);
        });
        if (free) {
            taken.insert(taken.end(), cards.begin(), cards.end());
        }
    }
    if (taken.size() < 12) {
        return nullptr;
    }
    return MakePlay(HandCardType::SixOfAPair, std::move(taken));
}

std::shared_ptr<HandType> Hand::GetMaxSingleStraight() const {
    const std::vector<HandTypeList>* windows = FindMaxComboStraight();
    if (windows == nullptr) {
        return nullptr;
    }
    return std::make_shared<HandType>(HandTypeHelper::GetStraightByComboStraight(windows->front()));
}

const std::vector<HandTypeList>* Hand::FindMaxComboStraight() const {
    for (int32_t n = 12; n >= MIN_STRAIGHT; --n) {
        const std::vector<HandTypeList>* windows = GetStraights(n);
        if (!windows->empty()) {
            return windows;
        }
    }
    return nullptr;
}

const std::vector<HandTypeList>* Hand::FindMaxCombStraight() const {
    for (int32_t n = 6; n >= MIN_STRAIGHT; --n) {
        const std::vector<HandTypeList>* windows = GetStraights(n);
        if (!windows->empty()) {
            return windows;
        }
    }
    return nullptr;
}

std::shared_ptr<HandType> Hand::FindFourOfTwo() const {
    return FindHandTypeByCardRank(_fourOfAKinds, CardRank::Two);
}

std::shared_ptr<HandType> Hand::FindTwoFourOfAKind() const {
    return FindHandTypeByCardRank(_fourOfAKinds, CardRank::Two);
}

std::shared_ptr<HandType> Hand::FindHandTypeByCardRank(const HandTypeList& handTypes,
                                                       CardRank rank) {
    return HandTypeHelper::FindHandByCard(handTypes, rank);
}

std::string Hand::ToString() const {
    return "Hand: " + std::to_string(_playerId) +
           " Cards: " + CardHelper::PrintListCards(_handCards);
}

void Hand::PrintAllDebug() const {
    // Every deal comes here; the text is large and usually dropped.
    if (!engine::Log::Enabled(engine::LogLevel::Debug)) {
        return;
    }
    engine::Log::Debug(ToString());
    LogPlays("--combos--", _combinds);
    LogPlays("--pairs--", _pairs);
    LogPlays("--triples--", _triples);
    LogPlays("--fourOfAKinds--", _fourOfAKinds);
    engine::Log::Debug("----Get Straight----");
    for (int32_t n = MIN_STRAIGHT; n <= MAX_STRAIGHT; ++n) {
        for (const HandTypeList& window : *GetStraights(n)) {
            engine::Log::Debug(std::to_string(n) + ": " + WindowText(window));
        }
    }
    engine::Log::Debug("----Get CombStraight----");
    for (int32_t n = 3; n <= 5; ++n) {
        if (const HandTypeList* window = GetCombStraight(n)) {
            engine::Log::Debug(std::to_string(n) + ": " + WindowText(*window));
        }
    }
}

}  // namespace krvo::server
