/*
 * Builds the table scene's object tree under a given root and wires its components together. A
 * helper first makes the child objects, then adds the component that runs them and hands it
 * pointers to the parts. BuildInGameScene calls the helpers in turn and finishes with InGame on
 * the root, which receives the four players and the layers it works with. Seats are numbered
 * bottom, left, top, right, and the position tables here share that index. The objects belong to
 * the tree, so the plain pointers passed around hold only while it stands.
 */
#include "table/InGameScene.h"

#include <array>
#include <string>

#include "foundation/LanguageManager.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "table/BackgroundInGame.h"
#include "table/CardManager.h"
#include "table/CardStyleManager.h"
#include "table/Clock.h"
#include "table/EffectManager.h"
#include "table/GiftEffectController.h"
#include "table/InGame.h"
#include "table/InGameChat.h"
#include "table/InGameControl.h"
#include "table/Player.h"
#include "table/PlayerMenu.h"
#include "table/PlayerView.h"
#include "table/ResultChipMananger.h"
#include "table/Seat.h"
#include "table/TableInfoBox.h"
#include "table/TableSocialTemplates.h"
#include "table/TableTemplates.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/ChipBox.h"
#include "ui/boxes/ValueBox.h"
#include "ui/popups/PopupTemplateParts.h"

namespace krvo {
namespace {

using namespace popup_template;

// The alpha of 0.85 lets a little of the table show through the panels.
constexpr engine::Color PANEL{0.08f, 0.10f, 0.14f, 0.85f};
constexpr engine::Color AVATAR{0.55f, 0.60f, 0.70f, 1.0f};
constexpr engine::Color MARKER{0.98f, 0.80f, 0.20f, 1.0f};
constexpr engine::Color LIGHT_INK{0.95f, 0.95f, 0.92f, 1.0f};

// Seat screen positions: bottom, left, top, right.
constexpr std::array<engine::Vector2, 4> SEAT_POSITIONS{
    {{-535, -100}, {-535, 200}, {-330, 270}, {535, 200}}};
// Where each seat's cards lie, relative to the table's centre.
constexpr std::array<engine::Vector2, 4> HAND_POSITIONS{
    {{0, -250}, {-420, 40}, {0, 200}, {420, 40}}};
// Closer to the centre than the hand at the same index: the right seat's result lies at x 300, its
// hand at 420.
constexpr std::array<engine::Vector2, 4> RESULT_POSITIONS{
    {{0, -120}, {-300, 60}, {0, 110}, {300, 60}}};

// The text is no raycast target, so it does not catch presses meant for a button or panel under
// it.
engine::Text& Word(engine::SceneObject& parent, std::string name, engine::Vector2 position,
                   engine::Vector2 size, float fontSize) {
    engine::Text& text = AddLabel(parent, std::move(name), position, size);
    text.SetFontSize(fontSize);
    text.SetColor(LIGHT_INK);
    text.SetRaycastTarget(false);
    return text;
}

// Lays out one seat's panel, 200 by 120 around its centre, so its edges are 100 to either side and
// 60 above and below. Player is added last, when the parts it is given exist.
Player& BuildPanel(engine::SceneObject& seatRoot) {
    engine::RectTransform& panelRect = Place(seatRoot, "Player", {0, 0}, {200, 120});
    Fill(panelRect, PANEL);
    engine::SceneObject& panel = panelRect.Object();
    engine::RectTransform& avatar = Place(panel, "Avatar", {-60, 10}, {70, 70});
    Fill(avatar, AVATAR);
    AvatarBox& avatarBox = avatar.Object().AddComponent<AvatarBox>();
    engine::Text& name = Word(panel, "Name", {35, 25}, {120, 36}, 22);
    engine::Text& chipText = Word(panel, "Chip", {35, -15}, {120, 32}, 20);
    ChipBox& chip = chipText.Object().AddComponent<ChipBox>();
    chip.SetLabel(&chipText);
    engine::RectTransform& watching = Place(panel, "Watching", {0, -48}, {140, 26});
    Word(watching.Object(), "Text", {0, 0}, {140, 26}, 18)
        .SetText(LanguageManager::Get("INGAME_WATCHING_LABEL"));
    engine::RectTransform& active = Place(panel, "Active", {0, 68}, {200, 10});
    Fill(active, MARKER);
    // Fits the upper right corner exactly: 88 + 12 is 100 and 48 + 12 is 60.
    engine::RectTransform& deal = Place(panel, "Deal", {88, 48}, {24, 24});
    Fill(deal, MARKER);
    engine::RectTransform& key = Place(panel, "Key", {-88, 48}, {20, 20});
    Fill(key, LIGHT_INK);
    // Hangs below the panel, whose lower edge is at -60: the bar covers -81 to -69.
    engine::RectTransform& clockRect = Place(panel, "Clock", {0, -75}, {200, 12});
    engine::Image& clockFill = clockRect.Object().AddComponent<engine::Image>();
    // A filled image is drawn in proportion to its fill amount, so 0 starts the clock empty.
    clockFill.SetType(engine::ImageType::Filled);
    clockFill.SetColor(MARKER);
    clockFill.SetFillAmount(0);
    engine::Text& clockText = Word(clockRect.Object(), "Text", {0, -16}, {60, 20}, 16);
    Clock& clock = clockRect.Object().AddComponent<Clock>();
    clock.Set(&clockFill, &clockText, false);
    engine::RectTransform& chatPlace = Place(panel, "ChatPlace", {0, 95}, {10, 10});
    // Same centre as the avatar; moving the avatar means moving this and the profile button in
    // BuildSeat too.
    engine::RectTransform& giftPlace = Place(panel, "GiftPlace", {-60, 10}, {10, 10});
    engine::RectTransform& chipResultPlace = Place(panel, "ChipResultPlace", {0, 70}, {10, 10});
    Player& player = panel.AddComponent<Player>();
    player.SetParts({.watching = &watching.Object(),
                     .name = &name,
                     .avatar = &avatar,
                     .avatarBox = &avatarBox,
                     .chatPlace = &chatPlace,
                     .clock = &clock,
                     .active = &active.Object(),
                     .deal = &deal.Object(),
                     .chip = &chip,
                     .keyObject = &key.Object(),
                     .giftPlace = &giftPlace,
                     .chipResultPlace = &chipResultPlace});
    return player;
}

// The index picks from SEAT_POSITIONS unchecked and must be 0 to 3. For seat 0 the root is also
// passed back through bottomRoot; the other seats leave that pointer alone.
Seat& BuildSeat(engine::SceneObject& parent, int32_t index, engine::RectTransform** bottomRoot) {
    engine::RectTransform& root =
        Place(parent, "Seat" + std::to_string(index), SEAT_POSITIONS[index], {200, 120});
    if (index == 0) {
        *bottomRoot = &root;
    }
    Player& player = BuildPanel(root.Object());
    engine::Button& profile = AddButton(player.Object(), "ProfileButton", {-60, 10});
    profile.Object().GetComponent<engine::RectTransform>()->SetSizeDelta({70, 70});
    // Alpha 0 hides the button's own picture, so the avatar, which has the same place and size,
    // stays visible.
    profile.Object().GetComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    engine::Button& gift = AddButton(player.Object(), "SendGiftButton", {88, -48});
    gift.Object().GetComponent<engine::RectTransform>()->SetSizeDelta({28, 28});
    gift.Object().GetComponent<engine::Image>()->SetSprite("GiftInGame/gift_rose");
    // The waiting box, the spectator box and the player's panel fill the same 200 by 120 area, so
    // two shown together would overlap. The seat is given all three.
    engine::RectTransform& waiting = Place(root.Object(), "WaitingBox", {0, 0}, {200, 120});
    Fill(waiting, PANEL);
    Word(waiting.Object(), "Text", {0, 30}, {180, 30}, 20)
        .SetText(LanguageManager::Get("INGAME_WAITING_LABEL"));
    engine::Button& invite = AddButton(waiting.Object(), "InviteButton",
                                       LanguageManager::Get("INGAME_INVITE_GAME_TITLE"), {0, -20});
    engine::RectTransform& spectator = Place(root.Object(), "SpectatorObject", {0, 0}, {200, 120});
    Fill(spectator, PANEL);
    engine::Button& join = AddButton(spectator.Object(), "JoinButton", "+", {0, 0});
    Seat& seat = root.Object().AddComponent<Seat>();
    seat.SetParts({.root = &root.Object(),
                   .index = index,
                   .player = &player,
                   .waitingBox = &waiting.Object(),
                   .profileButton = &profile,
                   .sendGiftButton = &gift,
                   .spectatorObject = &spectator.Object(),
                   .joinButton = &join,
                   .inviteButton = &invite});
    return seat;
}

CardManager& BuildCards(engine::SceneObject& root) {
    engine::SceneObject& style = Place(root, "CardStyle", {0, 0}, {0, 0}).Object();
    // Set up before it wakes, as a template's builder does.
    style.SetActive(false);
    style.AddComponent<CardStyleManager>().SetCardSprites(CardSpriteTemplates());
    style.SetActive(true);
    engine::SceneObject& table = Place(root, "CardManager", {0, 0}, {1280, 720}).Object();
    CardManager::Anchors anchors;
    anchors.desk = &Place(table, "Desk", {0, 0}, {100, 100});
    anchors.show = &Place(table, "Show", {0, 20}, {100, 100});
    anchors.trick = &Place(table, "Trick", {-300, -40}, {100, 100});
    anchors.spectator = &Place(table, "Spectator", {0, -270}, {100, 100});
    // The names follow the seat index and must stay in step with HAND_POSITIONS and
    // RESULT_POSITIONS: index 1 makes West at (-420, 40) and ResultWest at (-300, 60).
    const std::array<const char*, 4> names{"South", "West", "North", "East"};
    for (size_t i = 0; i < names.size(); ++i) {
        anchors.players[i] = &Place(table, names[i], HAND_POSITIONS[i], {100, 100});
        anchors.showResult[i] =
            &Place(table, std::string("Result") + names[i], RESULT_POSITIONS[i], {100, 100});
        // The bottom seat gets no card count. For the others the label hangs 105 below the hand's
        // anchor: for East that is 40 - 105, or -65, on the table.
        if (i > 0) {
            engine::Text& count =
                Word(anchors.players[i]->Object(), "Count", {0, -105}, {60, 30}, 22);
            ValueBox& box = count.Object().AddComponent<ValueBox>();
            box.SetLabels(&count, nullptr);
            anchors.numberBoxes[i] = &box;
        }
    }
    CardManager& cards = table.AddComponent<CardManager>();
    cards.SetBaseCardItem(CARD_ITEM_TEMPLATE);
    cards.SetAnchors(anchors);
    return cards;
}

InGameControl& BuildControls(engine::SceneObject& root) {
    engine::SceneObject& bar = Place(root, "InGameControl", {0, 0}, {1280, 720}).Object();
    // Take and pass are children of this panel, so hiding it hides both. InGameControl counts on
    // that when it checks the pass button before an automatic pass.
    engine::RectTransform& panel = Place(bar, "TakePassPanel", {330, -120}, {420, 80});
    engine::Button& take = AddButton(panel.Object(), "TakeButton",
                                     LanguageManager::Get("INGAME_TAKE_LABEL"), {-105, 0});
    engine::Button& pass = AddButton(panel.Object(), "PassButton",
                                     LanguageManager::Get("INGAME_PASS_LABEL"), {105, 0});
    engine::Button& sort =
        AddButton(bar, "SortGroupButton", LanguageManager::Get("INGAME_SORT"), {-565, -320});
    engine::Button& down =
        AddButton(bar, "DownButton", LanguageManager::Get("INGAME_NO_TAKE_LABEL"), {565, -320});
    // The label has a size of its own, so it is resized along with the button; the lookup needs
    // the label's object to be called Text.
    for (engine::Button* button : {&sort, &down}) {
        button->Object().GetComponent<engine::RectTransform>()->SetSizeDelta({150, 60});
        button->Object().FindChild("Text")->GetComponent<engine::RectTransform>()->SetSizeDelta(
            {150, 60});
    }
    engine::Button& exit = AddButton(bar, "ExitButton", "X", {-600, 320});
    exit.Object().GetComponent<engine::RectTransform>()->SetSizeDelta({70, 70});
    exit.Object().FindChild("Text")->GetComponent<engine::RectTransform>()->SetSizeDelta({70, 70});
    // Touches the exit button's right edge: the button ends at -600 + 35 = -565, and the mark
    // starts at -555 - 10 = -565.
    engine::RectTransform& status = Place(bar, "ExitStatus", {-555, 300}, {20, 20});
    Fill(status, {0.9f, 0.2f, 0.2f, 1});
    engine::Button& chat =
        AddButton(bar, "ChatButton", LanguageManager::Get("INGAME_CHAT_BUTTON"), {-395, -320});
    engine::Button& quickChat = AddButton(
        bar, "QuickChatButton", LanguageManager::Get("INGAME_QUICK_CHAT_BUTTON"), {-225, -320});
    // With these two, the left part of the bottom row stands at x -565, -395 and -225: steps of
    // 170 for buttons 150 wide leave gaps of 20.
    for (engine::Button* button : {&chat, &quickChat}) {
        button->Object().GetComponent<engine::RectTransform>()->SetSizeDelta({150, 60});
        button->Object().FindChild("Text")->GetComponent<engine::RectTransform>()->SetSizeDelta(
            {150, 60});
    }
    InGameControl& control = bar.AddComponent<InGameControl>();
    control.SetParts({.takeButton = &take,
                      .passButton = &pass,
                      .takePassPanel = &panel.Object(),
                      .sortGroupButton = &sort,
                      .downButton = &down,
                      .exitButton = &exit,
                      .exitStatus = &status.Object(),
                      .chatButton = &chat,
                      .quickChatButton = &quickChat});
    return control;
}

void BuildInfoBox(engine::SceneObject& root) {
    engine::RectTransform& box = Place(root, "TableInfoBox", {470, 315}, {320, 80});
    Fill(box, PANEL);
    // The widths are fitted to each other. On the upper line the id ends at -65 and the game type
    // starts at -60; on the lower line the table type ends at 105, just where the view text
    // starts.
    engine::Text& id = Word(box.Object(), "TableId", {-110, 18}, {90, 30}, 20);
    engine::Text& gameType = Word(box.Object(), "GameType", {50, 18}, {220, 30}, 18);
    engine::Text& tableType = Word(box.Object(), "TableType", {-20, -18}, {250, 30}, 18);
    engine::Text& view = Word(box.Object(), "View", {130, -18}, {50, 30}, 18);
    box.Object().AddComponent<TableInfoBox>().SetParts({.tableIdText = &id,
                                                        .gameTypeText = &gameType,
                                                        .tableTypeText = &tableType,
                                                        .viewText = &view});
}

}  // namespace

// The order matters in places: the card manager is made before the button bar, which looks it up
// when it subscribes, and the seats before PlayerView, which is given the bottom seat's root.
void BuildInGameScene(engine::SceneObject& root) {
    engine::RectTransform& background = Place(root, "Background", {0, 0}, {0, 0});
    Stretch(background);
    engine::RectTransform& dummy = Place(background.Object(), "Dummy", {0, 0}, {0, 0});
    background.Object().AddComponent<BackgroundInGame>().SetDummyBackground(&dummy.Object());

    CardManager& cards = BuildCards(root);
    engine::SceneObject& seats = Place(root, "Seats", {0, 0}, {1280, 720}).Object();
    std::array<Player*, 4> players{};
    engine::RectTransform* bottomRoot = nullptr;
    for (int32_t i = 0; i < 4; ++i) {
        // The loop counter is the seat index, so players[0] belongs to the bottom seat, and that
        // same pass fills bottomRoot.
        players[static_cast<size_t>(i)] = BuildSeat(seats, i, &bottomRoot).GetPlayer();
    }
    // Two points without size for the bottom seat: the first is where its root already stands, the
    // second 150 lower, at y -250. They have the same parent as the root, so the positions compare
    // directly.
    engine::RectTransform& sourthPlace = Place(seats, "SourthPlace", SEAT_POSITIONS[0], {0, 0});
    engine::RectTransform& sourthSpectatorPlace =
        Place(seats, "SourthSpectatorPlace", {-535, -250}, {0, 0});
    seats.AddComponent<PlayerView>().SetParts(&sourthPlace, &sourthSpectatorPlace, bottomRoot);
    engine::RectTransform& menu = Place(seats, "PlayerMenu", {0, 0}, {240, 200});
    menu.Object().AddComponent<PlayerMenu>().SetRoot(&menu);

    EffectManager& effects =
        Place(root, "Effects", {0, 0}, {1280, 720}).Object().AddComponent<EffectManager>();
    ResultChipMananger& chips =
        Place(root, "ResultChips", {0, 0}, {1280, 720}).Object().AddComponent<ResultChipMananger>();
    Place(root, "GiftEffects", {0, 0}, {1280, 720}).Object().AddComponent<GiftEffectController>();
    InGameChat& chat =
        Place(root, "InGameChat", {0, 0}, {1280, 720}).Object().AddComponent<InGameChat>();
    chat.SetBaseInGameChats(ChatBubbleTemplates());
    // Neither this box nor the button bar is handed to InGame; the bar reaches the game, table and
    // card managers through their shared instances.
    BuildInfoBox(root);
    BuildControls(root);

    InGame& scene = root.AddComponent<InGame>();
    scene.SetParts({.players = players,
                    .chat = &chat,
                    .cards = &cards,
                    .effects = &effects,
                    .resultChips = &chips});
}

}  // namespace krvo
