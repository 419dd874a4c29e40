// The card table's costs: one assisted tap on a 13-card hand (the second tap of a pair while a
// pair is to be beaten: the suggestion runs over the whole hand), with its heap allocations,
// one frame while the 52 cards of a four-seat deal are in flight, and one frame during play
// with the four hands laid out and plays on the table.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/prefs/PreferenceStore.h"
#include "table/CardManager.h"
#include "table/CardStyleManager.h"
#include "table/TableTemplates.h"

namespace {

const std::vector<std::string> HAND = {"3S", "4D", "5C", "6H", "8S", "9S", "9C",
                                       "1D", "JD", "QS", "KH", "AH", "2S"};

// A table like the scene's: the card style, the manager and its anchors on one canvas.
class Table {
public:
    Table() {
        engine::Log::SetEcho(false);
        platform::PreferenceStore::UseFile(std::filesystem::temp_directory_path() /
                                           "krvo-bench-card-table.sqlite");
        krvo::RegisterTableTemplates();
        engine::RectTransform& canvas = engine::CreateUiObject("Canvas");
        canvas.Object().AddComponent<engine::Canvas>();
        engine::SceneObject& style = engine::CreateUiObject("CardStyle", &canvas.Object()).Object();
        style.SetActive(false);
        style.AddComponent<krvo::CardStyleManager>().SetCardSprites(krvo::CardSpriteTemplates());
        style.SetActive(true);
        engine::SceneObject& table =
            engine::CreateUiObject("CardManager", &canvas.Object()).Object();
        krvo::CardManager::Anchors anchors;
        anchors.desk = &Anchor(table, {0, 0});
        anchors.show = &Anchor(table, {0, 40});
        anchors.trick = &Anchor(table, {-420, 0});
        anchors.players = {&Anchor(table, {0, -250}), &Anchor(table, {-520, 0}),
                           &Anchor(table, {0, 260}), &Anchor(table, {520, 0})};
        manager = &table.AddComponent<krvo::CardManager>();
        manager->SetBaseCardItem(krvo::CARD_ITEM_TEMPLATE);
        manager->SetAnchors(anchors);
        core.Step();
    }

    static engine::RectTransform& Anchor(engine::SceneObject& parent, engine::Vector2 at) {
        engine::RectTransform& rect = engine::CreateUiObject("Anchor", &parent);
        rect.SetAnchoredPosition(at);
        return rect;
    }

    engine::Engine core{engine::ClockKind::Manual};
    krvo::CardManager* manager = nullptr;
};

void AssistedTapOnAThirteenCardHand(benchmark::State& state) {
    Table table;
    table.manager->Snapshot({13, 13, 13, 13}, HAND, {}, krvo::HandCardType::None, -1);
    table.manager->PlayerActive(false, true, false);
    table.manager->PlayerAction(1, true, krvo::HandCardType::Pair, {"5S", "5C"}, false);
    table.core.Step();
    const std::vector<krvo::CardItem*> hand = table.manager->Group(krvo::CardManager::SOUTH);
    krvo::CardItem& first = *hand[4];   // 8S
    krvo::CardItem& second = *hand[6];  // 9C: the suggestion turns the pair into 9S 9C
    size_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        table.manager->UnSelectCards();
        table.manager->SelectCard(first);
        // The layouts of the taps before land, as they do between a player's taps.
        for (int i = 0; i < 20; ++i) {
            table.core.Step();
        }
        const size_t before = bench::Allocations();
        state.ResumeTiming();
        table.manager->SelectCard(second);
        allocations += bench::Allocations() - before;
    }
    state.counters["allocations_per_tap"] =
        bench::ALLOCATIONS_COUNTED
            ? static_cast<double>(allocations) / static_cast<double>(state.iterations())
            : -1;
}
BENCHMARK(AssistedTapOnAThirteenCardHand)->Unit(benchmark::kMicrosecond);

void FrameWithADealInFlight(benchmark::State& state) {
    Table table;
    int frames = 0;
    for (auto _ : state) {
        // Between 1 s and 4 s of a deal every card is fading in or moving to its seat.
        if (frames % 180 == 0) {
            state.PauseTiming();
            table.manager->DealCards(0, {0, 1, 2, 3}, HAND);
            for (int i = 0; i < 60; ++i) {
                table.core.Step();
            }
            state.ResumeTiming();
        }
        table.core.Step();
        ++frames;
    }
    state.counters["cards"] = static_cast<double>(table.manager->AllCards().size());
}
BENCHMARK(FrameWithADealInFlight)->Unit(benchmark::kMicrosecond);

void FrameWithTheHandsLaidOutDuringPlay(benchmark::State& state) {
    Table table;
    table.manager->Snapshot({13, 13, 13, 13}, HAND, {}, krvo::HandCardType::None, -1);
    table.manager->PlayerActive(false, true, false);
    table.manager->PlayerAction(1, true, krvo::HandCardType::Pair, {"5S", "5C"}, false);
    table.manager->PlayerAction(2, true, krvo::HandCardType::Pair, {"7D", "7H"}, false);
    // The plays land and the hands close up before the frames are timed.
    for (int i = 0; i < 120; ++i) {
        table.core.Step();
    }
    for (auto _ : state) {
        table.core.Step();
    }
    state.counters["cards"] = static_cast<double>(table.manager->AllCards().size());
}
BENCHMARK(FrameWithTheHandsLaidOutDuringPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
