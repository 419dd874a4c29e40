/*
 * Builds in code the object trees of the gift item, two currency pictures and the reward, rating,
 * review, option and card-style popups, and registers each builder under a resource path. A popup
 * builder lets BuildFrame make the framed view, puts the popup component on the root, fills the
 * view and hands the widgets to the popup by pointer. The builders with gift rows load the gift
 * item template themselves, so it must be registered before one of them runs. Sizes and positions
 * are fixed numbers that depend on one another, so changing one usually means checking its
 * neighbours.
 */
#include "screens/RewardPopupTemplates.h"

#include <string>

#include "economy/PublisherButton.h"
#include "economy/RatingButton.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectMask.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "screens/AccountPopupTemplates.h"
#include "screens/CardStylePopup.h"
#include "screens/DailyBonusPopup.h"
#include "screens/FirstBonusPopup.h"
#include "screens/GiftClaimPopup.h"
#include "screens/GiftCodePopup.h"
#include "screens/Item.h"
#include "screens/KRVO_RatingPopup.h"
#include "screens/KRVO_ReviewPopup.h"
#include "screens/NewDailyBonusPopup.h"
#include "screens/OptionPopup.h"
#include "ui/boxes/ChipBox.h"
#include "ui/buttons/KButton.h"
#include "ui/popups/PopupTemplateParts.h"
#include "ui/scroll/ScrollRectHelper.h"

namespace krvo {
namespace popup_template {

// Makes a row that lays its items out side by side, with one gift item placed in it as the base
// item GiftItemBox works from. GIFT_ITEM has to be registered by now, since the result of Load is
// dereferenced at once.
GiftItemBox& AddGiftItemBox(engine::SceneObject& parent, std::string name, engine::Vector2 position,
                            engine::Vector2 size) {
    engine::RectTransform& rect = engine::CreateUiObject(std::move(name), &parent);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    auto& layout = rect.Object().AddComponent<engine::HorizontalLayoutGroup>();
    layout.SetSpacing(8);
    layout.SetChildAlignment(engine::TextAlignment::MiddleCenter);
    // Control and expansion are off, so the items keep their own 90 by 90 size. Two of them with
    // the spacing take 90 + 8 + 90 = 188, which just fits the 190 of a day's box.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    engine::SceneObject& base =
        engine::Instantiate(*engine::Resources::Load(GIFT_ITEM), &rect.Object(), false);
    base.SetName("BaseItem");
    auto& box = rect.Object().AddComponent<GiftItemBox>();
    box.SetBaseItem(base.GetComponent<Item>());
    return box;
}

}  // namespace popup_template

namespace {

using namespace popup_template;

std::string T(std::string_view key) {
    // The key is looked up while the builder runs, and the label receives the finished text, not
    // the key.
    return LanguageManager::Get(key);
}

engine::RectTransform& RectOf(engine::SceneObject& object) {
    // The cast is to a reference, so an object without a RectTransform throws std::bad_cast here
    // instead of giving a null pointer.
    return dynamic_cast<engine::RectTransform&>(object.GetTransform());
}

// The default width of 560 leaves 20 on each side in the narrowest frame used here, the 600 of the
// rating popup.
void AddTitle(engine::SceneObject& view, std::string_view key, float y, float width = 560) {
    engine::Text& title = AddLabel(view, "Title", {0, y}, {width, 60});
    title.SetText(T(key));
    title.SetFontSize(34);
}

void BuildGiftItem(engine::SceneObject& root) {
    root.AddComponent<engine::RectTransform>().SetSizeDelta({90, 90});
    engine::RectTransform& holder = engine::CreateUiObject("Container", &root);
    holder.SetAnchoredPosition({0, 12});
    // The holder has the 56 by 56 size that BuildPicture gives the currency pictures. Raised by 12
    // it reaches down to -16, and the count below it starts at -18, so the two do not overlap.
    holder.SetSizeDelta({56, 56});
    engine::Text& count = AddLabel(root, "Count", {0, -32}, {110, 28});
    count.SetFontSize(20);
    root.AddComponent<Item>().SetParts(&holder, &count);
}

void BuildPicture(engine::SceneObject& root, const char* sprite) {
    root.AddComponent<engine::RectTransform>().SetSizeDelta({56, 56});
    root.AddComponent<engine::Image>().SetSprite(sprite);
}

void BuildDailyItem(engine::SceneObject& content, NewDailyBonusPopup& popup, int index) {
    engine::RectTransform& rect =
        engine::CreateUiObject("DailyItem" + std::to_string(index + 1), &content);
    rect.SetSizeDelta({200, 340});
    // With the pivot on the left edge, the day's position is its left edge, which is the edge the
    // scroll helper lines up with the viewport.
    rect.SetPivot({0, 0.5f});
    engine::Image& background = rect.Object().AddComponent<engine::Image>();
    // Today's mark: a gold band across the top of the day.
    engine::RectTransform& today = engine::CreateUiObject("Today", &rect.Object());
    // The day is 340 high, so its top is at 170; a band 8 high centred on 166 covers 162 to 170
    // and ends flush with it.
    today.SetAnchoredPosition({0, 166});
    today.SetSizeDelta({200, 8});
    today.Object().AddComponent<engine::Image>().SetColor({0.95f, 0.62f, 0.05f, 1});
    today.Object().SetActive(false);
    engine::Text& title = AddLabel(rect.Object(), "Title", {0, 140}, {190, 44});
    title.SetFontSize(26);
    GiftItemBox& normal = AddGiftItemBox(rect.Object(), "NormalBox", {0, 60}, {190, 100});
    engine::Text& adsLabel = AddLabel(rect.Object(), "AdsLabel", {0, -10}, {190, 30});
    adsLabel.SetText(T("daily_bonus_ads_label"));
    adsLabel.SetFontSize(18);
    GiftItemBox& ads = AddGiftItemBox(rect.Object(), "AdsBox", {0, -80}, {190, 100});
    // Makes one received mark, hidden at first. Both calls place it 30 below the centre of its
    // gift box and to the right: 30 for the box at 60, -110 for the box at -80.
    auto mark = [&](const char* name, float y) -> engine::SceneObject& {
        engine::RectTransform& m = engine::CreateUiObject(name, &rect.Object());
        m.SetAnchoredPosition({60, y});
        m.SetSizeDelta({44, 44});
        m.Object().AddComponent<engine::Image>().SetColor({0.18f, 0.67f, 0.33f, 1});
        m.Object().SetActive(false);
        return m.Object();
    };
    engine::SceneObject& normalMark = mark("NormalReceived", 30);
    engine::SceneObject& adsMark = mark("AdsReceived", -110);
    auto& item = rect.Object().AddComponent<NewDailyBonusPopupItem>();
    // The item gets the hidden objects along with the visible ones, since it is the one to switch
    // them on.
    item.SetParts(&background, &title, &normal, &ads, &normalMark, &adsMark, &today.Object());
    item.SetColors({0.93f, 0.94f, 0.97f, 1}, {1.0f, 0.93f, 0.62f, 1}, {0.70f, 0.72f, 0.76f, 1});
    popup.AddDailyItem(item);
}

void BuildDailyBonus(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {1160, 620});
    auto& popup = root.AddComponent<NewDailyBonusPopup>();
    AddTitle(view, "daily_bonus_title", 270);
    engine::Text& loading = AddLabel(view, "Loading", {0, 0}, {400, 60});
    loading.SetText(T("loading"));
    // Loading and Content are siblings, so either can be shown without the other. The claim
    // buttons sit inside Content and vanish with it; the close button is a child of the view and
    // stays usable while loading.
    engine::RectTransform& content = engine::CreateUiObject("Content", &view);
    Stretch(content);
    engine::RectTransform& scroll = engine::CreateUiObject("Scroll", &content.Object());
    scroll.SetAnchoredPosition({0, 20});
    scroll.SetSizeDelta({1100, 360});
    auto& scrollView = scroll.Object().AddComponent<engine::ScrollView>();
    scrollView.SetHorizontal(true);
    scrollView.SetVertical(false);
    // Bringing today into view never pulls the first or the last day off its edge.
    scrollView.SetMovementType(engine::MovementType::Clamped);
    scroll.Object().AddComponent<engine::RectMask>();
    // The viewport's origin is its left edge: the helper brings a day's left edge there.
    engine::RectTransform& viewport = engine::CreateUiObject("Viewport", &scroll.Object());
    Stretch(viewport);
    viewport.SetPivot({0, 0.5f});
    engine::RectTransform& list = engine::CreateUiObject("List", &viewport.Object());
    list.SetAnchors({0, 0.5f}, {0, 0.5f});
    list.SetPivot({0, 0.5f});
    // Each day takes its 200 plus 16 of spacing. There is one gap fewer than days, and the padding
    // adds 32, so n days need 216n + 16: seven would need 1528. The height is the 340 of a day
    // plus 5 above and below. A change to the day's size, the spacing or the padding has to be
    // made here too.
    list.SetSizeDelta({DAILY_ITEMS * 216.0f + 16, 350});
    auto& row = list.Object().AddComponent<engine::HorizontalLayoutGroup>();
    row.SetSpacing(16);
    row.SetPadding({16, 16, 5, 5});
    row.SetChildAlignment(engine::TextAlignment::MiddleLeft);
    // The days keep the 200 by 340 set in BuildDailyItem; the width worked out above holds only as
    // long as the row does not resize them.
    row.SetChildControlWidth(false);
    row.SetChildControlHeight(false);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    scrollView.SetContent(&list);
    scrollView.SetViewport(&viewport);
    auto& helper = scroll.Object().AddComponent<ScrollRectHelper>();
    helper.SetScrollRect(&scrollView);
    for (int i = 0; i < DAILY_ITEMS; ++i) {
        BuildDailyItem(list.Object(), popup, i);
    }
    engine::Button& claim =
        AddButton(content.Object(), "ClaimButton", T("daily_bonus_claim"), {-150, -235});
    engine::Button& ads =
        AddButton(content.Object(), "AdsButton", T("daily_bonus_claim_ads"), {150, -235});
    // Replaces the sprite AddButton gave, so the button for claiming with a video differs from the
    // plain claim.
    RectOf(ads.Object()).Object().GetComponent<engine::Image>()->SetSprite("UI/ButtonBlue");
    popup.SetParts(&loading.Object(), &content.Object(), &claim, &ads, &helper);
    popup.SetCloseButton(&AddButton(view, "CloseButton", "X", {540, 270}));
}

void BuildGiftCode(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {640, 400});
    auto& popup = root.AddComponent<GiftCodePopup>();
    AddTitle(view, "gift_code_popup_title", 150);
    // Both widgets are created while the arguments are evaluated, in an order C++ leaves open, so
    // do not rely on which of them comes first among the view's children.
    popup.SetParts(&AddInput(view, "GiftCodeInputField", {0, 30}),
                   &AddButton(view, "ClaimButton", T("gift_code_popup_claim"), {0, -120}));
    popup.SetCloseButton(&AddButton(view, "CloseButton", "X", {290, 170}));
}

void BuildGiftClaim(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {700, 420});
    auto& popup = root.AddComponent<GiftClaimPopup>();
    AddTitle(view, "gift_claim_popup_title", 160);
    GiftItemBox& box = AddGiftItemBox(view, "GiftItemBox", {0, 30}, {640, 120});
    // No close button is set here, nor in BuildSingleBonus.
    popup.SetParts(&box, &AddButton(view, "ClaimButton", T("gift_claim_popup_claim"), {0, -130}));
}

void BuildRating(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {600, 400});
    auto& popup = root.AddComponent<KRVO_RatingPopup>();
    AddTitle(view, "rating_popup_title", 140);
    for (int i = 0; i < KRVO_RatingPopup::DEFAULT_STAR; ++i) {
        // The row starts at -200 with a step of 100, so five stars end at 200 and lie centred;
        // another number would need a new start. At 84 wide, neighbours are 16 apart.
        engine::Button& button =
            AddButton(view, "StarButton" + std::to_string(i + 1), {-200.0f + 100.0f * i, 30});
        RectOf(button.Object()).SetSizeDelta({84, 84});
        button.Object().GetComponent<engine::Image>()->SetSprite("UI/PanelDark");
        // The star is a child of its own, so it can be hidden while the dark button behind it
        // stays visible and can still be tapped.
        engine::RectTransform& star = engine::CreateUiObject("Star", &button.Object());
        star.SetSizeDelta({64, 64});
        star.Object().AddComponent<engine::Image>().SetSprite("Icons/Experience");
        // Stars are added from left to right, StarButton1 first.
        popup.AddStar(button, star.Object());
    }
    popup.SetRatingButton(&AddButton(view, "RatingButton", T("rating_popup_rate"), {0, -130}));
    popup.SetCloseButton(&AddButton(view, "CloseButton", "X", {260, 160}));
}

void BuildReview(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {700, 460});
    auto& popup = root.AddComponent<KRVO_ReviewPopup>();
    AddTitle(view, "review_popup_title", 180);
    // The input is 180 high around 30, so it spans -60 to 120 and stays clear of the title above
    // and the send button below.
    popup.SetParts(&AddInput(view, "FeedbackInput", {0, 30}, false, {620, 180}),
                   &AddButton(view, "SendFeedbackButton", T("review_popup_send"), {0, -160}));
    popup.SetCloseButton(&AddButton(view, "CloseButton", "X", {320, 200}));
}

void BuildOption(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {760, 640});
    auto& popup = root.AddComponent<OptionPopup>();
    AddTitle(view, "option_popup_title", 280);
    engine::RectTransform& scroll = engine::CreateUiObject("Scroll", &view);
    scroll.SetAnchoredPosition({0, -10});
    scroll.SetSizeDelta({700, 480});
    auto& scrollView = scroll.Object().AddComponent<engine::ScrollView>();
    scrollView.SetHorizontal(false);
    scroll.Object().AddComponent<engine::RectMask>();
    engine::RectTransform& list = engine::CreateUiObject("List", &scroll.Object());
    // The list hangs from the top edge of the scroll area, so a greater height extends it
    // downwards and its start stays in view.
    list.SetAnchors({0.5f, 1}, {0.5f, 1});
    list.SetPivot({0.5f, 1});
    list.SetSizeDelta({700, 480});
    scrollView.SetContent(&list);
    // The scroll object is its own viewport here, unlike in BuildDailyBonus, where a separate one
    // is needed for its left-edge pivot.
    scrollView.SetViewport(&scroll);
    engine::SceneObject& items = list.Object();
    // Two columns of buttons from the top of the list.
    auto place = [](engine::RectTransform& rect, int index) {
        rect.SetAnchors({0.5f, 1}, {0.5f, 1});
        rect.SetAnchoredPosition(
            {index % 2 == 0 ? -170.0f : 170.0f, -45.0f - 78.0f * static_cast<float>(index / 2)});
        rect.SetSizeDelta({300, 64});
    };
    // Put together by hand and not by the helper below, because this button needs an On and an Off
    // look for KButton to switch between. The label belongs to the button and to neither look, so
    // one text serves both states.
    engine::RectTransform& energy = engine::CreateUiObject("SaveEnergyButton", &items);
    place(energy, 0);
    engine::Button& energyButton = energy.Object().AddComponent<engine::Button>();
    energy.Object().AddComponent<engine::Image>().SetColor({0.8f, 0.8f, 0.82f, 1});
    engine::RectTransform& on = engine::CreateUiObject("On", &energy.Object());
    Stretch(on);
    on.Object().AddComponent<engine::Image>().SetSprite("UI/Button");
    engine::RectTransform& off = engine::CreateUiObject("Off", &energy.Object());
    Stretch(off);
    off.Object().AddComponent<engine::Image>().SetSprite("UI/PanelDark");
    engine::Text& energyLabel = AddLabel(energy.Object(), "Text", {0, 0}, {300, 64});
    energyLabel.SetText(T("option_save_energy"));
    energyLabel.SetColor(engine::Color::White());
    auto& energySwitch = energy.Object().AddComponent<KButton>();
    energySwitch.SetParts(&energyButton, &on.Object(), &off.Object());
    // Makes a plain option button for a grid place. The position given to AddButton does not
    // matter, as place sets it again together with the size; the caption is a separate object and
    // must be widened as well. This relies on AddButton naming its caption Text.
    auto button = [&](const char* name, const char* key, int index) -> engine::Button& {
        engine::Button& b = AddButton(items, name, T(key), {0, 0});
        place(RectOf(b.Object()), index);
        RectOf(*b.Object().FindChild("Text")).SetSizeDelta({300, 64});
        return b;
    };
    OptionPopup::Parts parts;
    parts.saveEnergy = &energySwitch;
    // The last argument is the grid place, and 0 is taken by the energy switch. Each index must be
    // used once, or two buttons lie on top of each other.
    parts.changeLanguage = &button("ChangeLanguageButton", "option_language", 1);
    parts.cardStyle = &button("CardStyleButton", "option_card_style", 2);
    parts.giftCode = &button("GiftCodeButton", "option_gift_code", 3);
    parts.linkAccount = &button("LinkAccountButton", "option_link_account", 4);
    parts.linkFacebook = &button("LinkFacebookButton", "option_link_facebook", 5);
    parts.changePass = &button("ChangePassButton", "option_change_password", 6);
    parts.deleteUser = &button("DeleteUserButton", "option_delete_account", 7);
    parts.terms = &button("TermsButton", "option_terms", 8);
    parts.policy = &button("PolicyButton", "option_policy", 9);
    parts.gotoAppInfo = &button("GotoAppInfoButton", "option_store_page", 10);
    parts.logout = &button("LogoutButton", "option_logout", 11);
    // The store's rating page and the maker's page, each through its own button control.
    button("RatingButton", "option_rate_app", 12).Object().AddComponent<RatingButton>();
    button("PublisherButton", "option_more_games", 13).Object().AddComponent<PublisherButton>();
    // Fourteen buttons fill seven rows. The last row is centred on -45 - 78 * 6 = -513 and ends at
    // -545, so 560 leaves a margin of 15. The window is 480 high, which leaves 80 to scroll.
    // Another row needs 78 more here. The buttons are anchored to the top, so resizing the list
    // after placing them does not move them.
    list.SetSizeDelta({700, 560});
    // Logging out and deleting the account are set apart from the other options in red.
    parts.logout->Object().GetComponent<engine::Image>()->SetSprite("UI/ButtonRed");
    parts.deleteUser->Object().GetComponent<engine::Image>()->SetSprite("UI/ButtonRed");
    parts.scroll = &scrollView;
    parts.version = &AddLabel(view, "VersionNumber", {0, -285}, {400, 40});
    popup.SetParts(parts);
    popup.SetCloseButton(&AddButton(view, "CloseButton", "X", {350, 290}));
}

void BuildCardStyle(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {900, 560});
    auto& popup = root.AddComponent<CardStylePopup>();
    AddTitle(view, "STYLE_CARD_TITLE", 230);
    // Three cards fit: their centres are at -260, 0 and 260 in a frame reaching 450 to each side.
    // A fourth would be centred on 520, outside it.
    constexpr int STYLES = 3;
    for (int id = 0; id < STYLES; ++id) {
        engine::Button& button =
            AddButton(view, "CardStyleItem" + std::to_string(id), {-260.0f + 260.0f * id, 20});
        RectOf(button.Object()).SetSizeDelta({180, 250});
        // The id is also the last part of the sprite path, so ids 0 to 2 need the sprites
        // Card/Style/0 to Card/Style/2.
        button.Object().GetComponent<engine::Image>()->SetSprite("Card/Style/" +
                                                                 std::to_string(id));
        engine::RectTransform& mark = engine::CreateUiObject("Selection", &button.Object());
        // The card reaches down to -125 and the mark starts at -142, so it shows as a bar just
        // below the card.
        mark.SetAnchoredPosition({0, -150});
        mark.SetSizeDelta({180, 16});
        auto& markImage = mark.Object().AddComponent<engine::Image>();
        markImage.SetColor({0.95f, 0.62f, 0.05f, 1});
        // The mark is a picture inside the button and must not catch taps meant for it.
        markImage.SetRaycastTarget(false);
        auto& item = button.Object().AddComponent<CardStyleItem>();
        item.Configure(id, &button, &mark.Object());
        popup.AddItem(item);
    }
    popup.SetUpdateButton(
        &AddButton(view, "UpdateButton", T("STYLE_CARD_SELECT_BUTTON"), {0, -210}));
    popup.SetCloseButton(&AddButton(view, "CloseButton", "X", {420, 250}));
}

// Shared by the three popups that have a text, an amount, a stamp and an accept button; a Popup
// type must offer SetParts with these four. Pass withAds as true for DailyBonusPopup and false for
// the others, since it only moves the accept button, while the type decides whether the second
// button is made.
template <class Popup>
void BuildSingleBonus(engine::SceneObject& root, bool withAds) {
    engine::SceneObject& view = BuildFrame(root, {640, 460});
    auto& popup = root.AddComponent<Popup>();
    AddTitle(view, "get_bonus_popup_title", 180);
    engine::Text& content = AddLabel(view, "Content", {0, 90}, {560, 80});
    engine::Text& chips = AddLabel(view, "ChipBox", {0, 0}, {400, 60});
    // ChipBox sits on the label's own object and writes the amount into that label.
    auto& chipBox = chips.Object().AddComponent<ChipBox>();
    chipBox.SetLabel(&chips);
    engine::RectTransform& stamp = engine::CreateUiObject("Stamp", &view);
    stamp.SetAnchoredPosition({200, 0});
    stamp.SetSizeDelta({90, 90});
    stamp.Object().AddComponent<engine::Image>().SetColor({0.8f, 0.1f, 0.1f, 0.8f});
    engine::Button& accept =
        AddButton(view, "AcceptButton", T("get_bonus_popup_accept"), {withAds ? -140.0f : 0, -150});
    popup.SetParts(&content, &accept, &stamp.Object(), &chipBox);
    // Settled at compile time, so the other popup types need no SetAdsAcceptButton; a plain if
    // would not compile for them.
    if constexpr (std::is_same_v<Popup, DailyBonusPopup>) {
        popup.SetAdsAcceptButton(
            &AddButton(view, "AdsAcceptButton", T("get_bonus_popup_accept_ads"), {140, -150}));
    }
}

}  // namespace

void RegisterRewardPopupTemplates() {
    // Goes in first because the daily bonus and gift claim builders load it through
    // AddGiftItemBox.
    engine::Resources::Register(GIFT_ITEM, BuildGiftItem);
    // The two currency pictures are registered only if nothing has taken their path yet, so a
    // picture registered earlier is kept. The popups below are registered without such a check.
    if (!engine::Resources::Exists("Items/CHIP")) {
        engine::Resources::Register("Items/CHIP",
                                    [](engine::SceneObject& r) { BuildPicture(r, "Icons/Chip"); });
    }
    if (!engine::Resources::Exists("Items/GEM")) {
        engine::Resources::Register("Items/GEM",
                                    [](engine::SceneObject& r) { BuildPicture(r, "Icons/Gem"); });
    }
    engine::Resources::Register(PathOf(NewDailyBonusPopup::NAME), BuildDailyBonus);
    engine::Resources::Register(PathOf(GiftCodePopup::GIFT_CODE_POPUP), BuildGiftCode);
    engine::Resources::Register(PathOf(GiftClaimPopup::GIFT_CLAIM_POPUP), BuildGiftClaim);
    engine::Resources::Register(PathOf(KRVO_RatingPopup::RATING_POPUP), BuildRating);
    engine::Resources::Register(PathOf(KRVO_ReviewPopup::REVIEW_POPUP), BuildReview);
    engine::Resources::Register(PathOf(OptionPopup::OPTION_POPUP), BuildOption);
    engine::Resources::Register(PathOf(CardStylePopup::NAME), BuildCardStyle);
    // BuildSingleBonus takes a second argument, so a lambda fixes withAds and leaves a function of
    // the root alone, as Register is given for the other builders.
    engine::Resources::Register(PathOf("GetBonusPopup"), [](engine::SceneObject& r) {
        BuildSingleBonus<GetBonusPopup>(r, false);
    });
    engine::Resources::Register(PathOf("DailyBonusPopup"), [](engine::SceneObject& r) {
        BuildSingleBonus<DailyBonusPopup>(r, true);
    });
    engine::Resources::Register(PathOf("FirstBonusPopup"), [](engine::SceneObject& r) {
        BuildSingleBonus<FirstBonusPopup>(r, false);
    });
}

}  // namespace krvo
