// A manual-clock table layout for the card widgets, card manager and effects: the templates,
// the card style, the anchors of the four seats, the deck, the table and the trick, on one
// 1280 x 720 canvas. Time moves in 1/60 s frames.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "platform/TempFolder.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/prefs/PreferenceStore.h"
#include "table/CardManager.h"
#include "table/CardSprite.h"
#include "table/CardStyleManager.h"
#include "table/EffectManager.h"
#include "table/TableTemplates.h"

namespace tabletest {

// Words are split on whitespace of any length, so "3S  4D" gives two names, and empty or blank
// text gives an empty list, not one empty name.
inline std::vector<std::string> Split(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;) {
        out.push_back(word);
    }
    return out;
}

// The reverse of Split, for comparing cards as one string. A card without a name is written "--"
// and so keeps its place: the names "3S", "" and "4D" give "3S -- 4D".
inline std::string Names(const std::vector<krvo::CardItem*>& cards) {
    std::string text;
    for (const krvo::CardItem* card : cards) {
        text += (text.empty() ? "" : " ") + (card->CardName().empty() ? "--" : card->CardName());
    }
    return text;
}

// The folder member is built before the constructor body runs, so the preference file has a home
// when the store is pointed at it. A derived fixture's constructor runs after the frame stepped
// here, so components it adds have not yet seen one.
class CardTable : public enginetest::EngineTest {
protected:
    CardTable() {
        platform::PreferenceStore::UseFile(_folder.Path() / "prefs.sqlite");
        engine::Screen::SetResolution(1280, 720);
        krvo::RegisterTableTemplates();
        canvas = &engine::CreateUiObject("Canvas");
        canvas->Object().AddComponent<engine::Canvas>();
        // Half of 1280 x 720, which puts the canvas at the middle of the screen.
        canvas->SetAnchoredPosition({640, 360});
        canvas->SetSizeDelta({1280, 720});
        // Set up before it wakes, as a template's builder does.
        engine::SceneObject& style =
            engine::CreateUiObject("CardStyle", &canvas->Object()).Object();
        style.SetActive(false);
        style.AddComponent<krvo::CardStyleManager>().SetCardSprites(krvo::CardSpriteTemplates());
        style.SetActive(true);
        engine::SceneObject& table =
            engine::CreateUiObject("CardManager", &canvas->Object()).Object();
        anchors.desk = &Anchor(table, "Desk", {0, 0});
        anchors.show = &Anchor(table, "Show", {0, 40});
        anchors.trick = &Anchor(table, "Trick", {-420, 0});
        // Both per-seat lists run South, West, North, East. A seat is known by its position in the
        // list, so the two must keep the same order.
        anchors.players = {&Anchor(table, "South", {0, -250}), &Anchor(table, "West", {-520, 0}),
                           &Anchor(table, "North", {0, 260}), &Anchor(table, "East", {520, 0})};
        anchors.spectator = &Anchor(table, "Spectator", {0, -280});
        anchors.showResult = {
            &Anchor(table, "ResultSouth", {0, -140}), &Anchor(table, "ResultWest", {-420, 0}),
            &Anchor(table, "ResultNorth", {0, 150}), &Anchor(table, "ResultEast", {420, 0})};
        manager = &table.AddComponent<krvo::CardManager>();
        manager->SetBaseCardItem(krvo::CARD_ITEM_TEMPLATE);
        manager->SetAnchors(anchors);
        effects = &engine::CreateUiObject("Effects", &canvas->Object())
                       .Object()
                       .AddComponent<krvo::EffectManager>();
        // The lambda looks up the effects member when it is called, so a test that clears or
        // replaces that pointer changes where the effect goes.
        manager->ShowHandTypeCardEffect = [this](krvo::HandCardType kind, int32_t count,
                                                 engine::Vector3 world) {
            effects->ShowHandTypeCardEffect(kind, count, world);
        };
        manager->ShowSortButtonHandler.Add([this] { ++sortOffers; });
        // Every call adds an entry, so a test can check how often a selection was reported and in
        // what order, not just the latest one.
        manager->SelectedCardHandler.Add(
            [this](const std::vector<std::string>& names) { reported.push_back(names); });
        core.Step();
    }
    // The resolution is set through a static call and would otherwise carry over into tests that
    // run later in the same process.
    ~CardTable() override { engine::Screen::Reset(); }

    static engine::RectTransform& Anchor(engine::SceneObject& parent, const char* name,
                                         engine::Vector2 position) {
        engine::RectTransform& rect = engine::CreateUiObject(name, &parent);
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta({100, 100});
        return rect;
    }

    // Frames of 1/60 s until the game time since `from` reaches seconds.
    void RunTo(double from, double seconds) {
        // Time advances in whole frames, and the 1e-6 absorbs rounding in the summed frame times:
        // 0.1 s takes 6 frames, not a 7th for a sum just below 0.1. If the moment has already
        // passed, no frame runs.
        while (engine::Time::GameTime() - from < seconds - 1e-6) {
            core.Step();
        }
    }
    void Seconds(double seconds) { RunTo(engine::Time::GameTime(), seconds); }

    // The own hand of 13 (or fewer) cards in the given order, laid out at once, the other
    // three seats holding 13 face-down cards.
    void GiveHand(const std::string& cards) {
        // The own seat's count stays 13 even when fewer names are given.
        manager->Snapshot({13, 13, 13, 13}, Split(cards), {}, krvo::HandCardType::None, -1);
        manager->PlayerActive(false, true, false);
        core.Step();
    }
    // A missing name records a failure and returns null, so the caller must check the pointer.
    // ADD_FAILURE is used because a fatal ASSERT cannot stand in a function that returns a value.
    krvo::CardItem* Own(const std::string& name) const {
        for (krvo::CardItem* card : manager->Group(krvo::CardManager::SOUTH)) {
            if (card->CardName() == name) {
                return card;
            }
        }
        ADD_FAILURE() << "no card " << name << " in the hand";
        return nullptr;
    }
    // Selects in the order of the names, calling the manager directly instead of sending pointer
    // events. A name not in the hand fails the test, but the remaining names are still tapped.
    void Tap(const std::string& names) {
        for (const std::string& name : Split(names)) {
            if (krvo::CardItem* card = Own(name)) {
                manager->SelectCard(*card);
            }
        }
    }
    std::string Selected() const { return Names(manager->SelectedCards()); }

    engine::RectTransform* canvas = nullptr;
    krvo::CardManager::Anchors anchors;
    krvo::CardManager* manager = nullptr;
    krvo::EffectManager* effects = nullptr;
    int sortOffers = 0;
    std::vector<std::vector<std::string>> reported;

private:
    testing_support::TempFolder _folder;
};

}  // namespace tabletest
