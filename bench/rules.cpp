// Time and heap allocations per call of the card rules on a full hand: the check of a
// selection, the grouping, a suggestion against each kind of last play, and the sorts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "rules/CardItem.h"
#include "rules/CardStorage.h"
#include "rules/CertificateHandType.h"
#include "rules/GroupCard.h"
#include "rules/SortCardHelper.h"
#include "rules/VaildCard.h"

namespace {

using krvo::HandCardType;

// Splits on whitespace, so "6C 6D" gives two names and an empty text gives an empty list, which
// stands for no last play.
std::vector<std::string> Names(const std::string& text) {
    std::vector<std::string> names;
    std::istringstream in(text);
    for (std::string name; in >> name;) {
        names.push_back(name);
    }
    return names;
}

// Pairs 3-5 (a three-pair comb), a straight 3-9, a triple of Nines, a low Two.
const std::vector<std::string> HAND = Names("3S 3C 4S 4D 5C 5H 6S 7D 8C 9H 9S 9C 2D");

// The least a CardItem needs here: it holds a name and returns it.
class Widget final : public krvo::rules::CardItem {
public:
    explicit Widget(std::string name) : _name(std::move(name)) {}
    [[nodiscard]] std::string CardName() const override { return _name; }

private:
    std::string _name;
};

// Reports the heap allocations per iteration of the timed loop.
class AllocationCount {
public:
    // Counting starts here, so declare this after the setup and right before the timed loop;
    // anything allocated later in the scope is counted too, even while timing is paused.
    explicit AllocationCount(benchmark::State& state)
        : _state(state), _start(bench::Allocations()) {}
    // The total is read before the counter is stored, so the counter's own storage stays out of
    // it. The library divides by the iterations: 3,000 allocations over 1,000 iterations show as
    // 3.
    ~AllocationCount() {
        const auto used = bench::Allocations() - _start;
        _state.counters["allocs"] =
            benchmark::Counter(static_cast<double>(used), benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& _state;
    std::size_t _start;
};

// The last play is fixed once and the names are split before counting begins, so an iteration is
// only the setting of a selection and the question whether it is valid.
void CheckSelection(benchmark::State& state, HandCardType lastType, const std::string& last,
                    const std::string& selection) {
    krvo::CertificateHandType check(lastType, Names(last), false, "");
    const std::vector<std::string> names = Names(selection);
    AllocationCount count(state);
    for (auto _ : state) {
        check.SetCheckHandType(names);
        benchmark::DoNotOptimize(check.IsOke());
    }
}
BENCHMARK_CAPTURE(CheckSelection, Single, HandCardType::Single, "9D", "9H");
// The selection is the run 4 to 8 with its Eight put first, so the check cannot rely on the cards
// arriving in order.
BENCHMARK_CAPTURE(CheckSelection, Straight, HandCardType::Straight, "3S 4S 5D 6C 7H",
                  "8S 4C 5S 6D 7C");
// Four consecutive pairs, 3 to 6, against a single Two.
BENCHMARK_CAPTURE(CheckSelection, CombOnTwo, HandCardType::Single, "2H", "3S 3C 4S 4D 5C 5H 6S 6C");

// Seeded varied cases: 1,000 dealt hands for each of ten last plays; every other case selects
// the suggested answer (a valid play, in a shuffled order), the rest a random 1 to 6 cards.
struct CheckCase {
    // Held by pointer, so shuffling the cases swaps pointers and leaves each check object where it
    // is.
    std::unique_ptr<krvo::CertificateHandType> check;
    std::vector<std::string> selection;
};

std::vector<CheckCase> VariedCases() {
    const std::vector<std::pair<HandCardType, std::string>> lasts = {
        {HandCardType::None, ""},
        {HandCardType::Single, "8S"},
        {HandCardType::Single, "2H"},
        {HandCardType::Pair, "6C 6D"},
        {HandCardType::Pair, "2S 2H"},
        {HandCardType::Triple, "7S 7C 7H"},
        {HandCardType::FourOfAKind, "5S 5C 5D 5H"},
        {HandCardType::Straight, "3D 4H 5S"},
        {HandCardType::Straight, "4H 5S 6D 7C 8D"},
        {HandCardType::CombStraight, "3D 3H 4C 4H 5S 5D"},
    };
    // The fixed seed gives the same cases on every run with the same standard library, so results
    // can be compared.
    std::mt19937 random(32);
    std::vector<std::string> deck;
    for (const krvo::Card* card : krvo::CardStorage::Instance().Desk()) {
        deck.push_back(card->Name());
    }
    std::vector<CheckCase> cases;
    for (const auto& [type, lastText] : lasts) {
        const std::vector<std::string> last = Names(lastText);
        for (int i = 0; i < 1000; ++i) {
            std::shuffle(deck.begin(), deck.end(), random);
            // The first 13 cards of the shuffled deck are the hand. The deck is not put back in
            // order between deals; the next shuffle starts from wherever this one ended.
            const std::vector<std::string> hand(deck.begin(), deck.begin() + 13);
            std::vector<std::string> selection;
            if (i % 2 == 0) {
                const krvo::VaildCard suggestion(hand, type, last);
                for (const krvo::Card* card : suggestion.SuggestCardRaws()) {
                    selection.push_back(card->Name());
                }
            }
            // Reached for odd i, and also for even i when the hand has no answer to suggest, so a
            // selection is never empty.
            if (selection.empty()) {
                const auto count = std::uniform_int_distribution<std::size_t>(1, 6)(random);
                selection.assign(hand.begin(), hand.begin() + static_cast<std::ptrdiff_t>(count));
            }
            std::shuffle(selection.begin(), selection.end(), random);
            cases.push_back({std::make_unique<krvo::CertificateHandType>(
                                 type, last, type == HandCardType::None, ""),
                             std::move(selection)});
        }
    }
    // The cases were built type by type; mixing them lets a short prefix still cover various last
    // plays.
    std::shuffle(cases.begin(), cases.end(), random);
    return cases;
}

// The check of a selection over many different cases (or the same few again and again).
void CheckVaried(benchmark::State& state) {
    std::vector<CheckCase> cases = VariedCases();
    // Keeps the first cases only. The argument must not exceed the 10,000 built (ten last plays
    // times 1,000), since growing the list would add cases with a null check.
    cases.resize(static_cast<std::size_t>(state.range(0)));
    std::size_t valid = 0;
    for (CheckCase& c : cases) {  // warms each object's kept storage, as the second ask would
        c.check->SetCheckHandType(c.selection);
        valid += c.check->IsOke() ? 1 : 0;
    }
    std::size_t next = 0;
    AllocationCount count(state);
    const auto began = std::chrono::steady_clock::now();
    for (auto _ : state) {
        CheckCase& c = cases[next];
        c.check->SetCheckHandType(c.selection);
        benchmark::DoNotOptimize(c.check->IsOke());
        // Wraps around without a division in the timed loop: with 100 cases, index 99 is followed
        // by 0.
        next = next + 1 == cases.size() ? 0 : next + 1;
    }
    state.counters["valid%"] =
        100.0 * static_cast<double>(valid) / static_cast<double>(cases.size());
    // Time per check over the 35 ns it is to take.
    const double nanos =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - began).count();
    // Below 1 is faster than the target. For example, 10,000,000 checks in 0.7 s are 70 ns each,
    // which gives 2.0.
    state.counters["of_target"] = nanos / static_cast<double>(state.iterations()) / 35.0;
}
// The large set keeps the inputs varied; the small one repeats 100 cases, which caches and branch
// prediction can learn.
BENCHMARK(CheckVaried)->Arg(10000)->Arg(100);

void GroupFullHandFromNames(benchmark::State& state) {
    AllocationCount count(state);
    for (auto _ : state) {
        // Built anew in each iteration, so construction and destruction are both part of the
        // measured time.
        krvo::GroupCard group(HAND);
        benchmark::DoNotOptimize(group.ComboDics().data());
    }
}
BENCHMARK(GroupFullHandFromNames);

void GroupFullHandAndListEverything(benchmark::State& state) {
    AllocationCount count(state);
    for (auto _ : state) {
        krvo::GroupCard group(HAND);
        // Adding the four sizes makes one value that depends on every list, so none of the calls
        // can be dropped as unused.
        benchmark::DoNotOptimize(group.GetPairs().size() + group.GetTriples().size() +
                                 group.GetStraights(nullptr).size() +
                                 group.GetCombStraights(nullptr).size());
    }
}
BENCHMARK(GroupFullHandAndListEverything);

// Grouping of the full hand plus the suggestion, as the table asks at the start of a turn.
void Suggest(benchmark::State& state, HandCardType lastType, const std::string& last) {
    // The last play is split outside the loop; only the grouping and the suggestion are timed.
    const std::vector<std::string> lastNames = Names(last);
    AllocationCount count(state);
    for (auto _ : state) {
        krvo::VaildCard suggestion(HAND, lastType, lastNames);
        benchmark::DoNotOptimize(suggestion.SuggestCardRaws().data());
    }
}
BENCHMARK_CAPTURE(Suggest, Single, HandCardType::Single, "8S");
BENCHMARK_CAPTURE(Suggest, SingleTwo, HandCardType::Single, "2H");
BENCHMARK_CAPTURE(Suggest, Pair, HandCardType::Pair, "6C 6D");
// HAND holds one Two, so it has no pair of Twos to answer with.
BENCHMARK_CAPTURE(Suggest, PairOfTwos, HandCardType::Pair, "2S 2H");
BENCHMARK_CAPTURE(Suggest, Triple, HandCardType::Triple, "7S 7C 7H");
// HAND has no four cards of one rank; its largest set is the three Nines.
BENCHMARK_CAPTURE(Suggest, Four, HandCardType::FourOfAKind, "KS KC KD KH");
BENCHMARK_CAPTURE(Suggest, StraightOfThree, HandCardType::Straight, "3D 4H 5S");
BENCHMARK_CAPTURE(Suggest, StraightOfFive, HandCardType::Straight, "4H 5S 6D 7C 8D");
BENCHMARK_CAPTURE(Suggest, CombStraight, HandCardType::CombStraight, "3D 3H 4C 4H 5S 5D");
BENCHMARK_CAPTURE(Suggest, NewTrick, HandCardType::None, "");

// The tap on a card: the widget form with a required card.
void SuggestForTap(benchmark::State& state) {
    // Owns the widgets, while the list below only borrows them. The borrowed pointers survive
    // growth of this vector, since only the unique_ptrs move.
    std::vector<std::unique_ptr<Widget>> owned;
    std::vector<krvo::rules::CardItem*> widgets;
    for (const std::string& name : HAND) {
        owned.push_back(std::make_unique<Widget>(name));
        widgets.push_back(owned.back().get());
    }
    const std::vector<std::string> last = Names("3D 4H 5S");
    AllocationCount count(state);
    for (auto _ : state) {
        // Index 7 of HAND is 7D, the card that was tapped. Against a straight of three it can take
        // part in 5-6-7, 6-7-8 or 7-8-9.
        krvo::VaildCard suggestion(widgets, widgets[7], HandCardType::Straight, last);
        benchmark::DoNotOptimize(suggestion.SuggestCards().size());
    }
}
BENCHMARK(SuggestForTap);

void Sort(benchmark::State& state, bool best) {
    std::vector<std::unique_ptr<Widget>> owned;
    std::vector<krvo::rules::CardItem*> shuffled;
    // The same 13 cards as HAND, in a scattered order.
    for (const std::string& name : Names("9C 2D 5H 3C 8C 4D 9S 6S 3S 7D 5C 9H 4S")) {
        owned.push_back(std::make_unique<Widget>(name));
        shuffled.push_back(owned.back().get());
    }
    std::vector<krvo::rules::CardItem*> widgets;
    AllocationCount count(state);
    for (auto _ : state) {
        // The sort works in place, so the scattered order is restored for each iteration;
        // otherwise all but the first would sort sorted cards. The pause stops the clock but not
        // the allocation count. The copy needs storage the first time and can reuse it afterwards,
        // as the size stays the same.
        state.PauseTiming();
        widgets = shuffled;
        state.ResumeTiming();
        if (best) {
            krvo::SortCardHelper::SortForBestCard(widgets);
        } else {
            krvo::SortCardHelper::SortForAZCard(widgets);
        }
        benchmark::DoNotOptimize(widgets.data());
    }
}
BENCHMARK_CAPTURE(Sort, ForBestCard, true);
BENCHMARK_CAPTURE(Sort, ForAZCard, false);

}  // namespace
