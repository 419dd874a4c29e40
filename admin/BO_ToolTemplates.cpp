/*
 * Builds the admin console's rows, popups and home-scene tools in code and makes the rows and
 * popups available by path. Register pairs paths with builder functions in engine::Resources. A
 * popup builder makes a frame, adds the popup component to the root, lays the controls out under
 * the frame's view and hands their pointers over through SetParts. BuildHomeTools fills the areas
 * of the home scene directly, but its lists ask for their rows by path, so registration has to
 * come first. Coordinates count from the parent's centre, with y growing upwards.
 */
#include "admin/BO_ToolTemplates.h"

#include "admin/BO_AccountDetailPopup.h"
#include "admin/BO_AccountInfoPopup.h"
#include "admin/BO_AccountView.h"
#include "admin/BO_AddAdsPopup.h"
#include "admin/BO_AddChipPopup.h"
#include "admin/BO_AddGemPopup.h"
#include "admin/BO_AddGiftCodePopup.h"
#include "admin/BO_AdsView.h"
#include "admin/BO_AdsViewItem.h"
#include "admin/BO_BanChatPopup.h"
#include "admin/BO_BanPopup.h"
#include "admin/BO_BauCuaView.h"
#include "admin/BO_ChangeNamePopup.h"
#include "admin/BO_GiftCodeView.h"
#include "admin/BO_GlobalChat.h"
#include "admin/BO_GlobalChatPopup.h"
#include "admin/BO_InboxView.h"
#include "admin/BO_ListAccountBox.h"
#include "admin/BO_ListAccountBoxItem.h"
#include "admin/BO_PackageBox.h"
#include "admin/BO_PackageBoxItem.h"
#include "admin/BO_RemoveLeaderboardPopup.h"
#include "admin/BO_SaleOffPopup.h"
#include "admin/BO_SendInBoxPopup.h"
#include "admin/BO_SendMessageSystem.h"
#include "admin/BO_ShopView.h"
#include "admin/BO_TemplateParts.h"
#include "admin/BO_TransactionCurrencyBox.h"
#include "admin/BO_TransactionItem.h"
#include "admin/BO_TransactionPopup.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/AccountPopupTemplates.h"
#include "screens/SocialTemplateParts.h"
#include "ui/boxes/BoxTemplates.h"
#include "ui/popups/PopupTemplateParts.h"

namespace krvo {

namespace {

using namespace bo_template;
using popup_template::BuildFrame;
using popup_template::PathOf;
using social_template::AddRowTemplate;
using social_template::AddScrollList;
using social_template::ScrollList;

// Taking 120 off the width leaves 60 units free on each side, about the room the corner button
// made by Close takes up. Label aligns to the left, so the centring has to be set afterwards.
engine::Text& Title(engine::SceneObject& view, std::string text, float y, float width) {
    engine::Text& title = Label(view, "Title", std::move(text), {0, y}, {width - 120, 56}, 30);
    title.SetAlignment(engine::TextAlignment::MiddleCenter);
    return title;
}

// Puts the button in the top right corner with a margin of 8: for a 700 x 440 view its centre is
// {314, 184}, and its half size of 28 brings the edges to 342 and 212, against 350 and 220 for the
// view. The popup base gets the pointer, so the builders need no close handling of their own.
void Close(BasePopup& popup, engine::SceneObject& view, engine::Vector2 size) {
    popup.SetCloseButton(
        &Button(view, "CloseButton", "X", {size.x / 2 - 36, size.y / 2 - 36}, {56, 56}, ALERT));
}

// A busy mark over the panel, hidden until a request is in flight.
engine::SceneObject& Loading(engine::SceneObject& view, engine::Vector2 size) {
    engine::Image& veil = Box(view, "Loading", {0, 0}, size, {0, 0, 0, 0.35f});
    // The text is a child of the veil, so one switch on the returned object shows or hides both.
    engine::Text& text = Label(veil.Object(), "Text", "...", {0, 0}, {200, 60}, 40);
    text.SetAlignment(engine::TextAlignment::MiddleCenter);
    text.SetColor(engine::Color::White());
    veil.Object().SetActive(false);
    return veil.Object();
}

// ---- rows

void BuildAccountRow(engine::SceneObject& root) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    // The row's size is fixed here, and the children are placed by hand inside it: x runs from
    // -410 to 410 and y from -46 to 46. A change of size means moving the children too.
    rect.SetSizeDelta({820, 92});
    root.AddComponent<engine::Image>().SetColor(ROW);
    BO_ListAccountBoxItem::Parts parts;
    parts.avatar = &box_template::AddAvatar(root, "AvatarBox", {-370, 0}, {72, 72});
    // The three text lines share x -190 and width 260, so they start together at -320, just right
    // of the avatar, which ends at -334.
    parts.id = &Label(root, "IdText", "", {-190, 24}, {260, 30}, 16);
    parts.name = &Label(root, "NameText", "", {-190, -4}, {260, 30}, 20);
    parts.level = &Label(root, "LevelText", "", {-190, -30}, {260, 26}, 16);
    // Gold marks the chips, blue the gems.
    Box(root, "ChipIcon", {-25, 14}, {18, 18}, {0.95f, 0.75f, 0.15f, 1});
    Box(root, "GemIcon", {-25, -18}, {18, 18}, {0.25f, 0.65f, 0.95f, 1});
    parts.chip = &box_template::AddChip(root, "ChipBox", {60, 14}, {150, 30});
    parts.gem = &box_template::AddGem(root, "GemBox", {60, -18}, {150, 30});
    parts.joinDate = &Label(root, "JoinDate", "", {230, 0}, {170, 30}, 16);
    // Both ban tags are handed over as whole objects with their word as a child, so hiding a tag
    // hides its word too. They sit side by side above the date: the first spans 175 to 225, the
    // second 228 to 284.
    parts.ban = &Box(root, "BanObject", {200, 32}, {50, 22}, ALERT).Object();
    Label(*parts.ban, "Text", "BAN", {0, 0}, {50, 22}, 14);
    parts.banChat = &Box(root, "BanChatObject", {256, 32}, {56, 22}, ALERT).Object();
    Label(*parts.banChat, "Text", "CHAT", {0, 0}, {56, 22}, 14);
    // The date's box ends at 315, exactly where this button starts (360 less half of 90), so a
    // wider date box would run under it.
    parts.open = &Button(root, "OpenButton", "Open", {360, 0}, {90, 50});
    // The item component goes on the row's root, where BuildAccountTool looks for it with
    // GetComponent.
    root.AddComponent<BO_ListAccountBoxItem>().SetParts(parts);
}

void BuildTransactionRow(engine::SceneObject& root) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({1040, 44});
    root.AddComponent<engine::Image>().SetColor(ROW);
    engine::Text& date = Label(root, "DateText", "", {-410, 0}, {210, 40}, 16);
    engine::RectTransform& change =
        popup_template::Place(root, "CurrencyChangeBox", {-200, 0}, {200, 40});
    // The chip and gem marks lie on the same spot, {-88, 0} inside the change box, so with both
    // visible one would cover the other. The currency box gets both pointers to choose between
    // them.
    engine::SceneObject& chip =
        Box(change.Object(), "ChipNode", {-88, 0}, {22, 22}, {0.95f, 0.75f, 0.15f, 1}).Object();
    engine::SceneObject& gem =
        Box(change.Object(), "GemNode", {-88, 0}, {22, 22}, {0.25f, 0.65f, 0.95f, 1}).Object();
    engine::Text& amount = Label(change.Object(), "CurrencyText", "", {16, 0}, {160, 40}, 18);
    // The colours go first, green ADD and then red SUB. They have the same type, so swapping them
    // would still compile and would turn the meaning of the colours round.
    change.Object().AddComponent<BO_TransactionCurrencyBox>().SetParts(ADD, SUB, &chip, &gem,
                                                                       &amount);
    engine::Text& current = Label(root, "CurrentText", "", {-10, 0}, {170, 40}, 18);
    engine::Text& type = Label(root, "TypeText", "", {120, 0}, {80, 40}, 16);
    engine::Text& log = Label(root, "LogText", "", {340, 0}, {340, 40}, 16);
    // GetComponent finds the currency box added to the change object just above, so that step has
    // to stay before this one.
    root.AddComponent<BO_TransactionItem>().SetParts(
        &date, change.Object().GetComponent<BO_TransactionCurrencyBox>(), &current, &type, &log);
}

void BuildAdsRow(engine::SceneObject& root) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({390, 92});
    root.AddComponent<engine::Image>().SetColor(ROW);
    // Links are long: each line shrinks to its rectangle rather than wrapping.
    const auto line = [&root](std::string name, engine::Vector2 position, engine::Vector2 size,
                              float fontSize) {
        // The lambda returns a pointer to the label it made, which belongs to the row and
        // therefore outlives the lambda. Holding root by reference is fine because the lambda is
        // used only inside this builder.
        engine::Text& text = Label(root, std::move(name), "", position, size, fontSize);
        text.SetWordWrapping(false);
        // The font may go from the line's own size down to 8, so the link line starts at 13 and a
        // name at 18. Wrapping is turned off first, so that a long text has to shrink instead of
        // breaking into more lines.
        text.SetBestFit(true, 8, fontSize);
        return &text;
    };
    BO_AdsViewItem::Parts parts;
    // The three boxes of the top line meet edge to edge: -185 to -115, -115 to 25 and 25 to 175.
    // Widening one means moving its neighbours.
    parts.type = line("TypeText", {-150, 30}, {70, 24}, 15);
    parts.shortCode = line("ShortCodeText", {-45, 30}, {140, 24}, 15);
    parts.clicked = line("ClickedText", {100, 30}, {150, 24}, 15);
    parts.name = line("NameText", {-45, 8}, {280, 24}, 18);
    parts.link = line("LinkText", {-45, -14}, {280, 20}, 13);
    parts.imageLink = line("ImageLinkText", {-45, -33}, {280, 20}, 13);
    // The lower lines end at x 95 and this button starts at 105, so it stays clear of the links.
    // Its top at y 2 is also below the click counter, whose box ends at 18.
    parts.open = &Button(root, "OpenButton", "Edit", {145, -20}, {80, 44});
    root.AddComponent<BO_AdsViewItem>().SetParts(parts);
}

void BuildPackageRow(engine::SceneObject& root) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({560, 56});
    // The row is tinted because Options and Input draw their boxes in white ROW, which would not
    // stand out on a white row.
    root.AddComponent<engine::Image>().SetColor({0.85f, 0.87f, 0.92f, 1});
    // The list starts empty, and its "Next" button does nothing until options are set, since
    // Options tests the count on each click.
    engine::Dropdown& type = Options(root, "TypeDropdown", {}, {-170, 0}, {180, 46});
    engine::InputField& value = Input(root, "ValueInputField", {60, 0}, {250, 46});
    engine::Button& remove = Button(root, "DeleteButton", "X", {240, 0}, {50, 46}, ALERT);
    root.AddComponent<BO_PackageBoxItem>().SetParts(&type, &value, &remove);
}

// ---- account popups

void BuildAccountDetail(engine::SceneObject& root) {
    const engine::Vector2 size{1100, 640};
    engine::SceneObject& view = BuildFrame(root, size);
    // The popup component sits on the root while the visible parts go under view. Code that has
    // the popup therefore reaches the controls through the pointers given to SetParts.
    auto& popup = root.AddComponent<BO_AccountDetailPopup>();
    Title(view, "Account", 280, size.x);
    BO_AccountDetailPopup::Parts parts;
    parts.avatar = &box_template::AddAvatar(view, "AvatarBox", {-460, 170}, {120, 120});
    parts.id = &Label(view, "IdText", "", {-170, 215}, {420, 34}, 20);
    parts.name = &Label(view, "NameText", "", {-170, 180}, {420, 36}, 24);
    parts.level = &Label(view, "LevelText", "", {-170, 145}, {420, 30}, 18);
    Box(view, "ChipIcon", {-290, 105}, {22, 22}, {0.95f, 0.75f, 0.15f, 1});
    Box(view, "GemIcon", {-20, 105}, {22, 22}, {0.25f, 0.65f, 0.95f, 1});
    parts.chip = &box_template::AddChip(view, "ChipBox", {-180, 105}, {200, 34});
    parts.gem = &box_template::AddGem(view, "GemBox", {90, 105}, {200, 34});
    parts.joinDate = &Label(view, "JoinDate", "", {-170, 70}, {420, 30}, 18);
    // This block is 260 high and takes several lines, so its text starts at the top left instead
    // of Label's usual middle left.
    parts.more = &Label(view, "MoreText", "", {-330, -100}, {400, 260}, 20);
    parts.more->SetAlignment(engine::TextAlignment::UpperLeft);
    // The ban strip holds both its caption and the remaining time as children, so the popup can
    // switch the whole strip through one object and needs a separate pointer only for the time.
    // The chat ban strip below follows the same pattern.
    parts.ban = &Box(view, "BanObject", {250, 215}, {260, 40}, ALERT).Object();
    Label(*parts.ban, "Label", "BAN", {-80, 0}, {90, 40}, 18).SetColor(engine::Color::White());
    parts.banRemain = &Label(*parts.ban, "BanRemainTimeText", "", {40, 0}, {150, 40}, 18);
    parts.banRemain->SetColor(engine::Color::White());
    parts.banChat = &Box(view, "BanChatObject", {250, 165}, {260, 40}, ALERT).Object();
    Label(*parts.banChat, "Label", "CHAT BAN", {-70, 0}, {110, 40}, 18)
        .SetColor(engine::Color::White());
    parts.banChatRemain =
        &Label(*parts.banChat, "BanChatRemainTimeText", "", {50, 0}, {140, 40}, 18);
    parts.banChatRemain->SetColor(engine::Color::White());
    parts.copy = &Button(view, "CopyButton", "Copy id", {440, 215}, {150, 44});
    parts.refresh = &Button(view, "RefreshButton", "Refresh", {440, 160}, {150, 44});
    // The y step is negative because rows are counted downwards while y grows upwards. Buttons of
    // 176 x 50 on steps of 190 and 62 leave gaps of 14 across and 12 down.
    const engine::Vector2 step{190, -62};
    // The centre comes from column and row: column 2, row 1 gives x = -20 + 2 * 190 = 360 and y =
    // 40 - 62 = -22. The captures are by reference, which holds because the lambda is called only
    // within this builder.
    const auto grid = [&](std::string name, std::string caption, int column, int row) {
        return &Button(
            view, std::move(name), std::move(caption),
            {-20 + step.x * static_cast<float>(column), 40 + step.y * static_cast<float>(row)},
            {176, 50});
    };
    // The cells are filled by hand from (0, 0) to (2, 2), so a new button needs a free cell; a
    // repeated pair would put two buttons on top of each other. A fourth row would be centred at y
    // -146.
    parts.addChip = grid("AddChipButton", "Chip +/-", 0, 0);
    parts.addGem = grid("AddGemButton", "Gem +/-", 1, 0);
    parts.changeName = grid("ChangeNameButton", "Rename", 2, 0);
    parts.sendMessage = grid("SendMessageButton", "System msg", 0, 1);
    parts.banChatButton = grid("BanChatButton", "Chat ban", 1, 1);
    parts.banButton = grid("BanButton", "Ban", 2, 1);
    parts.removeLeaderboard = grid("RemoveLeaderboardButton", "Leaderboard", 0, 2);
    parts.playerData = grid("PlayerDataButton", "Login info", 1, 2);
    parts.transaction = grid("TransactionButton", "Transactions", 2, 2);
    // The veil is made after the controls it has to cover and before the close button. It takes
    // the full size of the view and stays inactive until the popup turns it on.
    parts.loading = &Loading(view, size);
    popup.SetParts(parts);
    Close(popup, view, size);
}

void BuildAccountInfo(engine::SceneObject& root) {
    const engine::Vector2 size{700, 440};
    engine::SceneObject& view = BuildFrame(root, size);
    auto& popup = root.AddComponent<BO_AccountInfoPopup>();
    Title(view, "Login info", 170, size.x);
    Label(view, "IdLabel", "Id", {-270, 90}, {100, 50});
    Label(view, "UsernameLabel", "User", {-270, 25}, {100, 50});
    Label(view, "PasswordLabel", "Password", {-270, -40}, {100, 50});
    // All three are input fields, even the id, so the operator can type or copy in any of them.
    engine::InputField& id = Input(view, "IdInputField", {60, 90}, {460, 50});
    engine::InputField& user = Input(view, "UsernameInputField", {60, 25}, {460, 50});
    engine::InputField& password = Input(view, "PasswordInputField", {60, -40}, {460, 50});
    // SetParts takes three fields of one type followed by two buttons of one type. The compiler
    // cannot notice a swap, so the order here has to follow the declaration: id, user, password,
    // then get and reset.
    popup.SetParts(
        &id, &user, &password, &Button(view, "GetInfoButton", "Get info", {-120, -140}, {200, 56}),
        &Button(view, "ResetPasswordButton", "Reset password", {120, -140}, {220, 56}, ALERT));
    Close(popup, view, size);
}

// One layout serves the chip and the gem popup, which differ in popup type, title and preview
// widget. A Popup used here must offer SetPreview for a Preview pointer and SetParts with the six
// parts in the order below; a mismatch shows up when the template is instantiated in Register. The
// preview maker comes in as a function pointer, which carries no default arguments, so position
// and size are both passed.
template <class Popup, class Preview>
void BuildChangeBalance(engine::SceneObject& root, const char* title,
                        Preview& (*addPreview)(engine::SceneObject&, std::string, engine::Vector2,
                                               engine::Vector2),
                        const char* previewName) {
    const engine::Vector2 size{700, 480};
    engine::SceneObject& view = BuildFrame(root, size);
    auto& popup = root.AddComponent<Popup>();
    Title(view, title, 190, size.x);
    engine::Text& id = Label(view, "IdText", "", {0, 130}, {600, 40}, 20);
    Label(view, "AmountLabel", "Amount", {-250, 70}, {140, 50});
    // The object keeps this name in the gem popup too, because both popups share this line. A
    // lookup by name must not take it as a sign of the currency.
    engine::InputField& amount = Input(view, "ChipInputField", {40, 70}, {380, 50});
    // The preview sits directly under the amount: its box covers y 0 to 40 and the field's covers
    // 45 to 95. It has its own setter because its type changes with the template argument, while
    // the other parts are the same for both popups.
    popup.SetPreview(&addPreview(view, previewName, {40, 20}, {380, 40}));
    engine::Toggle& shop = popup_template::AddToggle(view, "IsShopToggle", "isShop", {-160, -40});
    engine::Toggle& vip = popup_template::AddToggle(view, "IsVipToggle", "isVip", {120, -40});
    Label(view, "VipPointLabel", "VIP points", {-250, -105}, {140, 50});
    engine::InputField& vipPoint = Input(view, "VipPointInputField", {40, -105}, {380, 50});
    // The VIP points field comes last, after the button, although it stands above it on screen.
    // The two toggles share a type, so shop has to stay before vip.
    popup.SetParts(&id, &amount, &shop, &vip,
                   &Button(view, "AddButton", "Send", {0, -180}, {200, 56}, ADD), &vipPoint);
    Close(popup, view, size);
}

void BuildBan(engine::SceneObject& root) {
    const engine::Vector2 size{700, 440};
    engine::SceneObject& view = BuildFrame(root, size);
    auto& popup = root.AddComponent<BO_BanPopup>();
    Title(view, "Ban account", 170, size.x);
    engine::Text& id = Label(view, "IdText", "", {0, 110}, {600, 40}, 20);
    Label(view, "DaysLabel", "Days", {-260, 50}, {120, 50});
    engine::InputField& days = Input(view, "DayTimeInputField", {-20, 50}, {300, 50});
    // This button stands beside the days field, which ends at x 130 while the button starts at
    // 145.
    engine::Button& forever = Button(view, "ForeverButton", "Forever", {220, 50}, {150, 50});
    Label(view, "ReasonLabel", "Reason", {-260, -20}, {120, 50});
    engine::InputField& content = Input(view, "ContentInputField", {60, -20}, {460, 50});
    // The days and the reason are both input fields, and both buttons share a type, so a swapped
    // pair would compile and give the popup the wrong control. Days comes before content, and
    // forever before the ban button.
    popup.SetParts(&id, &days, &content, &forever,
                   &Button(view, "BanButton", "Ban", {0, -130}, {200, 56}, ALERT));
    Close(popup, view, size);
}

void BuildBanChat(engine::SceneObject& root) {
    const engine::Vector2 size{640, 380};
    engine::SceneObject& view = BuildFrame(root, size);
    auto& popup = root.AddComponent<BO_BanChatPopup>();
    Title(view, "Chat ban", 140, size.x);
    engine::Text& id = Label(view, "IdText", "", {0, 80}, {560, 40}, 20);
    Label(view, "DaysLabel", "Days", {-220, 10}, {120, 50});
    engine::InputField& days = Input(view, "DayTimeInputField", {40, 10}, {360, 50});
    // A chat ban takes only an id and a number of days; unlike BuildBan there is no reason field
    // and no button for a permanent ban.
    popup.SetParts(&id, &days, &Button(view, "BanButton", "Ban chat", {0, -100}, {200, 56}, ALERT));
    Close(popup, view, size);
}

void BuildChangeName(engine::SceneObject& root) {
    const engine::Vector2 size{640, 380};
    engine::SceneObject& view = BuildFrame(root, size);
    auto& popup = root.AddComponent<BO_ChangeNamePopup>();
    Title(view, "Rename", 140, size.x);
    // The label is made empty, and the popup gets its pointer to put the name in. The field
    // beneath it is a separate part for the text the operator types.
    engine::Text& name = Label(view, "NameText", "", {0, 80}, {560, 40}, 22);
    engine::InputField& field = Input(view, "NameInputField", {0, 10}, {460, 50});
    popup.SetParts(&name, &field,
                   &Button(view, "ChangeButton", "Change", {0, -100}, {200, 56}, ADD));
    Close(popup, view, size);
}

void BuildSendMessageSystem(engine::SceneObject& root) {
    const engine::Vector2 size{800, 520};
    engine::SceneObject& view = BuildFrame(root, size);
    auto& popup = root.AddComponent<BO_SendMessageSystem>();
    Title(view, "System message", 210, size.x);
    Label(view, "IdLabel", "Id", {-310, 140}, {120, 50});
    engine::InputField& id = Input(view, "IdInputField", {60, 140}, {560, 50});
    Label(view, "CodesLabel", "Preset", {-310, 75}, {120, 50});
    // The second option uses the constant that CodeChosen compares against, so the preset keeps
    // working if its text changes. "custom" matches nothing there and leaves the fields as typed.
    // Stepping goes from index 0 to 1, which fills code, message and toggle, and then back to 0.
    engine::Dropdown& codes =
        Options(view, "CodeDropdown", {"custom", BO_SendMessageSystem::REVERSE_OLD_LOGIN}, {60, 75},
                {560, 50});
    Label(view, "CodeLabel", "Code", {-310, 10}, {120, 50});
    engine::InputField& code = Input(view, "CodeInputField", {60, 10}, {560, 50});
    Label(view, "MessageLabel", "Message", {-310, -70}, {120, 50});
    // The message box is 90 high against 50 for the other fields, so its centre is 80 below the
    // code field instead of the usual 65, which keeps a gap of 10.
    engine::InputField& message = Input(view, "MessageInputField", {60, -70}, {560, 90});
    engine::Toggle& logout =
        popup_template::AddToggle(view, "NeedLogoutToggle", "needLogout", {-200, -170});
    // The order follows the declaration of SetParts: three fields, the dropdown, the toggle, the
    // button. Id, code and message share a type, so a swap would go unnoticed until Send passed
    // the wrong text on.
    popup.SetParts(&id, &code, &message, &codes, &logout,
                   &Button(view, "SendButton", "Send", {180, -180}, {200, 56}, ADD));
    Close(popup, view, size);
}

void BuildRemoveLeaderboard(engine::SceneObject& root) {
    const engine::Vector2 size{640, 400};
    engine::SceneObject& view = BuildFrame(root, size);
    auto& popup = root.AddComponent<BO_RemoveLeaderboardPopup>();
    Title(view, "Remove from leaderboard", 150, size.x);
    Label(view, "BoardLabel", "Board", {-240, 70}, {120, 50});
    // The boards are not known here; the popup receives the dropdown and has to supply the options
    // before a step does anything.
    engine::Dropdown& boards = Options(view, "LeaderboardIdsDropdown", {}, {40, 70}, {400, 50});
    Label(view, "IdLabel", "User id", {-240, 0}, {120, 50});
    engine::InputField& id = Input(view, "IdInputField", {40, 0}, {400, 50});
    popup.SetParts(&boards, &id,
                   &Button(view, "RemoveButton", "Remove", {0, -110}, {200, 56}, ALERT));
    Close(popup, view, size);
}

void BuildTransactions(engine::SceneObject& root) {
    const engine::Vector2 size{1120, 660};
    engine::SceneObject& view = BuildFrame(root, size);
    auto& popup = root.AddComponent<BO_TransactionPopup>();
    Title(view, "Transactions", 290, size.x);
    // The list is 1080 wide and the rows built by BuildTransactionRow are 1040, which leaves 20 on
    // each side. Its lower edge at y -230 stays above the page buttons, whose tops are at -255.
    ScrollList list = AddScrollList(view, "Scroll", {0, 10}, {1080, 480}, 4);
    // The row is named by the same constant that Register uses, so that registration has to exist
    // by the time this popup is built.
    engine::SceneObject& row = AddRowTemplate(
        list.content->Object(), BO_ToolTemplates::TRANSACTION_ROW, "BaseTransactionItem");
    // C++ does not fix the order in which arguments are evaluated, so the buttons and the page
    // field may be created in any order. The layout does not depend on it, because each has its
    // own position. The item pointer comes from the row's root, where BuildTransactionRow puts the
    // component.
    popup.SetParts(row.GetComponent<BO_TransactionItem>(),
                   &Button(view, "FirstButton", "First", {-400, -280}, {130, 50}),
                   &Button(view, "PrevButton", "Previous", {-250, -280}, {130, 50}),
                   &Button(view, "NextButton", "Next", {-100, -280}, {130, 50}),
                   &Button(view, "GotoButton", "Go to", {260, -280}, {130, 50}),
                   &Input(view, "PageInputField", {100, -280}, {160, 50}));
    Close(popup, view, size);
}

// ---- content popups

void BuildAddAds(engine::SceneObject& root) {
    const engine::Vector2 size{1000, 600};
    engine::SceneObject& view = BuildFrame(root, size);
    auto& popup = root.AddComponent<BO_AddAdsPopup>();
    BO_AddAdsPopup::Parts parts;
    // The title is handed over as a part here, because the same popup serves both for adding and
    // for updating and so may need another heading.
    parts.title = &Title(view, "ADD ADS", 260, size.x);
    const auto row = [&](std::string name, std::string caption, float y) {
        // The label's name is formed before name is moved into the field, and the order matters,
        // since a moved-from string no longer holds a dependable value. "LinkInputField" gives a
        // label called "LinkInputFieldLabel".
        Label(view, name + "Label", std::move(caption), {-440, y}, {140, 50});
        return &Input(view, std::move(name), {-120, y}, {460, 50});
    };
    Label(view, "TypeLabel", "Type", {-440, 190}, {140, 50});
    // The option texts come from the popup's own constants, BIG at index 0 and SMALL at index 1,
    // so the list and the popup cannot come to differ in spelling.
    parts.type = &Options(view, "TypeDropdown", {BO_AddAdsPopup::BIG, BO_AddAdsPopup::SMALL},
                          {-120, 190}, {460, 50});
    parts.shortCode = row("ShortCodeInputField", "Short code", 125);
    parts.name = row("NameInputField", "Name", 60);
    parts.link = row("LinkInputField", "Link", -5);
    parts.imageLink = row("ImageLinkInputField", "Image link", -70);
    parts.clicked = &Label(view, "ClickedText", "", {-120, -130}, {460, 40}, 20);
    // Both picture frames are centred on {320, 80}: 300 x 170 for the big format and 170 x 170 for
    // the small one. They overlap by design of the layout, so the popup should have one of them
    // active at a time.
    parts.bigImage =
        &Box(view, "BigImage", {320, 80}, {300, 170}, {0.55f, 0.62f, 0.72f, 1}).Object();
    parts.smallImage =
        &Box(view, "SmallImage", {320, 80}, {170, 170}, {0.55f, 0.62f, 0.72f, 1}).Object();
    parts.test = &Button(view, "TestButton", "Test link", {240, -70}, {150, 50});
    parts.reload = &Button(view, "ReloadButton", "Reload", {400, -70}, {150, 50});
    // The Add button spans x -100 to 100 and so overlaps Update (-220 to -20) and Delete (20 to
    // 220). They form two sets, Add alone or Update with Delete, and this builder leaves them
    // active for the popup to choose.
    parts.add = &Button(view, "AddButton", "Add", {0, -230}, {200, 56}, ADD);
    parts.update = &Button(view, "UpdateButton", "Update", {-120, -230}, {200, 56}, ADD);
    parts.remove = &Button(view, "DeleteButton", "Delete", {120, -230}, {200, 56}, ALERT);
    popup.SetParts(parts);
    Close(popup, view, size);
}

void BuildAddGiftCode(engine::SceneObject& root) {
    const engine::Vector2 size{1100, 640};
    engine::SceneObject& view = BuildFrame(root, size);
    auto& popup = root.AddComponent<BO_AddGiftCodePopup>();
    Title(view, "Gift codes", 280, size.x);
    BO_AddGiftCodePopup::Parts parts;
    // This one makes the captions only, because the controls beside them differ in type and are
    // stored in parts one by one. The rows are 65 apart, from 200 down to 5.
    const auto label = [&](std::string name, std::string caption, float y) {
        Label(view, std::move(name), std::move(caption), {-460, y}, {120, 50});
    };
    label("TypeLabel", "Kind", 200);
    parts.codeType = &Options(view, "GiftCodeTypeDropdown", {"One-off codes", "Global code"},
                              {-230, 200}, {320, 50});
    label("CodeLabel", "Code", 135);
    parts.code = &Input(view, "CodeInputField", {-230, 135}, {320, 50});
    label("NumberLabel", "Number", 70);
    parts.number = &Input(view, "NumberInputField", {-230, 70}, {320, 50});
    label("ExpireLabel", "Days", 5);
    parts.expireDays = &Input(view, "ExpireDayTimeInputField", {-230, 5}, {320, 50});
    // The package editor: its rows in a scroll list, add and clear below.
    engine::RectTransform& boxRect =
        popup_template::Place(view, "PackageBox", {-250, -170}, {580, 290});
    boxRect.Object().AddComponent<engine::Image>().SetColor({0.80f, 0.82f, 0.88f, 1});
    // The list is 570 wide for package rows of 560. It is shifted up by 30, so it ends at y -80
    // inside the box and leaves the strip below free for the two buttons, which reach up to -92.
    ScrollList list = AddScrollList(boxRect.Object(), "Scroll", {0, 30}, {570, 220}, 4);
    engine::SceneObject& row =
        AddRowTemplate(list.content->Object(), BO_ToolTemplates::PACKAGE_ROW, "BasePackageItem");
    // The package box is a component of its own on the inner panel, with its own row template and
    // buttons. The popup gets just a pointer to it and leaves the handling of lines to it.
    auto& packages = boxRect.Object().AddComponent<BO_PackageBox>();
    packages.SetParts(
        row.GetComponent<BO_PackageBoxItem>(),
        &Button(boxRect.Object(), "AddButton", "+ Line", {-90, -115}, {160, 46}),
        &Button(boxRect.Object(), "ClearButton", "Clear", {90, -115}, {160, 46}, ALERT));
    parts.packages = &packages;
    Label(view, "CodesLabel", "Codes made", {300, 200}, {400, 50});
    parts.codeShow = &Input(view, "CodeShowInputField", {300, -40}, {420, 420});
    // Input centres its text vertically, which suits a single line. This field is 420 high for a
    // list of codes, so the text is moved to the top. The text component is reached through a
    // pointer and tested before use.
    if (engine::Text* shown = parts.codeShow->TextComponent()) {
        shown->SetAlignment(engine::TextAlignment::UpperLeft);
    }
    parts.create = &Button(view, "CreateButton", "Create", {300, -275}, {200, 56}, ADD);
    popup.SetParts(parts);
    Close(popup, view, size);
}

// ---- broadcast popups

void BuildSaleOff(engine::SceneObject& root) {
    const engine::Vector2 size{680, 440};
    engine::SceneObject& view = BuildFrame(root, size);
    auto& popup = root.AddComponent<BO_SaleOffPopup>();
    Title(view, "Sale off", 170, size.x);
    Label(view, "ShopLabel", "Shop", {-250, 90}, {140, 50});
    // The shop list is empty at this point and has to be filled through the pointer the popup
    // receives.
    engine::Dropdown& shops = Options(view, "ShopIdDropdown", {}, {40, 90}, {420, 50});
    Label(view, "PercentLabel", "Percent", {-250, 25}, {140, 50});
    engine::InputField& percent = Input(view, "PercentInputField", {40, 25}, {420, 50});
    Label(view, "DaysLabel", "Days", {-250, -40}, {140, 50});
    engine::InputField& days = Input(view, "DayTimeInputField", {40, -40}, {420, 50});
    // Percent and days are both input fields, so their order here is the one thing that keeps a
    // number of days from being read as a percentage.
    popup.SetParts(&shops, &percent, &days,
                   &Button(view, "SaleButton", "Sale", {0, -140}, {200, 56}, ADD));
    Close(popup, view, size);
}

void BuildSendInBox(engine::SceneObject& root) {
    const engine::Vector2 size{860, 600};
    engine::SceneObject& view = BuildFrame(root, size);
    auto& popup = root.AddComponent<BO_SendInBoxPopup>();
    Title(view, "Inbox", 250, size.x);
    BO_SendInBoxPopup::Parts parts;
    // The captions end at x -280, and most of the fields begin at -240, so a longer caption has 40
    // units before it runs into a field.
    const auto label = [&](std::string name, std::string caption, float y) {
        Label(view, std::move(name), std::move(caption), {-350, y}, {140, 50});
    };
    label("TypeLabel", "To", 180);
    // The first option reuses the popup's ALL constant, so the text on screen and the value held
    // by the popup stay the same. The second is a plain literal that appears only here in this
    // builder.
    parts.type = &Options(view, "TypeDropdown", {BO_SendInBoxPopup::ALL, "One player"}, {-60, 180},
                          {340, 50});
    label("IdLabel", "Player id", 115);
    parts.id = &Input(view, "IdInputField", {40, 115}, {560, 50});
    label("TitleLabel", "Title", 50);
    parts.title = &Input(view, "TitleInputField", {40, 50}, {560, 50});
    label("MessageLabel", "Message", -30);
    parts.message = &Input(view, "MessageInputField", {40, -30}, {560, 90});
    label("ChipLabel", "Chip", -110);
    // The chip and gem fields are 360 wide instead of 560. They keep the left edge at -240 and end
    // at 120, which makes room for the "Default" buttons starting at 155.
    parts.chip = &Input(view, "ChipInputField", {-60, -110}, {360, 50});
    parts.resetChip = &Button(view, "ResetChipButton", "Default", {230, -110}, {150, 50});
    label("GemLabel", "Gem", -175);
    parts.gem = &Input(view, "GemInputField", {-60, -175}, {360, 50});
    parts.resetGem = &Button(view, "ResetGemButton", "Default", {230, -175}, {150, 50});
    parts.send = &Button(view, "SendButton", "Send", {0, -250}, {200, 56}, ADD);
    popup.SetParts(parts);
    Close(popup, view, size);
}

void BuildGlobalChat(engine::SceneObject& root) {
    const engine::Vector2 size{760, 360};
    engine::SceneObject& view = BuildFrame(root, size);
    auto& popup = root.AddComponent<BO_GlobalChatPopup>();
    Title(view, "World chat", 130, size.x);
    // There is no caption beside this field, so it can take 660 of the 760 units; it is also 100
    // high to give a longer post some space.
    engine::InputField& message = Input(view, "MessageInputField", {0, 20}, {660, 100});
    popup.SetParts(&message, &Button(view, "SendButton", "Send", {0, -110}, {200, 56}, ADD));
    Close(popup, view, size);
}

// ---- home scene: the areas are stretched panels with their title in the top 34 px

void BuildAccountTool(engine::SceneObject& area) {
    // About 841 x 708 on 1280x720.
    BO_AccountView::Parts parts;
    // The search line spans -410 to 410, the same 820 units as an account row, so the line and the
    // list keep common edges. Its top at 313 stays below the title strip, which ends at about 320.
    parts.id = &Input(area, "IdInputField", {-265, 290}, {290, 46});
    parts.searchId = &Button(area, "SearchIdButton", "Find id", {-60, 290}, {110, 46});
    parts.name = &Input(area, "NameInputField", {145, 290}, {280, 46});
    parts.searchName = &Button(area, "SearchNameButton", "Find name", {350, 290}, {120, 46});
    // The four ordering buttons stand 195 apart with a width of 180, which leaves gaps of 15.
    parts.refresh = &Button(area, "RefreshButton", "Newest", {-300, 236}, {180, 44});
    parts.sortChip = &Button(area, "SortChipButton", "By chip", {-105, 236}, {180, 44});
    parts.sortGem = &Button(area, "SortGemButton", "By gem", {90, 236}, {180, 44});
    parts.sortPurchase = &Button(area, "SortPurchaseButton", "By purchase", {285, 236}, {180, 44});
    // The list reaches from y -346 to 210. The buttons above it end at 214, so raising the list or
    // its height by more than 4 would make them overlap.
    ScrollList list = AddScrollList(area, "Scroll", {0, -68}, {831, 556}, 6);
    engine::SceneObject& row =
        AddRowTemplate(list.content->Object(), BO_ToolTemplates::ACCOUNT_ROW, "BaseAccountItem");
    // The list component sits on the scroll object and not on the area, which carries the
    // BO_AccountView. The view gets it through parts.list, and the row template has to be set on
    // the list itself.
    auto& box = list.scroll->Object().AddComponent<BO_ListAccountBox>();
    box.SetRowTemplate(row.GetComponent<BO_ListAccountBoxItem>());
    parts.list = &box;
    parts.loading = &Loading(area, {831, 556});
    area.AddComponent<BO_AccountView>().SetParts(parts);
}

void BuildAdsTool(engine::SceneObject& area) {
    // About 415 x 391.
    engine::Button& add = Button(area, "AddButton", "Add", {72, 178}, {80, 30}, ADD);
    // Both buttons stand inside the title strip, right of the title: at y 178 and 30 high they
    // cover 163 to 193 in an area whose top is at about 195. That leaves the full height below the
    // strip to the list.
    engine::Button& refresh = Button(area, "RefreshButton", "Reload", {160, 178}, {88, 30});
    // The list is 405 wide, and an ads row takes 390 of it.
    ScrollList list = AddScrollList(area, "Scroll", {0, -17}, {405, 345}, 4);
    engine::SceneObject& row =
        AddRowTemplate(list.content->Object(), BO_ToolTemplates::ADS_ROW, "BaseAdsItem");
    // The row's component is found on the root that BuildAdsRow made. The two buttons share a
    // type, so add has to stay before refresh.
    area.AddComponent<BO_AdsView>().SetParts(&add, &refresh, row.GetComponent<BO_AdsViewItem>());
}

// About 201 x 74: the button under the title.
engine::Button& OpenButton(engine::SceneObject& area, std::string caption) {
    // The top edge is at -14 + 18 = 4, while the title strip ends at about 3 in an area 74 high,
    // so the button already touches it and has no room to grow upwards. The areas with a single
    // button share this helper, and the caption is what tells them apart.
    return Button(area, "OpenButton", std::move(caption), {0, -14}, {180, 36});
}

void BuildBauCuaTool(engine::SceneObject& area) {
    // About 415 x 132.
    engine::InputField& days = Input(area, "DayTimeField", {-70, -14}, {250, 46});
    // The field spans -195 to 55 and this button 65 to 195, so the pair is centred in the area.
    engine::Button& lock = Button(area, "LockBauCuaButton", "Lock", {130, -14}, {130, 46}, ALERT);
    area.AddComponent<BO_BauCuaView>().SetParts(&days, &lock);
}

}  // namespace

// Has to run before a popup is shown or a list asks for its row. A new popup needs its own line
// here, under the path made from the same NAME_POPUP that its class uses to open it.
void BO_ToolTemplates::Register() {
    // The rows are registered under their constants directly, without PathOf, and AddRowTemplate
    // is given the same constants by the popups and home tools that use them.
    engine::Resources::Register(ACCOUNT_ROW, BuildAccountRow);
    engine::Resources::Register(TRANSACTION_ROW, BuildTransactionRow);
    engine::Resources::Register(ADS_ROW, BuildAdsRow);
    engine::Resources::Register(PACKAGE_ROW, BuildPackageRow);
    engine::Resources::Register(PathOf(BO_AccountDetailPopup::NAME_POPUP), BuildAccountDetail);
    engine::Resources::Register(PathOf(BO_AccountInfoPopup::NAME_POPUP), BuildAccountInfo);
    // A builder gets only the root object, while BuildChangeBalance also needs a title, a preview
    // maker and a name. The lambda supplies these and captures nothing, so it can be kept for as
    // long as the registration lasts.
    engine::Resources::Register(PathOf(BO_AddChipPopup::NAME_POPUP), [](engine::SceneObject& r) {
        BuildChangeBalance<BO_AddChipPopup, ChipBox>(r, "Change chips", box_template::AddChip,
                                                     "ChipBox");
    });
    engine::Resources::Register(PathOf(BO_AddGemPopup::NAME_POPUP), [](engine::SceneObject& r) {
        BuildChangeBalance<BO_AddGemPopup, GemBox>(r, "Change gems", box_template::AddGem,
                                                   "GemBox");
    });
    engine::Resources::Register(PathOf(BO_BanPopup::NAME_POPUP), BuildBan);
    engine::Resources::Register(PathOf(BO_BanChatPopup::NAME_POPUP), BuildBanChat);
    engine::Resources::Register(PathOf(BO_ChangeNamePopup::NAME_POPUP), BuildChangeName);
    engine::Resources::Register(PathOf(BO_SendMessageSystem::NAME_POPUP), BuildSendMessageSystem);
    engine::Resources::Register(PathOf(BO_RemoveLeaderboardPopup::NAME_POPUP),
                                BuildRemoveLeaderboard);
    engine::Resources::Register(PathOf(BO_TransactionPopup::NAME_POPUP), BuildTransactions);
    engine::Resources::Register(PathOf(BO_AddAdsPopup::NAME_POPUP), BuildAddAds);
    engine::Resources::Register(PathOf(BO_AddGiftCodePopup::NAME_POPUP), BuildAddGiftCode);
    engine::Resources::Register(PathOf(BO_SaleOffPopup::NAME_POPUP), BuildSaleOff);
    engine::Resources::Register(PathOf(BO_SendInBoxPopup::NAME_POPUP), BuildSendInBox);
    engine::Resources::Register(PathOf(BO_GlobalChatPopup::NAME_POPUP), BuildGlobalChat);
}

// Fills whichever areas are still alive and skips the rest, so a scene with fewer areas works too.
// Each call adds components and children again, so it should run once for a given scene.
void BO_ToolTemplates::BuildHomeTools(const BO_HomeView::Areas& areas) {
    // A scene built before the templates were registered (a test of the scenes alone).
    if (!engine::Resources::Exists(ACCOUNT_ROW)) {
        Register();
    }
    if (engine::SceneObject* area = areas.account.Get()) {
        BuildAccountTool(*area);
    }
    if (engine::SceneObject* area = areas.ads.Get()) {
        BuildAdsTool(*area);
    }
    if (engine::SceneObject* area = areas.giftCode.Get()) {
        // The areas with one button need no builder of their own: the view component goes on the
        // area, and the button made by OpenButton is passed straight to it.
        area->AddComponent<BO_GiftCodeView>().SetButton(&OpenButton(*area, "Create codes"));
    }
    if (engine::SceneObject* area = areas.saleOff.Get()) {
        // The button has to be set before the view's OnAddEvent runs, since BO_ShopView subscribes
        // only to a button it already has.
        area->AddComponent<BO_ShopView>().SetButton(&OpenButton(*area, "Sale off"));
    }
    if (engine::SceneObject* area = areas.inbox.Get()) {
        area->AddComponent<BO_InboxView>().SetButton(&OpenButton(*area, "Send inbox"));
    }
    if (engine::SceneObject* area = areas.globalChat.Get()) {
        area->AddComponent<BO_GlobalChat>().SetButton(&OpenButton(*area, "Post"));
    }
    if (engine::SceneObject* area = areas.bauCua.Get()) {
        BuildBauCuaTool(*area);
    }
}

}  // namespace krvo
