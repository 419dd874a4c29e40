/*
 * Builds the account popups as object trees in code and registers each builder under its popup's
 * path. The builders follow one pattern: BuildFrame makes the panel, the popup component goes on
 * the root, the parts are placed on the panel, and the popup's setters receive pointers to them.
 * Positions count from the panel's centre with y upwards. Two builders are templates, because the
 * registration and link popups share one layout and the level and news-detail popups another.
 */
#include "screens/AccountPopupTemplates.h"

#include "foundation/LanguageManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "screens/ChangePasswordPopup.h"
#include "screens/DeleteAccoutPopup.h"
#include "screens/LevelPopup.h"
#include "screens/LinkAccountPopup.h"
#include "screens/LoginUserPopup.h"
#include "screens/NewsDetailPopup.h"
#include "screens/RegisterPopup.h"
#include "screens/RememberPopup.h"
#include "screens/RememberPopupItem.h"
#include "screens/ReportPopup.h"
#include "ui/popups/PopupTemplateParts.h"

namespace krvo {
namespace popup_template {

// The label is 20 units narrower than the field, so the default width of 420 leaves 400 for the
// text and keeps it off the edges. SetTextComponent ties the label to the field; without it the
// field would have no text object to draw what is typed.
engine::InputField& AddInput(engine::SceneObject& parent, std::string name,
                             engine::Vector2 position, bool password, engine::Vector2 size) {
    engine::RectTransform& rect = engine::CreateUiObject(std::move(name), &parent);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    rect.Object().AddComponent<engine::Image>().SetColor({1, 1, 1, 1});
    auto& field = rect.Object().AddComponent<engine::InputField>();
    if (password) {
        field.SetContentType(engine::InputContentType::Password);
    }
    engine::Text& label = AddLabel(rect.Object(), "Text", {0, 0}, {size.x - 20, size.y});
    label.SetAlignment(engine::TextAlignment::MiddleLeft);
    field.SetTextComponent(&label);
    return field;
}

// The parts are laid out inside a 240 wide root, which reaches 120 to each side. The 44 wide box
// at -95 covers -117 to -73, and the 180 wide caption at 30 covers -60 to 120, so 13 units stay
// free between them. A longer caption area would run out of the root.
engine::Toggle& AddToggle(engine::SceneObject& parent, std::string name, std::string caption,
                          engine::Vector2 position) {
    engine::RectTransform& rect = engine::CreateUiObject(std::move(name), &parent);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta({240, 50});
    auto& toggle = rect.Object().AddComponent<engine::Toggle>();
    engine::RectTransform& box = engine::CreateUiObject("Background", &rect.Object());
    box.SetAnchoredPosition({-95, 0});
    box.SetSizeDelta({44, 44});
    box.Object().AddComponent<engine::Image>().SetColor({0.8f, 0.8f, 0.82f, 1});
    engine::RectTransform& mark = engine::CreateUiObject("Checkmark", &box.Object());
    mark.SetSizeDelta({30, 30});
    mark.Object().AddComponent<engine::Image>().SetColor({0.18f, 0.67f, 0.33f, 1});
    // The handler below runs on a change of value, so the mark's first state has to be set by
    // hand.
    mark.Object().SetActive(false);
    // The mark follows the value, set by code or by a tap, for as long as it exists.
    engine::SceneObject* markObject = &mark.Object();
    toggle.OnValueChanged.Add(markObject, [markObject](bool on) { markObject->SetActive(on); });
    engine::Text& label = AddLabel(rect.Object(), "Label", {30, 0}, {180, 50});
    label.SetAlignment(engine::TextAlignment::MiddleLeft);
    label.SetText(std::move(caption));
    return toggle;
}

}  // namespace popup_template

namespace {

using namespace popup_template;

// The text is fetched when a builder runs, not at registration, and is then fixed in the label;
// nothing here renews it if the language changes later.
std::string T(std::string_view key) {
    return LanguageManager::Get(key);
}

// The caller passes y because the panels differ in height. Each one puts the title's centre 50
// units below the top edge: a 600 high panel ends at 300 and uses 250, a 420 high one ends at 210
// and uses 160. Close buttons keep a similar rule, 30 units in from the top and right edges.
engine::Text& AddTitle(engine::SceneObject& view, std::string_view key, float y) {
    engine::Text& title = AddLabel(view, "Title", {0, y}, {560, 60});
    title.SetText(T(key));
    title.SetFontSize(34);
    return title;
}

// Builds one slot as a button with two faces, HasData with title and user name, and NoData with a
// plus sign. Both are stretched over the same area, so they would overlap if shown together. This
// builder hides neither; it hands both to the item along with the labels.
void BuildRememberItem(engine::SceneObject& view, RememberAccountService::RememberId id, float y) {
    const std::string name = RememberAccountService::Name(id);
    engine::Button& open = AddButton(view, name, {0, y});
    // GetTransform gives the base type, which is why the cast is needed to set a size. Being a
    // reference cast, it throws std::bad_cast instead of giving null if the object has no
    // RectTransform.
    dynamic_cast<engine::RectTransform&>(open.Object().GetTransform()).SetSizeDelta({520, 90});
    auto& item = open.Object().AddComponent<RememberPopupItem>();
    engine::RectTransform& has = engine::CreateUiObject("HasData", &open.Object());
    Stretch(has);
    engine::Text& title = AddLabel(has.Object(), "Title", {0, 20}, {480, 40});
    engine::Text& user = AddLabel(has.Object(), "Username", {0, -20}, {480, 40});
    title.SetColor(engine::Color::White());
    user.SetColor(engine::Color::White());
    engine::RectTransform& none = engine::CreateUiObject("NoData", &open.Object());
    Stretch(none);
    engine::Text& empty = AddLabel(none.Object(), "Text", {0, 0}, {480, 60});
    empty.SetText("+");
    empty.SetFontSize(40);
    empty.SetColor(engine::Color::White());
    item.SetId(id);
    item.SetParts(&open, &has.Object(), &none.Object(), &title, &user);
}

void BuildRemember(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {640, 600});
    auto& popup = root.AddComponent<RememberPopup>();
    AddTitle(view, "remember_popup_title", 250);
    // Slots are 90 high and 110 apart, which leaves gaps of 20: three of them sit at 140, 30 and
    // -80. A fourth at -190 would reach down to -235 and run into the register button at -240.
    float y = 140;
    for (RememberAccountService::RememberId id : RememberAccountService::ALL_IDS) {
        BuildRememberItem(view, id, y);
        y -= 110;
    }
    popup.SetRegisterButton(&AddButton(view, "RegisterButton", T("register_button"), {0, -240}));
    popup.SetCloseButton(&AddButton(view, "CloseButton", "X", {290, 270}));
}

void BuildLoginUser(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {640, 560});
    auto& popup = root.AddComponent<LoginUserPopup>();
    AddTitle(view, "login_user_popup_title", 230);
    engine::InputField& user = AddInput(view, "UserNameInput", {0, 130});
    engine::InputField& pass = AddInput(view, "PassInput", {0, 50}, true);
    // The switch is 240 wide, so a centre of -90 puts its left edge at -210, in line with the 420
    // wide fields above.
    engine::Toggle& remember = AddToggle(view, "RememberToggle", T("remember_toggle"), {-90, -30});
    popup.SetParts(&user, &pass, &remember,
                   &AddButton(view, "LoginButton", T("login_button"), {120, -170}),
                   &AddButton(view, "RegisterButton", T("register_button"), {-120, -170}));
    popup.SetCloseButton(&AddButton(view, "CloseButton", "X", {290, 250}));
}

// Popup must offer SetParts with three input fields and a button, and SetCloseButton. The title
// key is all that differs between the uses; the button's name and caption stay the same for both.
template <class Popup>
void BuildCredentials(engine::SceneObject& root, std::string_view titleKey) {
    engine::SceneObject& view = BuildFrame(root, {640, 560});
    auto& popup = root.AddComponent<Popup>();
    AddTitle(view, titleKey, 230);
    engine::InputField& user = AddInput(view, "UserNameInput", {0, 130});
    engine::InputField& pass = AddInput(view, "PassInput", {0, 50}, true);
    engine::InputField& confirm = AddInput(view, "ConfimPassInput", {0, -30}, true);
    // The three fields have the same type, so a swapped order would still compile and the popup
    // would read the wrong text as the password.
    popup.SetParts(&user, &pass, &confirm,
                   &AddButton(view, "RegisterButton", T("register_button"), {0, -170}));
    popup.SetCloseButton(&AddButton(view, "CloseButton", "X", {290, 250}));
}

void BuildChangePassword(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {640, 560});
    auto& popup = root.AddComponent<ChangePasswordPopup>();
    AddTitle(view, "change_password_popup_title", 230);
    // Rows are 80 apart for fields 60 high, at 130, 50 and -30, which leaves 20 between them. All
    // three are password fields, the current one included.
    engine::InputField& current = AddInput(view, "PassInput", {0, 130}, true);
    engine::InputField& fresh = AddInput(view, "NewPassInput", {0, 50}, true);
    engine::InputField& confirm = AddInput(view, "ConfimPassInput", {0, -30}, true);
    popup.SetParts(&current, &fresh, &confirm,
                   &AddButton(view, "ChangeButton", T("change_password_button"), {0, -170}));
    popup.SetCloseButton(&AddButton(view, "CloseButton", "X", {290, 250}));
}

void BuildDeleteAccount(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {640, 420});
    auto& popup = root.AddComponent<DeleteAccoutPopup>();
    AddTitle(view, "delete_account_popup_title", 160);
    // The text area is 140 high around 40, so it covers -30 to 110 and ends 20 below the title,
    // whose lower edge is at 130.
    AddLabel(view, "Content", {0, 40}, {560, 140}).SetText(T("delete_account_popup_content"));
    popup.SetDeleteButton(&AddButton(view, "DeleteButton", T("delete_account_button"), {0, -130}));
    popup.SetCloseButton(&AddButton(view, "CloseButton", "X", {290, 180}));
}

void BuildReport(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {760, 600});
    auto& popup = root.AddComponent<ReportPopup>();
    AddTitle(view, "report_popup_title", 250);
    engine::RectTransform& avatar = engine::CreateUiObject("AvatarBox", &view);
    avatar.SetAnchoredPosition({-260, 150});
    avatar.SetSizeDelta({110, 110});
    // The default picture fills the box until another sprite is set.
    avatar.Object().AddComponent<engine::Image>().SetSprite("Avatar/default");
    auto& avatarBox = avatar.Object().AddComponent<AvatarBox>();
    engine::Text& name = AddLabel(view, "Name", {40, 150}, {440, 60});
    engine::Toggle& chat = AddToggle(view, "ChatToggle", T("report_chat"), {-220, 40});
    engine::Toggle& play = AddToggle(view, "GameplayToggle", T("report_game_play"), {30, 40});
    engine::Toggle& nameToggle = AddToggle(view, "NameToggle", T("report_name"), {270, 40});
    // The false is spelled out just to reach the size after it; this field is 640 by 100 instead
    // of the default 420 by 60.
    engine::InputField& other = AddInput(view, "OtherInputField", {0, -70}, false, {640, 100});
    popup.SetParts(&avatarBox, &name, &chat, &play, &nameToggle, &other,
                   &AddButton(view, "ReportButton", T("report_button"), {0, -220}));
    popup.SetCloseButton(&AddButton(view, "CloseButton", "X", {350, 270}));
}

// Popup needs no SetParts here, just SetCloseButton. The Content label is created without text,
// and no pointer to it is handed over.
template <class Popup>
void BuildPlain(engine::SceneObject& root, std::string_view titleKey) {
    engine::SceneObject& view = BuildFrame(root, {760, 520});
    auto& popup = root.AddComponent<Popup>();
    AddTitle(view, titleKey, 210);
    AddLabel(view, "Content", {0, 0}, {680, 320});
    popup.SetCloseButton(&AddButton(view, "CloseButton", "X", {350, 230}));
}

}  // namespace

// Paths come from each class's own NAME_POPUP, so a renamed popup keeps its template. The lambdas
// bind the title key, since a registered builder takes the root alone.
void RegisterAccountPopupTemplates() {
    engine::Resources::Register(PathOf(RememberPopup::NAME_POPUP), BuildRemember);
    engine::Resources::Register(PathOf(LoginUserPopup::NAME_POPUP), BuildLoginUser);
    engine::Resources::Register(PathOf(RegisterPopup::NAME_POPUP), [](engine::SceneObject& r) {
        BuildCredentials<RegisterPopup>(r, "register_popup_title");
    });
    engine::Resources::Register(PathOf(LinkAccountPopup::NAME_POPUP), [](engine::SceneObject& r) {
        BuildCredentials<LinkAccountPopup>(r, "link_popup_title");
    });
    engine::Resources::Register(PathOf(ChangePasswordPopup::NAME_POPUP), BuildChangePassword);
    engine::Resources::Register(PathOf(DeleteAccoutPopup::NAME_POPUP), BuildDeleteAccount);
    engine::Resources::Register(PathOf(ReportPopup::NAME_POPUP), BuildReport);
    engine::Resources::Register(PathOf(LevelPopup::NAME_POPUP), [](engine::SceneObject& r) {
        BuildPlain<LevelPopup>(r, "level_popup_title");
    });
    engine::Resources::Register(PathOf(NewsDetailPopup::NAME_POPUP), [](engine::SceneObject& r) {
        BuildPlain<NewsDetailPopup>(r, "news_detail_popup_title");
    });
}

}  // namespace krvo
