/*
 * Checks a guard that disables its button and shows an overlay while the game is not connected.
 * Each test builds a guarded button from a template and runs frames so that the guard judges the
 * current state by itself; afterwards events raised on the controller switch it. The controller is
 * shared by the fixture and is created before any guard, because guards subscribe to it. Further
 * tests cover switching the guard off, tapping the overlay and removing the guard.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/ConnectType.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "shell/KRVO_Controller.h"
#include "ui/WidgetTestSupport.h"
#include "ui/buttons/DisableButtonOffline.h"
#include "ui/popups/BasePopup.h"
#include "ui/popups/CommonPopupTemplates.h"
#include "ui/popups/PopupController.h"

namespace uitest {
namespace {

using krvo::ConnectType;
using krvo::DisableButtonOffline;

class OfflineGuard : public WidgetTest {
protected:
    // Has to come before the first guard, which takes its connection events from this controller.
    OfflineGuard() { controller = &Add<krvo::KRVO_Controller>("Controller"); }

    // A guarded button built from a template, as screens place it.
    DisableButtonOffline& Guarded(bool withOverlay = false) {
        // The counter gives each template its own path, Test/Guarded1 and then Test/Guarded2, so
        // one test can build both variants.
        const std::string path = "Test/Guarded" + std::to_string(++templates);
        engine::Resources::Register(path, [withOverlay](engine::SceneObject& root) {
            root.AddComponent<engine::RectTransform>();
            root.AddComponent<engine::Button>();
            // Placed before the guard is added, so the guard finds a child with the expected name
            // and takes it instead of making one.
            if (withOverlay) {
                engine::CreateUiObject(DisableButtonOffline::OFFLINE_BUTTON, &root)
                    .Object()
                    .AddComponent<engine::Button>();
            }
            root.AddComponent<DisableButtonOffline>();
        });
        engine::SceneObject& object = engine::Instantiate(*engine::Resources::Load(path));
        return *object.GetComponent<DisableButtonOffline>();
    }
    // Needs a guard that already has its overlay, since the pointer is not checked.
    static engine::SceneObject& Overlay(DisableButtonOffline& guard) {
        return guard.OfflineButton()->Object();
    }
    // True only when both halves agree. False can also mean a half-switched guard, which is why
    // the test of a screen opened offline checks the two parts separately.
    static bool Online(DisableButtonOffline& guard) {
        return guard.GetButton()->Enabled() && !Overlay(guard).ActiveSelf();
    }

    krvo::KRVO_Controller* controller = nullptr;
    int templates = 0;
};

TEST_F(OfflineGuard, TheOverlayIsMadeOnceStretchedAndInvisible) {
    DisableButtonOffline& guard = Guarded();
    // No frame has run yet: the overlay exists as soon as the template is instantiated.
    ASSERT_NE(guard.OfflineButton(), nullptr);
    engine::SceneObject& overlay = Overlay(guard);
    EXPECT_EQ(overlay.Name(), "[OfflineButton]");
    EXPECT_EQ(overlay.Parent(), &guard.Object());
    auto& rect = dynamic_cast<engine::RectTransform&>(overlay.GetTransform());
    // Anchors at opposite corners with zero offsets make the overlay cover the button whatever its
    // size.
    EXPECT_EQ(rect.AnchorMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect.AnchorMax(), (engine::Vector2{1, 1}));
    EXPECT_EQ(rect.OffsetMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect.OffsetMax(), (engine::Vector2{0, 0}));
    ASSERT_NE(overlay.GetComponent<engine::Image>(), nullptr);
    EXPECT_FLOAT_EQ(overlay.GetComponent<engine::Image>()->Alpha(), 0.0f);
    Frames(2);
    EXPECT_EQ(guard.Object().ChildCount(), 1u) << "no second overlay at run time";

    DisableButtonOffline& placed = Guarded(true);
    EXPECT_EQ(placed.Object().ChildCount(), 1u) << "the template's overlay is taken";
    EXPECT_EQ(placed.OfflineButton(), placed.Object().GetChild(0)->GetComponent<engine::Button>());
}

TEST_F(OfflineGuard, AScreenOpenedOfflineShowsTheOverlay) {
    DisableButtonOffline& guard = Guarded();
    // No connection event is raised here, so the result comes from the guard's own check at start.
    Frames(2);
    EXPECT_FALSE(guard.GetButton()->Enabled());
    EXPECT_TRUE(Overlay(guard).ActiveSelf());
}

TEST_F(OfflineGuard, TheButtonFollowsEveryConnectionChange) {
    DisableButtonOffline& guard = Guarded();
    Frames(2);
    const struct {
        ConnectType type;
        bool online;
    } changes[] = {{ConnectType::Connecting, false}, {ConnectType::Connected, true},
                   {ConnectType::Reconnect, false},  {ConnectType::Connected, true},
                   {ConnectType::None, false},       {ConnectType::Maintenance, false}};
    for (const auto& change : changes) {
        // Checked straight after the event, without a frame, so the guard has to switch inside the
        // handler. The last row goes from one offline state to another and must stay offline.
        controller->ConnectHandler.Raise(change.type);
        EXPECT_EQ(Online(guard), change.online) << static_cast<int>(change.type);
    }
}

TEST_F(OfflineGuard, ASwitchedOffGuardIgnoresChangesAndRechecksWhenShownAgain) {
    DisableButtonOffline& guard = Guarded();
    Frames(2);
    // The event alone puts the guard online, although no player is logged in.
    controller->ConnectHandler.Raise(ConnectType::Connected);
    ASSERT_TRUE(Online(guard));
    // Switching off removes the subscription, so changes made meanwhile do not reach the guard.
    guard.Object().SetActive(false);
    EXPECT_FALSE(controller->ConnectHandler.HasSubscribers());
    // The check on return looks at the login, not at the last event, so the guard goes offline
    // although Connected was raised last.
    guard.Object().SetActive(true);
    Frame();
    EXPECT_FALSE(Online(guard)) << "the player is not fully logged in";
    controller->ConnectHandler.Raise(ConnectType::Connected);
    EXPECT_TRUE(Online(guard));
}

TEST_F(OfflineGuard, ATapOnTheOverlayShowsTheOfflineMessage) {
    // The message popup is built from these templates, so they must be registered before the tap.
    krvo::RegisterCommonPopupTemplates();
    DisableButtonOffline& guard = Guarded();
    Frames(2);
    engine::PointerEventData tap;
    guard.OfflineButton()->OnPointerClick(tap);
    // Gives the popup time to open before the controller is asked for it.
    Frames(3);
    krvo::BasePopup* popup = krvo::PopupController::Instance()->GetLastPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Object().Name(), "MessagePopup");
    engine::SceneObject* content = popup->Object().FindChild("PopupView/Content");
    ASSERT_NE(content, nullptr);
    // Compared through the language key, so the test does not depend on the language in use.
    EXPECT_EQ(content->GetComponent<engine::Text>()->GetText(),
              krvo::LanguageManager::Get("MESSAGE_POPUP_CONTENT_OFFLINE"));
}

TEST_F(OfflineGuard, TheOverlayGoesWithTheGuard) {
    DisableButtonOffline& guard = Guarded();
    Frames(2);
    engine::SceneObject& object = guard.Object();
    // Turns empty once the overlay is destroyed, so it can be asked after the guard is gone.
    engine::Ref<engine::SceneObject> overlay(Overlay(guard));
    // Destroys the component only. The button's object lives on, so its child count can still be
    // read, and it must have lost the overlay the guard made.
    engine::Destroy(guard);
    Frames(2);
    EXPECT_FALSE(overlay.Get());
    EXPECT_EQ(object.ChildCount(), 0u);
    // A subscription left behind would call into the destroyed guard at the next connection
    // change.
    EXPECT_FALSE(controller->ConnectHandler.HasSubscribers());
}

}  // namespace
}  // namespace uitest
