// The inbox popups, the Chat and Friend scenes, the world-chat button and a friend-request toast
// drawn in the app's window on a private display: a few pixels of each show that the layout is
// really on screen.
#include <functional>
#include <string>

#include "backend/FriendManager.h"
#include "devserver/webservice/InboxBook.h"
#include "foundation/SceneConfig.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/window/Window.h"
#include "screens/ChatLayer.h"
#include "screens/ChatView.h"
#include "screens/FriendView.h"
#include "screens/InboxDetailPopup.h"
#include "screens/InboxPopup.h"
#include "screens/InboxService.h"
#include "screens/NotificationMessage.h"
#include "shell/AppWorld.h"
#include "ui/popups/BasePopup.h"
#include "ui/popups/PopupController.h"
#include "window/AppWindowFixture.h"

namespace windowtest {
namespace {

using Json = nlohmann::ordered_json;

// Feeds messages, chat lines and friend requests into the running app and checks that they reach
// the screen. Data enters through the development web service or the chat service; the tests wait
// for the client to show signs of it, let the layout settle, then take a shot and sample it around
// named objects with At and Ink. Every test starts from home, connected and with the daily bonus
// closed. The waits come before the lookups because the rows, toasts and scenes exist only once
// their data or scene change has arrived.
class InboxChatFriendWindow : public AppWindowFixture {
protected:
    void SetUp() override {
        AppWindowFixture::SetUp();
        // The base SetUp may have skipped or failed, and either one returns only from that call;
        // going on would wait for an app that is not there.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(RunUntil(HomeAndConnected)) << "stuck on " << Scene();
        ASSERT_TRUE(CloseDailyBonus());
    }
    void Settle(int frames = 90) {
        int n = 0;
        // The counter passes frames on call frames + 1, so the default ends on the 91st poll and
        // Settle(40) on the 41st.
        ASSERT_TRUE(RunUntil([&] { return ++n > frames; }));
    }
    static platform::Rgba At(const platform::Texture& shot, engine::SceneObject& object, int dx = 0,
                             int dy = 0) {
        const engine::Vector2 c = CenterOf(object);
        return shot.PixelAt(static_cast<int>(c.x) + dx, shot.height - static_cast<int>(c.y) - dy);
    }
    // Pixels in a box around the widget's centre that differ from its corner: drawn text.
    static int Ink(const platform::Texture& shot, engine::SceneObject& object, int halfWidth,
                   int halfHeight, int x = 0, int y = 0) {
        // x and y move the whole box away from the object's centre, for text that sits to one side
        // of a wide object. Since up is positive, the ground is taken at the box's lower left
        // corner, which must be free of text.
        const platform::Rgba ground = At(shot, object, x - halfWidth, y - halfHeight);
        int ink = 0;
        for (int dy = -halfHeight; dy < halfHeight; ++dy) {
            for (int dx = -halfWidth; dx < halfWidth; ++dx) {
                const platform::Rgba p = At(shot, object, x + dx, y + dy);
                // Red and green differences are summed and must pass 120, so soft edges of letters
                // close to the ground colour are not counted. Blue plays no part.
                ink += std::abs(p.r - ground.r) + std::abs(p.g - ground.g) > 120 ? 1 : 0;
            }
        }
        return ink;
    }
    static const std::string& MyId() { return krvo::AccountManager::Instance().MyAccount.Id(); }
};

TEST_F(InboxChatFriendWindow, TheInboxListAndDetailAreDrawn) {
    // Delivered on the server's side and addressed to the player's own id, so the message takes
    // the way to the client that the next wait checks.
    devserver::InboxBook::Deliver(*web, MyId(), "admin", "Welcome back", "A gift for you",
                                  Json::array({{{"value", 500}, {"type", "CHIP"}}}));
    // The list has to be filled before the popup opens, and Inboxes[0] further down relies on it
    // not being empty.
    ASSERT_TRUE(RunUntil([] { return !krvo::InboxService::Instance().Inboxes.empty(); }));
    krvo::InboxPopup::ShowPopup();
    Settle();
    krvo::BasePopup* inbox = krvo::PopupController::Instance()->GetLastPopup();
    ASSERT_NE(inbox, nullptr);
    const platform::Texture shot = Shot("inbox");
    engine::SceneObject& view = *inbox->Object().FindChild("PopupView");
    engine::SceneObject* row = nullptr;
    for (engine::SceneObject* child : view.FindChild("Scroll/Viewport/Content")->Children()) {
        // Children that are switched off are passed over. With no break, the last active child is
        // kept.
        if (child->ActiveSelf()) {
            row = child;
        }
    }
    ASSERT_NE(row, nullptr);
    const platform::Rgba unread = At(shot, *row->FindChild("Unread"));
    EXPECT_GT(unread.r, 180);
    EXPECT_LT(unread.g, 110);
    // The box is 200 pixels wide and centred 200 left of the title's centre, so it runs from 300
    // to 100 pixels left of it.
    EXPECT_GT(Ink(shot, *row->FindChild("Title"), 100, 12, -200), 40) << "the title is blank";
    EXPECT_GT(Ink(shot, *view.FindChild("Title"), 60, 14), 40);

    krvo::InboxDetailPopup::ShowPopup(krvo::InboxService::Instance().Inboxes[0]);
    Settle();
    // The detail was opened while the inbox was still up, so the last popup is now the detail and
    // has to be asked for again.
    krvo::BasePopup* detail = krvo::PopupController::Instance()->GetLastPopup();
    ASSERT_NE(detail, nullptr);
    const platform::Texture second = Shot("inbox-detail");
    engine::SceneObject& panel = *detail->Object().FindChild("PopupView");
    EXPECT_GT(Ink(second, *panel.FindChild("Title"), 100, 14), 40);
    // Moved 250 left and 84 up, the box covers 400 to 100 pixels left of the message's centre and
    // 68 to 100 above it, where the text begins.
    EXPECT_GT(Ink(second, *panel.FindChild("Message"), 150, 16, -250, 84), 40);
}

TEST_F(InboxChatFriendWindow, TheChatSceneAndItsButtonAreDrawn) {
    Controller().GotoChat();
    ASSERT_TRUE(RunUntil([] { return Scene() == krvo::SceneConfig::CHAT; }));
    krvo::ChatView* view = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        // The view is looked up again on each poll, because it may not exist when the scene's name
        // has already changed. Waiting for Loading to be hidden keeps the line from being sent,
        // and the shot from being taken, too early.
        view = engine::FindObjectOfType<krvo::ChatView>();
        return view && !view->Object().FindChild("Loading")->ActiveSelf();
    }));
    krvo::GlobalChatService::Instance().SendMessage("Hello world chat", {}, {});
    Settle();
    const platform::Texture shot = Shot("chat");
    // The list's light ground, a line's text and the dark tabs.
    engine::SceneObject& scroll = *view->Object().FindChild("Scroll");
    const platform::Rgba ground = At(shot, scroll, 0, -200);
    EXPECT_GT(ground.b, 190);
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(view->Rows().empty());
    EXPECT_GT(Ink(shot, *view->Rows().back()->Object().FindChild("Chat"), 100, 14, -390), 40);
    engine::SceneObject* tab = nullptr;
    for (engine::SceneObject* child : view->Object().FindChild("Tabs")->Children()) {
        if (child->ActiveSelf()) {
            tab = child;
            // The first active tab is enough, so the search stops here.
            break;
        }
    }
    ASSERT_NE(tab, nullptr);
    const platform::Rgba dark = At(shot, *tab, -90, 0);
    EXPECT_LT(dark.r, 60);
    EXPECT_LT(dark.g, 70);
    // The world-chat button at the left edge, above every scene.
    const platform::Rgba button =
        At(shot, *krvo::ChatLayer::Instance()->Object().FindChild("OpenChatButton"), -26, -26);
    EXPECT_LT(button.r, 60);
}

TEST_F(InboxChatFriendWindow, TheFriendSceneAndARequestToastAreDrawn) {
    // A friend request from another player, pushed as the backend does.
    web->Push(MyId(), "friend_request_msg",
              Json{{"id", "other-1"}, {"who", "Friendly Fred"}, {"when", 0}});
    ASSERT_TRUE(RunUntil([] { return krvo::NotificationMessage::Instance()->Current(); }));
    Settle(40);
    const platform::Texture toastShot = Shot("friend-request-toast");
    // The toast is short-lived. Its object is used only up to the wait for its end below, and must
    // not be touched after that.
    engine::SceneObject& toast = krvo::NotificationMessage::Instance()->Current()->Object();
    const platform::Rgba panel = At(toastShot, *toast.FindChild("Panel"), 0, 40);
    EXPECT_LT(panel.r, 60) << "the dark toast";
    const platform::Rgba accept = At(toastShot, *toast.FindChild("Panel/AcceptButton"), -35, 12);
    EXPECT_GT(accept.g, 90);
    EXPECT_LT(accept.r, 60);
    // Nothing clicks the accept button, so the toast has to go by itself. The request stays
    // unanswered, which is why its row and the red dot are expected in the Friend scene.
    ASSERT_TRUE(RunUntil([] { return !krvo::NotificationMessage::Instance()->Current(); }));

    Controller().GotoFriend(1);
    ASSERT_TRUE(RunUntil([] { return Scene() == krvo::SceneConfig::FRIEND; }));
    Settle();
    const platform::Texture shot = Shot("friend");
    engine::SceneObject& root = engine::FindObjectOfType<krvo::FriendView>()->Object();
    engine::SceneObject* row = root.FindChild(
        "Contents/Tab1Content/HasData/Viewport/Content/"
        "FriendRequestItem_other-1");
    ASSERT_NE(row, nullptr);
    const platform::Rgba light = At(shot, *row, -300, 30);
    EXPECT_GT(light.r, 220) << "the light row";
    // The box lies 230 to 70 pixels left of the name's centre.
    EXPECT_GT(Ink(shot, *row->FindChild("Name"), 80, 14, -150), 40);
    const platform::Rgba dot = At(shot, *root.FindChild("Tabs/Tab1/RequestDot"), -13, -13);
    EXPECT_GT(dot.r, 180);
    EXPECT_LT(dot.g, 110);
}

}  // namespace
}  // namespace windowtest
