/*
 * Drives the app from its start-up scene to home and then into a confirm popup, judging what is
 * drawn by pixels of captured frames. Each stage waits with RunUntil before it takes a Shot, so
 * the pixels belong to a known state. The popup's button centre comes from the layout in y-up
 * screen coordinates and serves both the colour check and the click, whose answer lands in a
 * vector that the test waits on.
 */
#include <SDL.h>

#include <cstdlib>

#include "platform/engine/ui/RectTransform.h"
#include "platform/window/Window.h"
#include "shell/AppWorld.h"
#include "ui/popups/BasePopup.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/popups/PopupController.h"
#include "window/AppWindowFixture.h"

namespace windowtest {
namespace {

// The whole app against the local backends, drawn in a window on a private display.
class AppWindow : public AppWindowFixture {};

TEST_F(AppWindow, ReachesHomeWithTheStartUpSceneAPopupAndHomeOnScreen) {
    ASSERT_TRUE(RunUntil([] { return Scene() == "Config"; })) << "stuck on " << Scene();
    const platform::Texture start = Shot("start");
    EXPECT_EQ(start.width, 1280);
    EXPECT_EQ(start.height, 720);

    ASSERT_TRUE(RunUntil(HomeAndConnected)) << "stuck on " << Scene();
    EXPECT_GT(window->DrawnFrames(), 0);
    (void)Shot("home");

    std::vector<bool> answers;
    krvo::ConfirmPopup::ShowPopup("Tiến Lên", "Vào bàn chơi?",
                                  [&](bool ok) { answers.push_back(ok); });
    krvo::BasePopup* popup = krvo::PopupController::Instance()->GetLastPopup();
    ASSERT_NE(popup, nullptr);
    int settle = 0;
    // The counter rises once per poll, so the wait ends on the 91st.
    ASSERT_TRUE(RunUntil([&] { return ++settle > 90; }));  // the show effect has ended
    const platform::Texture shown = Shot("popup");
    engine::SceneObject* ok = popup->Object().FindChild("PopupView/OkeButton");
    engine::SceneObject* title = popup->Object().FindChild("PopupView/Title");
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(title, nullptr);
    // The OK button's area has its (green) colour; the title's area holds ink.
    const engine::Vector2 button = CenterOf(*ok);
    // Texture rows count from the top, so y is flipped; +20 then moves down the image and -70
    // moves left, away from the button's middle.
    const platform::Rgba face = shown.PixelAt(static_cast<int>(button.x) - 70,
                                              shown.height - static_cast<int>(button.y) + 20);
    EXPECT_GT(face.g, 150);
    EXPECT_LT(face.r, 80);
    const engine::Vector2 t = CenterOf(*title);
    int ink = 0;
    for (int dy = -20; dy < 20; ++dy) {
        for (int dx = -100; dx < 100; ++dx) {
            const platform::Rgba p = shown.PixelAt(static_cast<int>(t.x) + dx,
                                                   shown.height - static_cast<int>(t.y) + dy);
            // Only red is looked at: below 200 counts as ink, and over 50 of the box's 8000 pixels
            // must be.
            ink += p.r < 200 ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 50) << "the title's area is blank";

    ClickAt(button);
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); })) << "the OK button did not fire";
    // Comparing the whole vector also catches a callback that fired twice.
    EXPECT_EQ(answers, (std::vector<bool>{true}));
}

}  // namespace
}  // namespace windowtest
