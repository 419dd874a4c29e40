// The staff console drawn in the window on a private display: its login scene, the home
// shell with the tools' areas, and its two dialogs; a few pixels of each show that the layout
// is really on screen.
#include <memory>
#include <string>

#include "admin/BO_ConfirmPopup.h"
#include "admin/BO_MessagePopup.h"
#include "admin/ConsoleWorld.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/window/Window.h"
#include "shell/UiDriver.h"
#include "ui/popups/PopupController.h"
#include "window/XvfbDisplay.h"

namespace windowtest {
namespace {

// Adds a window to the console's world, along with helpers that find widgets by their path and
// read pixels around them.
class ConsoleWindow : public consoletest::ConsoleWorld {
protected:
    void SetUp() override {
        if (!display.Running()) {
            // The skip leaves SetUp at once, so without a display neither the world nor the window
            // is built.
            GTEST_SKIP() << display.WhyNot();
        }
        ConsoleWorld::SetUp();
        platform::WindowOptions options;
        options.software = true;
        // The window needs the world's engine loop, which is why it is made last and, in TearDown,
        // dropped first.
        window = std::make_unique<platform::Window>(*engineLoop, options);
    }
    void TearDown() override {
        window.reset();
        ConsoleWorld::TearDown();
    }

    platform::Texture Shot(const std::string& name) {
        // A short wait is enough for a scene that stands still; popups get their longer one in
        // ShowAndSettle before the shot.
        Settle(2);
        platform::Texture shot = window->Capture();
        EXPECT_TRUE(platform::WritePng(shot, folder.Path() / (name + ".png")));
        if (const char* keep = std::getenv("KRVO_WINDOW_SHOTS")) {
            (void)platform::WritePng(shot, std::filesystem::path(keep) / (name + ".png"));
        }
        return shot;
    }
    static engine::Vector2 CenterOf(const std::string& path) {
        engine::SceneObject* object = krvo::UiDriver::Find(path);
        EXPECT_NE(object, nullptr) << path;
        // A missing widget has already failed the test above. Returning the origin avoids a null
        // dereference and lets the remaining checks run and report too.
        if (object == nullptr) {
            return {0, 0};
        }
        auto& rect = dynamic_cast<engine::RectTransform&>(object->GetTransform());
        engine::Vector3 c[4];
        rect.GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    // A positive dy moves up the screen, as it is subtracted from the flipped row: the point (20,
    // 20) in a shot 720 high reads row 700, and a dy of 20 reads row 680.
    static platform::Rgba At(const platform::Texture& shot, engine::Vector2 p, int dx = 0,
                             int dy = 0) {
        return shot.PixelAt(static_cast<int>(p.x) + dx, shot.height - static_cast<int>(p.y) - dy);
    }
    // Pixels in a box around a point whose brightness differs from the one at its corner: text.
    static int Ink(const platform::Texture& shot, engine::Vector2 p, int halfWidth,
                   int halfHeight) {
        // The lower left corner of the box serves as the ground, so it must not fall on a letter.
        const platform::Rgba ground = At(shot, p, -halfWidth, -halfHeight);
        int ink = 0;
        for (int dy = -halfHeight; dy < halfHeight; ++dy) {
            for (int dx = -halfWidth; dx < halfWidth; ++dx) {
                // Brightness is judged by red alone, and the absolute difference finds light text
                // on dark as well as dark text on light.
                ink += std::abs(At(shot, p, dx, dy).r - ground.r) > 60 ? 1 : 0;
            }
        }
        return ink;
    }
    // Opens the dialog and waits until its show effect has ended.
    std::string ShowAndSettle(const std::function<void()>& open, std::string_view name) {
        // The name has to be that of the popup which this call opens, since the wait below looks
        // for it.
        open();
        krvo::PopupController* popups = krvo::PopupController::Instance();
        EXPECT_TRUE(RunUntil([&] { return popups->IsActive(name); }));
        // Active only means that the popup is up; its show effect is given time to end so that the
        // centres and pixels match its final place.
        Settle(90);
        // The path is taken from the popup on top, so this dialog must be the last one opened.
        // Callers append a child's name to it, such as "/Title".
        return krvo::UiDriver::PathOf(popups->GetLastPopup()->Object()) + "/PopupView";
    }

    XvfbDisplay display;
    std::unique_ptr<platform::Window> window;
};

// Follows one login from the empty form to the home shell, checking the drawing of both scenes.
TEST_F(ConsoleWindow, TheLoginAndTheEmptyHomeShellAreDrawn) {
    const platform::Texture login = Shot("bo-login");
    const platform::Rgba background = At(login, {20, 20});
    EXPECT_LT(background.r, 50) << "the dark background";
    const std::string panel = "BO_Login/LoginPanel/";
    for (const char* field : {"UsernameInput", "PasswordInput"}) {
        const platform::Rgba white = At(login, CenterOf(panel + field), 200, 0);
        // Red and blue both have to be near full, which a tinted field would miss.
        EXPECT_GT(white.r, 245) << field;
        EXPECT_GT(white.b, 245) << field;
    }
    // Left of and above the button's centre, off its caption. High green with low red stands for
    // the button's colour.
    const platform::Rgba button = At(login, CenterOf(panel + "LoginButton"), -70, 20);
    EXPECT_GT(button.g, 130);
    EXPECT_LT(button.r, 90);
    EXPECT_GT(Ink(login, CenterOf(panel + "Title"), 110, 18), 60) << "the title is blank";
    EXPECT_GT(Ink(login, CenterOf(panel + "UsernameInput/Placeholder"), 240, 14), 40);

    // The account has to exist in the backend before the form is sent, or the home scene is never
    // reached.
    MakeAccount("boss@example.com", "boss-pass", true);
    LogIn("boss@example.com", "boss-pass");
    ASSERT_TRUE(RunUntil([] { return Scene() == "BO_Home"; }));
    ASSERT_TRUE(TakeMessage());
    const platform::Texture home = Shot("bo-home");
    const engine::Vector2 account = CenterOf("BO_Home/AccountTool");
    const engine::Vector2 ads = CenterOf("BO_Home/RightColumn/AdsTool");
    // The account tool fills the left two thirds, the column the rest.
    EXPECT_NEAR(account.x, 1280.0f / 3, 4);
    EXPECT_GT(ads.x, 1280.0f * 2 / 3);
    // The panels' colour shows at their lower left corners, beside the tools they hold.
    const auto corner = [](const std::string& path) {
        auto& rect =
            dynamic_cast<engine::RectTransform&>(krvo::UiDriver::Find(path)->GetTransform());
        engine::Vector3 c[4];
        rect.GetWorldCorners(c);
        // Corner 0 is the lower left one; going 3 units inwards keeps the sample off the panel's
        // very edge.
        return engine::Vector2{c[0].x + 3, c[0].y + 3};
    };
    for (const engine::Vector2 area :
         {corner("BO_Home/AccountTool"), corner("BO_Home/RightColumn/AdsTool"),
          corner("BO_Home/RightColumn/GiftCodeTool"), corner("BO_Home/RightColumn/SaleOffTool"),
          corner("BO_Home/RightColumn/InboxTool"), corner("BO_Home/RightColumn/GlobalChatTool"),
          corner("BO_Home/RightColumn/BauCuaTool")}) {
        const platform::Rgba colour = At(home, area);
        // All the panels share one colour, so one pair of values with a tolerance of 8 does for
        // each. The printed position tells which panel failed.
        EXPECT_NEAR(colour.r, 51, 8) << area.x << "," << area.y;
        EXPECT_NEAR(colour.b, 74, 8) << area.x << "," << area.y;
    }
    // Between the two: the darker background.
    EXPECT_LT(At(home, {1280.0f * 2 / 3, 360}).r, 40);
    EXPECT_GT(Ink(home, CenterOf("BO_Home/AccountTool/Title"), 380, 12), 40);
    EXPECT_GT(Ink(home, CenterOf("BO_Home/RightColumn/AdsTool/Title"), 180, 12), 40);
}

TEST_F(ConsoleWindow, TheMessageAndTheQuestionDialogsAreDrawn) {
    // The returned path is the root for the dialog's parts, so the title, content and button below
    // are all looked up under this very popup.
    const std::string message = ShowAndSettle(
        [] { krvo::BO_MessagePopup::ShowPopup("Thông báo", "Đăng nhập thành công!!!"); },
        krvo::BO_MessagePopup::NAME_POPUP);
    const platform::Texture shot = Shot("bo-message");
    // The dy of -90 goes below the centre, to a part of the panel away from the texts.
    EXPECT_GT(At(shot, CenterOf(message), 0, -90).r, 230) << "the light panel";
    EXPECT_GT(Ink(shot, CenterOf(message + "/Title"), 100, 16), 40);
    EXPECT_GT(Ink(shot, CenterOf(message + "/Content"), 150, 16), 40);
    const platform::Rgba ok = At(shot, CenterOf(message + "/OkeButton"), -70, 20);
    EXPECT_GT(ok.g, 130);
    EXPECT_LT(ok.r, 90);
    // The first dialog is hidden before the question opens, so that it does not show in the second
    // shot.
    krvo::PopupController::Instance()->HideAnyPopup();

    const std::string question = ShowAndSettle(
        [] { krvo::BO_ConfirmPopup::ShowPopup("warning!", "Do you want to reset password?"); },
        krvo::BO_ConfirmPopup::CONFIRM_POPUP);
    const platform::Texture confirm = Shot("bo-confirm");
    // Both buttons have the same green face, so one loop with the same limits covers them and
    // names the one that fails.
    for (const char* button : {"/OkeButton", "/CancelButton"}) {
        const platform::Rgba face = At(confirm, CenterOf(question + button), -70, 20);
        EXPECT_GT(face.g, 130) << button;
        EXPECT_LT(face.r, 90) << button;
    }
    EXPECT_GT(Ink(confirm, CenterOf(question + "/Content"), 150, 16), 40);
}

}  // namespace
}  // namespace windowtest
