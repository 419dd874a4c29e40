/*
 * Builds the home screen in code, as a tree of named widgets with their view components attached.
 * BuildHomeScreen switches the root off, adds the Home view, then lets a builder for each region
 * make its widgets and hand them to the components through setters, and switches the root on at
 * the end. The carousel instantiates its two backgrounds from templates, so RegisterHomeTemplates
 * has to run first. Small helpers hold the look shared by panels, labels, cards and carousel
 * entries.
 */
#include "screens/HomeTemplates.h"

#include <string>
#include <vector>

#include "economy/AdsCenterView.h"
#include "economy/MessageBoxBorder.h"
#include "economy/StoreMessageBox.h"
#include "foundation/LanguageManager.h"
#include "minigames/LuckyTicketNumberBox.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectMask.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "screens/BauCuaMenuItem.h"
#include "screens/BottomBar.h"
#include "screens/ChatGameMenuItem.h"
#include "screens/ConntectionStatusBox.h"
#include "screens/DailyWheelItem.h"
#include "screens/GameMenu.h"
#include "screens/GameMenuBackground.h"
#include "screens/GameMenuEffect.h"
#include "screens/GameMenuExperienceBox.h"
#include "screens/GameMenuItem.h"
#include "screens/Home.h"
#include "screens/HotNewsManager.h"
#include "screens/LeaderboardItem.h"
#include "screens/LeaderboardMenuItem.h"
#include "screens/LeaderboardMiniBox.h"
#include "screens/LockBox.h"
#include "screens/LockFeatureBox.h"
#include "screens/LuckyTicketMenu.h"
#include "screens/RewardAdsBox.h"
#include "screens/RewardTemplates.h"
#include "screens/SendGiftMessageBox.h"
#include "screens/TopBar.h"
#include "screens/VipMenuBox.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/ChipBox.h"
#include "ui/boxes/GemBox.h"
#include "ui/boxes/HomeChipBox.h"
#include "ui/boxes/HomeGemBox.h"
#include "ui/boxes/HomeLevelBox.h"
#include "ui/boxes/LevelBox.h"
#include "ui/boxes/MessageBox.h"
#include "ui/boxes/ProfileBox.h"
#include "ui/boxes/TimeBox.h"
#include "ui/buttons/Common_OpenOptionBackKey.h"
#include "ui/buttons/OpenOptionPopupButton.h"
#include "ui/effects/ExperiencePlaceEffect.h"
#include "ui/effects/ReceiveGenIcon.h"
#include "ui/effects/ReceiveMainChipIcon.h"
#include "ui/effects/ShowEffects.h"
#include "ui/popups/PopupTemplateParts.h"
#include "ui/skin/ColorGroup.h"

namespace krvo {
namespace {

using namespace popup_template;

// These names are used twice, to register the templates and to load them in BuildCarousel, so both
// sides must go through the constants.
constexpr const char* BACKGROUND = "Home/GameMenuBackground";
constexpr const char* BACKGROUND_VIP = "Home/GameMenuBackgroundVip";
constexpr engine::Color NORMAL_LOOK{0.06f, 0.30f, 0.20f, 1.0f};
constexpr engine::Color VIP_LOOK{0.30f, 0.12f, 0.36f, 1.0f};
constexpr engine::Color BAR{0.04f, 0.10f, 0.14f, 0.92f};
constexpr engine::Color CARD{0.96f, 0.92f, 0.82f, 1.0f};
constexpr engine::Color LIGHT_INK{0.95f, 0.95f, 0.92f, 1.0f};
constexpr engine::Color GOLD{0.98f, 0.78f, 0.18f, 1.0f};
constexpr engine::Color LOCK{0.15f, 0.15f, 0.18f, 0.85f};
constexpr engine::Color RAY{1.0f, 0.95f, 0.60f, 0.55f};
// The distance between the centres of neighbouring cards. A card is 250 wide, which leaves a gap
// of 30; its ray is 270 wide, so two neighbouring rays still stay 10 apart.
constexpr float ENTRY_SPACING = 280;
// Variant ids run from 1 to this number, and each needs a text under its own key,
// GAME_MENU_VARIANT_1 to GAME_MENU_VARIANT_5.
constexpr int32_t VARIANTS = 5;

std::string T(const std::string& key) {
    return LanguageManager::Get(key);
}

// Every panel gets an Image, so callers can fetch that component and change its sprite or type
// without adding one. The returned rect belongs to the new object under the parent.
engine::RectTransform& Panel(engine::SceneObject& parent, std::string name, engine::Vector2 at,
                             engine::Vector2 size, engine::Color color) {
    engine::RectTransform& rect = engine::CreateUiObject(std::move(name), &parent);
    rect.SetAnchoredPosition(at);
    rect.SetSizeDelta(size);
    rect.Object().AddComponent<engine::Image>().SetColor(color);
    return rect;
}

engine::Text& Light(engine::Text& text) {
    text.SetColor(LIGHT_INK);
    return text;
}

// Shared by the normal and the VIP template, which differ only in colour. The GameMenuBackground
// added here is what BuildCarousel later fetches from each instance.
void BuildBackground(engine::SceneObject& root, engine::Color color) {
    engine::RectTransform& rect = root.AddComponent<engine::RectTransform>();
    Stretch(rect);
    root.AddComponent<engine::Image>().SetColor(color);
    root.AddComponent<FadeShowEffect>();
    root.AddComponent<GameMenuBackground>();
}

// An entry's card: returns the card object; the caller adds the entry component.
engine::RectTransform& Card(engine::SceneObject& content, std::string name, int32_t slot,
                            const std::string& title) {
    // Slots are laid out from the content's centre to the right: slot 0 stands at x = 0, slot 3 at
    // 3 * 280 = 840.
    engine::RectTransform& card = Panel(
        content, std::move(name), {ENTRY_SPACING * static_cast<float>(slot), 0}, {250, 330}, CARD);
    card.Object().AddComponent<engine::Button>();
    engine::RectTransform& ray = Panel(card.Object(), "Ray", {0, 0}, {270, 350}, RAY);
    // Siblings draw in order, so the ray has to come first to stay beneath the title and the parts
    // that the entry builders add later.
    ray.Object().SetAsFirstSibling();
    AddLabel(card.Object(), "Title", {0, 130}, {230, 50}).SetText(title);
    card.Object().AddComponent<ColorGroup>();
    return card;
}

// Expects a card made by Card: it looks up the Button, the child named "Ray" and the ColorGroup
// that Card put there. Renaming that child or dropping one of these components would leave the
// entry or its effect without its part.
template <class Entry>
Entry& AddEntry(engine::RectTransform& card) {
    auto& entry = card.Object().AddComponent<Entry>();
    entry.SetCenterParts(card.Object().template GetComponent<engine::Button>(),
                         card.Object().FindChild("Ray"));
    auto& effect = card.Object().AddComponent<GameMenuEffect>();
    effect.SetColorGroup(card.Object().template GetComponent<ColorGroup>());
    effect.id = 6;
    return entry;
}

// The TimeBox sits on the same object as its label. The callers rely on this when they fetch the
// Text from the box's object to recolour it.
TimeBox& AddTimeBox(engine::SceneObject& parent, std::string name, engine::Vector2 at) {
    engine::Text& text = AddLabel(parent, std::move(name), at, {220, 40});
    auto& box = text.Object().AddComponent<TimeBox>();
    box.SetLabels(&text, nullptr);
    return box;
}

// Builds a variant's card or, with train set, the training card. Both get the same parts; the flag
// changes the title, the object's name and the item's _train, while variantId is stored in either
// case.
GameMenuItem& AddTableEntry(engine::SceneObject& content, int32_t slot, int32_t variantId,
                            bool train) {
    std::string title =
        train ? T("GAME_MENU_TRAIN") : T("GAME_MENU_VARIANT_" + std::to_string(variantId));
    // A normal entry is named after its id, such as "Variant3" for id 3. The training entry has a
    // name of its own, so it can't be mistaken for "Variant1", whose id it shares.
    engine::RectTransform& card =
        Card(content, train ? std::string("TrainItem") : "Variant" + std::to_string(variantId),
             slot, title);
    auto& item = AddEntry<GameMenuItem>(card);
    item.variantId = variantId;
    item._train = train;
    engine::Text& chip = AddLabel(card.Object(), "LimitChip", {0, 60}, {230, 40});
    auto& chipBox = chip.Object().AddComponent<ChipBox>();
    chipBox.SetLabel(&chip);
    engine::Text& experience = AddLabel(card.Object(), "Experience", {0, 15}, {230, 40});
    auto& experienceBox = experience.Object().AddComponent<GameMenuExperienceBox>();
    experienceBox.SetExperienceText(&experience);
    engine::RectTransform& lock = Panel(card.Object(), "LockBox", {0, -40}, {200, 50}, LOCK);
    engine::Text& lockText = Light(AddLabel(lock.Object(), "Text", {0, 0}, {200, 50}));
    auto& lockBox = lock.Object().AddComponent<LockBox>();
    lockBox.SetLockText(&lockText);
    engine::RectTransform& bottom = engine::CreateUiObject("Bottom", &card.Object());
    bottom.SetAnchoredPosition({0, -125});
    bottom.SetSizeDelta({250, 70});
    engine::Button& quick = AddButton(bottom.Object(), "QuickPlayButton", T("PLAY"), {-62, 0});
    engine::Button& create =
        AddButton(bottom.Object(), "CreateButton", T("HOME_CREATE_BUTTON"), {62, 0});
    // Two buttons have to fit into the 250 wide bottom row. At 118 wide and centred on -62 and 62
    // they cover -121 to -3 and 3 to 121, which leaves 6 between them.
    for (engine::Button* button : {&quick, &create})
        button->Object().GetComponent<engine::RectTransform>()->SetSizeDelta({118, 60});
    // Handed over only now, when all the parts exist. The bottom row goes in as a whole object,
    // besides the two buttons inside it.
    item.SetParts(&quick, &create, &chipBox, &bottom.Object(), &experienceBox, &lockBox);
    return item;
}

void AddDiceEntry(engine::SceneObject& content, int32_t slot) {
    engine::RectTransform& card = Card(content, "BauCuaItem", slot, T("GAME_MENU_BAUCUA"));
    auto& item = AddEntry<BauCuaMenuItem>(card);
    engine::Text& loading = AddLabel(card.Object(), "Loading", {0, 0}, {230, 40});
    loading.SetText("...");
    engine::RectTransform& lock = Panel(card.Object(), "Lock", {0, -40}, {230, 90}, LOCK);
    TimeBox& time = AddTimeBox(lock.Object(), "TimeBox", {0, 0});
    // The time stands on the dark lock panel, where it needs the light ink.
    Light(*time.Object().GetComponent<engine::Text>());
    item.SetParts(&loading.Object(), &lock.Object(), &time);
}

void AddLotteryEntry(engine::SceneObject& content, int32_t slot) {
    engine::RectTransform& card =
        Card(content, "LuckyTicketItem", slot, T("GAME_MENU_LUCKY_TICKET"));
    auto& item = AddEntry<LuckyTicketMenu>(card);
    engine::RectTransform& ticket = Panel(card.Object(), "Ticket", {0, -120}, {200, 50}, GOLD);
    engine::RectTransform& hasData = engine::CreateUiObject("HasData", &card.Object());
    hasData.SetSizeDelta({250, 120});
    hasData.SetAnchoredPosition({0, 20});
    std::vector<LuckyTicketNumberBox*> numbers;
    for (int i = 0; i < 6; ++i) {
        // The six numbers are centred at x = -100, -60, -20, 20, 60 and 100. Each is 40 wide, so
        // the row runs from -120 to 120 and fits the 250 wide parent.
        engine::Text& text = AddLabel(hasData.Object(), "Number" + std::to_string(i),
                                      {-100.0f + 40.0f * static_cast<float>(i), 30}, {40, 40});
        auto& box = text.Object().AddComponent<LuckyTicketNumberBox>();
        box.SetNumberText(&text);
        // The order in the vector is the order from left to right, so the item can address a
        // number by its place.
        numbers.push_back(&box);
    }
    engine::Text& date = AddLabel(hasData.Object(), "Date", {0, -20}, {240, 40});
    engine::RectTransform& lock = Panel(card.Object(), "LockFeature", {0, -40}, {230, 90}, LOCK);
    TimeBox& time = AddTimeBox(lock.Object(), "TimeBox", {0, 0});
    Light(*time.Object().GetComponent<engine::Text>());
    // This component sits on the card rather than on the lock panel, since it is given both the
    // panel and the card's own button. The lottery item gets the component, not the panel.
    auto& lockFeature = card.Object().AddComponent<LockFeatureBox>();
    lockFeature.SetParts(&lock.Object(), card.Object().GetComponent<engine::Button>(), &time);
    item.SetParts(&ticket.Object(), &lockFeature, &hasData.Object(), numbers, &date);
}

void AddWheelEntry(engine::SceneObject& content, int32_t slot) {
    engine::RectTransform& card = Card(content, "DailyWheelItem", slot, T("GAME_MENU_DAILY_WHEEL"));
    auto& item = AddEntry<DailyWheelItem>(card);
    // Unlike the times on the lock panels, this one lies directly on the pale card, so it keeps
    // the label's own colour.
    TimeBox& time = AddTimeBox(card.Object(), "Countdown", {0, -40});
    engine::RectTransform& wheel =
        Panel(card.Object(), "Wheel", {0, 0}, {140, 140}, engine::Color::White());
    // Panel has already added the Image, so only the sprite is set. The white passed above is a
    // neutral tint that leaves the sprite's colours as they are.
    wheel.Object().GetComponent<engine::Image>()->SetSprite("Home/Wheel");
    item.SetParts(&time, &wheel.Object());
}

// The rankings' entry, with the top three of the chip ranking drawn small on its card.
void AddLeaderboardEntry(engine::SceneObject& content, int32_t slot) {
    engine::RectTransform& card =
        Card(content, "LeaderboardItem", slot, T("GAME_MENU_LEADERBOARD"));
    AddEntry<LeaderboardMenuItem>(card);
    engine::RectTransform& mini = engine::CreateUiObject("LeaderboardMiniBox", &card.Object());
    mini.SetAnchoredPosition({0, 10});
    mini.SetSizeDelta({235, 180});
    std::vector<LeaderboardItem*> rows;
    for (int i = 0; i < 3; ++i) {
        // The rows reuse the full-size leaderboard row from its template, which must therefore be
        // registered before home is built.
        engine::SceneObject& row = engine::Instantiate(
            *engine::Resources::Load(RewardTemplates::LEADERBOARD_ITEM), &mini.Object());
        row.SetName("Row" + std::to_string(i));
        // The cast to a reference throws std::bad_cast if the template's root has no
        // RectTransform, so that template has to stay a UI object.
        auto& rect = dynamic_cast<engine::RectTransform&>(row.GetTransform());
        // The row is shrunk by scale, not by size, so its inner layout keeps its proportions. The
        // three rows then stand at y = 30, 8 and -14.
        rect.SetLocalScale({0.235f, 0.235f, 1});
        rect.SetAnchoredPosition({0, 30.0f - 22.0f * static_cast<float>(i)});
        rows.push_back(row.GetComponent<LeaderboardItem>());
    }
    engine::Text& loading = AddLabel(mini.Object(), "Loading", {0, 0}, {230, 40});
    loading.SetText("...");
    mini.Object().AddComponent<LeaderboardMiniBox>().SetParts(rows, &loading.Object(),
                                                              LeaderboardType::Chip);
}

// Builds the menu from back to front: backgrounds, then the clipped viewport with the entries,
// then the scroll, snap and menu components that need those objects. It ends by giving the menu to
// Home, which reads the selected variant from it.
void BuildCarousel(engine::SceneObject& root, Home& home) {
    engine::RectTransform& menu = engine::CreateUiObject("GameMenu", &root);
    menu.SetAnchoredPosition({0, 10});
    menu.SetSizeDelta({1280, 380});
    // Created before the viewport, so that both backgrounds draw behind the cards.
    engine::RectTransform& backgrounds = engine::CreateUiObject("Backgrounds", &menu.Object());
    Stretch(backgrounds);
    engine::SceneObject& normal =
        engine::Instantiate(*engine::Resources::Load(BACKGROUND), &backgrounds.Object());
    engine::SceneObject& vip =
        engine::Instantiate(*engine::Resources::Load(BACKGROUND_VIP), &backgrounds.Object());

    engine::RectTransform& viewport = engine::CreateUiObject("Viewport", &menu.Object());
    Stretch(viewport);
    viewport.Object().AddComponent<engine::RectMask>();
    engine::RectTransform& content = engine::CreateUiObject("Content", &viewport.Object());
    // The content is only as large as one card, so slot 0 is centred on it and the other cards
    // reach beyond it, the last one at slot 11 with x = 11 * 280 = 3080.
    content.SetSizeDelta({250, 330});
    std::vector<GameMenuItem*> tables;
    // One counter runs through all the entries, so inserting or removing one moves those after it
    // without gaps. The variants take slots 0 to 4.
    int32_t slot = 0;
    for (int32_t v = 1; v <= VARIANTS; ++v)
        tables.push_back(&AddTableEntry(content.Object(), slot++, v, false));
    // After the variants, so that a lobby's variant centres its own entry.
    tables.push_back(&AddTableEntry(content.Object(), slot++, 1, true));
    // From here on the entries aren't put into the tables vector: GameMenu receives just the five
    // variants and the training entry as tables.
    AddDiceEntry(content.Object(), slot++);
    AddLotteryEntry(content.Object(), slot++);
    AddWheelEntry(content.Object(), slot++);
    AddEntry<ChatGameMenuItem>(Card(content.Object(), "ChatItem", slot++, T("GAME_MENU_CHAT")));
    AddLeaderboardEntry(content.Object(), slot++);
    AddEntry<VipMenuBox>(Card(content.Object(), "VipItem", slot++, "VIP"));

    auto& scroll = menu.Object().AddComponent<engine::ScrollView>();
    scroll.SetContent(&content);
    scroll.SetViewport(&viewport);
    scroll.SetVertical(false);
    // The cards reach far outside the small content rect. A movement type bound to that rect would
    // pull the content back before the far entries could be centred; the snap component does the
    // positioning instead.
    scroll.SetMovementType(engine::MovementType::Unrestricted);
    auto& snap = menu.Object().AddComponent<ScrollRectSnap>();
    snap.SetScrollRect(&scroll);
    snap.SetDefaultSnap(0);
    snap.SetSaveCenter(true);
    // Comes last because it takes the snap, the finished list of tables and the background
    // component of each instance.
    auto& gameMenu = menu.Object().AddComponent<GameMenu>();
    gameMenu.SetParts(&snap, tables, normal.GetComponent<GameMenuBackground>(),
                      vip.GetComponent<GameMenuBackground>());
    home.SetGameMenu(&gameMenu);
}

// Each counter here is made in two layers: a plain box on the label and a Home box on its parent
// that is given the plain one.
void BuildTopBar(engine::SceneObject& root) {
    // Positions count from the centre of the canvas. With a height of 90 at y = 315 the bar covers
    // 270 to 360, which is flush with the top edge of a 720 high canvas.
    engine::RectTransform& bar = Panel(root, "TopBar", {0, 315}, {1280, 90}, BAR);
    bar.Object().AddComponent<TopBar>();

    engine::RectTransform& avatar = Panel(bar.Object(), "Avatar", {-590, 0}, {76, 76}, LIGHT_INK);
    avatar.Object().GetComponent<engine::Image>()->SetSprite("Avatar/default");
    auto& avatarBox = avatar.Object().AddComponent<AvatarBox>();
    // The picture itself is the profile button. It is added to the avatar's object and passed to
    // ProfileBox together with the name and the avatar box.
    engine::Button& profileButton = avatar.Object().AddComponent<engine::Button>();
    engine::Text& name = Light(AddLabel(bar.Object(), "Name", {-450, 15}, {190, 40}));
    name.SetAlignment(engine::TextAlignment::MiddleLeft);
    auto& profile = bar.Object().AddComponent<ProfileBox>();
    profile.SetParts(&name, &profileButton, &avatarBox);

    engine::RectTransform& level = engine::CreateUiObject("Level", &bar.Object());
    level.SetAnchoredPosition({-450, -20});
    level.SetSizeDelta({190, 24});
    engine::RectTransform& levelBack =
        Panel(level.Object(), "Back", {0, 0}, {190, 24}, {0.2f, 0.2f, 0.25f, 1});
    (void)levelBack;
    engine::RectTransform& levelCover = Panel(level.Object(), "Cover", {0, 0}, {190, 24}, GOLD);
    engine::Image& cover = *levelCover.Object().GetComponent<engine::Image>();
    // A filled image can show part of itself without being resized, which lets the gold cover act
    // as a progress bar over the dark back panel created before it.
    cover.SetType(engine::ImageType::Filled);
    engine::Text& levelText = AddLabel(level.Object(), "LevelText", {0, 0}, {190, 24});
    auto& levelBox = levelText.Object().AddComponent<LevelBox>();
    levelBox.SetParts(&levelText, false);
    level.Object().AddComponent<HomeLevelBox>().SetParts(&levelBox, &cover);
    level.Object().AddComponent<ExperiencePlaceEffect>();

    engine::RectTransform& chips =
        Panel(bar.Object(), "ChipBox", {-110, 0}, {230, 56}, {0, 0, 0, 0.5f});
    engine::RectTransform& chipIcon = Panel(chips.Object(), "Icon", {-90, 0}, {44, 44}, GOLD);
    // This component goes on the icon and not on the panel around it, so the icon's own place can
    // serve as the target for flying chips. The gem icon below is set up in the same way.
    chipIcon.Object().AddComponent<ReceiveMainChipIcon>();
    engine::Text& chipText = Light(AddLabel(chips.Object(), "Text", {20, 0}, {170, 50}));
    auto& chip = chipText.Object().AddComponent<ChipBox>();
    chip.SetLabel(&chipText);
    chips.Object().AddComponent<HomeChipBox>().SetChipBox(&chip);

    engine::RectTransform& gems =
        Panel(bar.Object(), "GemBox", {150, 0}, {200, 56}, {0, 0, 0, 0.5f});
    engine::RectTransform& gemIcon =
        Panel(gems.Object(), "Icon", {-75, 0}, {40, 40}, {0.3f, 0.8f, 0.95f, 1});
    gemIcon.Object().AddComponent<ReceiveGenIcon>();
    engine::Text& gemText = Light(AddLabel(gems.Object(), "Text", {20, 0}, {150, 50}));
    auto& gem = gemText.Object().AddComponent<GemBox>();
    gem.SetLabel(&gemText);
    gems.Object().AddComponent<HomeGemBox>().SetGemBox(&gem);

    engine::RectTransform& ads = engine::CreateUiObject("RewardAdsBox", &bar.Object());
    ads.SetAnchoredPosition({370, 0});
    ads.SetSizeDelta({200, 70});
    // This template is optional: if it isn't registered, the holder stays empty and the rest of
    // the bar is still built.
    if (auto box = engine::Resources::Load(RewardAdsBox::TEMPLATE)) {
        engine::Instantiate(*box, &ads.Object()).SetName("Box");
    }

    engine::Button& options =
        AddButton(bar.Object(), "OptionButton", T("HOME_SETTING_BUTTON"), {565, 0});
    options.Object().GetComponent<engine::RectTransform>()->SetSizeDelta({130, 70});
    // The caption is a child with a size of its own, so it is set apart from the button: 126 by 66
    // inside 130 by 70, a margin of 2 on each side. The lookup depends on AddButton naming that
    // child "Text".
    options.Object().FindChild("Text")->GetComponent<engine::RectTransform>()->SetSizeDelta(
        {126, 66});
    options.Object().AddComponent<OpenOptionPopupButton>().SetButton(&options);
}

void BuildBottomBar(engine::SceneObject& root) {
    // At y = -320 with a height of 80 the bar covers -360 to -280, flush with the bottom edge of
    // the canvas.
    engine::RectTransform& bar = Panel(root, "BottomBar", {0, -320}, {1280, 80}, BAR);
    engine::Button& message = AddButton(bar.Object(), "MessageButton", T("INBOX_TITLE"), {-480, 0});
    engine::Button& friends =
        AddButton(bar.Object(), "FriendButton", T("HOME_FRIEND_BUTTON"), {-260, 0});
    engine::Button& group =
        AddButton(bar.Object(), "GroupButton", T("HOME_GROUP_BUTTON"), {480, 0});
    // The order is friends, message, group, which isn't the order in which they were built. All
    // three have the same type, so the compiler wouldn't notice a swap.
    bar.Object().AddComponent<BottomBar>().SetButtons(&friends, &message, &group);
    engine::RectTransform& badge =
        Panel(message.Object(), "SendGiftBadge", {90, 28}, {30, 30}, {0.86f, 0.16f, 0.18f, 1});
    engine::Text& count = Light(AddLabel(badge.Object(), "Text", {0, 0}, {30, 30}));
    auto& messageBox = badge.Object().AddComponent<MessageBox>();
    messageBox.SetParts(&badge.Object(), &count, false);
    badge.Object().AddComponent<SendGiftMessageBox>().SetMessageBox(&messageBox);
    // Nothing counts the gifts to send yet: the badge stays as set, hidden.
    badge.Object().SetActive(false);
}

// The new-border badge on the store button.
void AddStoreBadge(engine::SceneObject& store) {
    // The badge is a child of the store button, so it moves and hides with it. Its position is
    // relative to the button's centre.
    engine::RectTransform& badge =
        Panel(store, "StoreBadge", {90, 28}, {30, 30}, {0.86f, 0.16f, 0.18f, 1});
    engine::Text& count = Light(AddLabel(badge.Object(), "Text", {0, 0}, {30, 30}));
    auto& messageBox = badge.Object().AddComponent<MessageBox>();
    messageBox.SetParts(&badge.Object(), &count, false);
    badge.Object().AddComponent<MessageBoxBorder>();
    badge.Object().SetActive(false);
    // Goes on the store button and not on the badge, because the badge starts switched off while
    // the button's object stays active.
    store.AddComponent<StoreMessageBox>().SetMessageBox(&messageBox);
}

// The manager sits on the outer ticker object and is given the strip inside it. It hides the strip
// between news, and on this separate object it isn't switched off along with it.
void BuildTicker(engine::SceneObject& root) {
    engine::RectTransform& ticker = engine::CreateUiObject("HotNews", &root);
    ticker.SetAnchoredPosition({0, 240});
    ticker.SetSizeDelta({900, 44});
    engine::RectTransform& strip =
        Panel(ticker.Object(), "Strip", {0, 0}, {900, 44}, {0, 0, 0, 0.55f});
    // Clips the line at the strip's edges, so text waiting on the right or gone past the left
    // isn't seen.
    strip.Object().AddComponent<engine::RectMask>();
    engine::RectTransform& layout = engine::CreateUiObject("Layout", &strip.Object());
    // Anchors and pivot are both at the left middle, so the layout's x is the distance of the
    // text's left edge from the strip's left edge. The scroll depends on this: x = 900 is just
    // outside on the right, and minus the text's width is just outside on the left.
    layout.SetAnchors({0, 0.5f}, {0, 0.5f});
    layout.SetPivot({0, 0.5f});
    layout.SetSizeDelta({10, 44});
    // The group and the size fitter make the layout as wide as its text. The width of 10 set above
    // is only a start value; HotNewsManager applies both again for each line before it measures.
    auto& row = layout.Object().AddComponent<engine::HorizontalLayoutGroup>();
    row.SetChildControlWidth(true);
    row.SetChildControlHeight(false);
    row.SetChildForceExpandWidth(false);
    layout.Object().AddComponent<engine::ContentSizeFitter>().SetHorizontalFit(
        engine::FitMode::PreferredSize);
    engine::Text& text = AddLabel(layout.Object(), "Text", {0, 0}, {10, 44});
    text.SetColor(GOLD);
    text.SetAlignment(engine::TextAlignment::MiddleLeft);
    ticker.Object().AddComponent<HotNewsManager>().SetParts(&strip.Object(), &layout, &text);
}

}  // namespace

// Registers a builder for each background under its own name. BuildCarousel uses the loaded
// templates without a check, so home can't be built before this has run.
void RegisterHomeTemplates() {
    engine::Resources::Register(
        BACKGROUND, [](engine::SceneObject& root) { BuildBackground(root, NORMAL_LOOK); });
    engine::Resources::Register(BACKGROUND_VIP,
                                [](engine::SceneObject& root) { BuildBackground(root, VIP_LOOK); });
}

void BuildHomeScreen(engine::SceneObject& root) {
    // Built switched off, so that every part is set before the views' creation hooks run.
    root.SetActive(false);
    // The back key opens the options, as on every player screen.
    root.AddComponent<Common_OpenOptionBackKey>();
    // Home is added before its menu and buttons exist, since BuildCarousel needs it to hand over
    // the menu. The switched-off root makes this order possible.
    auto& home = root.AddComponent<Home>();
    BuildCarousel(root, home);
    BuildTopBar(root);
    BuildTicker(root);

    Home::Buttons buttons;
    // Puts a button directly under the root and returns its address for the Buttons struct. The
    // root keeps ownership.
    auto side = [&root](std::string name, const std::string& caption, engine::Vector2 at) {
        return &AddButton(root, std::move(name), caption, at);
    };
    // Rating and support form the left column at x = -540, gift and check-in the right one at 540.
    // Lobby, store and create share the row at y = -250, with x = -230, 0 and 230.
    buttons.rating = side("RatingButton", T("RATING_POPUP_TITLE"), {-540, 200});
    buttons.support = side("SupportButton", T("COMMON_SUPPORT"), {-540, -210});
    buttons.gift = side("GiftButton", T("gift_code_popup_title"), {540, 200});
    buttons.checkin = side("CheckinButton", T("daily_bonus_title"), {540, -210});
    buttons.store = side("StoreButton", T("SHOP_POPUP_LABEL_TITLE"), {0, -250});
    // Needs the store button's object, so it must follow the assignment above.
    AddStoreBadge(buttons.store->Object());
    buttons.lobby = side("LobbyButton", T("HOME_ROOM_BUTTON"), {-230, -250});
    buttons.create = side("CreateButton", T("HOME_CREATE_BUTTON"), {230, -250});
    // Passed on once all seven are filled in. A field left null would be skipped by Home without
    // notice, as a button that does nothing.
    home.SetButtons(buttons);

    // Comes before the ad, which is a child of the root and not of the bar: built later, it draws
    // on top. Centred on 110 and 520 wide, it covers x from -150 to 370.
    BuildBottomBar(root);
    // A small house ad in the bottom bar's gap between the friends and group buttons.
    AdsCenterView::Build(root, AdsService::AdsType::SMALL, {110, -320}, {520, 64});

    engine::RectTransform& status = engine::CreateUiObject("ConnectionStatus", &root);
    status.SetAnchoredPosition({0, 190});
    status.SetSizeDelta({300, 40});
    // The visible badge is a child of the status object that carries the component, so the
    // component can switch the badge off without switching itself off.
    engine::RectTransform& badge =
        Panel(status.Object(), "Root", {0, 0}, {300, 40}, {0.86f, 0.16f, 0.18f, 0.9f});
    engine::Text& text = Light(AddLabel(badge.Object(), "Status", {0, 0}, {300, 40}));
    text.SetText(T("GAME_MENU_STATUS_CONNECT_NONE"));
    status.Object().AddComponent<ConntectionStatusBox>().SetParts(&badge.Object(), &text);
    // Must stay the last step: the views start from here, and Home::OnInit, for one, reads the
    // rating and gift buttons to decide whether they show.
    root.SetActive(true);
}

}  // namespace krvo
