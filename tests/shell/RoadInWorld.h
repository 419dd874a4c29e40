// The whole app against the local backends with no headless player: the test taps the road
// in itself through the UI driver, as a player would.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Text.h"
#include "shell/AppWorld.h"
#include "shell/UiDriver.h"
#include "ui/popups/BasePopup.h"
#include "ui/popups/PopupController.h"

namespace apptest {

class RoadInWorld : public AppWorld {
protected:
    RoadInWorld() { playRoadIn = false; }

    // The open popup of that name (not one that is closing), or null.
    static krvo::BasePopup* Open(std::string_view name) {
        krvo::PopupController* popups = krvo::PopupController::Instance();
        if (popups == nullptr || !popups->IsActive(name)) {
            return nullptr;
        }
        for (krvo::BasePopup* popup : popups->ActivePopups()) {
            if (popup->PopupName == name) {
                return popup;
            }
        }
        return nullptr;
    }
    // The path of a widget of the open popup's panel; empty when it is not open.
    static std::string PathIn(std::string_view popup, const std::string& child) {
        krvo::BasePopup* open = Open(popup);
        return open ? krvo::UiDriver::PathOf(open->Object()) + "/PopupView/" + child : "";
    }
    static bool Shown(const std::string& path) {
        engine::SceneObject* object = krvo::UiDriver::Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    // The text of the label at path, empty when there is none.
    static std::string TextAt(const std::string& path) {
        engine::SceneObject* object = krvo::UiDriver::Find(path);
        engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "";
    }

    // Taps once nothing covers the widget.
    bool TapWhenFree(const std::function<std::string()>& path) {
        if (!RunUntil([&] { return krvo::UiDriver::CanTap(path()).Ok(); })) {
            ADD_FAILURE() << krvo::UiDriver::CanTap(path()).failure;
            return false;
        }
        return ui.Tap(path()).Ok();
    }
    bool TapWhenFree(const std::string& path) {
        return TapWhenFree([path] { return path; });
    }
    // Taps a widget of the open popup's panel once the panel has stopped growing in (a
    // button that moves before the tap lands would miss it).
    bool TapInPopup(std::string_view popup, const std::string& child) {
        const std::string name(popup);
        if (!RunUntil([&] {
                krvo::BasePopup* open = Open(name);
                return open != nullptr && open->PopupView() != nullptr &&
                       !engine::Tweens::IsTweening(open->PopupView());
            })) {
            ADD_FAILURE() << name << " did not settle";
            return false;
        }
        return TapWhenFree([name, child] { return PathIn(name, child); });
    }
    bool Frames(int count) {
        int left = count;
        return RunUntil([&] { return --left <= 0; });
    }

    // A first start up to the guest login: the language in use kept, the terms accepted.
    void AnswerLanguageAndTerms() {
        ASSERT_TRUE(RunUntil([] { return Open("LanguagePopup") != nullptr; })) << Scene();
        ASSERT_TRUE(TapInPopup("LanguagePopup", "SelectButton"));
        ASSERT_TRUE(RunUntil([] { return Open("FAQSPopup") != nullptr; })) << Scene();
        ASSERT_TRUE(TapInPopup("FAQSPopup", "AcceptButton"));
        ASSERT_TRUE(Frames(40));
        ASSERT_TRUE(TapInPopup("FAQSPopup", "AcceptButton"));
        ASSERT_TRUE(RunUntil([] { return Open("FAQSPopup") == nullptr; }));
    }
    // From the login screen to the name step of the set-up.
    void TapGuestToSetup() {
        ASSERT_TRUE(TapWhenFree("Login/GuestButton"));
        ASSERT_TRUE(RunUntil([] {
            return Scene() == "SetupNewPlayer" && krvo::UiDriver::CanTap(NAME_STEP + "InputName");
        })) << Scene();
    }

    static inline const std::string NAME_STEP = "SetupNewPlayer/UpdateNameView/Panel/";
    static inline const std::string STYLE_STEP = "SetupNewPlayer/CardStyleView/Panel/";

    krvo::UiDriver ui;
};

}  // namespace apptest
