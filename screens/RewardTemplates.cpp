/*
 * Builds the widget trees for reward, referral, wheel and leaderboard screens in code. Register
 * files a builder function under a resource path for each template; a builder takes a bare root
 * object, adds children at fixed places, then hands pointers to them to the screen's component
 * through SetParts. Popups start from BuildFrame and put their widgets in the view it returns,
 * while boxes and the setup step lay out the root themselves. The two scene builders are called
 * directly with a root, and the leaderboard scene loads the row template by path, so Register has
 * to run before it.
 */
#include "screens/RewardTemplates.h"

#include <cmath>
#include <string>
#include <vector>

#include "foundation/LanguageManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/Animator.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectMask.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "screens/AccountPopupTemplates.h"
#include "screens/BonusFacebookLoginPopup.h"
#include "screens/DailyWheelPopup.h"
#include "screens/DailyWheelView.h"
#include "screens/GiftAdsPopup.h"
#include "screens/HelperBox.h"
#include "screens/LeaderboardView.h"
#include "screens/NoMoneyPopup.h"
#include "screens/RedeemBox.h"
#include "screens/ReferralSetupView.h"
#include "screens/ReferralShopBox.h"
#include "screens/ReferralsBox.h"
#include "screens/ReferralsControl.h"
#include "screens/ReferralsPopup.h"
#include "screens/RewardAdsBox.h"
#include "screens/RewardBox.h"
#include "screens/SetupView.h"
#include "screens/ShareBox.h"
#include "ui/boxes/PackageListTemplate.h"
#include "ui/buttons/TabItem.h"
#include "ui/effects/ShowEffects.h"
#include "ui/popups/PopupTemplateParts.h"

namespace krvo {
namespace {

using namespace popup_template;

// Shared by the shop cards, the gift cards, the referral panels and the leaderboard rows, so a
// change here recolours all of them.
const engine::Color BOX_FACE{0.93f, 0.94f, 0.97f, 1};
const engine::Color DARK{0.12f, 0.16f, 0.24f, 1};
const engine::Color GREEN{0.18f, 0.67f, 0.33f, 1};
const engine::Color MINE{1.0f, 0.93f, 0.62f, 1};

// The text is looked up when a builder runs and stored as a plain string, so a built object keeps
// the language of that moment; nothing here refreshes it later.
std::string T(std::string_view key) {
    return LanguageManager::Get(key);
}

// The new object hangs under parent, and the returned reference is only a handle for further
// setup. An Image is always added, which is why callers can fetch it again with GetComponent and
// use the result without a null check.
engine::RectTransform& Panel(engine::SceneObject& parent, std::string name,
                             engine::Vector2 position, engine::Vector2 size, engine::Color color) {
    engine::RectTransform& rect = engine::CreateUiObject(std::move(name), &parent);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    rect.Object().AddComponent<engine::Image>().SetColor(color);
    return rect;
}

// The cast is to a reference, so an object whose transform is not a RectTransform throws
// std::bad_cast instead of giving null. Use it only on UI objects.
engine::RectTransform& RectOf(engine::SceneObject& object) {
    return dynamic_cast<engine::RectTransform&>(object.GetTransform());
}

// The ChipBox component sits on the label's own object, so the object called name is both the text
// and the box, and hiding one hides the other.
ChipBox& AddChipBox(engine::SceneObject& parent, std::string name, engine::Vector2 position) {
    engine::Text& text = AddLabel(parent, std::move(name), position, {220, 40});
    auto& box = text.Object().AddComponent<ChipBox>();
    box.SetLabel(&text);
    return box;
}

// The object is always named "TimeBox", so two of them under one parent could not be told apart by
// name. As with AddChipBox, the component shares the label's object; the second label slot is
// passed as null because there is only one text.
TimeBox& AddTimeBox(engine::SceneObject& parent, engine::Vector2 position) {
    engine::Text& text = AddLabel(parent, "TimeBox", position, {220, 40});
    auto& box = text.Object().AddComponent<TimeBox>();
    box.SetLabels(&text, nullptr);
    return box;
}

// The position is the badge's centre relative to its parent. In the 200x300 reward card, {85, 135}
// spans x 67 to 103 and y 117 to 153, so the 36-unit badge hangs 3 units over the top right corner
// at {100, 150}.
SmallNotificationBox& AddBadge(engine::SceneObject& parent, engine::Vector2 position) {
    engine::RectTransform& badge =
        Panel(parent, "RewardNotiBox", position, {36, 36}, {0.85f, 0.15f, 0.15f, 1});
    engine::Text& text = AddLabel(badge.Object(), "Text", {0, 0}, {36, 36});
    text.SetColor(engine::Color::White());
    text.SetFontSize(20);
    auto& box = badge.Object().AddComponent<SmallNotificationBox>();
    box.SetText(&text);
    return box;
}

// A box of the shop's free tab: a light card with its title.
engine::SceneObject& BoxCard(engine::SceneObject& root, std::string_view titleKey) {
    // The template root comes in bare, so its RectTransform is added before anything is sized or
    // parented to it. A builder that calls BoxCard must not add another one.
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({200, 300});
    root.AddComponent<engine::Image>().SetColor(BOX_FACE);
    AddLabel(root, "Title", {0, 115}, {190, 50}).SetText(T(titleKey));
    return root;
}

// Every widget is made first and RewardBox is added last, so the component receives a complete set
// of parts in a single SetParts call.
void BuildRewardBox(engine::SceneObject& root) {
    BoxCard(root, "reward_box_title");
    ChipBox& chips = AddChipBox(root, "ChipBox", {0, 60});
    TimeBox& time = AddTimeBox(root, {0, 15});
    // Filled from left to right, so the index in this list matches both the slot's place on the
    // card and the number in its name.
    std::vector<RewardCheckerBox*> checkers;
    for (int i = 0; i < 5; ++i) {
        // Centres fall at x = -72, -36, 0, 36 and 72. With 28-unit slots that leaves gaps of 8 and
        // a row from -86 to 86, inside the 200-unit card; a sixth slot at this spacing would reach
        // 122 and stick out.
        engine::RectTransform& slot = Panel(root, "RewardCheckerBox" + std::to_string(i),
                                            {-72.0f + 36.0f * i, -30}, {28, 28}, DARK);
        engine::RectTransform& mark = Panel(slot.Object(), "Checker", {0, 0}, {20, 20}, GREEN);
        // Slots start unticked. The mark is a child of the slot, so switching it on or off leaves
        // the dark slot visible, with a 4-unit border around the 20-unit mark.
        mark.Object().SetActive(false);
        auto& checker = slot.Object().AddComponent<RewardCheckerBox>();
        checker.SetChecker(&mark.Object());
        checkers.push_back(&checker);
    }
    engine::Button& button = AddButton(root, "RewardButton", T("reward_box_button"), {0, -100});
    // Overrides the size AddButton gave, so that the button fits the 200-unit card with 15 units
    // free on each side.
    RectOf(button.Object()).SetSizeDelta({170, 60});
    SmallNotificationBox& badge = AddBadge(root, {85, 135});
    root.AddComponent<RewardBox>().SetParts(&chips, &time, &button, &badge, checkers);
}

void BuildRewardAdsBox(engine::SceneObject& root) {
    root.AddComponent<engine::RectTransform>().SetSizeDelta({80, 80});
    // The visible part is a child of the template's root, and that child is what RewardAdsBox
    // receives. Switching it off hides the button and badge while the object carrying the
    // component stays active.
    engine::RectTransform& shown = engine::CreateUiObject("Root", &root);
    shown.SetSizeDelta({80, 80});
    engine::Button& shop = AddButton(shown.Object(), "ShopButton", {0, 0});
    RectOf(shop.Object()).SetSizeDelta({70, 70});
    // Relies on AddButton having put an Image on the button's object; the pointer is used without
    // a check.
    shop.Object().GetComponent<engine::Image>()->SetSprite("Icons/Video");
    SmallNotificationBox& badge = AddBadge(shown.Object(), {30, 30});
    root.AddComponent<RewardAdsBox>().SetParts(&shown.Object(), &badge, &shop);
}

void BuildHelperBox(engine::SceneObject& root) {
    BoxCard(root, "helper_box_title");
    ChipBox& chips = AddChipBox(root, "Chip", {0, 60});
    // The status text has a parent of its own, and both are handed over, so HelperBox can change
    // the wording and switch the whole area separately.
    engine::RectTransform& status = engine::CreateUiObject("StatusHelperBox", &root);
    status.SetAnchoredPosition({0, -40});
    status.SetSizeDelta({190, 120});
    engine::Text& text = AddLabel(status.Object(), "StatusHelperText", {0, 0}, {190, 100});
    text.SetFontSize(20);
    engine::Button& button = AddButton(root, "HelperButton", T("helper_box_button"), {0, -100});
    RectOf(button.Object()).SetSizeDelta({170, 60});
    root.AddComponent<HelperBox>().SetParts(&button, &text, &status.Object(), &chips);
}

void BuildShareBox(engine::SceneObject& root) {
    BoxCard(root, "share_box_title");
    ChipBox& chips = AddChipBox(root, "ChipBox", {0, 60});
    engine::Button& button = AddButton(root, "ShareButton", T("share_box_button"), {0, -100});
    RectOf(button.Object()).SetSizeDelta({170, 60});
    // The green plate has exactly the button's place and size, so the two occupy one spot and are
    // meant as alternatives. Both are left active here and passed to ShareBox; if the button
    // moves, move the plate with it.
    engine::RectTransform& shared = Panel(root, "SharedObject", {0, -100}, {170, 60}, GREEN);
    AddLabel(shared.Object(), "Text", {0, 0}, {170, 60}).SetText(T("share_box_shared"));
    root.AddComponent<ShareBox>().SetParts(&button, &shared.Object(), &chips);
}

void BuildReferralShopBox(engine::SceneObject& root) {
    BoxCard(root, "referral_box_title");
    ChipBox& chips = AddChipBox(root, "ChipBox", {0, 60});
    engine::Button& button = AddButton(root, "ReferralButton", T("referral_box_button"), {0, -100});
    RectOf(button.Object()).SetSizeDelta({170, 60});
    root.AddComponent<ReferralShopBox>().SetParts(&button, &chips);
}

// Shared by the referral tabs, the referral popup and the setup step. The input and the button are
// placed relative to this 600x90 row, so moving the row moves both, and a change here shows on all
// three screens.
RedeemBox& AddRedeemBox(engine::SceneObject& parent, engine::Vector2 position) {
    engine::RectTransform& rect = engine::CreateUiObject("RedeemBox", &parent);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta({600, 90});
    engine::InputField& input = AddInput(rect.Object(), "InviteCodeInputField", {-90, 0});
    engine::Button& submit =
        AddButton(rect.Object(), "SubmitButton", T("referral_submit"), {220, 0});
    RectOf(submit.Object()).SetSizeDelta({140, 60});
    auto& box = rect.Object().AddComponent<RedeemBox>();
    box.SetParts(&input, &submit);
    return box;
}

void BuildReferralsControl(engine::SceneObject& root) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({900, 500});
    root.AddComponent<engine::Image>().SetColor(BOX_FACE);
    engine::RectTransform& strip = engine::CreateUiObject("Tabs", &root);
    // The strip covers the whole root, so the tab buttons and the contents under it can use
    // coordinates measured on the 900x500 panel.
    Stretch(strip);
    std::vector<TabItem*> tabs;
    std::vector<engine::SceneObject*> contents;
    // Each name serves three purposes: the prefix of the content's name, the prefix of the tab's
    // name and the language key of the caption. The order matters too, since contents[0] and
    // contents[1] are filled below as the invite and redeem pages.
    for (const char* name : {"Invite", "Redeem"}) {
        engine::RectTransform& content =
            engine::CreateUiObject(std::string(name) + "Content", &strip.Object());
        content.SetAnchoredPosition({0, -40});
        content.SetSizeDelta({880, 400});
        contents.push_back(&content.Object());
        // tabs.size() is read before this tab is pushed, so it equals the tab's index: the first
        // button lands at x = -120 + 240 * 0 = -120 and the second at -120 + 240 * 1 = 120.
        engine::Button& button =
            AddButton(strip.Object(), std::string(name) + "Tab", T(name),
                      {-120.0f + 240.0f * static_cast<float>(tabs.size()), 210});
        auto& tab = button.Object().AddComponent<TabItem>();
        tab.SetParts(&button, &content.Object());
        tabs.push_back(&tab);
    }
    auto& group = strip.Object().AddComponent<TabGroup>();
    group.SetTabItems(tabs);

    engine::SceneObject& invite = *contents[0];
    // The invite page carries its own code field and submit button next to the copy and share
    // buttons. They belong to ReferralsBox and are separate from the RedeemBox that fills the
    // second page.
    ReferralsBox::Parts parts;
    parts.inviteCodeText = &AddLabel(invite, "InviteCodeText", {0, 120}, {800, 60});
    parts.redeemChipBox = &AddChipBox(invite, "RedeemChipBox", {0, 60});
    parts.copyButton = &AddButton(invite, "CopyButton", T("referral_copy"), {-150, -20});
    parts.shareButton = &AddButton(invite, "ShareButton", T("referral_share"), {150, -20});
    parts.inviteCodeInputField = &AddInput(invite, "InviteCodeInputField", {-90, -120});
    parts.submitButton = &AddButton(invite, "SubmitButton", T("referral_submit"), {220, -120});
    invite.AddComponent<ReferralsBox>().SetParts(parts);
    AddRedeemBox(*contents[1], {0, 0});
    root.AddComponent<ReferralsControl>().SetTabGroup(&group);
}

void BuildGiftAdsPopup(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {1100, 560});
    auto& popup = root.AddComponent<GiftAdsPopup>();
    AddLabel(view, "Title", {0, 230}, {700, 60}).SetText(T("gift_ads_popup_title"));
    std::vector<GiftAdsPopupItem*> items;
    for (int i = 0; i < 5; ++i) {
        // Names count from 1 while the list counts from 0, so "GiftAdsPopupItem1" is items[0].
        // Centres run from -420 to 420 in steps of 210, leaving 20 between the 190-unit cards and
        // a row from -515 to 515 in the 1100-unit frame.
        engine::RectTransform& card = Panel(view, "GiftAdsPopupItem" + std::to_string(i + 1),
                                            {-420.0f + 210.0f * i, 30}, {190, 300}, BOX_FACE);
        engine::Text& title = AddLabel(card.Object(), "Title", {0, 120}, {180, 44});
        title.SetFontSize(24);
        ListPackageBox& packages = PackageListTemplate::AddPackageList(card.Object(), {0, 10});
        engine::RectTransform& received =
            Panel(card.Object(), "ReceiveObject", {0, -110}, {60, 60}, GREEN);
        // Cards start without the received mark; the item gets a pointer to it so that it can be
        // switched on later.
        received.Object().SetActive(false);
        auto& item = card.Object().AddComponent<GiftAdsPopupItem>();
        item.SetParts(&title, &packages, &received.Object());
        items.push_back(&item);
    }
    engine::Button& claim = AddButton(view, "ClaimButton", T("gift_ads_popup_claim"), {0, -220});
    // Stands on the same spot as the claim button, so the two are readable only when one of them
    // is hidden. That choice is left to the popup, which receives both.
    TimeBox& time = AddTimeBox(view, {0, -220});
    popup.SetParts(items, &claim, &time);
    popup.SetCloseButton(&AddButton(view, "CloseButton", "X", {520, 250}));
}

// The wheel: a disc turned about its centre, with one label per segment around it.
engine::RectTransform& AddWheel(engine::SceneObject& parent, std::vector<engine::Text*>& labels,
                                AnimatorHandler*& handler, size_t count) {
    // The fixed outer object carries the animator and the pointer, and the axis inside it carries
    // the disc and the labels. Turning the axis therefore moves the values past a pointer that
    // stays still.
    engine::RectTransform& wheel = engine::CreateUiObject("Wheel", &parent);
    wheel.SetAnchoredPosition({-200, -20});
    wheel.SetSizeDelta({520, 520});
    auto& animator = wheel.Object().AddComponent<engine::Animator>();
    // The spin state carries two named events, "Rotate" and "End", at times taken from
    // RewardTemplates. The names are plain strings, so code that reacts to them has to use the
    // same spelling.
    animator.AddState({"Spin",
                       RewardTemplates::SPIN_SECONDS,
                       false,
                       {{RewardTemplates::ROTATE_AT, "Rotate"}, {RewardTemplates::END_AT, "End"}},
                       ""});
    // Put on the same object as the animator and returned through the reference parameter, because
    // the function's return value is already taken by the axis.
    handler = &wheel.Object().AddComponent<AnimatorHandler>();
    engine::RectTransform& axis = engine::CreateUiObject("RotateAxis", &wheel.Object());
    axis.SetSizeDelta({500, 500});
    axis.Object().AddComponent<engine::Image>().SetColor({0.98f, 0.80f, 0.30f, 1});
    for (size_t i = 0; i < count; ++i) {
        // Segment i sits where the wheel's stop angle for it brings it under the pointer.
        const float degrees = 90.0f + 20.0f * static_cast<float>(i);
        // Angles run counterclockwise from the top on a circle of radius 180. Label 0 at 90
        // degrees lands at {0, 180}, straight below the pointer; label 1 at 110 degrees lands near
        // {-62, 169}, up and to the left.
        const float radians = degrees * 3.14159265f / 180.0f;
        engine::Text& label =
            AddLabel(axis.Object(), "ChipItemText" + std::to_string(i),
                     {180.0f * std::cos(radians), 180.0f * std::sin(radians)}, {90, 44});
        label.SetFontSize(30);
        // The modulo keeps the index within 0 to 4 whatever count is passed. Both callers pass 5,
        // so here it is simply i.
        label.SetText(std::to_string(DailyWheelView::SEGMENT_VALUES[i % 5]));
        labels.push_back(&label);
    }
    // A child of the wheel and not of the axis, so it does not turn. It spans y 245 to 295 and
    // overlaps the rim of the 250-radius disc by 5 units.
    Panel(wheel.Object(), "Pointer", {0, 270}, {30, 50}, {0.85f, 0.15f, 0.15f, 1});
    return axis;
}

void BuildDailyWheelPopup(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {1000, 640});
    auto& popup = root.AddComponent<DailyWheelPopup>();
    DailyWheelPopup::Parts parts;
    // One call fills three parts: the returned axis, plus the label list and the animator handler
    // written through references. Parts is handed to the popup only after every field below is
    // set.
    parts.rotateAxis = &AddWheel(view, parts.chipItemTexts, parts.wheelAnimatorHandler, 5);
    parts.spinning = &AddButton(view, "SpinningButton", T("daily_wheel_spin"), {300, 0});
    parts.getFreeToken =
        &AddButton(view, "GetFreeTokenButton", T("daily_wheel_free_token"), {300, -100});
    engine::Text& tokens = AddLabel(view, "Token", {300, 120}, {200, 50});
    auto& token = tokens.Object().AddComponent<ValueBox>();
    token.SetLabels(&tokens, nullptr);
    parts.token = &token;
    parts.countdownTimeBox = &AddTimeBox(view, {300, -180});
    popup.SetParts(parts);
    popup.SetCloseButton(&AddButton(view, "CloseButton", "X", {470, 290}));
}

// The one popup here that is given no close button; its Skip button goes to the popup as a part
// instead.
void BuildReferralsPopup(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {760, 420});
    auto& popup = root.AddComponent<ReferralsPopup>();
    AddLabel(view, "Title", {0, 160}, {700, 60}).SetText(T("REFERRALS_POPUP_TITLE"));
    ChipBox& chips = AddChipBox(view, "RedeemChipBox", {0, 90});
    RedeemBox& redeem = AddRedeemBox(view, {0, 0});
    engine::Button& skip = AddButton(view, "Skip", T("referral_skip"), {0, -140});
    popup.SetParts(&redeem, &chips, &skip);
}

void BuildBonusFacebookLoginPopup(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {640, 400});
    auto& popup = root.AddComponent<BonusFacebookLoginPopup>();
    AddLabel(view, "Title", {0, 140}, {560, 60}).SetText(T("bonus_facebook_login_title"));
    ChipBox& chips = AddChipBox(view, "ChipBox", {0, 40});
    engine::Button& login = AddButton(view, "LoginFacebookButton", T("LOGIN_FACEBOOK"), {0, -110});
    popup.SetParts(&login, &chips);
    popup.SetCloseButton(&AddButton(view, "CloseButton", "X", {290, 170}));
}

void BuildNoMoneyPopup(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {760, 400});
    auto& popup = root.AddComponent<NoMoneyPopup>();
    AddLabel(view, "Title", {0, 140}, {700, 60}).SetText(T("no_money_popup_title"));
    // C++ does not fix the order in which arguments are evaluated, so the three buttons may become
    // children in any order. Each has its own x, 230 apart, so the layout does not depend on it;
    // SetParts tells them apart by argument position.
    popup.SetParts(&AddButton(view, "VideoAdsButton", T("no_money_video"), {-230, -60}),
                   &AddButton(view, "ShopButton", T("no_money_shop"), {0, -60}),
                   &AddButton(view, "DailyWheelButton", T("no_money_daily_wheel"), {230, -60}));
    popup.SetCloseButton(&AddButton(view, "CloseButton", "X", {350, 170}));
}

void BuildReferralSetupView(engine::SceneObject& root) {
    Stretch(root.AddComponent<engine::RectTransform>());
    root.AddComponent<engine::Image>().SetColor(DARK);
    auto& step = root.AddComponent<ReferralSetupView>();
    engine::RectTransform& panel = Panel(root, "Panel", {0, 0}, {900, 560}, BOX_FACE);
    // The effect sits on the panel and not on the root, which keeps the full-screen dark backdrop
    // out of it. It is registered with the step, so a replacement effect must be added through
    // AddEffect as well.
    step.AddEffect(panel.Object().AddComponent<ScaleShowEffect>());
    AddLabel(panel.Object(), "Title", {0, 210}, {820, 60}).SetText(T("REFERRALS_POPUP_TITLE"));
    ChipBox& chips = AddChipBox(panel.Object(), "RedeemChipBox", {0, 120});
    RedeemBox& redeem = AddRedeemBox(panel.Object(), {0, 0});
    engine::Button& skip = AddButton(panel.Object(), "Skip", T("referral_skip"), {0, -200});
    step.SetParts(&redeem, &chips, &skip);
}

// Built once as a template and instantiated twice for each leaderboard, as the base row of the
// list and as the player's own row, so layout changes here affect both.
void BuildLeaderboardItem(engine::SceneObject& root) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({1000, 72});
    root.AddComponent<engine::Image>().SetColor(BOX_FACE);
    // The button is on the root, so the whole 1000x72 row is the click area for opening a profile.
    engine::Button& button = root.AddComponent<engine::Button>();
    LeaderboardItem::Parts parts;
    engine::RectTransform& mine = Panel(root, "MyRankBackground", {0, 0}, {1000, 72}, MINE);
    // The highlight covers the whole row, so it is kept from catching pointer hits meant for the
    // row's button. It is also created before the other children, which places it behind the texts
    // and pictures.
    mine.Object().GetComponent<engine::Image>()->SetRaycastTarget(false);
    mine.Object().SetActive(false);
    parts.myRankBackground = &mine.Object();
    engine::RectTransform& positionBox = engine::CreateUiObject("PositionBox", &root);
    positionBox.SetAnchoredPosition({-440, 0});
    positionBox.SetSizeDelta({60, 60});
    engine::RectTransform& icon = engine::CreateUiObject("RankIcon", &positionBox.Object());
    icon.SetSizeDelta({56, 56});
    parts.rankIcon = &icon.Object().AddComponent<engine::Image>();
    parts.positionBox = &positionBox.Object();
    // Shares its centre with the rank icon at x = -440, so a row should show either the icon or
    // the number. LeaderboardItem gets both and the box around the icon.
    parts.positionText = &AddLabel(root, "PositionText", {-440, 0}, {110, 50});
    for (size_t i = 0; i < 3; ++i) {
        parts.rankSprites[i] = RewardTemplates::RANK_SPRITES[i];
    }
    engine::RectTransform& avatar = engine::CreateUiObject("Avatar", &root);
    avatar.SetAnchoredPosition({-340, 0});
    avatar.SetSizeDelta({60, 60});
    avatar.Object().AddComponent<engine::Image>().SetSprite("Avatar/default");
    parts.avatar = &avatar.Object().AddComponent<AvatarBox>();
    parts.nameText = &AddLabel(root, "NameText", {-120, 0}, {340, 50});
    parts.nameText->SetAlignment(engine::TextAlignment::MiddleLeft);
    engine::Text& level = AddLabel(root, "LevelBox", {120, 0}, {100, 50});
    parts.levelBox = &level.Object().AddComponent<LevelBox>();
    parts.levelBox->SetParts(&level, false);
    // The three value texts lie exactly on top of one another, one for each kind of figure a row
    // can show. More than one with text at the same time would overprint.
    parts.chipText = &AddLabel(root, "ChipText", {360, 0}, {260, 50});
    parts.giftPointText = &AddLabel(root, "GiftPointText", {360, 0}, {260, 50});
    parts.valueText = &AddLabel(root, "ValueText", {360, 0}, {260, 50});
    parts.viewProfileButton = &button;
    root.AddComponent<LeaderboardItem>().SetParts(parts);
}

// Loading, no data and the scrolling list are three siblings in one area, all handed to the box as
// parts. The player's own row is a fourth sibling outside the scroll view, so it stays put while
// the list moves.
LeaderboardBox& AddLeaderboardBox(engine::SceneObject& content, LeaderboardType type) {
    engine::RectTransform& area = engine::CreateUiObject("LeaderboardBox", &content);
    Stretch(area);
    engine::Text& loading = AddLabel(area.Object(), "Loading", {0, 0}, {400, 60});
    loading.SetText(T("loading"));
    engine::Text& noData = AddLabel(area.Object(), "NoData", {0, 0}, {400, 60});
    noData.SetText(T("leaderboard_no_data"));
    engine::RectTransform& scroll = engine::CreateUiObject("HasData", &area.Object());
    scroll.SetAnchoredPosition({0, 45});
    scroll.SetSizeDelta({1010, 430});
    auto& scrollView = scroll.Object().AddComponent<engine::ScrollView>();
    scrollView.SetHorizontal(false);
    // The scroll object is its own viewport, so the mask here cuts off rows that leave the
    // 1010x430 window.
    scroll.Object().AddComponent<engine::RectMask>();
    engine::RectTransform& list = engine::CreateUiObject("List", &scroll.Object());
    // Anchors and pivot at the top centre keep the first row in place while the list grows
    // downward. With a centred pivot, added rows would push the top out of view.
    list.SetAnchors({0.5f, 1}, {0.5f, 1});
    list.SetPivot({0.5f, 1});
    list.SetSizeDelta({1000, 430});
    auto& column = list.Object().AddComponent<engine::VerticalLayoutGroup>();
    column.SetSpacing(6);
    column.SetChildAlignment(engine::TextAlignment::UpperCenter);
    // With child control and forced expansion off, rows keep their own 1000x72 size and the column
    // only stacks them, 6 units apart. The fitter then sets the list's height: ten rows need 10 *
    // 72 + 9 * 6 = 774, which is more than the 430-unit window, so they scroll.
    column.SetChildControlWidth(false);
    column.SetChildControlHeight(false);
    column.SetChildForceExpandWidth(false);
    column.SetChildForceExpandHeight(false);
    list.Object().AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::FitMode::PreferredSize);
    scrollView.SetContent(&list);
    scrollView.SetViewport(&scroll);
    // The loaded template is dereferenced without a check, so LEADERBOARD_ITEM must already be
    // registered when this runs.
    engine::SceneObject& base = engine::Instantiate(
        *engine::Resources::Load(RewardTemplates::LEADERBOARD_ITEM), &list.Object(), false);
    base.SetName("BaseLeaderboardItem");
    engine::SceneObject& mine = engine::Instantiate(
        *engine::Resources::Load(RewardTemplates::LEADERBOARD_ITEM), &area.Object(), false);
    mine.SetName("MyLeaderboardItem");
    // The row spans y -251 to -179. The list window is centred at 45 and ends at 45 - 215 = -170,
    // which leaves a 9-unit gap between them.
    RectOf(mine).SetAnchoredPosition({0, -215});
    auto& box = area.Object().AddComponent<LeaderboardBox>();
    box.type = type;
    box.SetParts({base.GetComponent<LeaderboardItem>(), &loading.Object(), &noData.Object(),
                  &scroll.Object(), mine.GetComponent<LeaderboardItem>()});
    return box;
}

}  // namespace

// Only function pointers and paths are stored here; no widget is made by this call itself. Box
// paths come from constants, while popup paths are derived from each popup's NAME through PathOf,
// so renaming a popup moves its template too.
void RewardTemplates::Register() {
    engine::Resources::Register(RewardBox::TEMPLATE, BuildRewardBox);
    engine::Resources::Register(RewardAdsBox::TEMPLATE, BuildRewardAdsBox);
    engine::Resources::Register(HelperBox::TEMPLATE, BuildHelperBox);
    engine::Resources::Register(ShareBox::TEMPLATE, BuildShareBox);
    engine::Resources::Register(ReferralShopBox::TEMPLATE, BuildReferralShopBox);
    engine::Resources::Register(REFERRALS_CONTROL, BuildReferralsControl);
    engine::Resources::Register(LEADERBOARD_ITEM, BuildLeaderboardItem);
    engine::Resources::Register(PathOf(GiftAdsPopup::NAME), BuildGiftAdsPopup);
    engine::Resources::Register(PathOf(DailyWheelPopup::NAME), BuildDailyWheelPopup);
    engine::Resources::Register(PathOf(ReferralsPopup::NAME), BuildReferralsPopup);
    engine::Resources::Register(PathOf(BonusFacebookLoginPopup::NAME),
                                BuildBonusFacebookLoginPopup);
    engine::Resources::Register(PathOf(NoMoneyPopup::NAME), BuildNoMoneyPopup);
    engine::Resources::Register(
        std::string(SetupView::RESOURCE_FOLDER) + ReferralSetupView::REFERRALS_SETUP_VIEW,
        BuildReferralSetupView);
}

// Uses the same AddWheel as the popup, so the disc, labels and spin events match, but fills
// DailyWheelView::Parts, which has an add button where the popup has a free-token button. The
// background is created first so that everything else draws over it.
void RewardTemplates::BuildDailyWheelScene(engine::SceneObject& root) {
    Panel(root, "Background", {0, 0}, {1280, 720}, {0.10f, 0.22f, 0.30f, 1});
    DailyWheelView::Parts parts;
    parts.rotateAxis = &AddWheel(root, parts.chipItemTexts, parts.wheelAnimatorHandler, 5);
    parts.spinning = &AddButton(root, "SpinningButton", T("daily_wheel_spin"), {330, 0});
    RectOf(parts.spinning->Object()).SetSizeDelta({260, 90});
    parts.addMore = &AddButton(root, "AddMoreButton", "+", {330, 150});
    engine::Text& tokens = AddLabel(root, "Token", {430, 150}, {120, 50});
    tokens.SetColor(engine::Color::White());
    auto& token = tokens.Object().AddComponent<ValueBox>();
    token.SetLabels(&tokens, nullptr);
    parts.token = &token;
    TimeBox& countdown = AddTimeBox(root, {330, -120});
    // AddTimeBox puts the TimeBox on the label's object, so the Text is found on that same object
    // and can be recoloured for the dark background.
    countdown.Object().GetComponent<engine::Text>()->SetColor(engine::Color::White());
    parts.countdownTimeBox = &countdown;
    engine::Button& home = AddButton(root, "HomeButton", "Home", {-540, 300});
    auto& view = root.AddComponent<DailyWheelView>();
    view.SetHomeButton(&home);
    view.SetParts(parts);
}

void RewardTemplates::BuildLeaderboardScene(engine::SceneObject& root) {
    Panel(root, "Background", {0, 0}, {1280, 720}, {0.14f, 0.12f, 0.24f, 1});
    engine::RectTransform& strip = engine::CreateUiObject("Tabs", &root);
    Stretch(strip);
    // Switched on once wired: the group and the boxes wake knowing their parts.
    strip.Object().SetActive(false);
    // The order is tied to LeaderboardType, because the index is cast to the enum below.
    // Reordering or inserting a name without matching the enum would give a tab another board's
    // type. Each name also ends a language key, as in "leaderboard_tab_Elo".
    const char* names[] = {"Chip", "Gift", "Elo", "Gem"};
    std::vector<TabItem*> tabs;
    std::vector<LeaderboardBox*> boxes;
    for (int i = 0; i < 4; ++i) {
        engine::RectTransform& content =
            engine::CreateUiObject(std::string(names[i]) + "Content", &strip.Object());
        content.SetAnchoredPosition({0, -50});
        content.SetSizeDelta({1040, 560});
        // The four tabs are centred at x = -330, -110, 110 and 330, symmetrical about the middle
        // of the 1280-unit canvas.
        engine::Button& button =
            AddButton(strip.Object(), std::string(names[i]) + "Tab",
                      T(std::string("leaderboard_tab_") + names[i]), {-330.0f + 220.0f * i, 300});
        auto& tab = button.Object().AddComponent<TabItem>();
        tab.SetParts(&button, &content.Object());
        tabs.push_back(&tab);
        // Boxes are pushed in tab order, so boxes[i] belongs to tabs[i]; the view receives the
        // group and this list and can match them by index.
        boxes.push_back(&AddLeaderboardBox(content.Object(), static_cast<LeaderboardType>(i)));
    }
    auto& group = strip.Object().AddComponent<TabGroup>();
    group.SetTabItems(tabs);
    strip.Object().SetActive(true);
    engine::Button& home = AddButton(root, "HomeButton", "Home", {-560, 300});
    RectOf(home.Object()).SetSizeDelta({120, 60});
    auto& view = root.AddComponent<LeaderboardView>();
    view.SetHomeButton(&home);
    view.SetParts(&group, boxes);
}

}  // namespace krvo
