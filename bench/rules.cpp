// Time and heap allocations per call of the card rules on a full hand: the check of a
// selection, the grouping, a suggestion against each kind of last play, and the sorts.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "rules/CardItem.h"
#include "rules/CertificateHandType.h"
#include "rules/GroupCard.h"
#include "rules/SortCardHelper.h"
#include "rules/VaildCard.h"

namespace {

using krvo::HandCardType;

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

class Widget final : public krvo::CardItem {
public:
    explicit Widget(std::string name) : _name(std::move(name)) {}
    [[nodiscard]] std::string CardName() const override { return _name; }

private:
    std::string _name;
};

// Reports the heap allocations per iteration of the timed loop.
class AllocationCount {
public:
    explicit AllocationCount(benchmark::State& state)
        : _state(state), _start(bench::Allocations()) {}
    ~AllocationCount() {
        const auto used = bench::Allocations() - _start;
        _state.counters["allocs"] =
            benchmark::Counter(static_cast<double>(used), benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& _state;
    std::size_t _start;
};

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
BENCHMARK_CAPTURE(CheckSelection, Straight, HandCardType::Straight, "3S 4S 5D 6C 7H",
                  "8S 4C 5S 6D 7C");
BENCHMARK_CAPTURE(CheckSelection, CombOnTwo, HandCardType::Single, "2H", "3S 3C 4S 4D 5C 5H 6S 6C");

void GroupFullHandFromNames(benchmark::State& state) {
    AllocationCount count(state);
    for (auto _ : state) {
        krvo::GroupCard group(HAND);
        benchmark::DoNotOptimize(group.ComboDics().data());
    }
}
BENCHMARK(GroupFullHandFromNames);

void GroupFullHandAndListEverything(benchmark::State& state) {
    AllocationCount count(state);
    for (auto _ : state) {
        krvo::GroupCard group(HAND);
        benchmark::DoNotOptimize(group.GetPairs().size() + group.GetTriples().size() +
                                 group.GetStraights(nullptr).size() +
                                 group.GetCombStraights(nullptr).size());
    }
}
BENCHMARK(GroupFullHandAndListEverything);

// Grouping of the full hand plus the suggestion, as the table asks at the start of a turn.
void Suggest(benchmark::State& state, HandCardType lastType, const std::string& last) {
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
BENCHMARK_CAPTURE(Suggest, PairOfTwos, HandCardType::Pair, "2S 2H");
BENCHMARK_CAPTURE(Suggest, Triple, HandCardType::Triple, "7S 7C 7H");
BENCHMARK_CAPTURE(Suggest, Four, HandCardType::FourOfAKind, "KS KC KD KH");
BENCHMARK_CAPTURE(Suggest, StraightOfThree, HandCardType::Straight, "3D 4H 5S");
BENCHMARK_CAPTURE(Suggest, StraightOfFive, HandCardType::Straight, "4H 5S 6D 7C 8D");
BENCHMARK_CAPTURE(Suggest, CombStraight, HandCardType::CombStraight, "3D 3H 4C 4H 5S 5D");
BENCHMARK_CAPTURE(Suggest, NewTrick, HandCardType::None, "");

// The tap on a card: the widget form with a required card.
void SuggestForTap(benchmark::State& state) {
    std::vector<std::unique_ptr<Widget>> owned;
    std::vector<krvo::CardItem*> widgets;
    for (const std::string& name : HAND) {
        owned.push_back(std::make_unique<Widget>(name));
        widgets.push_back(owned.back().get());
    }
    const std::vector<std::string> last = Names("3D 4H 5S");
    AllocationCount count(state);
    for (auto _ : state) {
        krvo::VaildCard suggestion(widgets, widgets[7], HandCardType::Straight, last);
        benchmark::DoNotOptimize(suggestion.SuggestCards().size());
    }
}
BENCHMARK(SuggestForTap);

void Sort(benchmark::State& state, bool best) {
    std::vector<std::unique_ptr<Widget>> owned;
    std::vector<krvo::CardItem*> shuffled;
    for (const std::string& name : Names("9C 2D 5H 3C 8C 4D 9S 6S 3S 7D 5C 9H 4S")) {
        owned.push_back(std::make_unique<Widget>(name));
        shuffled.push_back(owned.back().get());
    }
    std::vector<krvo::CardItem*> widgets;
    AllocationCount count(state);
    for (auto _ : state) {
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
