// Home, the lobby and the lobby's popups drawn in the app's window on a private display: a few
// pixels of each show that the layout is really on screen.
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/ui/RectTransform.h"
#include "platform/window/Window.h"
#include "screens/CenterItem.h"
#include "screens/CreateTablePopup.h"
#include "screens/GameMenu.h"
#include "screens/Lobby.h"
#include "screens/LobbyPopup.h"
#include "screens/QuickJoinPopup.h"
#include "shell/AppWorld.h"
#include "shell/UiDriver.h"
#include "table/TableManager.h"
#include "ui/popups/BasePopup.h"
#include "ui/popups/PopupController.h"
#include "window/AppWindowFixture.h"

namespace windowtest {
namespace {

// Brings the app to home once per test, then checks screens by opening them, waiting a set number
// of polls and sampling a captured picture. At and Ink do the sampling around an object's centre,
// Find looks objects up by their path, and Popup joins the opening, the wait and the lookup of a
// popup. The lobby test depends on its order: the lobby scene must be up before its tables are
// replaced, and each popup is hidden before the next one opens.
class HomeLobbyWindow : public AppWindowFixture {
protected:
    void SetUp() override {
        AppWindowFixture::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here; otherwise the waits below would run without a working window.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(RunUntil(HomeAndConnected)) << "stuck on " << Scene();
        ASSERT_TRUE(CloseDailyBonus());
        Settle();
    }
    void Settle(int frames = 90) {
        int n = 0;
        // True on call frames + 1: the default 90 ends the wait on the 91st poll, Settle(30) on
        // the 31st.
        ASSERT_TRUE(RunUntil([&] { return ++n > frames; }));
    }
    static platform::Rgba At(const platform::Texture& shot, engine::SceneObject& object, int dx = 0,
                             int dy = 0) {
        const engine::Vector2 c = CenterOf(object);
        // dy is subtracted after y is turned over, so a positive dy means up on the screen: (0,
        // 35) is 35 pixels above the object's centre.
        return shot.PixelAt(static_cast<int>(c.x) + dx, shot.height - static_cast<int>(c.y) - dy);
    }
    // Pixels around the centre that differ from the one at the box's left edge: drawn text.
    static int Ink(const platform::Texture& shot, engine::SceneObject& object, int halfWidth,
                   int halfHeight) {
        // The ground colour is sampled rather than fixed, so the same count works for light text
        // on dark and dark text on light. The box must be wide enough for its left edge to miss
        // the text.
        const platform::Rgba ground = At(shot, object, -halfWidth, 0);
        int ink = 0;
        for (int dy = -halfHeight; dy < halfHeight; ++dy)
            for (int dx = -halfWidth; dx < halfWidth; ++dx) {
                const platform::Rgba p = At(shot, object, dx, dy);
                // The red and green differences are added and must pass 60 together, so 40 and 25
                // count but 40 and 15 do not. Blue is left out, and text that differs from its
                // ground in blue alone is not seen.
                ink += std::abs(p.r - ground.r) + std::abs(p.g - ground.g) > 60 ? 1 : 0;
            }
        return ink;
    }
    static engine::SceneObject& Find(std::string_view path) {
        engine::SceneObject* object = krvo::UiDriver::Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    krvo::BasePopup* Popup(std::string_view name, const std::function<void()>& open) {
        open();
        krvo::PopupController* popups = krvo::PopupController::Instance();
        // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void.
        // Callers therefore check the returned pointer themselves. The name must be the one the
        // popup is shown under, or this wait cannot succeed.
        EXPECT_TRUE(RunUntil([&] { return popups->IsActive(name); }));
        Settle();
        // Gives the newest popup, not one looked up by name, so the popup just opened has to be
        // the last one.
        return popups->GetLastPopup();
    }
};

TEST_F(HomeLobbyWindow, HomeShowsItsBarsTheCarouselAndTheButtons) {
    const platform::Texture shot = Shot("home");
    // The dark top bar, the light carousel card in the centre, ink in the chip counter.
    const platform::Rgba bar = At(shot, Find("Home/TopBar"), 0, 35);
    EXPECT_LT(bar.r + bar.g + bar.b, 120);
    engine::SceneObject& centred =
        dynamic_cast<krvo::CenterItem&>(*krvo::GameMenu::Instance()->CenterItem()).Object();
    // Sampled 100 pixels left of the centre of the item the carousel reports as its centred one,
    // so the check follows whichever item that is.
    const platform::Rgba card = At(shot, centred, -100, 0);
    EXPECT_GT(card.r, 200);
    EXPECT_GT(card.g, 190);
    EXPECT_GT(Ink(shot, Find("Home/TopBar/ChipBox/Text"), 60, 14), 20) << "no chips drawn";
    EXPECT_GT(Ink(shot, Find("Home/LobbyButton/Text"), 60, 14), 20) << "a blank lobby button";
    EXPECT_GT(Ink(shot, Find("Home/TopBar/Name"), 70, 14), 20) << "no name drawn";
}

TEST_F(HomeLobbyWindow, TheLobbyListsItsRowsAndThePopupsAreDrawn) {
    krvo::TableManager::Instance().EnterSubscribeTable(1);
    ASSERT_TRUE(RunUntil([] { return Scene() == "Lobby"; }));
    Settle();
    krvo::TableManager& tables = krvo::TableManager::Instance();
    // Three tables of the test's own, with ids 10, 11 and 12, make the row count known in advance.
    // Only the first differs in its seats, having three set to true where the others have two.
    std::vector<krvo::Table> listed;
    for (int32_t i = 0; i < 3; ++i) {
        krvo::Table table;
        table.Id = 10 + i;
        table.Seats = {false, i == 0, true, true};
        table.Bets = 1000;
        table.VariantId = 1;
        listed.push_back(table);
    }
    tables.Tables = listed;
    // Setting Tables alone is not enough to rely on; the handler is called by hand, as after a
    // subscription, and the short wait lets the lobby build its rows.
    tables.OnSubscribeTable();
    Settle(30);
    auto* lobby = engine::FindObjectOfType<krvo::Lobby>();
    ASSERT_NE(lobby, nullptr);
    // Fatal, since Rows()[0] is read below and must exist.
    ASSERT_EQ(lobby->Rows().size(), 3u);
    const platform::Texture shot = Shot("lobby");
    engine::SceneObject& row = lobby->Rows()[0]->Object();
    const platform::Rgba face = At(shot, row, -520, 30);
    EXPECT_GT(face.r, 200) << "the row's light face";
    EXPECT_GT(Ink(shot, *row.FindChild("IdText"), 30, 14), 10) << "no table id drawn";
    EXPECT_GT(Ink(shot, Find("Lobby/Tabs/Tab1/Text"), 60, 14), 20) << "a blank tab";

    krvo::BasePopup* create =
        Popup("CreateTablePopup", [] { krvo::CreateTablePopup::ShowPopup(1); });
    ASSERT_NE(create, nullptr);
    const platform::Texture created = Shot("create-table");
    engine::SceneObject& view = *create->Object().FindChild("PopupView");
    EXPECT_GT(Ink(created, *view.FindChild("Title"), 120, 16), 40) << "a blank title";
    EXPECT_GT(Ink(created, *view.FindChild("BetSlider/BetText"), 60, 14), 10) << "no stake";
    EXPECT_GT(Ink(created, *view.FindChild("TitleTableText"), 80, 14), 20) << "no table title";
    krvo::PopupController::Instance()->HideAnyPopup();
    // The hidden popup gets 41 polls to leave, so it is neither in the next picture nor taken for
    // the last popup.
    Settle(40);

    krvo::BasePopup* quick = Popup("QuickJoinPopup", [] { krvo::QuickJoinPopup::ShowPopup(1); });
    ASSERT_NE(quick, nullptr);
    const platform::Texture joined = Shot("quick-join");
    engine::SceneObject& quickView = *quick->Object().FindChild("PopupView");
    EXPECT_GT(Ink(joined, *quickView.FindChild("SoloButton/Text"), 60, 14), 20);
    EXPECT_GT(Ink(joined, *quickView.FindChild("VariantText"), 80, 14), 20);
    krvo::PopupController::Instance()->HideAnyPopup();
    Settle(40);

    krvo::BasePopup* list = Popup("LobbyPopup", [] {
        krvo::PopupController::Instance()->ShowPopup(std::string(krvo::LobbyPopup::LOBBY_POPUP));
    });
    ASSERT_NE(list, nullptr);
    const platform::Texture rows = Shot("lobby-popup");
    // The controller hands back the base type; the cast is needed to reach Rows() and gives null
    // if another popup is on top.
    auto* popup = dynamic_cast<krvo::LobbyPopup*>(list);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Rows().size(), 3u) << "every table, free ones too";
    EXPECT_GT(Ink(rows, *popup->Rows()[0]->Object().FindChild("IdText"), 30, 14), 10);
}

}  // namespace
}  // namespace windowtest
