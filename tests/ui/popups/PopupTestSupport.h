// Shared pieces of the popup tests: a popup class that journals its hooks, template builders
// with and without effects, and clicks on a popup's buttons by name.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/EngineTestSupport.h"
#include "foundation/Error.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/WidgetTestSupport.h"
#include "ui/effects/ShowEffects.h"
#include "ui/popups/BasePopup.h"
#include "ui/popups/PopupController.h"
#include "ui/sound/UiSoundCall.h"

namespace uitest {

class ProbePopup : public krvo::BasePopup {
public:
    // Where every probe popup writes; set by the fixture (OnInit runs inside ShowPopup).
    static inline enginetest::Journal* journal = nullptr;

protected:
    void Note(const std::string& what) {
        if (journal != nullptr) {
            journal->push_back(Object().Name() + "." + what);
        }
    }
    void OnInit() override { Note("OnInit"); }
    void OnActive() override { Note("OnActive"); }
    void OnInitAfterEvent() override { Note("OnInitAfterEvent"); }
    void OnAddEvent() override {
        BasePopup::OnAddEvent();
        Note("OnAddEvent");
    }
    void OnRemoveEvent() override {
        BasePopup::OnRemoveEvent();
        Note("OnRemoveEvent");
    }
    void OnShow(const krvo::PopupData& data) override {
        BasePopup::OnShow(data);
        Note("OnShow");
    }
    void OnHide() override {
        BasePopup::OnHide();
        Note("OnHide");
    }
};

// "Popups/<name>": a stretched root with a ProbePopup and, with an effect, a "PopupView" that
// scales in over 0.3 s; with a close button, a "CloseButton" child.
inline void RegisterProbe(const std::string& name, bool withEffect, bool withClose = false) {
    engine::Resources::Register("Popups/" + name, [=](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>();
        auto& popup = root.AddComponent<ProbePopup>();
        engine::RectTransform& view = engine::CreateUiObject("PopupView", &root);
        if (withEffect) {
            view.Object().AddComponent<krvo::ScaleShowEffect>();
        }
        if (withClose) {
            engine::RectTransform& close = engine::CreateUiObject("CloseButton", &root);
            popup.SetCloseButton(&close.Object().AddComponent<engine::Button>());
        }
    });
}

// Clicks the button on the descendant of root at path, as the event system would.
inline void Click(engine::SceneObject& root, std::string_view path) {
    engine::SceneObject* object = root.FindChild(path);
    ASSERT_NE(object, nullptr) << path;
    auto* button = object->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << path;
    engine::PointerEventData event;
    button->OnPointerClick(event);
}

class PopupTest : public WidgetTest {
protected:
    PopupTest() {
        ProbePopup::journal = &journal;
        krvo::UiSoundCall::SetGameSoundSink(
            [this](int32_t id, float, bool) { sounds.push_back("game:" + std::to_string(id)); });
        krvo::UiSoundCall::SetNamedSoundSink(
            [this](const std::string& id) { sounds.push_back("2d:" + id); });
    }
    ~PopupTest() override {
        ProbePopup::journal = nullptr;
        krvo::UiSoundCall::SetGameSoundSink({});
        krvo::UiSoundCall::SetNamedSoundSink({});
    }

    krvo::PopupController& Controller() { return *krvo::PopupController::Instance(); }

    ProbePopup& Show(const std::string& name, krvo::PopupData data = {}, float delay = 0.3f) {
        auto* popup =
            dynamic_cast<ProbePopup*>(Controller().ShowPopup(name, std::move(data), delay));
        EXPECT_NE(popup, nullptr);
        return *popup;
    }

    std::vector<std::string> sounds;
};

}  // namespace uitest
