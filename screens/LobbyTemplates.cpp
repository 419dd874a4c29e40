/*
 * Builds the lobby scene, its popups and their shared pieces in code, and registers the reusable
 * ones by resource path. The builders create widgets, then hand pointers to them to the component
 * that drives them, so a widget and its SetParts or SetButtons argument must change together. The
 * popups and the scene load the row and the game-type cards by path, so registration has to come
 * before any of them is built. Positions are offsets within the parent.
 */
#include "screens/LobbyTemplates.h"

#include <array>
#include <string>
#include <vector>

#include "foundation/LanguageManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectMask.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "screens/CreateTablePopup.h"
#include "screens/KRVO_LobbyTabItem.h"
#include "screens/Lobby.h"
#include "screens/LobbyPopup.h"
#include "screens/LobbyPopupItem.h"
#include "screens/QuickJoinPopup.h"
#include "screens/TableTypeSwitchControl.h"
#include "ui/boxes/BetSlider.h"
#include "ui/boxes/ChipBox.h"
#include "ui/boxes/GameTypeBox.h"
#include "ui/boxes/GameTypeBoxItem.h"
#include "ui/boxes/TableTypeBox.h"
#include "ui/buttons/Common_OpenOptionBackKey.h"
#include "ui/buttons/TabGroup.h"
#include "ui/popups/PopupTemplateParts.h"

namespace krvo {
namespace {

using namespace popup_template;

// Used both to register the row and to load it for the lobby and the lobby popup, so the path
// cannot drift between them.
constexpr const char* ROW = "Lobby/LobbyPopupItem";
// Paired by index with GAME_TYPE_KEYS: card i is registered with key i. A new card needs an entry
// at the same place in both arrays. The order here is also the order in which the picker receives
// its cards.
constexpr std::array<const char*, 2> GAME_TYPE_CARDS{"Lobby/GameTypeNormal",
                                                     "Lobby/GameTypeFirstlyWinner"};
constexpr std::array<const char*, 2> GAME_TYPE_KEYS{"game_type_nhatnhiba", "game_type_demla"};
constexpr engine::Color BACKGROUND{0.07f, 0.26f, 0.36f, 1.0f};
constexpr engine::Color ROW_FACE{0.93f, 0.89f, 0.80f, 1.0f};
constexpr engine::Color SEAT{0.30f, 0.55f, 0.35f, 1.0f};
constexpr engine::Color LIGHT_INK{0.95f, 0.95f, 0.92f, 1.0f};
constexpr engine::Color TAB_ACTIVE{1.0f, 0.85f, 0.25f, 1.0f};
// Changing this also needs new tab spacing, since the offsets in BuildLobbyScreen are worked out
// for five, and a "VARIANT_" text for each number from 1 up to the count.
constexpr int32_t TAB_COUNT = 5;

// The text is looked up when a builder runs, so the label holds the words of the language in use
// at that moment.
std::string T(const char* key) {
    return LanguageManager::Get(key);
}

// Always adds an Image, which is why callers may fetch that component from the result without a
// null check.
engine::RectTransform& Panel(engine::SceneObject& parent, std::string name, engine::Vector2 at,
                             engine::Vector2 size, engine::Color color) {
    engine::RectTransform& rect = engine::CreateUiObject(std::move(name), &parent);
    rect.SetAnchoredPosition(at);
    rect.SetSizeDelta(size);
    rect.Object().AddComponent<engine::Image>().SetColor(color);
    return rect;
}

// Lays the columns from left to right inside a width of 1060, that is 530 to either side of the
// centre: id, title, bet, four seats, then the two buttons. The last button is centred at 450 and
// 120 wide, so it ends at 510. Widening one column means moving its neighbours. The texts of id,
// title and bet stay unset here because LobbyPopupItem::UpdateView writes them.
void BuildRow(engine::SceneObject& root) {
    engine::RectTransform& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({1060, 90});
    root.AddComponent<engine::Image>().SetColor(ROW_FACE);
    auto& row = root.AddComponent<LobbyPopupItem>();
    engine::Text& id = AddLabel(root, "IdText", {-460, 0}, {110, 60});
    engine::Text& title = AddLabel(root, "TitleText", {-300, 0}, {200, 60});
    engine::Text& chip = AddLabel(root, "ChipText", {-110, 0}, {160, 60});
    // The box sits on the label's own object and writes to that same label.
    auto& chipBox = chip.Object().AddComponent<ChipBox>();
    chipBox.SetLabel(&chip);
    std::array<engine::Image*, 4> seats{};
    for (size_t k = 0; k < seats.size(); ++k) {
        // Seats are 60 apart from 30, so they stand at 30, 90, 150 and 210. The index must follow
        // the order of the table's seats, since UpdateView draws seat k from entry k and hides the
        // odd ones for a solo table.
        engine::RectTransform& seat =
            Panel(root, "Seat" + std::to_string(k), {30.0f + 60.0f * static_cast<float>(k), 0},
                  {48, 48}, SEAT);
        seats[k] = seat.Object().GetComponent<engine::Image>();
    }
    engine::Button& join = AddButton(root, "JoinButton", T("PLAY"), {310, 0});
    engine::Button& view = AddButton(root, "ViewButton", T("INGAME_WATCHING_LABEL"), {450, 0});
    for (engine::Button* button : {&join, &view})
        button->Object().GetComponent<engine::RectTransform>()->SetSizeDelta({120, 64});
    row.SetParts(&id, &title, &chipBox, seats, &join, &view);
}

// The key is a parameter so that one builder serves every card; RegisterLobbyTemplates binds it
// per path.
void BuildGameTypeCard(engine::SceneObject& root, const char* key) {
    engine::RectTransform& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({300, 60});
    root.AddComponent<GameTypeBoxItem>();
    AddLabel(root, "Text", {0, 0}, {300, 60}).SetText(T(key));
}

// Builds the picker of game types: a masked window of 300 by 60, as large as one card, between two
// arrow buttons. The arrows are centred at 220 and 70 wide, so they run from 185 to 255 and stay
// clear of the window, which ends at 150.
GameTypeBox& AddGameTypeBox(engine::SceneObject& parent, engine::Vector2 at) {
    engine::RectTransform& rect = engine::CreateUiObject("GameTypeBox", &parent);
    rect.SetAnchoredPosition(at);
    rect.SetSizeDelta({520, 70});
    engine::RectTransform& container = engine::CreateUiObject("Container", &rect.Object());
    container.SetSizeDelta({300, 60});
    container.Object().AddComponent<engine::RectMask>();
    std::vector<engine::Ref<engine::SceneObject>> cards;
    // The loaded template is dereferenced at once, so the card paths must already be registered.
    // The copies are made under the box, not under the masked container.
    for (const char* path : GAME_TYPE_CARDS)
        cards.emplace_back(engine::Instantiate(*engine::Resources::Load(path), &rect.Object()));
    engine::Button& prev = AddButton(rect.Object(), "PrevButton", "<", {-220, 0});
    engine::Button& next = AddButton(rect.Object(), "NextButton", ">", {220, 0});
    for (engine::Button* button : {&prev, &next})
        button->Object().GetComponent<engine::RectTransform>()->SetSizeDelta({70, 60});
    auto& box = rect.Object().AddComponent<GameTypeBox>();
    box.SetTemplates(std::move(cards));
    box.SetContainer(&container);
    box.SetButtons(&next, &prev);
    // The step is 20 more than a card's width of 300.
    box.SetOffsize(320);
    return box;
}

// The box is itself the button: the component, the number label and the two marker objects all
// hang on the button's object. The markers are created empty, without an image.
TableTypeBox& AddTableTypeBox(engine::SceneObject& parent, engine::Vector2 at) {
    engine::Button& button = AddButton(parent, "TableTypeBox", at);
    button.Object().GetComponent<engine::RectTransform>()->SetSizeDelta({260, 64});
    engine::Text& number = AddLabel(button.Object(), "NumberText", {0, 0}, {240, 60});
    number.SetColor(LIGHT_INK);
    engine::SceneObject& full = engine::CreateUiObject("Full", &button.Object()).Object();
    engine::SceneObject& solo = engine::CreateUiObject("Solo", &button.Object()).Object();
    auto& box = button.Object().AddComponent<TableTypeBox>();
    box.SetButton(&button);
    box.SetNumberText(&number);
    box.SetObjects(&full, &solo);
    return box;
}

// Returns the whole object, the form in which both popups take their lock.
engine::SceneObject& AddLockIcon(engine::SceneObject& parent, engine::Vector2 at) {
    engine::RectTransform& lock = Panel(parent, "LockIcon", at, {40, 40}, {0.5f, 0.1f, 0.1f, 1});
    lock.Object().GetComponent<engine::Image>()->SetSprite("UI/Lock");
    return lock.Object();
}

// Stacks the choices from top to bottom: variant, title, game type, bet, then table type beside
// the create button. The popup component sits on the root while the widgets go under the framed
// view, so both are needed here.
void BuildCreateTable(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {820, 580});
    auto& popup = root.AddComponent<CreateTablePopup>();
    AddLabel(view, "Title", {0, 245}, {700, 60}).SetText(T("CREATE_TABLE_POPUP_TITLE"));
    engine::Text& variant = AddLabel(view, "VariantText", {-80, 165}, {360, 56});
    engine::SceneObject& lock = AddLockIcon(view, {130, 165});
    engine::Button& changeVariant = AddButton(view, "ChangeVariantButton", ">", {240, 165});
    engine::Text& title = AddLabel(view, "TitleTableText", {-80, 90}, {360, 56});
    engine::Button& changeTitle = AddButton(view, "ChangeTitleButton", ">", {240, 90});
    for (engine::Button* button : {&changeVariant, &changeTitle})
        button->Object().GetComponent<engine::RectTransform>()->SetSizeDelta({70, 56});
    GameTypeBox& gameType = AddGameTypeBox(view, {0, 15});

    engine::RectTransform& bets = engine::CreateUiObject("BetSlider", &view);
    bets.SetAnchoredPosition({0, -75});
    bets.SetSizeDelta({600, 80});
    // The track is 520 wide, so its ends lie at -260 and 260, the same offsets the least and
    // greatest bet labels use below. Keep the three in step when resizing it.
    engine::RectTransform& track =
        Panel(bets.Object(), "Slider", {0, -15}, {520, 18}, {0.55f, 0.50f, 0.42f, 1});
    auto& slider = track.Object().AddComponent<engine::Slider>();
    auto& betSlider = bets.Object().AddComponent<BetSlider>();
    betSlider.SetSlider(&slider);
    // C++ does not fix the order in which these three arguments are evaluated, so the order of the
    // labels among their siblings must not matter. They do not overlap: the middle one ends at 150
    // and the outer ones begin at 190.
    betSlider.SetTexts(&AddLabel(bets.Object(), "BetText", {0, 25}, {300, 40}),
                       &AddLabel(bets.Object(), "MinBetText", {-260, 25}, {140, 36}),
                       &AddLabel(bets.Object(), "MaxBetText", {260, 25}, {140, 36}));

    TableTypeBox& tableType = AddTableTypeBox(view, {-150, -175});
    engine::Button& create = AddButton(view, "CreateTableButton",
                                       T("CREATE_TABLE_POPUP_LABEL_CREATE_TABLE"), {150, -175});
    popup.SetButtons(&create, &changeTitle, &changeVariant);
    popup.SetParts(&betSlider, &title, &variant, &lock, &tableType, &gameType);
    popup.SetCloseButton(&AddButton(view, "CloseButton", "X", {370, 250}));
}

// Solo and full each have their own button here, next to the table type box, and all three go to
// the popup.
void BuildQuickJoin(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {720, 460});
    auto& popup = root.AddComponent<QuickJoinPopup>();
    AddLabel(view, "Title", {0, 190}, {640, 60}).SetText(T("QUICK_JOIN_POPUP_TITLE"));
    engine::Text& variant = AddLabel(view, "VariantText", {0, 115}, {400, 56});
    engine::SceneObject& lock = AddLockIcon(view, {230, 115});
    GameTypeBox& gameType = AddGameTypeBox(view, {0, 30});
    TableTypeBox& tableType = AddTableTypeBox(view, {0, -55});
    engine::Button& solo =
        AddButton(view, "SoloButton", T("QUICK_JOIN_POPUP_SOLO_BUTTON"), {-130, -150});
    engine::Button& full =
        AddButton(view, "FullButton", T("QUICK_JOIN_POPUP_FULL_BUTTON"), {130, -150});
    popup.SetParts(&solo, &full, &gameType, &tableType, &variant, &lock);
    popup.SetCloseButton(&AddButton(view, "CloseButton", "X", {320, 190}));
}

// The scrolling list of rows: returns the rows' parent.
engine::RectTransform& AddTableList(engine::SceneObject& parent, engine::Vector2 at,
                                    engine::Vector2 size, engine::ScrollView*& scroll) {
    engine::RectTransform& rect = engine::CreateUiObject("Scroll", &parent);
    rect.SetAnchoredPosition(at);
    rect.SetSizeDelta(size);
    auto& scrollView = rect.Object().AddComponent<engine::ScrollView>();
    scrollView.SetHorizontal(false);
    scrollView.SetVertical(true);
    rect.Object().AddComponent<engine::RectMask>();
    engine::RectTransform& viewport = engine::CreateUiObject("Viewport", &rect.Object());
    Stretch(viewport);
    engine::RectTransform& content = engine::CreateUiObject("Content", &viewport.Object());
    // Anchored and pivoted at the top middle, so that the content grows downwards as rows are
    // added and the first row keeps its place.
    content.SetAnchors({0.5f, 1}, {0.5f, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({size.x, size.y});
    auto& layout = content.Object().AddComponent<engine::VerticalLayoutGroup>();
    layout.SetSpacing(10);
    layout.SetChildAlignment(engine::TextAlignment::UpperCenter);
    // The layout only places the rows. Each keeps the 1060 by 90 that BuildRow gave it; with the
    // spacing of 10 a row takes 100, so the 540 high list of the popup shows five whole rows.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    // The height follows the rows, which is what gives the view something to scroll; the height
    // set above is just the starting one.
    content.Object().AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::FitMode::PreferredSize);
    scrollView.SetContent(&content);
    scrollView.SetViewport(&viewport);
    // Handed back through the reference parameter because the return value is already the rows'
    // parent.
    scroll = &scrollView;
    return content;
}

void BuildLobbyPopup(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {1140, 620});
    auto& popup = root.AddComponent<LobbyPopup>();
    engine::ScrollView* scroll = nullptr;
    engine::RectTransform& content = AddTableList(view, {0, -20}, {1100, 540}, scroll);
    // The base row goes under the view and not under the content, so the layout does not count it
    // as a row. LobbyPopup::OnCreate switches it off.
    engine::SceneObject& base = engine::Instantiate(*engine::Resources::Load(ROW), &view);
    popup.SetParts(base.GetComponent<LobbyPopupItem>(), &content, scroll);
    popup.SetCloseButton(&AddButton(view, "CloseButton", "X", {540, 280}));
}

}  // namespace

// The row and the cards are registered ahead of the popups, whose builders load them by path.
void RegisterLobbyTemplates() {
    engine::Resources::Register(ROW, BuildRow);
    for (size_t i = 0; i < GAME_TYPE_CARDS.size(); ++i) {
        const char* key = GAME_TYPE_KEYS[i];
        // The key is captured by value. It points to a string literal, so it stays valid however
        // late the builder runs.
        engine::Resources::Register(
            GAME_TYPE_CARDS[i], [key](engine::SceneObject& root) { BuildGameTypeCard(root, key); });
    }
    engine::Resources::Register(PathOf(CreateTablePopup::CREATE_TABLE_POPUP), BuildCreateTable);
    engine::Resources::Register(PathOf(QuickJoinPopup::QUICK_JOIN_POPUP), BuildQuickJoin);
    engine::Resources::Register(PathOf(LobbyPopup::LOBBY_POPUP), BuildLobbyPopup);
}

// Builds the whole scene under the given root: background first, then tabs, table list and
// buttons, and last the Lobby component that is given them all.
void BuildLobbyScreen(engine::SceneObject& root) {
    // Built switched off, so that every part is set before the views' creation hooks run.
    root.SetActive(false);
    // The back key opens the options, as on every player screen.
    root.AddComponent<Common_OpenOptionBackKey>();
    engine::RectTransform& background = engine::CreateUiObject("Background", &root);
    Stretch(background);
    background.Object().AddComponent<engine::Image>().SetColor(BACKGROUND);

    engine::RectTransform& strip = engine::CreateUiObject("Tabs", &root);
    // Shifted 60 to the right to leave room for the home button at the left edge.
    strip.SetAnchoredPosition({60, 300});
    strip.SetSizeDelta({1100, 80});
    std::vector<TabItem*> tabs;
    for (int32_t i = 0; i < TAB_COUNT; ++i) {
        // Tabs are 220 apart around the strip's centre: -440, -220, 0, 220 and 440. Index 0
        // carries the name "Tab1" and the text "VARIANT_1", so names and texts count from one.
        engine::Button& button = AddButton(strip.Object(), "Tab" + std::to_string(i + 1),
                                           {-440.0f + 220.0f * static_cast<float>(i), 0});
        engine::Text& label = AddLabel(button.Object(), "Text", {0, 0}, {200, 70});
        label.SetText(LanguageManager::Get("VARIANT_" + std::to_string(i + 1)));
        engine::RectTransform& marker =
            Panel(button.Object(), "Marker", {0, -38}, {180, 6}, TAB_ACTIVE);
        auto& tab = button.Object().AddComponent<KRVO_LobbyTabItem>();
        tab._activeTextColor = TAB_ACTIVE;
        tab._deactiveTextColor = LIGHT_INK;
        tab.SetParts(&button, nullptr);
        tab.SetLookParts(&label, &marker.Object());
        // The group receives the tabs in this order, left to right.
        tabs.push_back(&tab);
    }
    auto& group = strip.Object().AddComponent<TabGroup>();
    group.SetTabItems(tabs);

    engine::ScrollView* scroll = nullptr;
    engine::RectTransform& content = AddTableList(root, {0, -10}, {1100, 480}, scroll);
    // Kept beside the list under the root, so that it takes no place among the laid out rows.
    engine::SceneObject& base = engine::Instantiate(*engine::Resources::Load(ROW), &root);

    engine::Button& home = AddButton(root, "HomeButton", "<", {-590, 300});
    home.Object().GetComponent<engine::RectTransform>()->SetSizeDelta({80, 70});
    engine::Button& quick =
        AddButton(root, "QuickJoinButton", T("LOBBY_LABEL_CREATE_QUICK_JOIN"), {-260, -300});
    engine::Button& create =
        AddButton(root, "CreateTableButton", T("LOBBY_LABEL_CREATE_NEW_TABLE_BUTTON"), {0, -300});
    engine::Button& chat = AddButton(root, "ChatButton", T("INGAME_CHAT_POPUP_TITLE"), {260, -300});

    auto& lobby = root.AddComponent<Lobby>();
    lobby.SetHomeButton(&home);
    lobby.SetParts(base.GetComponent<LobbyPopupItem>(), &content, scroll, &group);
    lobby.SetButtons(&quick, &create, &chat);
    // Has to stay last: parts set after this would come too late for the creation hooks.
    root.SetActive(true);
}

}  // namespace krvo
