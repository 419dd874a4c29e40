#include <SDL.h>

#include <cstdlib>

#include "platform/engine/ui/RectTransform.h"
#include "platform/window/Window.h"
#include "shell/AppWorld.h"
#include "ui/popups/BasePopup.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/popups/PopupController.h"
#include "window/XvfbDisplay.h"

namespace windowtest {
namespace {

// The whole app against the local backends, drawn in a window on a private display.
class AppWindow : public apptest::AppWorld {
protected:
    void SetUp() override {
        if (!display.Running()) {
            GTEST_SKIP() << display.WhyNot();
        }
        AppWorld::SetUp();
        platform::WindowOptions options;
        options.software = true;
        window = std::make_unique<platform::Window>(*engineLoop, options);
    }
    void TearDown() override {
        window.reset();
        AppWorld::TearDown();
    }

    // The window's pixels, kept as a PNG in the test's folder (and in KRVO_WINDOW_SHOTS).
    platform::Texture Shot(const std::string& name) {
        platform::Texture shot = window->Capture();
        EXPECT_TRUE(platform::WritePng(shot, folder.Path() / (name + ".png")));
        if (const char* keep = std::getenv("KRVO_WINDOW_SHOTS")) {
            (void)platform::WritePng(shot, std::filesystem::path(keep) / (name + ".png"));
        }
        return shot;
    }

    static engine::Vector2 CenterOf(engine::SceneObject& object) {
        auto& rect = dynamic_cast<engine::RectTransform&>(object.GetTransform());
        engine::Vector3 c[4];
        rect.GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }

    void ClickAt(engine::Vector2 screen) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(screen.x);
            e.button.y = window->Height() - static_cast<int>(screen.y);
            e.button.windowID = SDL_GetWindowID(window->NativeWindow());
            SDL_PushEvent(&e);
        }
    }

    XvfbDisplay display;
    std::unique_ptr<platform::Window> window;
};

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
    ASSERT_TRUE(RunUntil([&] { return ++settle > 90; }));  // the show effect has ended
    const platform::Texture shown = Shot("popup");
    engine::SceneObject* ok = popup->Object().FindChild("PopupView/OkeButton");
    engine::SceneObject* title = popup->Object().FindChild("PopupView/Title");
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(title, nullptr);
    // The OK button's area has its (green) colour; the title's area holds ink.
    const engine::Vector2 button = CenterOf(*ok);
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
            ink += p.r < 200 ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 50) << "the title's area is blank";

    ClickAt(button);
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); })) << "the OK button did not fire";
    EXPECT_EQ(answers, (std::vector<bool>{true}));
}

}  // namespace
}  // namespace windowtest
