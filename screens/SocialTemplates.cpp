/*
 * Assembles the inbox, chat and friend screens in code: each builder creates objects under the
 * root it is given, collects pointers to them in the Parts of a view or row component, and hands
 * these over with SetParts. RegisterSocialTemplates ties the row and popup builders to resource
 * paths, and the list builders copy rows back through those same paths, so a row must be
 * registered before a list using it is built. AddChatView is shared by the world-chat popup and
 * the chat scene. The two scene builders work directly on a root that they switch off while wiring
 * and on again at the end.
 */
#include "screens/SocialTemplates.h"

#include <string>
#include <string_view>
#include <vector>

#include "foundation/BaseSceneView.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "screens/AccountPopupTemplates.h"
#include "screens/ChatView.h"
#include "screens/ChatViewItem.h"
#include "screens/ChatVipBox.h"
#include "screens/EmotionBox.h"
#include "screens/EmotionItem.h"
#include "screens/FriendItem.h"
#include "screens/FriendRequestItem.h"
#include "screens/FriendRequestMessage.h"
#include "screens/FriendView.h"
#include "screens/InboxDetailPopup.h"
#include "screens/InboxDetailView.h"
#include "screens/InboxPopup.h"
#include "screens/InboxView.h"
#include "screens/InboxViewItem.h"
#include "screens/ListFriendBox.h"
#include "screens/ListFriendRequestBox.h"
#include "screens/RewardTemplates.h"
#include "screens/SocialTemplateParts.h"
#include "screens/SocialToastTemplates.h"
#include "ui/boxes/ListPackageBox.h"
#include "ui/boxes/PackageListTemplate.h"
#include "ui/buttons/Common_OpenOptionBackKey.h"
#include "ui/popups/PopupTemplateParts.h"
#include "ui/popups/WorldChatPopup.h"

namespace krvo {
namespace {

using namespace popup_template;
using namespace social_template;

// The cast is to a reference, so a plain Transform throws std::bad_cast instead of giving null;
// use it on UI objects only.
engine::RectTransform& RectOf(engine::Transform& transform) {
    return dynamic_cast<engine::RectTransform&>(transform);
}
engine::RectTransform& RectOf(engine::SceneObject& object) {
    return RectOf(object.GetTransform());
}

// Used both to register the builder and to copy the row, so the two cannot drift apart; the other
// row paths below work the same way.
constexpr const char* INBOX_ROW = "Templates/InboxViewItem";

// The key is looked up once, while the template is being built, and the resulting text is stored
// in the label.
engine::Text& AddTitle(engine::SceneObject& view, std::string_view key, float y) {
    engine::Text& title = AddLabel(view, "Title", {0, y}, {700, 60});
    title.SetText(LanguageManager::Get(key));
    title.SetFontSize(34);
    return title;
}

// Position is the centre of the label's box, so the text starts half a width to its left: the
// inbox title at x -110 with width 620 starts at -110 - 310 = -420.
engine::Text& AddLeftLabel(engine::SceneObject& parent, std::string name, engine::Vector2 position,
                           engine::Vector2 size, int fontSize = 22) {
    engine::Text& label = AddLabel(parent, std::move(name), position, size);
    label.SetAlignment(engine::TextAlignment::MiddleLeft);
    label.SetFontSize(fontSize);
    return label;
}

// The whole row is one button. Its own background image takes the click, which is why the unread
// dot and the claimed mark on top have raycasting turned off. The dot covers x -439 to -421, just
// left of where the title and date start.
void BuildInboxRow(engine::SceneObject& root) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({900, 90});
    engine::Image& background = root.AddComponent<engine::Image>();
    auto& open = root.AddComponent<engine::Button>();
    engine::Image& unread = AddBox(root, "Unread", {-430, 0}, {18, 18}, ACCENT);
    unread.SetRaycastTarget(false);
    InboxViewItem::Parts parts;
    parts.background = &background;
    parts.unread = &unread.Object();
    parts.title = &AddLeftLabel(root, "Title", {-110, 18}, {620, 40}, 26);
    parts.date = &AddLeftLabel(root, "Date", {-110, -22}, {620, 34}, 18);
    parts.from = &AddLeftLabel(root, "From", {300, -22}, {280, 34}, 18);
    engine::Image& claimed = AddBox(root, "Claimed", {390, 18}, {100, 34}, ONLINE);
    claimed.SetRaycastTarget(false);
    AddLabel(claimed.Object(), "Text", {0, 0}, {100, 34}).SetText("✓");
    parts.claimed = &claimed.Object();
    parts.open = &open;
    root.AddComponent<InboxViewItem>().SetParts(parts);
}

// The popup component sits on the root and the InboxView on the framed panel inside it. The close
// button goes to the popup, while the list, its pattern row and the empty text go to the view.
void BuildInbox(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {1000, 620});
    auto& popup = root.AddComponent<InboxPopup>();
    AddTitle(view, "inbox_popup_title", 265);
    ScrollList list = AddScrollList(view, "Scroll", {0, -30}, {940, 500});
    // The pattern row lives inside the scroll content, so rows copied next to it fall under the
    // same column layout. It must carry an InboxViewItem, which BuildInboxRow adds.
    engine::SceneObject& row = AddRowTemplate(list.content->Object(), INBOX_ROW, "BaseInboxItem");
    engine::Text& noData = AddLabel(view, "NoData", {0, -30}, {600, 60});
    noData.SetText(LanguageManager::Get("inbox_no_data"));
    auto& inbox = view.AddComponent<InboxView>();
    inbox.SetParts(row.GetComponent<InboxViewItem>(), &noData.Object(), list.scroll);
    popup.SetCloseButton(&AddButton(view, "CloseButton", "X", {460, 270}));
}

// Both the claimed mark and the claim button are built and handed to InboxDetailView, with neither
// hidden here. The popup is given the finished view as well as the close button, so the view has
// its parts before the popup learns of it.
void BuildInboxDetail(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {900, 600});
    auto& popup = root.AddComponent<InboxDetailPopup>();
    InboxDetailView::Parts parts;
    parts.title = &AddLabel(view, "Title", {0, 250}, {760, 56});
    parts.title->SetFontSize(32);
    parts.date = &AddLeftLabel(view, "Date", {-200, 200}, {420, 34}, 18);
    parts.from = &AddLeftLabel(view, "From", {220, 200}, {380, 34}, 18);
    parts.message = &AddLabel(view, "Message", {0, 70}, {800, 200});
    parts.message->SetAlignment(engine::TextAlignment::UpperLeft);
    parts.packages = &PackageListTemplate::AddPackageList(view, {0, -110});
    engine::Image& claimed = AddBox(view, "Claimed", {300, -210}, {140, 50}, ONLINE);
    AddLabel(claimed.Object(), "Text", {0, 0}, {140, 50}).SetText("✓");
    parts.claimed = &claimed.Object();
    parts.claim =
        &AddButton(view, "ClaimButton", LanguageManager::Get("inbox_detail_claim"), {0, -230});
    auto& detail = view.AddComponent<InboxDetailView>();
    detail.SetParts(parts);
    popup.SetView(&detail);
    popup.SetCloseButton(&AddButton(view, "CloseButton", "X", {410, 260}));
}

constexpr const char* CHAT_ROW = "Templates/ChatViewItem";
constexpr const char* FRIEND_ROW = "Templates/FriendItem";
constexpr const char* FRIEND_REQUEST_ROW = "Templates/FriendRequestItem";
constexpr engine::Color SCENE_BACKGROUND{0.05f, 0.32f, 0.22f, 1};

// The level chip is centred at y -40 while the avatar's lower edge is at -42, so the chip
// straddles that edge. It is added after the avatar in order to be drawn over it.
void BuildFriendRow(engine::SceneObject& root) {
    root.AddComponent<engine::RectTransform>().SetSizeDelta({1120, 100});
    root.AddComponent<engine::Image>().SetColor(PANEL);
    FriendItem::Parts parts;
    parts.avatar = &AddAvatar(root, {-500, 0}, 84);
    parts.level = &AddLevel(root, {-500, -40});
    parts.name = &AddLeftLabel(root, "Name", {-200, 18}, {480, 40}, 26);
    engine::Image& online = AddBox(root, "Online", {-440, 34}, {18, 18}, ONLINE);
    online.SetRaycastTarget(false);
    parts.online = &online.Object();
    // Fully transparent: this box exists to hold the playing text, so that one object can be
    // switched to show or hide it.
    engine::Image& playing = AddBox(root, "Playing", {-200, -24}, {480, 34}, {0, 0, 0, 0});
    playing.SetRaycastTarget(false);
    parts.playing = &playing.Object();
    parts.playingText = &AddLeftLabel(playing.Object(), "PlayingText", {0, 0}, {480, 34}, 20);
    parts.playingText->SetColor(ACCENT);
    parts.viewProfile = &AddButton(root, "ViewProfileButton",
                                   LanguageManager::Get("friend_view_profile"), {440, 0});
    root.AddComponent<FriendItem>().SetParts(parts);
}

// Unlike the friend row there is no profile button of its own; the avatar serves as one, which
// leaves the right side free for the accept and decline buttons.
void BuildFriendRequestRow(engine::SceneObject& root) {
    root.AddComponent<engine::RectTransform>().SetSizeDelta({1120, 100});
    root.AddComponent<engine::Image>().SetColor(PANEL);
    FriendRequestItem::Parts parts;
    parts.avatar = &AddAvatar(root, {-500, 0}, 84);
    engine::Button& profile = parts.avatar->Object().AddComponent<engine::Button>();
    // AddAvatar turns raycasting off, and without it the button just added to the avatar would get
    // no clicks.
    parts.avatar->Object().GetComponent<engine::Image>()->SetRaycastTarget(true);
    parts.viewProfile = &profile;
    parts.level = &AddLevel(root, {-500, -40});
    parts.name = &AddLeftLabel(root, "Name", {-200, 0}, {480, 40}, 26);
    parts.accept =
        &AddButton(root, "AcceptButton", LanguageManager::Get("notification_accept"), {230, 0});
    parts.decline =
        &AddButton(root, "DeclineButton", LanguageManager::Get("notification_decline"), {445, 0});
    parts.decline->Object().GetComponent<engine::Image>()->SetColor(ACCENT);
    root.AddComponent<FriendRequestItem>().SetParts(parts);
}
constexpr const char* SYSTEM_CHAT_ROW = "Templates/SystemChatViewItem";
constexpr const char* CHAT_TAB = "Templates/ChatTabItem";
constexpr const char* EMOTION_ITEM = "Templates/EmotionItem";

// Two lines beside the avatar: name, VIP box, ranking box and date at y 26, the message at y -18.
// The left edges agree: the name starts at -250 - 210 = -460 and the message at 40 - 500 = -460.
// The message ends at 540, exactly the row's right edge, so widening it means widening the row.
void BuildChatRow(engine::SceneObject& root) {
    root.AddComponent<engine::RectTransform>().SetSizeDelta({1080, 96});
    root.AddComponent<engine::Image>().SetColor({1, 1, 1, 0.9f});
    ChatViewItem::Parts parts;
    parts.avatar = &AddAvatar(root, {-490, 0}, 80);
    engine::Button& profile = parts.avatar->Object().AddComponent<engine::Button>();
    parts.avatar->Object().GetComponent<engine::Image>()->SetRaycastTarget(true);
    parts.viewProfile = &profile;
    parts.level = &AddLevel(root, {-490, -38});
    parts.name = &AddLeftLabel(root, "Name", {-250, 26}, {420, 36}, 22);
    parts.name->SetColor(social_template::DARK);
    parts.date = &AddLeftLabel(root, "Date", {440, 26}, {120, 36}, 18);
    parts.chat = &AddLeftLabel(root, "Chat", {40, -18}, {1000, 48}, 24);
    engine::Image& vipBack = AddBox(root, "VipBox", {0, 26}, {90, 30}, {0.85f, 0.62f, 0.2f, 1});
    vipBack.SetRaycastTarget(false);
    engine::Text& vipText = AddLabel(vipBack.Object(), "Text", {0, 0}, {90, 30});
    vipText.SetFontSize(18);
    vipText.SetColor(engine::Color::White());
    auto& vip = vipBack.Object().AddComponent<ChatVipBox>();
    vip.SetParts(&vipText, &vipBack);
    parts.vip = &vip;
    parts.ranking = &AddBox(root, "RankingBox", {110, 26}, {60, 30}, DARK).Object();
    root.AddComponent<ChatViewItem>().SetParts(parts);
}

// Uses the same ChatViewItem as a player's row but sets only name, chat and date. The avatar,
// level, profile, VIP and ranking parts stay at their defaults in Parts, so code in ChatViewItem
// that touches them has to cope with that.
void BuildSystemChatRow(engine::SceneObject& root) {
    root.AddComponent<engine::RectTransform>().SetSizeDelta({1080, 70});
    root.AddComponent<engine::Image>().SetColor({1.0f, 0.93f, 0.62f, 0.95f});
    ChatViewItem::Parts parts;
    parts.name = &AddLeftLabel(root, "Name", {-380, 0}, {300, 40}, 20);
    parts.chat = &AddLeftLabel(root, "Chat", {120, 0}, {680, 40}, 22);
    parts.date = &AddLeftLabel(root, "Date", {480, 0}, {100, 40}, 18);
    root.AddComponent<ChatViewItem>().SetParts(parts);
}

void BuildChatTab(engine::SceneObject& root) {
    root.AddComponent<engine::RectTransform>().SetSizeDelta({220, 60});
    root.AddComponent<engine::Image>().SetColor(DARK);
    engine::Button& button = root.AddComponent<engine::Button>();
    engine::Text& label = AddLabel(root, "Text", {0, 0}, {210, 56});
    label.SetFontSize(24);
    // A 6-high strip centred at y -27 covers -30 to -24, the bottom edge of the 60-high tab.
    engine::Image& mark = AddBox(root, "Marker", {0, -27}, {200, 6}, ACCENT);
    mark.SetRaycastTarget(false);
    auto& tab = root.AddComponent<KRVO_LobbyTabItem>();
    tab._activeTextColor = engine::Color::White();
    tab._deactiveTextColor = {0.65f, 0.68f, 0.72f, 1};
    // No content panel is tied to the tab here. The chat uses it like this, while BuildFriendScene
    // calls SetParts again on its copies to give each one a panel.
    tab.SetParts(&button, nullptr);
    tab.SetLookParts(&label, &mark.Object());
}

void BuildEmotionItem(engine::SceneObject& root) {
    root.AddComponent<engine::RectTransform>().SetSizeDelta({56, 56});
    root.AddComponent<engine::Image>().SetColor({1, 1, 1, 1});
    engine::Button& button = root.AddComponent<engine::Button>();
    engine::Text& label = AddLabel(root, "Text", {0, 0}, {56, 56});
    label.SetFontSize(34);
    root.AddComponent<EmotionItem>().SetParts(&label, &button);
}

// The chat view on a child of parent sized size: tabs on top, the list, and the input bar.
ChatView& AddChatView(engine::SceneObject& parent, engine::Vector2 size) {
    engine::RectTransform& rect = engine::CreateUiObject("ChatView", &parent);
    rect.SetSizeDelta(size);
    engine::SceneObject& view = rect.Object();
    // The origin is the view's centre, so the edges are at plus and minus half the height. For a
    // height of 640 the tabs sit at 320 - 40 = 280 and cover 248 to 312, the list covers -225 to
    // 225, and the input bar at -320 + 50 = -270 covers -302 to -238. The 190 taken off the list's
    // height is what keeps it clear of both.
    const float top = size.y / 2;
    const float bottom = -size.y / 2;
    ChatView::Parts parts;

    engine::RectTransform& tabs = engine::CreateUiObject("Tabs", &view);
    tabs.SetAnchoredPosition({0, top - 40});
    tabs.SetSizeDelta({size.x - 40, 64});
    auto& row = tabs.Object().AddComponent<engine::HorizontalLayoutGroup>();
    row.SetSpacing(12);
    row.SetChildAlignment(engine::TextAlignment::MiddleLeft);
    row.SetChildControlWidth(false);
    row.SetChildControlHeight(false);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    parts.baseTab =
        AddRowTemplate(tabs.Object(), CHAT_TAB, "BaseTab").GetComponent<KRVO_LobbyTabItem>();
    // Gets no items here, in contrast to the friend scene; the group and the pattern tab are both
    // passed to the ChatView.
    parts.tabGroup = &tabs.Object().AddComponent<TabGroup>();

    ScrollList list = AddScrollList(view, "Scroll", {0, 0}, {size.x - 40, size.y - 190});
    list.scroll->Object().AddComponent<engine::Image>().SetColor({0.86f, 0.88f, 0.92f, 1});
    parts.scroll = list.scroll;
    // Player and system rows have separate patterns in the same content, so copies of both can be
    // mixed in one column.
    parts.baseItem = AddRowTemplate(list.content->Object(), CHAT_ROW, "BaseChatItem")
                         .GetComponent<ChatViewItem>();
    parts.baseSystemItem = AddRowTemplate(list.content->Object(), SYSTEM_CHAT_ROW, "BaseSystemItem")
                               .GetComponent<ChatViewItem>();
    engine::Text& loading = AddLabel(view, "Loading", {0, 0}, {400, 60});
    loading.SetText(LanguageManager::Get("loading"));
    parts.load = &loading.Object();

    const float bar = bottom + 50;
    // The input starts 40 from the left edge and leaves 340 on the right for the two buttons. At a
    // width of 1160 it is 780 wide, centred at -580 + 40 + 390 = -150, and ends at 240; the
    // emotion button then covers 275 to 365 and the send button 380 to 560.
    parts.input = &AddInput(view, "ChatInputField", {-(size.x / 2) + 40 + (size.x - 380) / 2, bar},
                            false, {size.x - 380, 64});
    parts.emotion = &AddButton(view, "EmotionButton", ":)", {size.x / 2 - 260, bar});
    RectOf(parts.emotion->Object()).SetSizeDelta({90, 64});
    parts.send = &AddButton(view, "SendButton", LanguageManager::Get("chat_view_send"),
                            {size.x / 2 - 110, bar});
    RectOf(parts.send->Object()).SetSizeDelta({180, 64});
    // A dark veil exactly as large as the send button. The filled type allows it to be drawn in
    // part, and with raycasting off it does not block the button, so the veil alone does not stop
    // a click during the countdown.
    engine::Image& fill =
        AddBox(parts.send->Object(), "Countdown", {0, 0}, {180, 64}, {0, 0, 0, 0.45f});
    fill.SetType(engine::ImageType::Filled);
    fill.SetRaycastTarget(false);
    auto& countdown = fill.Object().AddComponent<CoundownTime>();
    countdown.SetImage(&fill);
    parts.countdown = &countdown;

    // Floats above the input bar: its centre is 90 higher and its half height 38, which leaves 20
    // above the 64-high bar. It is added after the list because it overlaps the list's lower part
    // and has to be drawn over it.
    engine::Image& picker =
        AddBox(view, "EmotionBox", {size.x / 2 - 400, bar + 90}, {640, 76}, DARK);
    auto& pickerRow = picker.Object().AddComponent<engine::HorizontalLayoutGroup>();
    pickerRow.SetSpacing(4);
    // The vertical padding of 10 + 10 leaves 56 of the 76, the height of one emotion item. Across,
    // 640 - 16 = 624 holds ten 56-wide cells with gaps of 4 (596); an eleventh would need 656.
    pickerRow.SetPadding({8, 8, 10, 10});
    pickerRow.SetChildAlignment(engine::TextAlignment::MiddleLeft);
    pickerRow.SetChildControlWidth(false);
    pickerRow.SetChildControlHeight(false);
    pickerRow.SetChildForceExpandWidth(false);
    pickerRow.SetChildForceExpandHeight(false);
    engine::SceneObject& emotion = AddRowTemplate(picker.Object(), EMOTION_ITEM, "BaseEmotion");
    // The position is of no account, since the picker's row layout places the button. Its size
    // does count, because the layout does not control child sizes.
    engine::Button& close = AddButton(picker.Object(), "CloseButton", "X", {0, 0});
    RectOf(close.Object()).SetSizeDelta({56, 56});
    auto& box = picker.Object().AddComponent<EmotionBox>();
    box.SetParts(&close, emotion.GetComponent<EmotionItem>());
    parts.emotionBox = &box;

    // The component is added before it has its parts. In an active tree its creation hooks could
    // run in between, so a caller building into a live scene switches the root off first, as
    // BuildChatScene does.
    auto& chat = view.AddComponent<ChatView>();
    chat.SetParts(parts);
    return chat;
}

// The 1160x640 chat view leaves a margin of 10 on each side of the 1180x660 frame. The popup
// itself gets only the close button.
void BuildWorldChat(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {1180, 660});
    auto& popup = root.AddComponent<WorldChatPopup>();
    AddChatView(view, {1160, 640});
    popup.SetCloseButton(&AddButton(view, "CloseButton", "X", {560, 300}));
    // Looks the button up by path from the root, so it relies on BuildFrame naming its panel
    // PopupView and on the button name given above; the result is dereferenced without a test.
    RectOf(popup.Object().FindChild("PopupView/CloseButton")->GetTransform())
        .SetSizeDelta({64, 64});
}

}  // namespace

void BuildChatScene(engine::SceneObject& root) {
    // Wired while off: the creation hooks must see the parts set below.
    root.SetActive(false);
    root.AddComponent<engine::Image>().SetColor(SCENE_BACKGROUND);
    // The scene's own view ends its loading; the chat view below it switches itself off while
    // the web services are not ready, which must not leave the scene loading.
    root.AddComponent<BaseSceneView>();
    // The full canvas size, which puts the tabs at y 360 - 40 = 320, level with the home button
    // below.
    ChatView& chat = AddChatView(root, {1280, 720});
    engine::Button& home = AddButton(root, "HomeButton", "<", {590, 320});
    RectOf(home.Object()).SetSizeDelta({80, 64});
    chat.SetHomeButton(&home);
    root.AddComponent<Common_OpenOptionBackKey>();
    // Last on purpose: by now the chat view has both its parts and its home button.
    root.SetActive(true);
}

// Builds three tabs and three equally ordered panels, fills the panels one by one, then hides them
// and hands the tab group to FriendView. The index ties everything together: keys[i], the object
// names and the panel filled for tab i must stay in step when a tab is added or moved.
void BuildFriendScene(engine::SceneObject& root) {
    // The tabs are loaded directly below, without the check in AddRowTemplate. One path is enough
    // to test, because RegisterSocialTemplates registers all the row paths together.
    if (!engine::Resources::Exists(CHAT_TAB)) {
        RegisterSocialTemplates();
    }
    root.SetActive(false);
    root.AddComponent<engine::Image>().SetColor(SCENE_BACKGROUND);
    engine::RectTransform& tabsRect = engine::CreateUiObject("Tabs", &root);
    tabsRect.SetAnchoredPosition({0, 310});
    tabsRect.SetSizeDelta({900, 64});
    engine::SceneObject& tabs = tabsRect.Object();
    engine::RectTransform& contents = engine::CreateUiObject("Contents", &root);
    contents.SetAnchoredPosition({0, -40});
    contents.SetSizeDelta({1200, 600});
    std::vector<TabItem*> items;
    std::vector<engine::SceneObject*> panels;
    const char* keys[] = {"friend_view_tab_friends", "friend_view_tab_requests",
                          "friend_view_tab_invite"};
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject& tab = engine::Instantiate(*engine::Resources::Load(CHAT_TAB), &tabs);
        tab.SetName("Tab" + std::to_string(i));
        // Places the tabs at x -300, 0 and 300; being 220 wide, they have gaps of 80. No layout
        // group is used here, so the positions hold.
        RectOf(tab).SetAnchoredPosition({-300.0f + 300.0f * static_cast<float>(i), 0});
        engine::RectTransform& panel =
            engine::CreateUiObject("Tab" + std::to_string(i) + "Content", &contents.Object());
        Stretch(panel);
        auto* item = tab.GetComponent<KRVO_LobbyTabItem>();
        item->SetContentText(LanguageManager::Get(keys[i]));
        // Replaces the null panel from BuildChatTab with this tab's own.
        item->SetParts(tab.GetComponent<engine::Button>(), &panel.Object());
        items.push_back(item);
        panels.push_back(&panel.Object());
    }
    auto& group = tabs.AddComponent<TabGroup>();
    // The items are passed in loop order, so an item's index in the group is also its panel's
    // index.
    group.SetTabItems(items);

    // Tab 0: the friend list.
    auto& friendBox = panels[0]->AddComponent<ListFriendBox>();
    ListFriendBox::Parts friendParts;
    engine::Text& noFriend = AddLabel(*panels[0], "NoData", {0, 40}, {700, 60});
    noFriend.SetText(LanguageManager::Get("friend_view_no_friend"));
    noFriend.SetColor(LIGHT_INK);
    friendParts.noData = &noFriend.Object();
    // A child of the empty-list text, so it shows and hides with it. The separate invite button in
    // the scene's corner belongs to FriendView and does not depend on the list.
    friendParts.invite = &AddButton(noFriend.Object(), "InviteButton",
                                    LanguageManager::Get("friend_view_invite"), {0, -90});
    ScrollList friendList = AddScrollList(*panels[0], "HasData", {0, 0}, {1160, 590});
    // The whole scroll object stands for the filled state and the label above for the empty one;
    // both fill the same panel, so only one is meant to be seen at a time.
    friendParts.hasData = &friendList.scroll->Object();
    friendParts.contain = &friendList.content->Object();
    friendParts.baseItem = AddRowTemplate(friendList.content->Object(), FRIEND_ROW, "BaseFriend")
                               .GetComponent<FriendItem>();
    friendBox.SetParts(friendParts);

    // Tab 1: the requests, with their count on the tab.
    auto& requestBox = panels[1]->AddComponent<ListFriendRequestBox>();
    ListFriendRequestBox::Parts requestParts;
    engine::Text& noRequest = AddLabel(*panels[1], "NoData", {0, 40}, {700, 60});
    noRequest.SetText(LanguageManager::Get("friend_view_no_request"));
    noRequest.SetColor(LIGHT_INK);
    requestParts.noData = &noRequest.Object();
    ScrollList requestList = AddScrollList(*panels[1], "HasData", {0, 0}, {1160, 590});
    requestParts.hasData = &requestList.scroll->Object();
    requestParts.contain = &requestList.content->Object();
    requestParts.baseItem =
        AddRowTemplate(requestList.content->Object(), FRIEND_REQUEST_ROW, "BaseRequest")
            .GetComponent<FriendRequestItem>();
    requestBox.SetParts(requestParts);
    // Hung on the tab and not on the panel, so the count can be seen while another tab is open.
    // The lookup depends on the name Tab1 given in the loop. At {100, 24} the dot sticks out 7
    // beyond the right edge of the 220-wide tab.
    engine::Image& dot = AddBox(*tabs.FindChild("Tab1"), "RequestDot", {100, 24}, {34, 34}, ACCENT);
    dot.SetRaycastTarget(false);
    engine::Text& count = AddLabel(dot.Object(), "Text", {0, 0}, {34, 34});
    count.SetFontSize(18);
    count.SetColor(engine::Color::White());
    dot.Object().AddComponent<FriendRequestMessage>().SetParts(&dot.Object(), &count);
    // Tab 2: the invite-code and redeem boxes of the referrals.
    if (auto referrals = engine::Resources::Load(RewardTemplates::REFERRALS_CONTROL)) {
        // Optional content: if the load yields nothing, the third panel stays empty and the rest
        // of the scene still works.
        engine::Instantiate(*referrals, panels[2]).SetName("ReferralsControl");
    }
    // All panels start off and keep that state when the root is switched on, so a panel's
    // components wake only once that panel is activated.
    for (engine::SceneObject* panel : panels) {
        panel->SetActive(false);
    }

    engine::Button& home = AddButton(root, "HomeButton", "<", {590, 320});
    RectOf(home.Object()).SetSizeDelta({80, 64});
    engine::Button& invite =
        AddButton(root, "InviteButton", LanguageManager::Get("friend_view_invite"), {-520, 320});
    auto& view = root.AddComponent<FriendView>();
    view.SetParts(&group, &invite);
    view.SetHomeButton(&home);
    root.AddComponent<Common_OpenOptionBackKey>();
    root.SetActive(true);
}

// Links paths to builder functions. AddRowTemplate and BuildFriendScene also call it when a path
// is missing, so it may be entered from inside a build as well as at start-up. A new row type has
// to be added here, or those calls will still not find it.
void RegisterSocialTemplates() {
    SocialToastTemplates::Register();
    engine::Resources::Register(CHAT_ROW, BuildChatRow);
    engine::Resources::Register(FRIEND_ROW, BuildFriendRow);
    engine::Resources::Register(FRIEND_REQUEST_ROW, BuildFriendRequestRow);
    engine::Resources::Register(SYSTEM_CHAT_ROW, BuildSystemChatRow);
    engine::Resources::Register(CHAT_TAB, BuildChatTab);
    engine::Resources::Register(EMOTION_ITEM, BuildEmotionItem);
    // The world chat is the exception: its builder is stored in the popup class and not under a
    // resource path.
    WorldChatPopup::BuildTemplate = BuildWorldChat;
    engine::Resources::Register(INBOX_ROW, BuildInboxRow);
    // PathOf turns the popup's name into its resource path, so the name constant must be the one
    // used to open the popup.
    engine::Resources::Register(PathOf(InboxPopup::INBOX_POPUP), BuildInbox);
    engine::Resources::Register(PathOf(InboxDetailPopup::INBOX_DETAIL_POPUP), BuildInboxDetail);
}

}  // namespace krvo
