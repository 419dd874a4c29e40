// The screens of the road in, drawn in a window on a private display: the login screen with
// its language question and terms, the "Language" pause, "Policy" and the new-player set-up.
#include <cstdlib>

#include "platform/engine/ui/RectTransform.h"
#include "platform/window/Window.h"
#include "shell/RoadInWorld.h"
#include "window/XvfbDisplay.h"

namespace windowtest {
namespace {

class RoadInWindow : public apptest::RoadInWorld {
protected:
    void SetUp() override {
        if (!display.Running()) {
            GTEST_SKIP() << display.WhyNot();
        }
        RoadInWorld::SetUp();
        platform::WindowOptions options;
        options.software = true;
        window = std::make_unique<platform::Window>(*engineLoop, options);
    }
    void TearDown() override {
        window.reset();
        RoadInWorld::TearDown();
    }

    // The window's pixels once the show effects have ended, kept as a PNG in the test's folder
    // (and in KRVO_WINDOW_SHOTS).
    platform::Texture Shot(const std::string& name) {
        EXPECT_TRUE(Frames(60));
        platform::Texture shot = window->Capture();
        EXPECT_TRUE(platform::WritePng(shot, folder.Path() / (name + ".png")));
        if (const char* keep = std::getenv("KRVO_WINDOW_SHOTS")) {
            (void)platform::WritePng(shot, std::filesystem::path(keep) / (name + ".png"));
        }
        return shot;
    }
    // The pixel at the centre of the widget at path, moved by (dx, dy) screen pixels (y up).
    static platform::Rgba PixelOf(const platform::Texture& shot, const std::string& path,
                                  int dx = 0, int dy = 0) {
        engine::SceneObject* object = krvo::UiDriver::Find(path);
        EXPECT_NE(object, nullptr) << path;
        if (object == nullptr) {
            return {};
        }
        auto& rect = dynamic_cast<engine::RectTransform&>(object->GetTransform());
        engine::Vector3 c[4];
        rect.GetWorldCorners(c);
        const int x = static_cast<int>((c[0].x + c[2].x) / 2) + dx;
        const int y = static_cast<int>((c[0].y + c[2].y) / 2) + dy;
        return shot.PixelAt(x, shot.height - y);
    }
    // Pixels in a 200 x 40 box at the label's centre (moved up by up) that differ from the
    // background.
    static int InkOf(const platform::Texture& shot, const std::string& path,
                     platform::Rgba background, int up = 0) {
        int ink = 0;
        for (int dy = -20; dy < 20; ++dy) {
            for (int dx = -100; dx < 100; ++dx) {
                const platform::Rgba p = PixelOf(shot, path, dx, dy + up);
                ink += std::abs(p.r - background.r) + std::abs(p.g - background.g) > 60 ? 1 : 0;
            }
        }
        return ink;
    }
    static bool IsButtonGreen(platform::Rgba p) { return p.g > 150 && p.r < 80; }

    XvfbDisplay display;
    std::unique_ptr<platform::Window> window;
};

// The scenes' own background and the popups' light panel.
constexpr platform::Rgba SCENE_GREEN{13, 82, 56, 255};
constexpr platform::Rgba PANEL{255, 255, 255, 255};

bool Near(platform::Rgba a, platform::Rgba b) {
    return std::abs(a.r - b.r) < 12 && std::abs(a.g - b.g) < 12 && std::abs(a.b - b.b) < 12;
}

TEST_F(RoadInWindow, TheLoginLanguageAndSetUpScreensAreDrawn) {
    ASSERT_TRUE(RunUntil([] { return Open("LanguagePopup") != nullptr; })) << Scene();
    const platform::Texture language = Shot("login-language");
    // English is highlighted in yellow, the select button is green, the title has ink.
    const platform::Rgba english = PixelOf(language, PathIn("LanguagePopup", "EnglishItem"), 0, 30);
    EXPECT_GT(english.r, 200);
    EXPECT_GT(english.g, 150);
    EXPECT_LT(english.b, 100);
    EXPECT_TRUE(IsButtonGreen(PixelOf(language, PathIn("LanguagePopup", "SelectButton"), -70, 20)));
    EXPECT_GT(InkOf(language, PathIn("LanguagePopup", "Title"), PANEL), 50);

    ASSERT_TRUE(TapInPopup("LanguagePopup", "SelectButton"));
    ASSERT_TRUE(RunUntil([] { return Scene() == "Language"; }));
    const platform::Texture pause = Shot("language");
    EXPECT_TRUE(Near(pause.PixelAt(20, 20), SCENE_GREEN));
    EXPECT_GT(InkOf(pause, "Language/UpdatingText", SCENE_GREEN), 50);

    ASSERT_TRUE(RunUntil([] { return Open("FAQSPopup") != nullptr; }));
    const platform::Texture terms = Shot("login-terms");
    EXPECT_TRUE(IsButtonGreen(PixelOf(terms, PathIn("FAQSPopup", "AcceptButton"), -70, 20)));
    // The first lines of the terms, at the top of their view.
    EXPECT_GT(InkOf(terms, PathIn("FAQSPopup", "Scroll"), {237, 237, 242, 255}, 150), 50);
    ASSERT_TRUE(TapInPopup("FAQSPopup", "AcceptButton"));
    ASSERT_TRUE(Frames(40));
    ASSERT_TRUE(TapInPopup("FAQSPopup", "AcceptButton"));
    ASSERT_TRUE(RunUntil([] { return Open("FAQSPopup") == nullptr; }));

    const platform::Texture login = Shot("login");
    EXPECT_TRUE(Near(login.PixelAt(20, 20), SCENE_GREEN));
    EXPECT_TRUE(IsButtonGreen(PixelOf(login, "Login/GuestButton", -120, 25)));
    EXPECT_TRUE(IsButtonGreen(PixelOf(login, "Login/LoginButton", -120, 25)));
    EXPECT_GT(InkOf(login, "Login/GuestButton/Text", {40, 180, 60, 255}), 20);
    EXPECT_FALSE(Shown("Login/SocialNode/FacebookButton"));

    TapGuestToSetup();
    const platform::Texture setup = Shot("setup-name");
    EXPECT_TRUE(Near(PixelOf(setup, NAME_STEP + "InputName"), {255, 255, 255, 255}));
    EXPECT_TRUE(IsButtonGreen(PixelOf(setup, NAME_STEP + "UpdateButton", -70, 20)));
    EXPECT_GT(InkOf(setup, NAME_STEP + "Title", PANEL), 50);
}

TEST_F(RoadInWindow, ThePolicySceneShowsTheTermsOverItsBackground) {
    ASSERT_TRUE(RunUntil([] { return Scene() == "Login"; }));
    Controller().GotoPolicy();
    ASSERT_TRUE(RunUntil([] { return Scene() == "Policy" && Open("FAQSPopup") != nullptr; }));
    const platform::Texture policy = Shot("policy");
    EXPECT_TRUE(IsButtonGreen(PixelOf(policy, PathIn("FAQSPopup", "NotAcceptButton"), -70, 20)));
    EXPECT_GT(InkOf(policy, "Policy/Title", SCENE_GREEN), 50);
    EXPECT_GT(InkOf(policy, PathIn("FAQSPopup", "Title"), PANEL), 50);
}

}  // namespace
}  // namespace windowtest
