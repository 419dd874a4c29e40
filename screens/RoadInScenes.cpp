/*
 * Each builder fills the root it is given with widgets and then attaches the view component that
 * runs the screen. The helpers above the builders lay the shared parts, and siblings added later
 * draw over earlier ones, so the background has to go in first. Captions are looked up while the
 * screen is built and nothing here refreshes them afterwards, so the wanted language must be set
 * by then.
 */
#include "screens/RoadInScenes.h"

#include <string>

#include "foundation/BaseView.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichText.h"
#include "screens/LanguageView.h"
#include "screens/LoginView.h"
#include "screens/PolicyView.h"
#include "screens/SetupView.h"
#include "ui/popups/PopupTemplateParts.h"

namespace krvo {
namespace {

using namespace popup_template;

constexpr engine::Color BACKGROUND{0.05f, 0.32f, 0.22f, 1.0f};
constexpr engine::Color LIGHT_INK{0.95f, 0.95f, 0.92f, 1.0f};

void AddBackground(engine::SceneObject& root) {
    engine::RectTransform& rect = engine::CreateUiObject("Background", &root);
    Stretch(rect);
    engine::Image& image = rect.Object().AddComponent<engine::Image>();
    image.SetColor(BACKGROUND);
}

engine::Text& AddTitle(engine::SceneObject& root, const std::string& text) {
    engine::Text& title = AddLabel(root, "Title", {0, 220}, {1000, 90});
    title.SetText(text);
    title.SetFontSize(56);
    title.SetColor(LIGHT_INK);
    return title;
}

// The caption is looked up from the key at once. Both results below are used without a check, so
// AddButton must have given the button a RectTransform and a child named "Text". The label is 340
// wide in a button of 360, which leaves 10 units on either side.
engine::Button& AddWideButton(engine::SceneObject& parent, std::string name, const char* key,
                              engine::Vector2 position) {
    engine::Button& button =
        AddButton(parent, std::move(name), LanguageManager::Get(key), position);
    button.Object().GetComponent<engine::RectTransform>()->SetSizeDelta({360, 84});
    button.Object().FindChild("Text")->GetComponent<engine::RectTransform>()->SetSizeDelta(
        {340, 80});
    return button;
}

}  // namespace

void BuildLoginScreen(engine::SceneObject& root) {
    AddBackground(root);
    // A literal, not a language key, so the title reads the same in every language.
    AddTitle(root, "Tiến Lên");
    engine::Button& guest = AddWideButton(root, "GuestButton", "LOGIN_GUEST", {0, 20});
    engine::Button& login = AddWideButton(root, "LoginButton", "LOGIN_TYPE_LOGIN", {0, -90});

    engine::RectTransform& line = engine::CreateUiObject("LineNode", &root);
    line.SetAnchoredPosition({0, -160});
    line.SetSizeDelta({480, 4});
    line.Object().AddComponent<engine::Image>().SetColor(LIGHT_INK);
    // The Facebook button is a child of this node, so switching the node off hides the button with
    // it. The line is a separate node, and LoginView is handed both.
    engine::RectTransform& social = engine::CreateUiObject("SocialNode", &root);
    social.SetAnchoredPosition({0, -230});
    social.SetSizeDelta({480, 100});
    engine::Button& facebook =
        AddWideButton(social.Object(), "FacebookButton", "LOGIN_FACEBOOK", {0, 0});

    // Anchor and pivot both sit in the lower right corner, so the position is an inset from it:
    // the text ends 20 units from the right edge and 12 above the bottom, whatever the canvas
    // size.
    engine::RectTransform& versionRect = engine::CreateUiObject("VersionText", &root);
    versionRect.SetAnchors({1, 0}, {1, 0});
    versionRect.SetPivot({1, 0});
    versionRect.SetAnchoredPosition({-20, 12});
    versionRect.SetSizeDelta({400, 40});
    auto& version = versionRect.Object().AddComponent<engine::RichText>();
    version.SetAlignment(engine::TextAlignment::LowerRight);
    version.SetColor(LIGHT_INK);

    auto& view = root.AddComponent<LoginView>();
    view.SetButtons(&guest, &login, &facebook);
    view.SetNodes(&line.Object(), &social.Object());
    view.SetVersionText(&version);
}

void BuildLanguageScreen(engine::SceneObject& root) {
    AddBackground(root);
    engine::Text& updating = AddLabel(root, "UpdatingText", {0, 0}, {1000, 80});
    updating.SetText(LanguageManager::Get("LANGUAGE_VIEW_UPDATING_LANGUAGE"));
    updating.SetColor(LIGHT_INK);
    updating.SetFontSize(40);
    root.AddComponent<BaseView>();
    root.AddComponent<LanguageView>();
}

void BuildPolicyScreen(engine::SceneObject& root) {
    AddBackground(root);
    AddTitle(root, LanguageManager::Get("TERMS_POPUP_TITLE"));
    root.AddComponent<PolicyView>();
}

// SetupView makes each step the first child of this root, so a "Background" child like that of the
// other screens would end up drawn over the step.
void BuildSetupScreen(engine::SceneObject& root) {
    // On the root itself: the steps come first among its children, beneath nothing else.
    root.AddComponent<engine::Image>().SetColor(BACKGROUND);
    root.AddComponent<SetupView>();
}

}  // namespace krvo
