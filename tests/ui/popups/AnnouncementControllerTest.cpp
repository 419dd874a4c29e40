/*
 * Drives an announcement bar through a manually stepped engine and checks what it shows, where the
 * text is and when the bar hides. The fixture builds a bar with a moving text under an 800-wide
 * root, and the tests then advance the clock between assertions. Queued texts wait for a periodic
 * check, while a directly shown text replaces the current one at once.
 */
#include "ui/popups/AnnouncementController.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace {

class AnnouncementControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        loop = std::make_unique<engine::Engine>(engine::ClockKind::Manual);
        engine::SceneObject& root = engine::CreateObject("Announcement");
        root.AddComponent<engine::RectTransform>().SetSizeDelta({800, 100});
        bar = &engine::CreateObject("Bar");
        bar->SetParent(&root);
        engine::SceneObject& moving = engine::CreateObject("Layout");
        moving.SetParent(bar);
        layout = &moving.AddComponent<engine::RectTransform>();
        layout->SetSizeDelta({300, 50});
        label = &moving.AddComponent<engine::Text>();
        view = &root.AddComponent<krvo::AnnouncementController>();
        view->SetParts(bar, layout, label);
        loop->Step(0);
        loop->Step(0);
    }

    void Advance(double seconds) {
        // Quarter-second steps let checks and tweens run in between; the 1e-9 margin keeps
        // rounding from adding a step.
        for (double t = 0; t < seconds - 1e-9; t += 0.25)
            loop->Step(0.25);
        elapsed += seconds;
    }

    std::unique_ptr<engine::Engine> loop;
    engine::SceneObject* bar = nullptr;
    engine::RectTransform* layout = nullptr;
    engine::Text* label = nullptr;
    krvo::AnnouncementController* view = nullptr;
    double elapsed = 0;
};

TEST_F(AnnouncementControllerTest, QueuedTextsScrollOneAfterAnotherAtTheChecks) {
    EXPECT_FALSE(bar->ActiveSelf());
    view->AddMessage("first");
    view->AddMessage("second");
    Advance(2.75);
    EXPECT_FALSE(bar->ActiveSelf()) << "the first check comes 3 s after the start";
    Advance(0.5);
    ASSERT_TRUE(bar->ActiveSelf());
    EXPECT_EQ(label->GetText(), "first");
    EXPECT_GT(layout->AnchoredPosition().x, 700) << "starting at the right edge";
    Advance(10);
    EXPECT_LT(layout->AnchoredPosition().x, 400);
    EXPECT_EQ(view->QueuedCount(), 1u);

    // Three passes of 20 s: still the first text just before they end.
    Advance(48);
    EXPECT_EQ(label->GetText(), "first");
    EXPECT_TRUE(bar->ActiveSelf());
    // The first text starts at about 3 s and scrolls for 60 s, so it ends near 63 s; this brings
    // the clock to 66.25 s, past the check that takes the second.
    Advance(5);
    EXPECT_EQ(label->GetText(), "second");
    EXPECT_TRUE(bar->ActiveSelf());
    EXPECT_EQ(view->QueuedCount(), 0u);
}

TEST_F(AnnouncementControllerTest, AShownTextStopsTheScrollingOneAndStartsOver) {
    view->ShowMessage("one");
    Advance(10);
    float midway = layout->AnchoredPosition().x;
    view->ShowMessage("two");
    EXPECT_EQ(label->GetText(), "two");
    EXPECT_GT(layout->AnchoredPosition().x, midway);
    // The first text's 60 s would end 50 s after "two" was shown, inside this stretch.
    Advance(59);
    EXPECT_TRUE(bar->ActiveSelf()) << "the old tween's end does not hide the new text";
    Advance(2);
    EXPECT_FALSE(bar->ActiveSelf());
}

}  // namespace
