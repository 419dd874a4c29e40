// The card table's chat bubble, info box and chat buttons, and its five popups (chat, quick
// chat, gift shop, waiting, invitations), drawn in a real window: a few pixels of each show
// that the layout is really on screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "WindowFixture.h"
#include "backend/AccountManager.h"
#include "backend/FriendManager.h"
#include "backend/TableService.h"
#include "platform/TempFolder.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/realtime/ParamArray.h"
#include "platform/realtime/ParamObject.h"
#include "table/GiftBox.h"
#include "table/GiftPopup.h"
#include "table/InGameChat.h"
#include "table/InGameChatItem.h"
#include "table/InGameChatPopup.h"
#include "table/InGameInvitePopup.h"
#include "table/InGameScene.h"
#include "table/QuickInGameChatPopup.h"
#include "table/TableManager.h"
#include "table/TableTemplates.h"
#include "table/WaitingPopup.h"
#include "ui/popups/PopupController.h"

namespace windowtest {
namespace {

using engine::Vector2;
using platform::ParamArray;
using platform::ParamObject;

// Seats two players at one table before each test: "p1" in seat 1 through the init message and
// "me" in seat 0 through the join message. The tests rely on these ids and on the scene having
// been built and stepped. The helpers turn a scene object into screen pixels and read them from
// the last capture.
class TableSocialWindow : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // A skip in the base SetUp returns only from that function. Without this check the code
        // below would use a canvas and an engine that were never created.
        if (IsSkipped()) {
            return;
        }
        platform::PreferenceStore::UseFile(_folder.Path() / "prefs.sqlite");
        krvo::RegisterTableTemplates();
        krvo::AccountManager::Instance().MyAccount.id = "me";
        krvo::TableManager& table = krvo::TableManager::Instance();
        // The join message goes straight into the manager's handler, so no server is needed. It
        // precedes the scene, which is therefore built for a table already joined.
        table.OnReponseExtension(
            krvo::TableManager::CMD_JOIN,
            ParamObject().PutInt("ti", 3).PutBoolArray("availableSeat", {true, true, true, true}));
        krvo::BuildInGameScene(*canvas);
        // Two frames run between building the scene and the player messages, so those reach a
        // scene that has already been stepped.
        engineLoop->Step();
        engineLoop->Step();
        ParamArray records;
        records.AddParamObject(ParamObject()
                                   .PutInt("p", 1)
                                   .PutUtfString("i", "p1")
                                   .PutUtfString("n", "Lan")
                                   .PutLong("c", 50000));
        table.OnReponseExtension(krvo::TableManager::CMD_PLAYER_INIT,
                                 ParamObject().PutParamArray("ps", std::move(records)));
        // The own player is the one sent with "m" set, and its id matches the account id given
        // above.
        table.OnReponseExtension(krvo::TableManager::CMD_PLAYER_JOIN, ParamObject()
                                                                          .PutInt("p", 0)
                                                                          .PutUtfString("i", "me")
                                                                          .PutUtfString("n", "Me")
                                                                          .PutLong("c", 80000)
                                                                          .PutBool("m", true));
        Frames(10);
    }

    // Advances the engine without capturing. The pixel helpers keep reading the old shot until
    // Draw runs again.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engineLoop->Step();
        }
    }
    // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre whatever the pivot
    // is: (100, 50) and (300, 130) give (200, 90). The result is used directly as screen pixels.
    // The cast throws if the object has no RectTransform.
    static Vector2 CenterOf(engine::SceneObject& object) {
        auto& rect = dynamic_cast<engine::RectTransform&>(object.GetTransform());
        engine::Vector3 c[4];
        rect.GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    // The offset is in pixels from the centre, with positive dy going up. Callers use it to sample
    // a plate beside its text instead of a glyph.
    platform::Rgba AtObject(engine::SceneObject& object, int dx = 0, int dy = 0) const {
        const Vector2 c = CenterOf(object);
        return At(static_cast<int>(c.x) + dx, static_cast<int>(c.y) + dy);
    }
    // Pixels unlike the colour in a box around the object's centre.
    int InkAt(engine::SceneObject& object, int halfWidth, int halfHeight,
              platform::Rgba like) const {
        const Vector2 c = CenterOf(object);
        return CountUnlike(static_cast<int>(c.x) - halfWidth, static_cast<int>(c.y) - halfHeight,
                           static_cast<int>(c.x) + halfWidth, static_cast<int>(c.y) + halfHeight,
                           like);
    }
    // Both colour tests use strict limits and ignore alpha; Green also leaves blue unchecked, so
    // shades of green pass.
    static bool Light(platform::Rgba p) { return p.r > 225 && p.g > 225 && p.b > 225; }
    static bool Green(platform::Rgba p) { return p.g > 130 && p.r < 90; }

private:
    // TearDown resets the window and engine before the fixture's members are destroyed, so the
    // folder object outlives both.
    testing_support::TempFolder _folder;
};

TEST_F(TableSocialWindow, ABubbleTheInfoBoxAndTheChatButtonsAreDrawn) {
    // The message enters through the table service, not the bubble, so the way from the service to
    // the chat component is exercised too.
    krvo::TableService::Instance().SendMessage("Xin chào cả bàn!", {}, {}, {});
    Frames(40);  // the bubble has grown in
    krvo::InGameChat* chat = canvas->GetComponentInChildren<krvo::InGameChat>();
    ASSERT_NE(chat, nullptr);
    krvo::InGameChatItem* bubble = chat->Newest(0);
    ASSERT_NE(bubble, nullptr);
    Draw();
    EXPECT_TRUE(Light(AtObject(bubble->Object(), 110, 0))) << "the bubble's light plate";
    // The plate colour is sampled 110 pixels right of the centre, outside the counted box that
    // reaches only 90. Whatever differs from it inside the 180x20 box counts as text.
    EXPECT_GT(InkAt(bubble->Object(), 90, 10, AtObject(bubble->Object(), 110, 0)), 40)
        << "the bubble's text";
    engine::SceneObject& info = *canvas->FindChild("TableInfoBox");
    EXPECT_GT(InkAt(*info.FindChild("TableId"), 20, 10, AtObject(info, 150, 35)), 10)
        << "the table number";
    engine::SceneObject& bar = *canvas->FindChild("InGameControl");
    EXPECT_TRUE(Green(AtObject(*bar.FindChild("ChatButton"), -60, 20)));
    EXPECT_TRUE(Green(AtObject(*bar.FindChild("QuickChatButton"), -60, 20)));
}

TEST_F(TableSocialWindow, EachPopupOfTheTableIsDrawn) {
    // The invitation popup needs a friend to list, because its button is looked for in a row
    // further down.
    krvo::FriendManager::Instance().Friends = {{"f1", "Minh", 0, true, "", "", ""}};
    // One entry per popup: the name the controller knows it by, how to open it, and a button to
    // check, or null to skip that check.
    const struct {
        std::string_view name;
        std::function<void()> open;
        const char* button;  // a green button of the popup's view
    } popups[] = {
        {krvo::InGameChatPopup::NAME, [] { krvo::InGameChatPopup::ShowPopup(); }, "SendButton"},
        {krvo::QuickInGameChatPopup::QUICK_IN_GAME_CHAT,
         [] { krvo::QuickInGameChatPopup::ShowPopup(); }, nullptr},
        {krvo::GiftPopup::NAME,
         [] {
             krvo::GiftPopup::ShowPopup("p1", {"me", "p1"});
         },
         "SendAllButton"},
        {krvo::WaitingPopup::NAME, [] { krvo::WaitingPopup::ShowPopup(); }, nullptr},
        {krvo::InGameInvitePopup::NAME, [] { krvo::InGameInvitePopup::ShowPopup(); },
         "Scroll/Content/InviteButton"},
    };
    krvo::PopupController* controller = krvo::PopupController::Instance();
    for (const auto& p : popups) {
        SCOPED_TRACE(std::string(p.name));
        p.open();
        Frames(90);
        // A failed assertion ends the whole test, so the popup is not dereferenced below and the
        // remaining entries are not tried.
        ASSERT_TRUE(controller->IsActive(p.name));
        krvo::BasePopup* popup = controller->GetLastPopup();
        engine::SceneObject& view = *popup->Object().FindChild("PopupView");
        Draw();
        // For a view 600 wide, half is 300 and the sample lies 279 pixels right of the centre, 21
        // inside the edge.
        const float half =
            dynamic_cast<engine::RectTransform&>(view.GetTransform()).SizeDelta().x / 2;
        // Inside the panel's right edge, right of every list.
        EXPECT_TRUE(Light(AtObject(view, static_cast<int>(half * 0.93f), 0))) << "the light panel";
        // A view without a Title is checked by its Content label instead.
        engine::SceneObject* label = view.FindChild("Title");
        label = label != nullptr ? label : view.FindChild("Content");
        ASSERT_NE(label, nullptr);
        EXPECT_GT(InkAt(*label, 100, 14, {250, 250, 252, 255}), 30)
            << "a title or content is written";
        if (p.button != nullptr) {
            engine::SceneObject* button = nullptr;
            // Only direct children are compared, by their exact name. The invitation entry holds a
            // path, so it is left to the row search below.
            for (engine::SceneObject* child : view.Children()) {
                if (child->Name() == p.button) {
                    button = child;
                }
            }
            if (button == nullptr) {
                // The invite row's button lies in its row.
                for (engine::SceneObject* row : view.FindChild("Scroll/Content")->Children()) {
                    // Inactive rows are passed over since they are not drawn. With several
                    // matching rows the last one is kept.
                    if (row->ActiveSelf() && row->FindChild("InviteButton") != nullptr) {
                        button = row->FindChild("InviteButton");
                    }
                }
            }
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(Green(AtObject(*button, -50, 20)));
        }
        // The popup is hidden and given 60 frames before the next one opens, so that neither its
        // pixels nor its place as last popup carry over.
        controller->HideAnyPopup();
        Frames(60);
    }
}

}  // namespace
}  // namespace windowtest
