/*
 * Builds the dice table's templates and its two scenes in code. RegisterBauCuaTemplates stores
 * builder functions under names, and later loads of those names get what the builders make; the
 * scene builders fill a given root directly. The pattern throughout is to make the child objects
 * first, then add the component that drives them and hand it pointers through a setter. Arrays are
 * matched by index alone, by face, by die or by screen seat, so their orders must agree. Sibling
 * order matters too: what is placed later lies above what came before.
 */
#include "minigames/BauCuaScenes.h"

#include <string>
#include <vector>

#include "foundation/LanguageManager.h"
#include "minigames/BauCuaHistoryPopup.h"
#include "minigames/BauCuaHomeView.h"
#include "minigames/BauCuaInGameView.h"
#include "minigames/BauCuaLook.h"
#include "minigames/BauCuaPlayerController.h"
#include "minigames/BauCua_BetController.h"
#include "minigames/BauCua_GameController.h"
#include "minigames/BauCua_IngameChat.h"
#include "minigames/BauCua_PlayerControl.h"
#include "minigames/BauCua_SystemControl.h"
#include "minigames/GiftEffectNewController.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/Animator.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Text.h"
#include "table/InGameChatItem.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/NameBox.h"
#include "ui/effects/ChipChangeEffect.h"
#include "ui/effects/GemChangeEffect.h"
#include "ui/popups/PopupTemplateParts.h"

namespace krvo {
namespace {

using namespace popup_template;
using namespace baucua_look;

// Gem amounts use this colour where chip amounts use GOLD. Seats and stakes put both labels at the
// same spot, so the colour tells the currencies apart.
constexpr engine::Color GEM_COLOUR{0.35f, 0.85f, 0.95f, 1.0f};
constexpr engine::Color AVATAR{0.55f, 0.60f, 0.70f, 1.0f};
constexpr engine::Color ROW{0.86f, 0.87f, 0.90f, 1.0f};

// Adds a label and sets its look in one call. It makes a plain Text unless the caller asks for
// RichText, as the names, chat bubbles and picker values do. The label is returned so that a box
// component can be added to the same object.
template <class Label = engine::Text>
Label& Word(engine::SceneObject& parent, std::string name, engine::Vector2 position,
            engine::Vector2 size, float fontSize, engine::Color colour = LIGHT_INK) {
    Label& text = AddLabel<Label>(parent, std::move(name), position, size);
    text.SetFontSize(fontSize);
    text.SetColor(colour);
    // A label must not take the pointer from the button or toggle it is drawn on.
    text.SetRaycastTarget(false);
    return text;
}

// Sizes a template's root. The root may come with a RectTransform already, and that one is reused
// so that the object never gets a second.
engine::RectTransform& MakeRect(engine::SceneObject& root, engine::Vector2 size) {
    auto* rect = root.GetComponent<engine::RectTransform>();
    engine::RectTransform& made = rect ? *rect : root.AddComponent<engine::RectTransform>();
    made.SetSizeDelta(size);
    return made;
}

// AddButton gives the button its own size; this replaces it on both the button and its caption, so
// the text area matches the smaller button.
engine::Button& SmallButton(engine::SceneObject& parent, std::string name, std::string caption,
                            engine::Vector2 position, engine::Vector2 size) {
    engine::Button& button = AddButton(parent, std::move(name), std::move(caption), position);
    button.Object().GetComponent<engine::RectTransform>()->SetSizeDelta(size);
    // Relies on AddButton naming its caption child "Text" and giving it a RectTransform and a
    // Text. The results are used without a check, so a rename there has to be followed here.
    engine::SceneObject* text = button.Object().FindChild("Text");
    text->GetComponent<engine::RectTransform>()->SetSizeDelta(size);
    text->GetComponent<engine::Text>()->SetFontSize(18);
    return button;
}

// A face picture: the face's colour with its name on it.
BauCua_BetItem& Die(engine::SceneObject& parent, std::string name, engine::Vector2 position,
                    engine::Vector2 size, float fontSize) {
    engine::RectTransform& rect = Place(parent, std::move(name), position, size);
    // The picture starts in the neutral grey with no name on it, until BauCua_BetItem is given a
    // face.
    engine::Image& image = Fill(rect, UNKNOWN_FACE);
    engine::Text& label = Word(rect.Object(), "Name", {0, 0}, size, fontSize, INK);
    BauCua_BetItem& item = rect.Object().AddComponent<BauCua_BetItem>();
    item.SetParts(&image, &label);
    return item;
}

// ---- templates ------------------------------------------------------------------------------

void BuildToken(engine::SceneObject& root, engine::Color colour) {
    // One builder serves both currencies; the colour passed at registration is the only difference
    // between a chip token and a gem token.
    MakeRect(root, {26, 26});
    engine::Image& image = root.AddComponent<engine::Image>();
    image.SetColor(colour);
    // Tokens can lie over the bet places, whose buttons must still get the press.
    image.SetRaycastTarget(false);
    root.AddComponent<BauCua_BetEffectItem>().SetImage(&image);
}

// The parts form a chain: the effect holds the ChipBox, and the box writes into the label on its
// own object. The label stands 60 above the root's centre, so the amount appears over the point
// where the effect is placed.
void BuildChipChange(engine::SceneObject& root) {
    MakeRect(root, {160, 40});
    engine::Text& text = Word(root, "Chip", {0, 60}, {160, 40}, 24, GOLD);
    ChipBox& box = text.Object().AddComponent<ChipBox>();
    box.SetLabel(&text);
    root.AddComponent<ChipChangeEffect>().SetChipBox(&box);
}

// The same layout as the chip change, built apart because GemBox and GemChangeEffect are types of
// their own.
void BuildGemChange(engine::SceneObject& root) {
    MakeRect(root, {160, 40});
    engine::Text& text = Word(root, "Gem", {0, 60}, {160, 40}, 24, GEM_COLOUR);
    GemBox& box = text.Object().AddComponent<GemBox>();
    box.SetLabel(&text);
    root.AddComponent<GemChangeEffect>().SetGemBox(&box);
}

void BuildBanner(engine::SceneObject& root, const char* key) {
    engine::RectTransform& rect = MakeRect(root, {520, 70});
    Fill(rect, PANEL);
    // The text is looked up when the builder runs, not when the template is registered, so a key's
    // translation must be available by then.
    Word(root, "Text", {0, 0}, {520, 70}, 34, GOLD).SetText(LanguageManager::Get(key));
}

void BuildChatBubble(engine::SceneObject& root) {
    engine::RectTransform& rect = MakeRect(root, {240, 44});
    Fill(rect, LIGHT_INK);
    // The text area of 232 by 40 leaves a margin of 4 at the sides and 2 above and below within
    // the 240 by 44 bubble.
    engine::RichText& text = Word<engine::RichText>(root, "Text", {0, 0}, {232, 40}, 16, INK);
    root.AddComponent<InGameChatItem>().SetLabel(&text);
}

void BuildHistoryRow(engine::SceneObject& root) {
    engine::RectTransform& rect = MakeRect(root, {560, 40});
    Fill(rect, ROW);
    std::array<BauCua_BetItem*, DICE_COUNT> dice{};
    for (size_t i = 0; i < dice.size(); ++i) {
        // The dice stand at x = -230, -180 and -130; at 44 wide they leave gaps of 6 and end at
        // -108. The date label starts at -40, so the two never meet.
        dice[i] = &Die(root, "Die" + std::to_string(i), {-230 + 50 * static_cast<float>(i), 0},
                       {44, 34}, 11);
    }
    engine::Text& date = Word(root, "Date", {110, 0}, {300, 34}, 18, INK);
    root.AddComponent<BauCuaHistoryPopupItem>().SetParts(dice, &date);
}

// Lays out the frame from top to bottom: title, one column per face with its picture and count,
// then the list of rows. The list starts empty; BauCuaHistoryPopup fills it when shown.
void BuildHistoryPopup(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {640, 640});
    AddLabel(view, "Title", {0, 290}, {560, 44}).SetText(LanguageManager::Get("baucua_history"));
    std::array<BauCuaHistoryCountBetItem*, FACE_COUNT> counts{};
    for (size_t face = 0; face < counts.size(); ++face) {
        // Six columns from x = -250 to 250 in steps of 100. The pictures are 80 wide, so the outer
        // edges lie at 290 on either side, within the frame's half-width of 320.
        const float x = -250 + 100 * static_cast<float>(face);
        BauCua_BetItem& picture = Die(view, "Face" + std::to_string(face), {x, 240}, {80, 40}, 14);
        // The picture's face is fixed here once; later only the count below it changes.
        picture.SetData(static_cast<int32_t>(face));
        engine::Text& count =
            Word(view, "Count" + std::to_string(face), {x, 205}, {80, 28}, 20, INK);
        BauCuaHistoryCountBetItem& item = count.Object().AddComponent<BauCuaHistoryCountBetItem>();
        item.SetText(&count);
        // The index is the face number, as DrawCounts reads the controller's CountBets with the
        // same index.
        counts[face] = &item;
    }
    // The height follows from MAX_ROWS: 10 rows of 40 and 9 gaps of 4 make 436, which fits in 440.
    // An 11th row would need 480, so the limit and this height change together.
    engine::RectTransform& rows = Place(view, "Rows", {0, -50}, {560, 440});
    auto& layout = rows.Object().AddComponent<engine::VerticalLayoutGroup>();
    layout.SetSpacing(4);
    layout.SetChildAlignment(engine::TextAlignment::UpperCenter);
    // Control and expansion are off in both directions so that each row keeps the 560 by 40 that
    // BuildHistoryRow gave it; the layout only stacks them.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    auto& popup = root.AddComponent<BauCuaHistoryPopup>();
    popup.SetParts(counts, &rows);
    popup.SetCloseButton(&SmallButton(view, "CloseButton", "X", {280, 290}, {50, 50}));
}

// ---- the table scene ------------------------------------------------------------------------

BauCua_Seat& BuildSeat(engine::SceneObject& parent, size_t index, engine::Transform*& chatPlace) {
    // A seat holds two panels of the same size at the same place, HasData for a player and NoData
    // for an empty seat. BauCua_Seat gets both at the end, while the player's details belong to
    // BauCua_PlayerItem on HasData.
    engine::RectTransform& root = Place(parent, "Seat" + std::to_string(index),
                                        BAUCUA_SEAT_POSITIONS[index], BAUCUA_SEAT_SIZE);
    engine::RectTransform& has = Place(root.Object(), "HasData", {0, 0}, BAUCUA_SEAT_SIZE);
    Fill(has, PANEL);
    engine::RectTransform& avatarRect = Place(has.Object(), "Avatar", {-50, 0}, {60, 60});
    Fill(avatarRect, AVATAR);
    AvatarBox& avatar = avatarRect.Object().AddComponent<AvatarBox>();
    engine::RichText& nameText =
        Word<engine::RichText>(has.Object(), "Name", {30, 22}, {100, 30}, 18);
    NameBox& name = nameText.Object().AddComponent<NameBox>();
    name.SetNameText(&nameText);
    engine::Text& chipText = Word(has.Object(), "Chip", {30, -15}, {100, 30}, 18, GOLD);
    ChipBox& chip = chipText.Object().AddComponent<ChipBox>();
    chip.SetLabel(&chipText);
    chip.SetFormat(false, true);
    // Placed exactly over the chip amount, since a seat has room for one balance; the player item
    // is given both boxes.
    engine::Text& gemText = Word(has.Object(), "Gem", {30, -15}, {100, 30}, 18, GEM_COLOUR);
    GemBox& gem = gemText.Object().AddComponent<GemBox>();
    gem.SetLabel(&gemText);
    // Covers the avatar at the same centre and size. The button's image is made fully transparent
    // below, so the picture shows through while the area can still be pressed.
    engine::Button& profile = AddButton(has.Object(), "ProfileButton", {-50, 0});
    profile.Object().GetComponent<engine::RectTransform>()->SetSizeDelta({60, 60});
    profile.Object().GetComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    engine::Button& gift = SmallButton(has.Object(), "GiftButton", "G", {70, -38}, {26, 22});
    engine::RectTransform& chat = Place(has.Object(), "ChatPlace", {0, 80}, {10, 10});
    engine::RectTransform& giftPlace = Place(has.Object(), "GiftPlace", {-50, 0}, {10, 10});
    // The two icon rectangles have no picture of their own; they are bare points just left of the
    // amount, handed to the player item.
    engine::RectTransform& chipIcon = Place(has.Object(), "ChipIcon", {-10, -15}, {10, 10});
    engine::RectTransform& gemIcon = Place(has.Object(), "GemIcon", {-10, -15}, {10, 10});
    BauCua_PlayerItem& item = has.Object().AddComponent<BauCua_PlayerItem>();
    // Designated initialisers must follow the order in which the struct declares its fields, so a
    // reordering there has to be repeated here.
    item.SetParts({.nameBox = &name,
                   .avatarBox = &avatar,
                   .chipBox = &chip,
                   .gemBox = &gem,
                   .profileButton = &profile,
                   .giftButton = &gift,
                   .chatPlace = &chat,
                   .giftPlace = &giftPlace,
                   .chipIcon = &chipIcon,
                   .gemIcon = &gemIcon});
    engine::RectTransform& none = Place(root.Object(), "NoData", {0, 0}, BAUCUA_SEAT_SIZE);
    // The panel colour with alpha 0.45 instead of 0.85, which makes an empty seat look fainter
    // than a taken one.
    Fill(none, {PANEL.r, PANEL.g, PANEL.b, 0.45f});
    engine::Button& invite = SmallButton(none.Object(), "InviteButton", "+", {0, 0}, {50, 50});
    BauCua_Seat& seat = root.Object().AddComponent<BauCua_Seat>();
    seat.SetParts(&item, &has.Object(), &none.Object(), &invite);
    // The same point as the "ChatPlace" inside the seat, but a child of the parent, so it stays
    // active when HasData is hidden. The caller gets it through the reference parameter, while the
    // seat is the return value.
    chatPlace = &Place(parent, "ChatPlace" + std::to_string(index),
                       BAUCUA_SEAT_POSITIONS[index] + engine::Vector2{0, 80}, {10, 10});
    return seat;
}

// Builds the stake display of one face. The container point lies 50 above the amount, and the
// amount 45 below the face's centre, so the point ends up 5 above that centre. Chip and gem
// amounts share one position, as on the seats.
BauCua_BetContainer& BuildStake(engine::SceneObject& place) {
    engine::RectTransform& rect = Place(place, "BetContainer", {0, -45}, {150, 30});
    engine::RectTransform& point = Place(rect.Object(), "Container", {0, 50}, {10, 10});
    engine::Text& chipText = Word(rect.Object(), "Chip", {0, 0}, {150, 30}, 20, GOLD);
    ChipBox& chip = chipText.Object().AddComponent<ChipBox>();
    chip.SetLabel(&chipText);
    chip.SetFormat(false, true);
    engine::Text& gemText = Word(rect.Object(), "Gem", {0, 0}, {150, 30}, 20, GEM_COLOUR);
    GemBox& gem = gemText.Object().AddComponent<GemBox>();
    gem.SetLabel(&gemText);
    BauCua_BetContainer& container = rect.Object().AddComponent<BauCua_BetContainer>();
    container.SetParts(&point, &chip, &gem);
    return container;
}

// Carries the finished faces from BuildFaces to their two users: the picker takes the places and
// both layers, the bet controller the stake containers. Both arrays are indexed by face. The
// pointers do not own anything; the objects belong to the scene.
struct Faces {
    std::array<BauCua_BetPlace*, FACE_COUNT> places{};
    std::array<BauCua_BetContainer*, FACE_COUNT> containers{};
    engine::Transform* normal = nullptr;
    engine::Transform* highlight = nullptr;
};

Faces BuildFaces(engine::SceneObject& root) {
    Faces faces;
    engine::RectTransform& grid = Place(root, "BetPlaces", {0, 0}, {1280, 720});
    // Has the same position and size as the grid, so a bet place moved from one layer to the other
    // keeps its place on screen. Coming after the grid, its dark fill lies over whatever stays
    // there.
    engine::RectTransform& highlight = Place(root, "Highlight", {0, 0}, {1280, 720});
    Fill(highlight, {0, 0, 0, 0.35f});
    for (size_t face = 0; face < faces.places.size(); ++face) {
        engine::RectTransform& rect = Place(grid.Object(), "BetPlace" + std::to_string(face),
                                            BAUCUA_FACE_POSITIONS[face], BAUCUA_FACE_SIZE);
        engine::Image& frame = rect.Object().AddComponent<engine::Image>();
        frame.SetColor(PANEL);
        engine::Button& button = rect.Object().AddComponent<engine::Button>();
        // The picture is 14 narrower than the face, which leaves 7 of the frame visible on either
        // side.
        BauCua_BetItem& picture =
            Die(rect.Object(), "Picture", {0, 12}, {BAUCUA_FACE_SIZE.x - 14, 90}, 24);
        faces.containers[face] = &BuildStake(rect.Object());
        BauCua_BetPlace& place = rect.Object().AddComponent<BauCua_BetPlace>();
        // The loop index becomes the bet type, so BAUCUA_FACE_POSITIONS has to list the faces in
        // the order of BetType.
        place.SetParts(static_cast<BetType>(face), &picture, &button);
        faces.places[face] = &place;
    }
    faces.normal = &grid;
    faces.highlight = &highlight;
    return faces;
}

// Builds the bar for choosing a stake: three value toggles between a down and an up button.
// BuildFaces must have run, because the control also takes the bet places and the two layers they
// lie in.
BauCua_PlayerControl& BuildPicker(engine::SceneObject& root, const Faces& faces) {
    engine::RectTransform& picker = Place(root, "BetPicker", BAUCUA_PICKER_POSITION, {400, 70});
    Fill(picker, PANEL);
    engine::Button& down = SmallButton(picker.Object(), "DownButton", "-", {-170, 0}, {50, 50});
    engine::Button& up = SmallButton(picker.Object(), "UpButton", "+", {170, 0}, {50, 50});
    // Shared by the three toggles so that choosing one value releases the one chosen before.
    auto& group = picker.Object().AddComponent<engine::ToggleGroup>();
    std::vector<BauCua_ToggleBet*> toggles;
    const std::array<int32_t, 3> values{1, 2, 5};
    for (size_t i = 0; i < values.size(); ++i) {
        // Centres at x = -85, 0 and 85 with a width of 80 leave gaps of 5. The outer edges at 125
        // stay clear of the side buttons, which begin at 145.
        engine::RectTransform& rect = Place(picker.Object(), "ToggleBet" + std::to_string(i),
                                            {-85 + 85 * static_cast<float>(i), 0}, {80, 56});
        engine::Image& face = rect.Object().AddComponent<engine::Image>();
        face.SetColor({0.25f, 0.28f, 0.34f, 1});
        engine::Toggle& toggle = rect.Object().AddComponent<engine::Toggle>();
        toggle.SetGroup(&group);
        // The first toggle starts on, so the value 1 is chosen before the player touches anything.
        toggle.SetIsOn(i == 0, false);
        engine::RectTransform& chipIcon = Place(rect.Object(), "ChipIcon", {-26, 0}, {16, 16});
        Fill(chipIcon, GOLD);
        // Both currency icons lie on the same spot, and BauCua_ToggleBet is given the two objects.
        engine::RectTransform& gemIcon = Place(rect.Object(), "GemIcon", {-26, 0}, {16, 16});
        Fill(gemIcon, GEM_COLOUR);
        engine::RichText& valueText =
            Word<engine::RichText>(rect.Object(), "Value", {8, 0}, {56, 40}, 18);
        ShortValueBox& box = valueText.Object().AddComponent<ShortValueBox>();
        box.SetLabel(&valueText);
        BauCua_ToggleBet& bet = rect.Object().AddComponent<BauCua_ToggleBet>();
        bet.Value = values[i];
        bet.SetParts(&toggle, &chipIcon.Object(), &gemIcon.Object(), &box);
        toggles.push_back(&bet);
    }
    BauCua_PlayerControl& control = picker.Object().AddComponent<BauCua_PlayerControl>();
    control.SetParts({.toggles = toggles,
                      .places = faces.places,
                      .upButton = &up,
                      .downButton = &down,
                      .betPlaceTrans = faces.normal,
                      .highlightTrans = faces.highlight});
    return control;
}

BauCua_SystemControl& BuildToolbar(engine::SceneObject& root) {
    engine::RectTransform& bar = Place(root, "SystemControl", {0, 0}, {1280, 720});
    // Names, captions and buttons are matched by index, and SetParts below picks the buttons by
    // number. Moving an entry here means moving it in all three places, or a button would do
    // another's work.
    const std::array<const char*, 5> names{"ExitButton", "HistoryButton", "ShopButton",
                                           "WorldChatButton", "IngameChatButton"};
    const std::array<const char*, 5> captions{"X", "H", "$", "W", "C"};
    std::array<engine::Button*, 5> buttons{};
    for (size_t i = 0; i < names.size(); ++i) {
        // The buttons stand in one row: each x is the first position plus the step times the
        // index, and y never changes.
        const engine::Vector2 at{
            BAUCUA_TOOLBAR_FIRST.x + BAUCUA_TOOLBAR_STEP * static_cast<float>(i),
            BAUCUA_TOOLBAR_FIRST.y};
        buttons[i] = &SmallButton(bar.Object(), names[i], captions[i], at, {70, 60});
    }
    BauCua_SystemControl& control = bar.Object().AddComponent<BauCua_SystemControl>();
    control.SetParts({.exitButton = buttons[0],
                      .historyButton = buttons[1],
                      .shopButton = buttons[2],
                      .worldChatButton = buttons[3],
                      .ingameChatButton = buttons[4]});
    return control;
}

}  // namespace

// Has to run before anything loads these names. A missing row template, for example, raises no
// error: BauCuaHistoryPopup::AddRow just returns and the list stays empty.
void RegisterBauCuaTemplates() {
    // The lambda supplies the colour, since a registered builder takes only the root.
    engine::Resources::Register(BAUCUA_CHIP_TOKEN,
                                [](engine::SceneObject& root) { BuildToken(root, GOLD); });
    engine::Resources::Register(BAUCUA_GEM_TOKEN,
                                [](engine::SceneObject& root) { BuildToken(root, GEM_COLOUR); });
    engine::Resources::Register(BAUCUA_CHIP_CHANGE, BuildChipChange);
    engine::Resources::Register(BAUCUA_GEM_CHANGE, BuildGemChange);
    engine::Resources::Register(BAUCUA_BET_TIME_EFFECT, [](engine::SceneObject& root) {
        BuildBanner(root, "baucua_bet_time");
    });
    engine::Resources::Register(
        BAUCUA_READY_EFFECT, [](engine::SceneObject& root) { BuildBanner(root, "baucua_ready"); });
    engine::Resources::Register(BAUCUA_CHAT_BUBBLE, BuildChatBubble);
    engine::Resources::Register(BauCuaHistoryPopup::ROW_TEMPLATE, BuildHistoryRow);
    // A popup is registered under the path made from its name, whereas the row uses its name as it
    // stands, because AddRow loads it by that name directly.
    engine::Resources::Register(PathOf(BauCuaHistoryPopup::NAME_POPUP), BuildHistoryPopup);
}

// Builds the entry screen: title, two play buttons and the way back. The view on the root gets the
// buttons last, once they exist.
void BuildBauCuaHomeScene(engine::SceneObject& root) {
    engine::RectTransform& background = Place(root, "Background", {0, 0}, {0, 0});
    // The zero size given above has no meaning of its own; stretching makes the background follow
    // its parent.
    Stretch(background);
    Fill(background, FELT);
    Word(root, "Title", {0, 200}, {800, 80}, 48, GOLD)
        .SetText(LanguageManager::Get("baucua_title"));
    engine::Button& chip =
        AddButton(root, "PlayChipButton", LanguageManager::Get("baucua_play_chip"), {-180, -40});
    engine::Button& gem =
        AddButton(root, "PlayGemButton", LanguageManager::Get("baucua_play_gem"), {180, -40});
    // Uses the first toolbar position and the toolbar's button size, so it sits where the exit
    // button is at the table.
    engine::Button& home = SmallButton(root, "HomeButton", "<", BAUCUA_TOOLBAR_FIRST, {70, 60});
    BauCuaHomeView& view = root.AddComponent<BauCuaHomeView>();
    view.SetButtons(&chip, &gem);
    view.SetHomeButton(&home);
}

// Builds the table from back to front: plate and bowl, strips, faces, seats, gifts, then the
// controls and the clock. Pointers gathered on the way go to the controllers as soon as their
// parts exist, so a block cannot move above those it takes parts from.
void BuildBauCuaInGameScene(engine::SceneObject& root) {
    engine::RectTransform& background = Place(root, "Background", {0, 0}, {0, 0});
    Stretch(background);
    Fill(background, FELT);
    // Added ahead of the components that find it through Instance(); those that get null there
    // subscribe to nothing and would miss the whole round.
    root.AddComponent<BauCua_GameController>();

    // The bowl, the plate and its dice, top centre.
    engine::RectTransform& plate = Place(root, "Plate", BAUCUA_PLATE_POSITION, {280, 150});
    Fill(plate, PLATE);
    engine::Animator& animator = plate.Object().AddComponent<engine::Animator>();
    animator.AddState({"Idle", 1.0f, true, {}, ""});
    animator.AddState({"Shake", 1.0f, false, {}, "Idle"});
    // The trigger's name comes from BauCua_BetController itself, so the controller and this
    // animator cannot drift apart.
    animator.AddTransition("", BauCua_BetController::SHAKE_TRIGGER, "Shake");
    std::array<BauCua_BetItem*, DICE_COUNT> dice{};
    for (size_t i = 0; i < dice.size(); ++i) {
        dice[i] = &Die(plate.Object(), "Die" + std::to_string(i),
                       {-80 + 80 * static_cast<float>(i), 0}, {66, 66}, 14);
    }
    // Two empty anchors mark where the bowl rests closed and open; the bet controller gets both
    // along with the bowl.
    engine::RectTransform& closePlace = Place(root, "BowlClose", BAUCUA_PLATE_POSITION, {0, 0});
    // The offset clears the plate: a bowl 250 wide centred 265 to the right has its left edge at
    // 140, exactly the plate's half-width.
    engine::RectTransform& openPlace =
        Place(root, "BowlOpen", BAUCUA_PLATE_POSITION + engine::Vector2{265, 10}, {0, 0});
    // Starts closed over the plate. The dice reach from -113 to 113 and are 66 high, so a bowl of
    // 250 by 140 hides all three.
    engine::RectTransform& bowl = Place(closePlace.Object(), "Bowl", {0, 0}, {250, 140});
    Fill(bowl, BOWL);

    // Last round's dice, left of the plate; this round's result below it.
    engine::RectTransform& historyRect = Place(root, "HistoryStrip", {-220, 235}, {150, 44});
    Fill(historyRect, PANEL);
    std::array<BauCua_BetItem*, DICE_COUNT> historyDice{};
    for (size_t i = 0; i < historyDice.size(); ++i) {
        // Centres at -48, 0 and 48 with a width of 42 reach 69 to either side, inside the strip's
        // half-width of 75.
        historyDice[i] = &Die(historyRect.Object(), "Die" + std::to_string(i),
                              {-48 + 48 * static_cast<float>(i), 0}, {42, 36}, 10);
    }
    BauCua_HistoryBetResultBox& history =
        historyRect.Object().AddComponent<BauCua_HistoryBetResultBox>();
    history.SetDice(historyDice);

    const Faces faces = BuildFaces(root);

    engine::RectTransform& resultRect = Place(root, "ResultStrip", {0, 135}, {300, 44});
    Fill(resultRect, PANEL);
    std::array<BauCua_BetResultBox::Die, DICE_COUNT> resultDice{};
    for (size_t i = 0; i < resultDice.size(); ++i) {
        const engine::Vector2 at{-95 + 95 * static_cast<float>(i), 0};
        // Made before the die at the same centre and slightly larger, so it shows behind it as a
        // gold rim, 5 wide at the sides and 4 at top and bottom.
        engine::RectTransform& mark =
            Place(resultRect.Object(), "Win" + std::to_string(i), at, {90, 42});
        Fill(mark, GOLD);
        resultDice[i].winObject = &mark.Object();
        resultDice[i].item = &Die(resultRect.Object(), "Die" + std::to_string(i), at, {80, 34}, 12);
        // Made after the die so that it lies on top, in the upper right corner of the picture.
        resultDice[i].text = &Word(resultRect.Object(), "Text" + std::to_string(i),
                                   at + engine::Vector2{30, 14}, {40, 20}, 16, INK);
    }
    BauCua_BetResultBox& result = resultRect.Object().AddComponent<BauCua_BetResultBox>();
    result.SetDice(resultDice);

    engine::SceneObject& seatsRoot = Place(root, "Seats", {0, 0}, {1280, 720}).Object();
    // The three lists grow together, one entry per screen seat, so the same index means the same
    // seat for the player controller, the bet controller and the chat.
    std::vector<BauCua_Seat*> seats;
    std::vector<engine::Transform*> seatPlaces;
    std::vector<engine::Transform*> chatPlaces;
    for (size_t i = 0; i < BAUCUA_SEAT_POSITIONS.size(); ++i) {
        engine::Transform* chatPlace = nullptr;
        BauCua_Seat& seat = BuildSeat(seatsRoot, i, chatPlace);
        seats.push_back(&seat);
        seatPlaces.push_back(&seat.Object().GetTransform());
        chatPlaces.push_back(chatPlace);
    }
    // The order is the screen order, and OnPlayerInit puts the player's own entry at index 0, so
    // the first seat position is always the player's own.
    seatsRoot.AddComponent<BauCuaPlayerController>().SetSeats(seats);
    // A gift anchor beside each position's avatar; the gifts lie above the seats.
    engine::SceneObject& giftsRoot = Place(root, "Gifts", {0, 0}, {1280, 720}).Object();
    std::vector<engine::Transform*> giftPlaces;
    for (size_t i = 0; i < BAUCUA_SEAT_POSITIONS.size(); ++i) {
        // The offset of -50 is the avatar's x within a seat in BuildSeat; moving the avatar there
        // means moving this too.
        giftPlaces.push_back(&Place(giftsRoot, "GiftPlace" + std::to_string(i),
                                    BAUCUA_SEAT_POSITIONS[i] + engine::Vector2{-50, 0}, {10, 10})
                                  .Object()
                                  .GetTransform());
    }
    giftsRoot.AddComponent<GiftEffectNewController>().SetPlaces(std::move(giftPlaces));

    BuildPicker(root, faces);
    engine::SceneObject& bets = Place(root, "BetController", {0, 0}, {1280, 720}).Object();
    // Tokens and change effects are passed as template names, which must be those registered in
    // RegisterBauCuaTemplates; everything else is a pointer to a part built above.
    bets.AddComponent<BauCua_BetController>().SetParts({.chipToken = BAUCUA_CHIP_TOKEN,
                                                        .gemToken = BAUCUA_GEM_TOKEN,
                                                        .chipChangeEffect = BAUCUA_CHIP_CHANGE,
                                                        .gemChangeEffect = BAUCUA_GEM_CHANGE,
                                                        .plate = &plate,
                                                        .plateAnimator = &animator,
                                                        .dice = dice,
                                                        .containers = faces.containers,
                                                        .seats = seatPlaces,
                                                        .bowl = &bowl,
                                                        .closePlace = &closePlace,
                                                        .openPlace = &openPlace,
                                                        .resultBox = &result,
                                                        .historyBox = &history});

    engine::SceneObject& chat = Place(root, "IngameChat", {0, 0}, {1280, 720}).Object();
    // Repeats one bubble template for each seat, so this list and chatPlaces have the same length
    // and can be read by one index.
    chat.AddComponent<BauCua_IngameChat>().SetParts(
        std::vector<std::string>(BAUCUA_SEAT_POSITIONS.size(), BAUCUA_CHAT_BUBBLE), chatPlaces);

    BuildToolbar(root);

    engine::RectTransform& clockRect = Place(root, "Clock", {0, 330}, {280, 12});
    engine::Image& clockFill = clockRect.Object().AddComponent<engine::Image>();
    // The bar shows time through its fill amount, which needs the Filled type; at 0 it is empty
    // until the clock starts.
    clockFill.SetType(engine::ImageType::Filled);
    clockFill.SetColor(GOLD);
    clockFill.SetFillAmount(0);
    // Begins at x = 145, just past the bar's right end at 140, so the text never covers the bar.
    engine::Text& clockText = Word(clockRect.Object(), "Text", {170, 0}, {50, 24}, 18);
    Clock& clock = clockRect.Object().AddComponent<Clock>();
    clock.Set(&clockFill, &clockText, true);
    engine::RectTransform& effects = Place(root, "Effects", {0, -20}, {1280, 720});
    root.AddComponent<BauCuaInGameView>().SetParts(BAUCUA_BET_TIME_EFFECT, BAUCUA_READY_EFFECT,
                                                   &effects, &clock);
}

}  // namespace krvo
