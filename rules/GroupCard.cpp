/*
 * Turns a set of cards into ordered lists of the plays it can form. Construction sorts the cards,
 * drops repeats and groups them by rank; after that the queries only read the sorted list and the
 * groups. Straights and comb straights take two stages: runs of consecutive ranks are found first,
 * then a run is filled with cards, the lower ranks fixed and the top rank varied. Cards are held
 * as raw pointers, so the card objects must outlive this one and its results.
 */
#include "rules/GroupCard.h"

#include <algorithm>

#include "rules/CardHelper.h"
#include "rules/CardStorage.h"

namespace krvo {

namespace {

bool Ascending(const Card* a, const Card* b) {
    return CardHelper::CompairCard(*a, *b) < 0;
}

bool SameCard(const Card* a, const Card* b) {
    return CardHelper::CompairCard(*a, *b) == 0;
}

// The longest uncapped run: no straight or comb is longer than the ranks of a deck.
constexpr int32_t ANY_LENGTH = CardStorage::NUMBER_RANK;

}  // namespace

GroupCard::GroupCard(std::span<const std::string> stringCards)
    : _cards(CardStorage::Instance().GetCards(stringCards)) {
    Build();
}

GroupCard::GroupCard(CardList& cards) {
    std::stable_sort(cards.begin(), cards.end(), Ascending);
    _cards = cards;
    Build();
}

// The order of steps matters: std::unique removes only neighbouring repeats, so the sort comes
// first, and grouping comes last so that no repeat reaches a group. The list constructor has
// already sorted, but the one from names has not.
void GroupCard::Build() {
    std::stable_sort(_cards.begin(), _cards.end(), Ascending);
    // A card listed twice would otherwise pair with itself.
    _cards.erase(std::unique(_cards.begin(), _cards.end(), SameCard), _cards.end());
    _comboDics = GroupCards(_cards);
}

GroupCard::RankMap GroupCard::GroupCards(const CardList& cards) {
    RankMap groups;
    for (const Card* card : cards) {
        // Finds the first group whose rank is not below the card's. If that is another rank, or
        // there is none, a new group goes in at this spot, which keeps ranks ascending even for
        // unsorted input: with groups 3 and 6, a 5 lands before the 6.
        auto at = std::find_if(groups.begin(), groups.end(),
                               [&](const RankGroup& group) { return group.Rank >= card->Rank(); });
        if (at == groups.end() || at->Rank != card->Rank()) {
            at = groups.insert(at, RankGroup{card->Rank(), {}});
        }
        at->Cards.push_back(card);
    }
    return groups;
}

// The pointer refers into _comboDics, so it lasts only as long as this object and its groups; null
// means no card of that rank.
const CardList* GroupCard::GroupOf(CardRank rank) const {
    for (const RankGroup& group : _comboDics) {
        if (group.Rank == rank) {
            return &group.Cards;
        }
    }
    return nullptr;
}

GroupCard::CandidateList GroupCard::GetSingles() const {
    CandidateList singles;
    singles.reserve(_cards.size());
    for (const Card* card : _cards) {
        singles.push_back({card});
    }
    return singles;
}

GroupCard::CandidateList GroupCard::GetPairs() const {
    CandidateList pairs;
    for (const RankGroup& group : _comboDics) {
        const CardList& g = group.Cards;
        for (std::size_t i = 0; i < g.size(); ++i) {
            for (std::size_t j = i + 1; j < g.size(); ++j) {
                pairs.push_back({g[i], g[j]});
            }
        }
    }
    return pairs;
}

GroupCard::CandidateList GroupCard::GetTriples() const {
    CandidateList triples;
    for (const RankGroup& group : _comboDics) {
        const CardList& g = group.Cards;
        for (std::size_t i = 0; i < g.size(); ++i) {
            for (std::size_t j = i + 1; j < g.size(); ++j) {
                for (std::size_t k = j + 1; k < g.size(); ++k) {
                    triples.push_back({g[i], g[j], g[k]});
                }
            }
        }
    }
    return triples;
}

GroupCard::CandidateList GroupCard::GetFourKinds() const {
    CandidateList fours;
    for (const RankGroup& group : _comboDics) {
        if (group.Cards.size() == 4) {
            fours.push_back(group.Cards);
        }
    }
    return fours;
}

// require steers the choice of cards but filters nothing: a run without the required card's rank
// is still built, from its lowest cards.
GroupCard::CandidateList GroupCard::GetStraights(int32_t number, const Card* require) const {
    CandidateList straights;
    for (const RankRun& run : GetRankStraights(number)) {
        CandidateList built = BuildStraightFormRank(run, require);
        straights.insert(straights.end(), built.begin(), built.end());
    }
    return straights;
}

GroupCard::CandidateList GroupCard::GetStraights(const Card* require) const {
    CandidateList straights;
    for (const RankRun& run : GetRankStraights()) {
        CandidateList built = BuildStraightFormRank(run, require);
        straights.insert(straights.end(), built.begin(), built.end());
    }
    return straights;
}

GroupCard::CandidateList GroupCard::GetCombStraights(const Card* requireCard) const {
    CandidateList combs;
    for (const RankRun& run : GetRankCombStraights()) {
        CandidateList built = BuildCombStraightFormRank(run, requireCard);
        combs.insert(combs.end(), built.begin(), built.end());
    }
    return combs;
}

GroupCard::CandidateList GroupCard::GetFourCombStraights(const Card* requireCard) const {
    CandidateList combs;
    for (const RankRun& run : GetRankFourCombStraights()) {
        CandidateList built = BuildCombStraightFormRank(run, requireCard);
        combs.insert(combs.end(), built.begin(), built.end());
    }
    return combs;
}

std::vector<GroupCard::RankRun> GroupCard::GetRankStraights(int32_t number) const {
    std::vector<RankRun> runs;
    // The sign is tested first because a negative number would become a huge value in the unsigned
    // cast. With fewer distinct ranks than number, no run can be long enough.
    if (number <= 0 || _comboDics.size() < static_cast<std::size_t>(number)) {
        return runs;
    }
    RankRun ranks;
    ranks.reserve(_comboDics.size());
    for (const RankGroup& group : _comboDics) {
        ranks.push_back(group.Rank);
    }
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        // A run cut short by a gap, a Two or the end of the list is dropped. For ranks 3, 4, 5, 6,
        // 8 and number 3, the starts 3 and 4 give 3-4-5 and 4-5-6, while 5 yields only 5-6.
        RankRun run = FindStraightRanks(ranks, i, number);
        if (run.size() == static_cast<std::size_t>(number)) {
            runs.push_back(std::move(run));
        }
    }
    return runs;
}

std::vector<GroupCard::RankRun> GroupCard::GetRankStraights() const {
    RankRun ranks;
    ranks.reserve(_comboDics.size());
    for (const RankGroup& group : _comboDics) {
        ranks.push_back(group.Rank);
    }
    return LongestRuns(ranks);
}

std::vector<GroupCard::RankRun> GroupCard::GetRankCombStraights() const {
    RankRun ranks;
    for (const RankGroup& group : _comboDics) {
        if (group.Cards.size() >= 2) {
            ranks.push_back(group.Rank);
        }
    }
    return LongestRuns(ranks);
}

std::vector<GroupCard::RankRun> GroupCard::GetRankFourCombStraights() const {
    std::vector<RankRun> runs = GetRankCombStraights();
    std::erase_if(runs, [](const RankRun& run) { return run.size() == 3; });
    return runs;
}

std::vector<GroupCard::RankRun> GroupCard::LongestRuns(const RankRun& ranks) const {
    std::vector<RankRun> runs;
    if (ranks.size() < 3) {
        return runs;
    }
    // A long run also appears as its shorter tails: 3-4-5-6-7 gives lengths 5, 4 and 3, the starts
    // 6 and 7 being too short. After sorting the order is 5-6-7, 4-5-6-7, 3-4-5-6-7.
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        RankRun run = FindStraightRanks(ranks, i, ANY_LENGTH);
        if (run.size() >= 3) {
            runs.push_back(std::move(run));
        }
    }
    std::stable_sort(runs.begin(), runs.end(), [](const RankRun& a, const RankRun& b) {
        return CompairGroupSortCard(a, b) < 0;
    });
    return runs;
}

GroupCard::RankRun GroupCard::FindStraightRanks(const RankRun& ranks, std::size_t index,
                                                int32_t number) {
    RankRun run;
    if (index >= ranks.size() || ranks[index] == CardRank::Two) {
        return run;
    }
    run.push_back(ranks[index]);
    for (int32_t looked = 1; looked < number && index + looked < ranks.size(); ++looked) {
        const CardRank next = ranks[index + looked];
        // Comparing with the last rank taken needs an ascending list without repeats. The Two is
        // tested by name so that it ends a run whatever its numeric value.
        if (next == CardRank::Two ||
            static_cast<int32_t>(next) != static_cast<int32_t>(run.back()) + 1) {
            break;
        }
        run.push_back(next);
    }
    return run;
}

// The lower cards are chosen once and shared by the candidates; only the top card changes. A run
// 3-4-5 with two 4s and two 5s gives two straights, both with the same 4. A required card in the
// top rank has no influence, since every card there gets its candidate anyway.
GroupCard::CandidateList GroupCard::BuildStraightFormRank(const RankRun& cardRanks,
                                                          const Card* requireCard) const {
    CandidateList candidates;
    if (cardRanks.empty()) {
        return candidates;
    }
    CardList lower;
    lower.reserve(cardRanks.size());
    for (std::size_t i = 0; i + 1 < cardRanks.size(); ++i) {
        const CardList* group = GroupOf(cardRanks[i]);
        if (group == nullptr) {
            return candidates;
        }
        const CardList chosen = GetCardsFromRequire(*group, requireCard, 1);
        lower.insert(lower.end(), chosen.begin(), chosen.end());
    }
    const CardList* top = GroupOf(cardRanks.back());
    if (top == nullptr) {
        return candidates;
    }
    for (const Card* card : *top) {
        CardList candidate = lower;
        candidate.push_back(card);
        candidates.push_back(std::move(candidate));
    }
    return candidates;
}

GroupCard::CandidateList GroupCard::BuildCombStraightFormRank(const RankRun& cardRanks,
                                                              const Card* requireCard) const {
    CandidateList candidates;
    if (cardRanks.empty()) {
        return candidates;
    }
    CardList lower;
    lower.reserve(cardRanks.size() * 2);
    for (std::size_t i = 0; i + 1 < cardRanks.size(); ++i) {
        const CardList* group = GroupOf(cardRanks[i]);
        if (group == nullptr) {
            return candidates;
        }
        // When the required card is in this group it leads the pair, followed by its nearest lower
        // neighbour if there is one, so the pair need not be ascending.
        const CardList chosen = GetCardsFromRequire(*group, requireCard, 2);
        lower.insert(lower.end(), chosen.begin(), chosen.end());
    }
    const CardList* top = GroupOf(cardRanks.back());
    if (top == nullptr) {
        return candidates;
    }
    // (1,2), (2,3), (1,3), (3,4), (2,4), (1,4): each new upper card with every lower one,
    // nearest first.
    for (std::size_t high = 1; high < top->size(); ++high) {
        // The test lowers low before the body runs, so the body sees high - 1 down to 0. A top
        // group of one card never gets here and gives no candidate.
        for (std::size_t low = high; low-- > 0;) {
            CardList candidate = lower;
            candidate.push_back((*top)[low]);
            candidate.push_back((*top)[high]);
            candidates.push_back(std::move(candidate));
        }
    }
    return candidates;
}

CardList GroupCard::GetCardsFromRequire(const CardList& sourceCards, const Card* requireCard,
                                        int32_t numerCard) {
    CardList chosen;
    if (numerCard <= 0) {
        return chosen;
    }
    const auto wanted = static_cast<std::size_t>(numerCard);
    // The search compares pointers, so the required card must be the same object as in the group.
    // A null or absent card ends up at end() and takes the plain path below.
    const auto at = requireCard == nullptr
                        ? sourceCards.end()
                        : std::find(sourceCards.begin(), sourceCards.end(), requireCard);
    if (at == sourceCards.end()) {
        chosen.assign(sourceCards.begin(),
                      sourceCards.begin() +
                          static_cast<std::ptrdiff_t>(std::min(wanted, sourceCards.size())));
        return chosen;
    }
    const auto position = static_cast<std::size_t>(at - sourceCards.begin());
    chosen.push_back(requireCard);
    // With four cards and the third required, two wanted gives third, second; four wanted gives
    // third, second, first, fourth. Cards above are used only once those below run out.
    for (std::size_t below = position; below-- > 0 && chosen.size() < wanted;) {
        chosen.push_back(sourceCards[below]);
    }
    for (std::size_t above = position + 1; above < sourceCards.size() && chosen.size() < wanted;
         ++above) {
        chosen.push_back(sourceCards[above]);
    }
    return chosen;
}

int GroupCard::CompairGroupSortCard(const RankRun& a, const RankRun& b) {
    if (a.size() != b.size()) {
        return a.size() > b.size() ? 1 : -1;
    }
    // The sizes are equal here, so testing one run protects both calls of back() below.
    if (a.empty()) {
        return 0;
    }
    if (a.back() != b.back()) {
        return a.back() > b.back() ? 1 : -1;
    }
    return 0;
}

}  // namespace krvo
