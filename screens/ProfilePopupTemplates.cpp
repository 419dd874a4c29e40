/*
 * Builds the object trees of the profile, border, avatar, admin and transfer screens in code, with
 * item templates for gifts and borders. RegisterProfilePopupTemplates ties each builder to a
 * resource path, and must run before one of those paths is loaded. A popup builder makes the
 * frame, puts the popup component on the root, adds the widgets to the panel and hands their
 * addresses over through SetParts. The profile and mini profile share AddProfileParts; the gift
 * and info boxes also serve the transfer screen. Widgets belong to their scene objects, so the
 * pointers only refer to them.
 */
#include "screens/ProfilePopupTemplates.h"

#include <string>
#include <string_view>

#include "economy/AvatarOwnerBorderStoreItem.h"
#include "economy/VipWidgets.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Selectable.h"
#include "screens/AccountPopupTemplates.h"
#include "screens/AdminPanelPopup.h"
#include "screens/AvatarOwnerPopup.h"
#include "screens/FriendProfilePopup.h"
#include "screens/IngameGiftBoxItem.h"
#include "screens/MiniProfilePopup.h"
#include "screens/OpenAdminPanelButton.h"
#include "screens/OwnerBorderPopup.h"
#include "screens/ProfilePopup.h"
#include "screens/TransferView.h"
#include "ui/boxes/BoxTemplates.h"
#include "ui/boxes/PercentBox.h"
#include "ui/effects/ShowEffects.h"
#include "ui/popups/PopupController.h"
#include "ui/popups/PopupTemplateParts.h"
#include "ui/scroll/PaginationBox.h"

namespace krvo {
namespace {

using namespace popup_template;
using namespace box_template;

// Used both to register the item and to load it in AddGiftBox, so the two cannot drift apart.
// BORDER_ITEM does the same for the border list.
constexpr const char* GIFT_ITEM = "Items/IngameGiftBoxItem";
constexpr const char* BORDER_ITEM = "Items/AvatarOwnerBorderStoreItem";
// Pictures registered for each avatar part, numbered from 1 to this value.
constexpr int AVATAR_CHOICES = 5;
constexpr engine::Color BAR_BACK{0.82f, 0.84f, 0.88f, 1};
constexpr engine::Color BAR_FILL{0.25f, 0.65f, 0.35f, 1};
constexpr engine::Color STRIP{0.90f, 0.91f, 0.94f, 1};

// Looks the text up when a builder runs, so a caption gets the language in force at that moment
// and is stored as plain text.
std::string T(std::string_view key) {
    return LanguageManager::Get(key);
}

// Gives a new child its place and size and returns the rectangle, not the object; callers go
// through Object() to add components. Positions are relative to the parent, so moving a box moves
// everything built inside it.
engine::RectTransform& AddRect(engine::SceneObject& parent, std::string name,
                               engine::Vector2 position, engine::Vector2 size) {
    engine::RectTransform& rect = engine::CreateUiObject(std::move(name), &parent);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

engine::Image& AddPanel(engine::SceneObject& parent, std::string name, engine::Vector2 position,
                        engine::Vector2 size, engine::Color color) {
    engine::Image& image =
        AddRect(parent, std::move(name), position, size).Object().AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

// A caption on the left of a value box.
ValueBox& AddRecord(engine::SceneObject& parent, std::string name, std::string_view captionKey,
                    engine::Vector2 position) {
    // The caption's name is made from a copy, before the return statement moves name away;
    // swapping the two would build it from a moved-from string. For a position of {100, 45} the
    // caption is centred at x = 30 and the value at x = 160.
    AddLabel(parent, name + "Caption", {position.x - 70, position.y}, {140, 32})
        .SetText(T(captionKey));
    return AddValue(parent, std::move(name), {position.x + 60, position.y}, {100, 32});
}

// Lays out one gift, with the count under the picture. With centred pivots the icon covers y from
// -18 to 38 and the number from -42 to -18, so they meet without overlapping; a larger icon needs
// the number moved down.
void BuildGiftItem(engine::SceneObject& root) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({64, 80});
    engine::Image& icon =
        AddRect(root, "Icon", {0, 10}, {56, 56}).Object().AddComponent<engine::Image>();
    engine::Text& number = AddLabel(root, "Number", {0, -30}, {64, 24});
    root.AddComponent<IngameGiftBoxItem>().SetParts(&number, &icon);
}

// Lays out one cell of the border list. The button sits on the root, so the whole 88 x 88 cell
// takes the tap and not just the border. The green bar is an object of its own, which lets the
// item switch the mark without touching the border: it covers y from -42 to -34, right below the
// border's lower edge at -34.
void BuildBorderItem(engine::SceneObject& root) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({88, 88});
    engine::Image& background = root.AddComponent<engine::Image>();
    engine::SceneObject& selected = AddRect(root, "Selected", {0, -38}, {70, 8}).Object();
    selected.AddComponent<engine::Image>().SetColor({0.1f, 0.8f, 0.3f, 1});
    BorderBox& border = AddBorder(root, "Border", {0, 4}, {76, 76});
    engine::Button& select = root.AddComponent<engine::Button>();
    root.AddComponent<AvatarOwnerBorderStoreItem>().SetParts(&background, &border, &selected,
                                                             &select);
}

IngameGiftBox& AddGiftBox(engine::SceneObject& view, engine::Vector2 position) {
    engine::SceneObject& box = AddRect(view, "IngameGiftBox", position, {360, 170}).Object();
    box.AddComponent<engine::Image>().SetColor(STRIP);
    engine::Text& point = AddLabel(box, "GiftPoint", {0, 60}, {340, 36});
    // NoData and HasData have the same place and size and would cover each other if both were
    // active; the gift box gets both so that it can switch between them.
    engine::SceneObject& noData = AddRect(box, "NoData", {0, -20}, {340, 100}).Object();
    AddLabel(noData, "Text", {0, 0}, {340, 40}).SetText(T("PROFILE_POPUP_NO_GIFT"));
    engine::RectTransform& hasData = AddRect(box, "HasData", {0, -20}, {340, 100});
    auto& layout = hasData.Object().AddComponent<engine::HorizontalLayoutGroup>();
    layout.SetSpacing(6);
    layout.SetChildAlignment(engine::TextAlignment::MiddleCenter);
    // With control and expansion off in both directions, the items keep their own 64 x 80 size and
    // the layout only places them. Four items take 4 * 64 + 3 * 6 = 274 of the 340 available; a
    // fifth brings it to 344.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    // The result of Load is dereferenced at once, so GIFT_ITEM must be registered before this
    // runs. The copy becomes the model the gift box is given for its items.
    engine::SceneObject& base =
        engine::Instantiate(*engine::Resources::Load(GIFT_ITEM), &hasData.Object(), false);
    base.SetName("BaseItem");
    auto& gifts = box.AddComponent<IngameGiftBox>();
    gifts.SetParts(base.GetComponent<IngameGiftBoxItem>(), &point, &noData, &hasData.Object());
    return gifts;
}

// Builds the balances and records box for both the profile and the transfer screen, so a change
// here shows in both. Chips and gems share the top row; below it the records stand in two columns
// at x = -100 and 100, in rows 33 apart: 45, 12, -21 and -54.
InfoPlayerBox& AddInfoBox(engine::SceneObject& view, engine::Vector2 position) {
    engine::SceneObject& box = AddRect(view, "InfoPlayerBox", position, {400, 210}).Object();
    box.AddComponent<engine::Image>().SetColor(STRIP);
    AddRect(box, "ChipIcon", {-170, 80}, {32, 32})
        .Object()
        .AddComponent<engine::Image>()
        .SetSprite("Icons/Chip");
    AddRect(box, "GemIcon", {30, 80}, {32, 32})
        .Object()
        .AddComponent<engine::Image>()
        .SetSprite("Icons/Gem");
    InfoPlayerBox::Boxes boxes;
    boxes.chip = &AddChip(box, "ChipBox", {-80, 80}, {140, 32});
    boxes.gem = &AddGem(box, "GemBox", {110, 80}, {120, 32});
    boxes.win = &AddRecord(box, "WinBox", "PROFILE_POPUP_WIN", {-100, 45});
    boxes.total = &AddRecord(box, "TotalBox", "PROFILE_POPUP_TOTAL", {100, 45});
    boxes.chopPig = &AddRecord(box, "ChopPigBox", "PROFILE_POPUP_CHOP_PIG", {-100, 12});
    boxes.keepPig = &AddRecord(box, "KeepPigBox", "PROFILE_POPUP_KEEP_PIG", {100, 12});
    boxes.whiteWin = &AddRecord(box, "WhiteWinBox", "PROFILE_POPUP_WHITE_WIN", {-100, -21});
    boxes.fourOfKind = &AddRecord(box, "FourOfKindBox", "PROFILE_POPUP_FOUR_OF_KIND", {100, -21});
    boxes.combStraight =
        &AddRecord(box, "CombStraightBox", "PROFILE_POPUP_COMB_STRAIGHT", {-100, -54});
    boxes.elo = &AddRecord(box, "EloBox", "PROFILE_POPUP_ELO", {100, -54});
    auto& info = box.AddComponent<InfoPlayerBox>();
    info.SetBoxes(boxes);
    return info;
}

// The full profile's parts on the panel; the mini profile holds them all as well.
ProfilePopup::Parts AddProfileParts(engine::SceneObject& view) {
    // Filled by name and returned by value, so a widget can be added or moved without regard to
    // argument order. The caller has to pass the result to SetParts, or the popup has nothing to
    // fill.
    ProfilePopup::Parts parts;
    parts.avatar = &AddAvatar(view, "AvatarBox", {-340, 170}, {150, 150});
    parts.name = &AddLabel(view, "Name", {-80, 240}, {360, 44});
    parts.level = &AddLevel(view, "LevelBox", {-340, 70}, {150, 36});
    engine::SceneObject& id = AddRect(view, "IdBox", {-80, 196}, {360, 32}).Object();
    engine::Text& idText = AddLabel(id, "Text", {0, 0}, {360, 32});
    auto& idButton = id.AddComponent<engine::Button>();
    engine::SceneObject& hint = AddRect(id, "Hint", {170, 0}, {16, 16}).Object();
    hint.AddComponent<engine::Image>().SetColor({0.2f, 0.5f, 0.9f, 1});
    parts.id = &id.AddComponent<IdBox>();
    // The hint is the small blue square to the right of the id. The transfer screen builds its id
    // box with a null hint, so IdBox has to cope without one.
    parts.id->SetParts(&idButton, &idText, &hint);
    parts.createDate = &AddLabel(view, "CreateDate", {-80, 156}, {360, 32});
    engine::SceneObject& content = AddRect(view, "LevelContent", {-80, 116}, {360, 32}).Object();
    auto& contentText = content.AddComponent<engine::RichText>();
    contentText.SetAlignment(engine::TextAlignment::MiddleCenter);
    contentText.SetColor(INK);
    parts.levelContent = &content.AddComponent<LevelContentBox>();
    parts.levelContent->SetContentText(&contentText);
    AddLabel(view, "GamesWonCaption", {170, 240}, {160, 32}).SetText(T("PROFILE_POPUP_GAMES_WON"));
    parts.gamesWon = &AddLabel(view, "GamesWon", {300, 240}, {120, 32});
    AddLabel(view, "GamesCaption", {170, 200}, {160, 32}).SetText(T("PROFILE_POPUP_GAMES"));
    parts.games = &AddLabel(view, "Games", {300, 200}, {120, 32});
    engine::SceneObject& ratio = AddRect(view, "RatioWon", {230, 156}, {260, 28}).Object();
    ratio.AddComponent<engine::Image>().SetColor(BAR_BACK);
    engine::Image& ratioFill = AddPanel(ratio, "Fill", {0, 0}, {260, 28}, BAR_FILL);
    // This bar keeps its full width of 260 and shows part of its picture, unlike the experience
    // bar below, which changes its width. The text is added after the fill so that it is drawn
    // over it.
    ratioFill.SetType(engine::ImageType::Filled);
    engine::Text& ratioText = AddLabel(ratio, "Percent", {0, 0}, {260, 28});
    parts.ratio = &ratio.AddComponent<RatioBox>();
    parts.ratio->SetParts(&ratioFill, &ratioText, 0.3f);
    engine::SceneObject& experience = AddRect(view, "ExperienceBox", {-80, 76}, {360, 24}).Object();
    experience.AddComponent<engine::Image>().SetColor(BAR_BACK);
    engine::Image& expFill = AddPanel(experience, "Fill", {0, 0}, {0, 24}, BAR_FILL);
    auto* fillRect = expFill.Object().GetComponent<engine::RectTransform>();
    // Anchors and pivot are both moved to the middle of the left edge, so a wider fill grows to
    // the right only; with a centred pivot it would spread both ways. The position is set last,
    // because it is measured from the new anchor.
    fillRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    fillRect->SetPivot({0, 0.5f});
    fillRect->SetAnchoredPosition({0, 0});
    auto& percent = experience.AddComponent<PercentBox>();
    percent.SetImage(&expFill);
    // The range runs from the fill's starting width of 0 to the bar's full width. 360 must match
    // the width of ExperienceBox above, or a full bar would end short of the edge or run past it.
    percent.SetWidths(0, 360);
    auto& expText = AddLabel<engine::RichText>(experience, "Text", {0, 0}, {360, 24});
    parts.experience = &experience.AddComponent<ExperienceBox>();
    parts.experience->SetParts(&percent, &expText);
    parts.gifts = &AddGiftBox(view, {220, 10});
    parts.info = &AddInfoBox(view, {-200, -140});
    parts.border = &AddButton(view, "BorderButton", T("PROFILE_POPUP_BORDER"), {-340, 10});
    parts.levelButton =
        &AddButton(view, "LevelButton", T("PROFILE_POPUP_LEVEL_BUTTON"), {220, -130});
    return parts;
}

// The popup component goes on the root while the widgets hang on the panel that BuildFrame
// returns. The close button's centre is 30 in from the top right corner: the panel reaches to
// {480, 310}, the button is at {450, 280}.
void BuildProfile(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {960, 620});
    auto& popup = root.AddComponent<ProfilePopup>();
    popup.SetParts(AddProfileParts(view));
    popup.SetCloseButton(&AddButton(view, "CloseButton", "X", {450, 280}));
}

// Places the same parts as the full profile at the same coordinates and adds what the mini profile
// needs on top. The panel is 40 higher, which makes room for a row of buttons at y = -280. The
// parts go over in two calls: SetParts for the shared ones, SetMiniParts for the rest.
void BuildMiniProfile(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {960, 660});
    auto& popup = root.AddComponent<MiniProfilePopup>();
    popup.SetParts(AddProfileParts(view));
    popup.SetCloseButton(&AddButton(view, "CloseButton", "X", {450, 300}));
    MiniProfilePopup::MiniParts parts;
    // The row's strip behind the buttons, which stay the panel's own children.
    parts.bottom = &AddPanel(view, "Bottom", {0, -280}, {900, 80}, STRIP).Object();
    parts.addFriend =
        &AddButton(view, "AddFriendButton", T("PROFILE_POPUP_ADD_FRIEND"), {-330, -280});
    // Mute and unmute lie on the same spot, so only one of them should be active at a time; the
    // popup gets both to switch between them.
    parts.mute = &AddButton(view, "MuteButton", T("PROFILE_POPUP_MUTE"), {-110, -280});
    parts.unmute = &AddButton(view, "UnmuteButton", T("PROFILE_POPUP_UNMUTE"), {-110, -280});
    parts.report = &AddButton(view, "ReportButton", T("PROFILE_POPUP_REPORT"), {110, -280});
    parts.copyId = &AddButton(view, "CopyIdButton", T("PROFILE_POPUP_COPY_ID"), {330, -280});
    // Unmarked: a plain hit area over the avatar.
    engine::SceneObject& admin = AddRect(view, "AdminButton", {-340, 260}, {80, 40}).Object();
    admin.AddComponent<engine::Image>().SetColor({0, 0, 0, 0});
    admin.AddComponent<engine::Button>();
    parts.adminOpener = &admin.AddComponent<OpenAdminPanelButton>();
    // NoVip and HasVip also share one place. The picture and its text are children of HasVip or
    // sit on it, so switching that object hides them together.
    engine::SceneObject& vip = AddRect(view, "VipBox", {-250, 240}, {48, 48}).Object();
    engine::SceneObject& noVip = AddRect(vip, "NoVip", {0, 0}, {48, 48}).Object();
    engine::SceneObject& hasVip = AddRect(vip, "HasVip", {0, 0}, {48, 48}).Object();
    engine::Image& vipImage = hasVip.AddComponent<engine::Image>();
    engine::Text& vipText = AddLabel(hasVip, "Text", {0, -30}, {60, 20});
    // The pictures are numbered from 1 but the list counts from 0: "Vip/1" is at index 0 and
    // "Vip/10" at index 9. The list is moved into the box below, so it must not be read after
    // that.
    std::vector<std::string> icons;
    for (int i = 1; i <= 10; ++i) {
        icons.push_back("Vip/" + std::to_string(i));
    }
    parts.vip = &vip.AddComponent<VipBox>();
    parts.vip->SetParts(&noVip, &hasVip, std::move(icons), &vipImage, &vipText);
    engine::SceneObject& ranking = AddRect(view, "RankingBox", {220, -215}, {360, 40}).Object();
    parts.ranking = &ranking.AddComponent<RankingBox>();
    // The order of the arguments decides the meaning: chips, love, gems. C++ does not fix the
    // order in which the three AddValue calls run, which is harmless here because each carries its
    // own position.
    parts.ranking->SetBoxes(&AddValue(ranking, "ChipRank", {-120, 0}, {100, 36}),
                            &AddValue(ranking, "LoveRank", {0, 0}, {100, 36}),
                            &AddValue(ranking, "GemRank", {120, 0}, {100, 36}));
    popup.SetMiniParts(parts);
}

// Lays out the small card of a friend. The online mark is handed over as an object, so it can be
// switched as a whole; it is added after the avatar and lies on its lower right corner, which is
// at {-100, -10} for a 140 x 140 picture centred at {-170, 60}.
void BuildFriendProfile(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {560, 380});
    auto& popup = root.AddComponent<FriendProfilePopup>();
    FriendProfilePopup::Parts parts;
    parts.avatar = &AddAvatar(view, "AvatarBox", {-170, 60}, {140, 140});
    parts.name = &AddLabel(view, "Name", {70, 110}, {320, 44});
    parts.level = &AddLevel(view, "LevelBox", {70, 66}, {320, 32});
    parts.online = &AddPanel(view, "Online", {-110, 0}, {20, 20}, {0.2f, 0.8f, 0.3f, 1}).Object();
    parts.status = &AddLabel(view, "Status", {70, 20}, {320, 36});
    parts.viewProfile =
        &AddButton(view, "ViewProfileButton", T("FRIEND_VIEW_PROFILE"), {-180, -120});
    parts.join = &AddButton(view, "JoinButton", T("FRIEND_JOIN"), {0, -120});
    parts.remove = &AddButton(view, "DeleteButton", T("FRIEND_REMOVE"), {180, -120});
    popup.SetParts(parts);
    popup.SetCloseButton(&AddButton(view, "CloseButton", "X", {260, 170}));
}

void BuildAdminPanel(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {520, 320});
    auto& popup = root.AddComponent<AdminPanelPopup>();
    // The two labels have the same type, as have the two buttons, so the compiler would not notice
    // a swap: id comes before name, and copy before ban.
    popup.SetParts(&AddLabel(view, "Id", {0, 80}, {460, 40}),
                   &AddLabel(view, "Name", {0, 30}, {460, 40}),
                   &AddButton(view, "CopyButton", T("ADMIN_PANEL_COPY"), {-110, -90}),
                   &AddButton(view, "BanChatButton", T("ADMIN_PANEL_BAN_CHAT"), {110, -90}));
    popup.SetCloseButton(&AddButton(view, "CloseButton", "X", {240, 140}));
}

void BuildOwnerBorder(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {1000, 620});
    auto& popup = root.AddComponent<OwnerBorderPopup>();
    OwnerBorderPopup::Parts parts;
    parts.avatarBox = &AddAvatar(view, "AvatarBox", {-360, 120}, {180, 180});
    // Shares the avatar's centre and is 20 wider and higher, so the border stands out by 10 on
    // each side. It is added second to be drawn over the avatar.
    parts.preview = &AddBorder(view, "Preview", {-360, 120}, {200, 200});
    // The popup's grid has to fit this area. Six columns 96 apart with 88-wide items reach from
    // -284 to 284, inside the width of 600. On a 24-item page the fourth row ends at y = -236 in
    // the list, which is -116 on the panel, still above the pager's top edge at -200.
    engine::SceneObject& list = AddRect(view, "List", {150, 120}, {600, 300}).Object();
    engine::SceneObject& base =
        engine::Instantiate(*engine::Resources::Load(BORDER_ITEM), &list, false);
    base.SetName("BaseItem");
    // The model for the rows. OwnerBorderPopup switches it off in OnConfigure and clones it for
    // each border.
    parts.baseItem = base.GetComponent<AvatarOwnerBorderStoreItem>();
    engine::Text& loading = AddLabel(view, "Loading", {130, 0}, {300, 40});
    loading.SetText(T("LOADING"));
    parts.loading = &loading.Object();
    engine::SceneObject& pager = AddRect(view, "PaginationBox", {130, -230}, {520, 60}).Object();
    auto& pagination = pager.AddComponent<PaginationBox>();
    // Makes the pager's buttons smaller than AddButton does, so that their height of 56 fits the
    // pager's 60. Neighbours on one side are 105 apart, a gap of 15 at a width of 90, and the
    // inner two leave 20 on either side of the status text.
    auto small = [&pager](std::string name, std::string caption, float x) {
        engine::Button& button = AddButton(pager, std::move(name), std::move(caption), {x, 0});
        button.Object().GetComponent<engine::RectTransform>()->SetSizeDelta({90, 56});
        return &button;
    };
    pagination.SetButtons(small("FirstButton", "<<", -220), small("PrevButton", "<", -115),
                          small("NextButton", ">", 115), small("EndButton", ">>", 220));
    pagination.SetStatusText(&AddLabel<engine::RichText>(pager, "Status", {0, 0}, {100, 40}));
    parts.pagination = &pagination;
    parts.store = &AddButton(view, "StoreButton", T("OWNER_BORDER_STORE"), {-360, -120});
    parts.avatar = &AddButton(view, "AvatarButton", T("OWNER_BORDER_AVATAR"), {-360, -200});
    popup.SetParts(parts);
    popup.SetCloseButton(&AddButton(view, "CloseButton", "X", {470, 280}));
}

// Price and gem icon are separate widgets placed to read as one: the icon ends at x = -42 and the
// price box starts at -40, so they have to be moved together.
void BuildAvatarOwner(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {560, 460});
    auto& popup = root.AddComponent<AvatarOwnerPopup>();
    AvatarBox& avatar = AddAvatar(view, "AvatarBox", {0, 90}, {180, 180});
    engine::Text& name = AddLabel(view, "Name", {0, -30}, {480, 40});
    AddRect(view, "GemIcon", {-60, -90}, {36, 36})
        .Object()
        .AddComponent<engine::Image>()
        .SetSprite("Icons/Gem");
    GemBox& price = AddGem(view, "Price", {20, -90}, {120, 36});
    popup.SetParts(&avatar, &name, &price,
                   &AddButton(view, "ChangeButton", T("AVATAR_OWNER_CHANGE"), {0, -170}));
    popup.SetCloseButton(&AddButton(view, "CloseButton", "X", {260, 210}));
}

// The transfer screen: a full-screen panel with the old account on the left and the register
// box on the right.
void BuildTransferView(engine::SceneObject& root) {
    // Takes the place of BuildFrame, since this is a whole view: the root fills its parent and its
    // own image is the background behind the panel.
    Stretch(root.AddComponent<engine::RectTransform>());
    root.AddComponent<engine::Image>().SetColor({0.16f, 0.20f, 0.30f, 1});
    engine::SceneObject& panel =
        AddPanel(root, "Panel", {0, 0}, {1200, 660}, {0.96f, 0.96f, 0.98f, 1}).Object();
    AddLabel(panel, "Title", {0, 290}, {800, 50}).SetText(T("transfer_view_title"));
    engine::SceneObject& infoObject =
        AddRect(panel, "TransferInfoBox", {-280, -20}, {600, 560}).Object();
    TransferInfoBox::Parts info;
    info.avatar = &AddAvatar(infoObject, "AvatarBox", {-200, 180}, {140, 140});
    info.name = &AddLabel(infoObject, "Name", {60, 230}, {360, 44});
    info.level = &AddLevel(infoObject, "LevelBox", {-200, 90}, {140, 32});
    engine::SceneObject& id = AddRect(infoObject, "IdBox", {60, 190}, {360, 32}).Object();
    engine::Text& idText = AddLabel(id, "Text", {0, 0}, {360, 32});
    info.id = &id.AddComponent<IdBox>();
    // No hint object here, unlike in the profile.
    info.id->SetParts(&id.AddComponent<engine::Button>(), &idText, nullptr);
    info.createDate = &AddLabel(infoObject, "CreateDate", {60, 150}, {360, 32});
    engine::SceneObject& content =
        AddRect(infoObject, "LevelContent", {60, 110}, {360, 32}).Object();
    auto& contentText = content.AddComponent<engine::RichText>();
    contentText.SetAlignment(engine::TextAlignment::MiddleCenter);
    contentText.SetColor(INK);
    info.levelContent = &content.AddComponent<LevelContentBox>();
    info.levelContent->SetContentText(&contentText);
    info.info = &AddInfoBox(infoObject, {0, -40});
    info.gifts = &AddGiftBox(infoObject, {0, -240});
    // Added once its widgets exist and given them right away, so the view below receives a box
    // that is ready to fill. The register box is handled the same way.
    auto& infoBox = infoObject.AddComponent<TransferInfoBox>();
    infoBox.SetParts(info);
    engine::SceneObject& reg =
        AddRect(panel, "TransferRegisterBox", {320, -20}, {480, 400}).Object();
    engine::InputField& user = AddInput(reg, "UserNameInput", {0, 120}, false, {420, 60});
    // The flag is true for both password fields and false for the user name. The three inputs
    // share a type, so the order in SetParts, user name, password, confirmation, has to be kept by
    // hand.
    engine::InputField& pass = AddInput(reg, "PassInput", {0, 40}, true, {420, 60});
    engine::InputField& confirm = AddInput(reg, "ConfimPassInput", {0, -40}, true, {420, 60});
    auto& registerBox = reg.AddComponent<TransferRegisterBox>();
    registerBox.SetParts(&user, &pass, &confirm,
                         &AddButton(reg, "RegisterButton", T("transfer_view_register"), {0, -140}));
    root.AddComponent<TransferView>().SetParts(&infoBox, &registerBox,
                                               &AddButton(panel, "CloseButton", "X", {480, 280}));
}

}  // namespace

// Makes the sprites and templates known to engine::Resources. It has to run before a popup here is
// opened, because the popups are found by these paths.
void RegisterProfilePopupTemplates() {
    // The looks the backend hands out, so that the skin boxes find their pictures.
    for (const char* part : {"body", "face", "hair", "kit"}) {
        // Gives paths such as "Avatar/body/body_1" up to "Avatar/kit/kit_5", 4 * 5 = 20 in all.
        // The part's name appears twice, as folder and as file prefix.
        for (int i = 1; i <= AVATAR_CHOICES; ++i) {
            engine::Resources::RegisterSprite(std::string("Avatar/") + part + "/" + part + "_" +
                                              std::to_string(i));
        }
    }
    // BuildTransferView is registered ahead of GIFT_ITEM, which it loads while building. The order
    // of these calls does not matter as long as the item templates are registered by the time a
    // builder runs.
    engine::Resources::Register(TransferView::TEMPLATE, BuildTransferView);
    engine::Resources::Register(GIFT_ITEM, BuildGiftItem);
    engine::Resources::Register(BORDER_ITEM, BuildBorderItem);
    // Popups go through PathOf, which turns the name used by ShowPopup into a resource path; the
    // two items and the transfer view are registered under their constants as they stand.
    engine::Resources::Register(PathOf(ProfilePopup::PROFILE_POPUP), BuildProfile);
    engine::Resources::Register(PathOf(MiniProfilePopup::MINI_PROFILE_POPUP), BuildMiniProfile);
    engine::Resources::Register(PathOf(FriendProfilePopup::NAME_POPUP), BuildFriendProfile);
    engine::Resources::Register(PathOf(AdminPanelPopup::NAME_POPUP), BuildAdminPanel);
    engine::Resources::Register(PathOf(OwnerBorderPopup::NAME_POPUP), BuildOwnerBorder);
    engine::Resources::Register(PathOf(AvatarOwnerPopup::NAME_POPUP), BuildAvatarOwner);
}

}  // namespace krvo
