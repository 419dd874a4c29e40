/*
 * Builds tab groups from a registered template, drives them by clicks and direct calls, and checks
 * the order of what follows as well as the end state. Panels, the select handler and the frame
 * counter all write to one journal, so a single comparison fixes which frame a hide, a selection
 * or a show falls in. Take() hands over the entries since the last call, which is why tests call
 * it once after settling and again after the action. The last test checks a switch control by
 * collecting the indices it raises.
 */
#include <gtest/gtest.h>

#include "platform/engine/Resources.h"
#include "ui/WidgetTestSupport.h"
#include "ui/buttons/SwitchControl.h"
#include "ui/buttons/TabGroup.h"
#include "ui/buttons/TabItem.h"

namespace uitest {
namespace {

using krvo::TabGroup;
using krvo::TabItem;

// A content panel that journals Show and Hide.
class Panel : public engine::Component, public krvo::ITabContent {
public:
    Panel(enginetest::Journal& journal, std::string tag)
        : _journal(journal), _tag(std::move(tag)) {}
    void Show() override { _journal.push_back(_tag + ".Show"); }
    void Hide() override { _journal.push_back(_tag + ".Hide"); }

private:
    enginetest::Journal& _journal;
    std::string _tag;
};

class Tabs : public WidgetTest {
protected:
    // A group with `count` tabs, each with a button and a content panel, built as a template.
    TabGroup& Build(int count, int32_t defaultIndex = -1) {
        engine::Resources::Register(
            "TabStrip", [this, count, defaultIndex](engine::SceneObject& root) {
                root.AddComponent<engine::RectTransform>();
                for (int i = 0; i < count; ++i) {
                    const std::string tag = "t" + std::to_string(i);
                    // The numbered names are the only link between the built tree and the Tab()
                    // and Content() lookups, so both places must change together.
                    engine::SceneObject& content = Ui("Content" + std::to_string(i), &root);
                    content.AddComponent<Panel>(journal, tag);
                    engine::SceneObject& tab = Ui("Tab" + std::to_string(i), &root);
                    auto& button = tab.AddComponent<engine::Button>();
                    tab.AddComponent<TabItem>().SetParts(&button, &content);
                }
                // The group is added after its tabs exist, and the index is set on the template so
                // that the instance already has it when it starts.
                root.AddComponent<TabGroup>().defaultIndex = defaultIndex;
            });
        engine::SceneObject& strip = engine::Instantiate(*engine::Resources::Load("TabStrip"));
        TabGroup& group = *strip.GetComponent<TabGroup>();
        // Attaching after instantiation still catches the first selection, because that comes two
        // frames later.
        group.SelectHandler.Add(
            [this](TabItem* tab) { journal.push_back("select " + std::to_string(tab->Index())); });
        return group;
    }
    TabItem& Tab(TabGroup& group, int i) {
        return *group.Object().FindChild("Tab" + std::to_string(i))->GetComponent<TabItem>();
    }
    engine::SceneObject& Content(TabGroup& group, int i) {
        return *group.Object().FindChild("Content" + std::to_string(i));
    }
    void Press(TabItem& tab) {
        engine::PointerEventData event;
        tab.Object().GetComponent<engine::Button>()->OnPointerClick(event);
    }
};

TEST_F(Tabs, TheDefaultTabIsSelectedOneFrameAfterTheGroupStarts) {
    TabGroup& group = Build(3);
    // The panels are hidden during instantiation: no frame marker stands before these entries.
    EXPECT_EQ(Take(), (enginetest::Journal{"t0.Hide", "t1.Hide", "t2.Hide"}));
    EXPECT_FALSE(Content(group, 0).ActiveSelf());
    Frame();
    EXPECT_EQ(group.Current(), nullptr);
    Frame();
    EXPECT_EQ(Take(), (enginetest::Journal{"--1", "--2", "select 0"}));
    EXPECT_TRUE(Content(group, 0).ActiveSelf());
    Frame();
    EXPECT_EQ(Take(), (enginetest::Journal{"--3", "t0.Show"}));
}

TEST_F(Tabs, AClickHidesTheOldTabAtOnceAndShowsTheNewContentAtOnceItsShowANextFrame) {
    TabGroup& group = Build(3);
    // Three frames cover start, default selection and the delayed Show, so the Take() below leaves
    // an empty journal.
    Frames(3);
    Take();
    Press(Tab(group, 2));
    EXPECT_EQ(Take(), (enginetest::Journal{"t0.Hide", "select 2"}));
    EXPECT_FALSE(Content(group, 0).ActiveSelf());
    EXPECT_TRUE(Content(group, 2).ActiveSelf());
    Frame();
    EXPECT_EQ(Take(), (enginetest::Journal{"--4", "t2.Show"}));
}

TEST_F(Tabs, SelectingTheCurrentTabAgainDoesNothing) {
    TabGroup& group = Build(2);
    Frames(3);
    Take();
    Press(Tab(group, 0));
    group.ActiveTab(0);
    Frame();
    // Only the frame marker remains, so neither the click nor the direct call raised an event or
    // queued a Show.
    EXPECT_EQ(Take(), (enginetest::Journal{"--4"}));
    EXPECT_TRUE(Content(group, 0).ActiveSelf());
}

TEST_F(Tabs, OutOfRangeIndicesDoNothing) {
    TabGroup& group = Build(2, 5);
    Frames(3);
    EXPECT_EQ(group.Current(), nullptr) << "a default beyond the list selects nothing";
    Take();
    // With two tabs the valid indices are 0 and 1; these are one below, one past the end and far
    // outside.
    for (int32_t index : {-1, 2, 99}) {
        group.ActiveTab(index);
    }
    EXPECT_TRUE(Take().empty());
    group.ActiveTab(1);
    // No Hide entry comes first, because nothing was current.
    EXPECT_EQ(Take(), (enginetest::Journal{"select 1"}));
}

TEST_F(Tabs, ATabSwitchedOffAndOnStillSelectsOncePerClick) {
    TabGroup& group = Build(2);
    Frames(3);
    TabItem& tab = Tab(group, 1);
    // If switching on added a second click listener, the press below would journal "select 1"
    // twice.
    tab.Object().SetActive(false);
    tab.Object().SetActive(true);
    Frame();
    Take();
    Press(tab);
    EXPECT_EQ(Take(), (enginetest::Journal{"t0.Hide", "select 1"}));
}

TEST_F(Tabs, AGroupEnabledAgainKeepsItsCurrentTab) {
    TabGroup& group = Build(2);
    Frames(3);
    group.ActiveTab(1);
    group.Object().SetActive(false);
    group.Object().SetActive(true);
    // Two frames is the time a default selection takes, so a repeated one would have moved the
    // group back to tab 0 by now.
    Frames(2);
    EXPECT_EQ(group.Current(), &Tab(group, 1));
}

TEST_F(Tabs, TabsAddedAtRunTimeJoinTheGroupAndClearForgetsThem) {
    auto& group = Add<TabGroup>("Group");
    auto& late = Add<TabItem>("Late", &group.Object());
    engine::SceneObject& content = Ui("LateContent");
    // A tab may have no button; it can still be selected by the group.
    late.SetParts(nullptr, &content);
    group.AddTabItem(late);
    EXPECT_EQ(late.Index(), 0);
    EXPECT_FALSE(content.ActiveSelf());
    Frames(2);
    EXPECT_EQ(group.Current(), &late);
    group.Clear();
    EXPECT_EQ(group.Current(), nullptr);
    EXPECT_EQ(group.Count(), 0u);
    EXPECT_TRUE(content.ActiveSelf()) << "cleared tabs are not deactivated";
}

TEST_F(Tabs, SwitchControlCyclesAndRaisesOnEverySet) {
    auto& control = Add<krvo::SwitchControl>("Switch");
    auto& button = control.Object().AddComponent<engine::Button>();
    control.SetSwitchButton(&button);
    std::vector<int32_t> seen;
    control.ChangeHandler.Add([&](int32_t i) { seen.push_back(i); });
    // The value raised is 0, neither 5 nor 5 % 3 = 2, and the clicks below then cycle through
    // three values: 1, 2, 0.
    control.SetData(5, 3);
    EXPECT_EQ(seen, (std::vector<int32_t>{0}));
    Frame();
    engine::PointerEventData event;
    for (int i = 0; i < 3; ++i) {
        button.OnPointerClick(event);
    }
    // The index is already 0 after the third click, so the second trailing 0 shows that setting an
    // equal value raises too.
    control.SetCurrentIndex(0);
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 2, 0, 0}));
}

}  // namespace
}  // namespace uitest
