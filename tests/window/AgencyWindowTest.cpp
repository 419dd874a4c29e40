// The agency screen and its transfer and history popups of the whole app, drawn in a window on
// a private display: a few pixels show that each layout is really drawn.
#include <SDL.h>

#include <memory>

#include "backend/AccountManager.h"
#include "devserver/webservice/AccountProfiles.h"
#include "devserver/webservice/Database.h"
#include "devserver/webservice/TransactionLog.h"
#include "economy/AgencyTransactionsPopup.h"
#include "economy/AgencyTransferPopup.h"
#include "economy/AgencyView.h"
#include "platform/window/Window.h"
#include "shell/AppWorld.h"
#include "ui/popups/BasePopup.h"
#include "ui/popups/PopupController.h"
#include "window/AppWindowFixture.h"

namespace windowtest {
namespace {

// Helpers for reading pixels at the places where scene objects are drawn, so the checks follow the
// layout instead of fixed screen positions.
class AgencyWindow : public AppWindowFixture {
protected:
    static platform::Rgba At(const platform::Texture& shot, engine::Vector2 p, int dx = 0,
                             int dy = 0) {
        // Object centres count y from the bottom and image rows count from the top, so y is
        // flipped. A positive dy therefore moves down: in a shot 720 high, y = 100 with dy = 28
        // reads row 648.
        return shot.PixelAt(static_cast<int>(p.x) + dx, shot.height - static_cast<int>(p.y) + dy);
    }
    // Dark pixels (ink) in a box around the object's centre.
    static int Ink(const platform::Texture& shot, engine::SceneObject& object, int w, int h) {
        // The box reaches w and h to each side, so 200 and 14 scan 400 by 28 pixels. Only red
        // below 120 counts, so light text on a dark plate gives no ink.
        const engine::Vector2 c = CenterOf(object);
        int ink = 0;
        for (int dy = -h; dy < h; ++dy)
            for (int dx = -w; dx < w; ++dx)
                ink += At(shot, c, dx, dy).r < 120 ? 1 : 0;
        return ink;
    }
    bool Settled() {
        // Lets about ninety frames pass so that fades and show effects are over before a shot. The
        // result is false if RunUntil gives up earlier.
        int frames = 0;
        return RunUntil([&] { return ++frames > 90; });
    }
    krvo::BasePopup* Last() { return krvo::PopupController::Instance()->GetLastPopup(); }
    engine::SceneObject& In(const char* path) {
        // The path is looked up in the latest popup, so the one under test must be open. A missing
        // object fails the test but still returns the popup's root, which gives the caller a valid
        // reference to go on with.
        engine::SceneObject* found = Last()->Object().FindChild(path);
        EXPECT_NE(found, nullptr) << path;
        return found ? *found : Last()->Object();
    }
    void CloseAll() {
        krvo::PopupController::Instance()->HideAnyPopup();
        // A failed assertion here leaves only this helper, not the test that called it. Waiting
        // matters because the next popup must be the one that Last returns.
        ASSERT_TRUE(RunUntil([] { return !krvo::PopupController::Instance()->HasActivePopup(); }));
    }
};

TEST_F(AgencyWindow, TheAgencySceneAndItsPopupsAreDrawn) {
    ASSERT_TRUE(RunUntil(HomeAndConnected)) << "stuck on " << Scene();
    // The id is read once home is connected, so the rows below are written for the account the app
    // is really using.
    const std::string id = krvo::AccountManager::Instance().MyAccount.Id();
    // Written straight into the running server's database, behind the app's back; the app sees the
    // agency state only when it starts again.
    devserver::AccountProfiles(web->Store().Db()).SetAgency(id, true, 2, 0.1);
    // The single transaction for the history popup, which later waits for exactly one line and
    // looks for its +500.
    devserver::TransactionLog::Write(web->Store().Db(), id, "CHIP", 1'500, 500, "in");
    // The next start lands on the agency screen; the window follows the new engine run.
    window.reset();
    // The old window was built on the previous engine loop, so it is released before the restart
    // and a new one is made from the loop that engineLoop holds afterwards.
    RestartApp();
    platform::WindowOptions options;
    options.software = true;
    window = std::make_unique<platform::Window>(*engineLoop, options);
    ASSERT_TRUE(RunUntil([] { return Scene() == "Agency"; })) << "stuck on " << Scene();
    ASSERT_TRUE(Settled());

    platform::Texture agency = Shot("agency");
    const platform::Rgba back = agency.PixelAt(20, 700);
    EXPECT_LT(back.r, 60) << "the scene's dark background";
    EXPECT_GT(back.b, back.r);
    engine::SceneObject* info =
        engine::FindObjectOfType<krvo::AgencyView>()->Object().FindChild("AgencyInfoBox");
    ASSERT_NE(info, nullptr);
    // Read 250 pixels right of the centre and 100 above it, to hit the bare card and not its text.
    const platform::Rgba card = At(agency, CenterOf(*info), 250, -100);
    EXPECT_GT(card.r, 220) << "the info card";
    EXPECT_GT(Ink(agency, *info->FindChild("NameText"), 200, 14), 30) << "the name";
    engine::SceneObject* balances =
        engine::FindObjectOfType<krvo::AgencyView>()->Object().FindChild(
            "AgencySatisticsBox/ChipBox");
    ASSERT_NE(balances, nullptr);
    const platform::Rgba plate = At(agency, CenterOf(*balances), 100, 0);
    EXPECT_LT(plate.r, 90) << "the chip plate";

    krvo::AgencyTransferPopup::ShowPopup();
    ASSERT_TRUE(Settled());
    platform::Texture transfer = Shot("agency_transfer");
    const platform::Rgba field = At(transfer, CenterOf(In("PopupView/ChipInputField")), 100, 0);
    // The three channels add up to 765 at most, so a sum over 700 needs each of them above 190:
    // nearly white, not just one strong colour.
    EXPECT_GT(field.r + field.g + field.b, 700) << "the white chip field";
    EXPECT_GT(Ink(transfer, In("PopupView/Title"), 200, 14), 30) << "the title";
    EXPECT_GT(Ink(transfer, In("PopupView/IdLabel"), 100, 12), 10) << "the id label";
    // The amount is light on its dark plate.
    const engine::Vector2 amount = CenterOf(In("PopupView/ChipBox/Value"));
    // Counts light pixels by hand, because Ink finds only dark ones.
    int light = 0;
    for (int dy = -10; dy < 10; ++dy)
        for (int dx = -40; dx < 40; ++dx)
            light += At(transfer, amount, dx, dy).r > 200 ? 1 : 0;
    EXPECT_GT(light, 5) << "the chip amount";
    CloseAll();

    krvo::AgencyTransactionsPopup::ShowPopup();
    // The line is not expected to be there as soon as the popup opens, so the popup type and its
    // count are polled. The cast gives null while another popup, or none, is the latest.
    ASSERT_TRUE(RunUntil([&] {
        auto* popup = dynamic_cast<krvo::AgencyTransactionsPopup*>(Last());
        return popup && popup->Items().size() == 1;
    }));
    ASSERT_TRUE(Settled());
    platform::Texture history = Shot("agency_history");
    auto* popup = dynamic_cast<krvo::AgencyTransactionsPopup*>(Last());
    engine::SceneObject& line = popup->Items()[0]->Object();
    // Read 28 pixels below the centre, so that the face of the line is hit rather than its text.
    const platform::Rgba row = At(history, CenterOf(line), 0, 28);
    EXPECT_GT(row.r, 200) << "the line's face";
    EXPECT_GT(Ink(history, *line.FindChild("CurrecyChangeText"), 60, 12), 10) << "+500";
    EXPECT_GT(Ink(history, In("PopupView/Title"), 200, 14), 30) << "the title";
}

}  // namespace
}  // namespace windowtest
