/*
 * Holds the builders of four popups and two set-up steps, and hands them to engine::Resources
 * under the paths by which they are loaded. A popup builder starts from BuildFrame and a step
 * builder from BuildStep; both return the panel that takes the widgets. The controlling component
 * sits on the root, not on the panel, and is given pointers to the widgets as they are made.
 * Captions are read when a builder runs, through Say.
 */
#include "screens/RoadInTemplates.h"

#include <string>

#include "foundation/LanguageManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectMask.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "screens/CardStyleView.h"
#include "screens/ConnectErrorPopup.h"
#include "screens/FAQSPopup.h"
#include "screens/LanguagePopup.h"
#include "screens/ProvideNamePopup.h"
#include "screens/SetupView.h"
#include "screens/UpdateNameView.h"
#include "ui/effects/ShowEffects.h"
#include "ui/popups/PopupTemplateParts.h"

namespace krvo {
namespace {

using namespace popup_template;

constexpr engine::Color HIGHLIGHT{0.98f, 0.76f, 0.18f, 1.0f};
constexpr engine::Color FIELD{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color STEP_BACK{0.08f, 0.27f, 0.20f, 1.0f};

std::string Say(const char* key) {
    return LanguageManager::Get(key);
}

// The returned image is also the way to the new object: callers use its Object() as the parent for
// further widgets.
engine::Image& AddBox(engine::SceneObject& parent, std::string name, engine::Vector2 position,
                      engine::Vector2 size, engine::Color color) {
    engine::RectTransform& rect = engine::CreateUiObject(std::move(name), &parent);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    engine::Image& image = rect.Object().AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

// A text field with its label "Text" and a placeholder line "Placeholder".
engine::InputField& AddInput(engine::SceneObject& parent, std::string name,
                             engine::Vector2 position, const std::string& placeholder) {
    // The box itself becomes the input field: the InputField component is added to its object, and
    // the two labels are its children, 10 units in from the sides and 5 from top and bottom.
    engine::Image& box = AddBox(parent, std::move(name), position, {520, 70}, FIELD);
    engine::SceneObject& field = box.Object();
    engine::Text& hint = AddLabel(field, "Placeholder", {0, 0}, {500, 60});
    hint.SetText(placeholder);
    hint.SetColor({0.55f, 0.56f, 0.60f, 1.0f});
    // Neither label takes touches, so a tap on the text reaches the field behind it.
    hint.SetRaycastTarget(false);
    engine::Text& label = AddLabel(field, "Text", {0, 0}, {500, 60});
    label.SetRaycastTarget(false);
    engine::InputField& input = field.AddComponent<engine::InputField>();
    input.SetTextComponent(&label);
    // The handler keeps a Ref and not a pointer, so a text change that comes after the hint has
    // been destroyed does nothing.
    engine::Ref<engine::SceneObject> hintObject(&hint.Object());
    // The hint shows just while the field is empty: typing "A" hides it, and deleting that letter
    // brings it back.
    input.OnValueChanged.Add([hintObject](const std::string& text) {
        if (engine::SceneObject* shown = hintObject.Get()) {
            shown->SetActive(text.empty());
        }
    });
    return input;
}

void BuildFaqs(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {900, 620});
    auto& popup = root.AddComponent<FAQSPopup>();
    AddLabel(view, "Title", {0, 260}, {820, 60}).SetText(Say("TERMS_POPUP_TITLE"));

    engine::RectTransform& scrollRect = engine::CreateUiObject("Scroll", &view);
    scrollRect.SetAnchoredPosition({0, 20});
    scrollRect.SetSizeDelta({820, 380});
    scrollRect.Object().AddComponent<engine::Image>().SetColor({0.93f, 0.93f, 0.95f, 1.0f});
    // Clips the tall content to the 820x380 window; without it the terms would be drawn over the
    // title and the buttons.
    scrollRect.Object().AddComponent<engine::RectMask>();
    engine::RectTransform& content = engine::CreateUiObject("Content", &scrollRect.Object());
    // Anchored along the top edge with a top pivot, so the text starts at its first line. A width
    // of 0 means as wide as the window. The height is fixed at 1400, which leaves 1400 - 380 =
    // 1020 units to scroll; it does not follow the length of the text, so longer terms need a
    // larger number here.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 1400});
    content.SetAnchoredPosition({0, 0});
    engine::RectTransform& textRect = engine::CreateUiObject("Text", &content.Object());
    Stretch(textRect);
    engine::Text& terms = textRect.Object().AddComponent<engine::Text>();
    terms.SetText(Say("TERMS_POPUP_CONTENT"));
    terms.SetColor(INK);
    terms.SetAlignment(engine::TextAlignment::UpperLeft);
    auto& scroll = scrollRect.Object().AddComponent<engine::ScrollView>();
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    // Clamped stops the content at its ends instead of letting it be pulled past them.
    scroll.SetMovementType(engine::MovementType::Clamped);
    popup.SetScrollRect(&scroll);

    // The refusing button is the first argument and the accepting one the second. C++ does not fix
    // which argument is evaluated first, so the sibling order of the two may vary; they stand
    // apart, and nothing here depends on it.
    popup.SetButtons(&AddButton(view, "NotAcceptButton", Say("TERMS_POPUP_DISAGREE"), {-160, -250}),
                     &AddButton(view, "AcceptButton", Say("TERMS_POPUP_AGREE"), {160, -250}));
}

// Adds one language choice and enters it in the popup's list. The caption is passed in as plain
// text and not as a key, so each language is written in its own words whichever one is active.
void AddLanguageItem(engine::SceneObject& view, LanguagePopup& popup, const char* name,
                     int32_t language, const char* caption, engine::Vector2 position) {
    engine::Button& button = AddButton(view, name, position);
    button.Object().GetComponent<engine::RectTransform>()->SetSizeDelta({320, 90});
    // "Select" and "Unselect" cover the whole button at the same place, one for each state, and
    // the item receives both to switch between. The label is added after them, or they would hide
    // it.
    engine::Image& select = AddBox(button.Object(), "Select", {0, 0}, {320, 90}, HIGHLIGHT);
    // The overlays and the label ignore touches, so the tap goes to the button that carries them.
    select.SetRaycastTarget(false);
    engine::Image& unselect =
        AddBox(button.Object(), "Unselect", {0, 0}, {320, 90}, {0.80f, 0.82f, 0.86f, 1.0f});
    unselect.SetRaycastTarget(false);
    engine::Text& label = AddLabel(button.Object(), "Text", {0, 0}, {300, 80});
    label.SetText(caption);
    label.SetRaycastTarget(false);
    auto& item = button.Object().AddComponent<LanguagePopupItem>();
    item.Configure(language, &button, &select.Object(), &unselect.Object());
    popup.AddItem(item);
}

void BuildLanguage(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {760, 460});
    auto& popup = root.AddComponent<LanguagePopup>();
    AddLabel(view, "Title", {0, 175}, {680, 60}).SetText(Say("LANGUAGE_POPUP_TITILE"));
    AddLanguageItem(view, popup, "VietnameseItem", LanguageManager::VIETNAMESE, "Tiếng Việt",
                    {-180, 30});
    AddLanguageItem(view, popup, "EnglishItem", LanguageManager::ENGLISH, "English", {180, 30});
    popup.SetSelectButton(
        &AddButton(view, "SelectButton", Say("LANGUAGE_POPUP_CHANGE_BUTTON"), {0, -150}));
    // The frame is 760x460, so its corner lies at (380, 230) and the button's centre is 40 units
    // in from both edges. Move it along when the frame size changes.
    popup.SetCloseButtonOf(&AddButton(view, "CloseButton", {340, 190}));
}

// The builder adds no close button: updating the name is the one action it offers.
void BuildProvideName(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {700, 420});
    auto& popup = root.AddComponent<ProvideNamePopup>();
    AddLabel(view, "Title", {0, 160}, {640, 60}).SetText(Say("PROVIDE_NAME_POPUP_TITLE"));
    AddLabel(view, "Content", {0, 85}, {640, 60}).SetText(Say("PROVIDE_NAME_POPUP_CONTENT"));
    popup.SetInputName(&AddInput(view, "InputName", {0, -10}, Say("PROVIDE_NAME_POPUP_INPUT")));
    popup.SetUpdateButton(
        &AddButton(view, "UpdateButton", Say("PROVIDE_NAME_POPUP_UPDATE_BUTTON"), {0, -140}));
}

void BuildConnectError(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {700, 420});
    auto& popup = root.AddComponent<ConnectErrorPopup>();
    AddLabel(view, "Title", {0, 160}, {640, 60}).SetText(Say("MESSAGE_POPUP_TITLE_ERROR"));
    // Left without text here; the label is handed to the popup, while the title is fixed.
    popup.SetContentText(&AddLabel(view, "Content", {0, 40}, {640, 160}));
    popup.SetButtons(&AddButton(view, "TryAgainButton", Say("COMMON_TRY_AGAIN"), {-130, -140}),
                     &AddButton(view, "SupportButton", Say("COMMON_SUPPORT"), {130, -140}));
}

// The full-screen panel of a set-up step, with its fade.
engine::SceneObject& BuildStep(engine::SceneObject& root, BaseSetupView& step) {
    // The step component must already be on the root, because its effect is registered below. The
    // RectTransform comes before the image and the panel, and SetupView later looks for it when it
    // fits the step to the screen.
    Stretch(root.AddComponent<engine::RectTransform>());
    root.AddComponent<engine::Image>().SetColor(STEP_BACK);
    engine::RectTransform& panel = engine::CreateUiObject("Panel", &root);
    panel.SetSizeDelta({900, 560});
    engine::Image& face = panel.Object().AddComponent<engine::Image>();
    face.SetSprite("UI/Panel");
    // Sliced keeps the corners of the panel picture undistorted at 900x560.
    face.SetType(engine::ImageType::Sliced);
    // The effect is attached to the panel and not to the root that carries the backdrop; the step
    // is told of it so that it can run it.
    step.AddEffect(panel.Object().AddComponent<ScaleShowEffect>());
    return panel.Object();
}

// Uses the same language keys as BuildProvideName, so a change of wording shows in both places.
void BuildUpdateName(engine::SceneObject& root) {
    auto& step = root.AddComponent<UpdateNameView>();
    engine::SceneObject& panel = BuildStep(root, step);
    AddLabel(panel, "Title", {0, 210}, {820, 60}).SetText(Say("PROVIDE_NAME_POPUP_TITLE"));
    AddLabel(panel, "Content", {0, 120}, {820, 60}).SetText(Say("PROVIDE_NAME_POPUP_CONTENT"));
    step.SetInputName(&AddInput(panel, "InputName", {0, 10}, Say("PROVIDE_NAME_POPUP_INPUT")));
    step.SetUpdateButton(
        &AddButton(panel, "UpdateButton", Say("PROVIDE_NAME_POPUP_UPDATE_BUTTON"), {0, -180}));
}

void BuildCardStyle(engine::SceneObject& root) {
    auto& step = root.AddComponent<CardStyleView>();
    engine::SceneObject& panel = BuildStep(root, step);
    AddLabel(panel, "Title", {0, 210}, {820, 60}).SetText(Say("STYLE_CARD_TITLE"));
    constexpr int STYLES = 3;
    // The id sets the position, the picture and the value given to the item. Ids 0, 1 and 2 land
    // at x = -260, 0 and 260, with gaps of 80 between cards 180 wide. A fourth would land at 520,
    // outside the panel's half width of 450, so more styles need a new layout as well as a new
    // picture.
    for (int id = 0; id < STYLES; ++id) {
        engine::Button& button =
            AddButton(panel, "CardStyleItem" + std::to_string(id), {-260.0f + 260.0f * id, 30});
        button.Object().GetComponent<engine::RectTransform>()->SetSizeDelta({180, 250});
        button.Object().GetComponent<engine::Image>()->SetSprite("Card/Style/" +
                                                                 std::to_string(id));
        // The card's lower edge is at -125 and the bar reaches from -142 to -158, so the bar lies
        // clear below the card.
        engine::Image& mark = AddBox(button.Object(), "Selection", {0, -150}, {180, 16}, HIGHLIGHT);
        mark.SetRaycastTarget(false);
        auto& item = button.Object().AddComponent<CardStyleItem>();
        item.Configure(id, &button, &mark.Object());
        step.AddItem(item);
    }
    step.SetUpdateButton(
        &AddButton(panel, "UpdateButton", Say("STYLE_CARD_SELECT_BUTTON"), {0, -200}));
}

// Must give the same path that SetupView::ShowNextView puts together, for example
// "SetupViews/UpdateNameView"; both use RESOURCE_FOLDER, so the folder is changed in one place.
std::string StepPath(std::string_view name) {
    return std::string(SetupView::RESOURCE_FOLDER) + std::string(name);
}

}  // namespace

// Popups are filed with PathOf and steps with StepPath. A step filed under another path would not
// be found by SetupView, which logs the miss and goes on to the next step.
void RegisterRoadInTemplates() {
    engine::Resources::Register(PathOf(FAQSPopup::FAQS_POPUP), BuildFaqs);
    engine::Resources::Register(PathOf(LanguagePopup::LANGUAGE_POPUP), BuildLanguage);
    engine::Resources::Register(PathOf(ProvideNamePopup::PROVIDE_NAME_POPUP), BuildProvideName);
    engine::Resources::Register(PathOf(ConnectErrorPopup::CONNECT_ERROR_POPUP), BuildConnectError);
    engine::Resources::Register(StepPath(UpdateNameView::UPDATE_NAME_VIEW), BuildUpdateName);
    engine::Resources::Register(StepPath(CardStyleView::CARD_STYLE_VIEW), BuildCardStyle);
}

}  // namespace krvo
