/*
 * Builds the lottery scene in code, along with the templates it copies and the one for the winner
 * popup. BuildLuckyTicketScene drives it all and registers the templates first, because the ticket
 * area and the winners list load them while they are being built. The builders share one pattern:
 * place the child objects, add the component that runs them, then hand it pointers to those
 * children through a setter. Positions are relative to the parent, so a panel carries its content
 * along when its own position constant changes.
 */
#include "minigames/LuckyTicketScenes.h"

#include <array>
#include <string>
#include <vector>

#include "backend/ConfigManager.h"
#include "backend/ItemService.h"
#include "foundation/LanguageManager.h"
#include "minigames/EraseImage.h"
#include "minigames/LuckyFreeTicketMessageBox.h"
#include "minigames/LuckyTicket.h"
#include "minigames/LuckyTicketAwardsBox.h"
#include "minigames/LuckyTicketChipValue.h"
#include "minigames/LuckyTicketMatchingBox.h"
#include "minigames/LuckyTicketNumberBox.h"
#include "minigames/LuckyTicketResultBox.h"
#include "minigames/LuckyTicketView.h"
#include "minigames/LuckyTicketWinnerPopup.h"
#include "minigames/LuckyTicketWonItem.h"
#include "minigames/LuckyTicketWons.h"
#include "minigames/MyLuckyTicketBox.h"
#include "minigames/ShopLuckyTicketFreeItem.h"
#include "minigames/ShopLuckyTicketitem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/MessageBox.h"
#include "ui/boxes/RealCountdown.h"
#include "ui/boxes/ValueBox.h"
#include "ui/buttons/Common_OpenOptionBackKey.h"
#include "ui/effects/ReceiveChipItemEffect.h"
#include "ui/effects/ReceiveLuckyTicketPlace.h"
#include "ui/popups/PopupTemplateParts.h"

namespace krvo {
namespace {

using namespace popup_template;
using engine::Vector2;

constexpr engine::Color BACKGROUND{0.10f, 0.12f, 0.22f, 1.0f};
constexpr engine::Color PANEL{0.17f, 0.20f, 0.34f, 1.0f};
constexpr engine::Color ROW{0.23f, 0.27f, 0.43f, 1.0f};
constexpr engine::Color TICKET{0.98f, 0.93f, 0.78f, 1.0f};
constexpr engine::Color GOLD{0.98f, 0.80f, 0.20f, 1.0f};
constexpr engine::Color LIGHT_INK{0.95f, 0.95f, 0.92f, 1.0f};
constexpr engine::Color WIN{0.62f, 0.20f, 0.22f, 1.0f};
constexpr engine::Color SLOT_EMPTY{0.40f, 0.42f, 0.50f, 1.0f};
constexpr engine::Color SLOT_FILL{0.98f, 0.80f, 0.20f, 1.0f};
constexpr engine::Color BUTTON{0.20f, 0.55f, 0.35f, 1.0f};

// The label type is a parameter so that BuildWonItem can ask for RichText with the same set-up.
// Raycasts are switched off so that a label does not take the touches meant for the control
// beneath it.
template <class Label = engine::Text>
Label& Word(engine::SceneObject& parent, std::string name, Vector2 position, Vector2 size,
            float fontSize, engine::Color colour = LIGHT_INK) {
    Label& text = AddLabel<Label>(parent, std::move(name), position, size);
    text.SetFontSize(fontSize);
    text.SetColor(colour);
    text.SetRaycastTarget(false);
    return text;
}

// A coloured rectangle that takes touches (a panel the player presses on).
engine::RectTransform& Panel(engine::SceneObject& parent, std::string name, Vector2 position,
                             Vector2 size, engine::Color colour) {
    engine::RectTransform& rect = Place(parent, std::move(name), position, size);
    rect.Object().AddComponent<engine::Image>().SetColor(colour);
    return rect;
}

// Resizes the root's RectTransform if it already has one and adds one otherwise, so a builder
// works with either kind of root.
engine::RectTransform& RootRect(engine::SceneObject& root, Vector2 size) {
    auto* rect = root.GetComponent<engine::RectTransform>();
    engine::RectTransform& made = rect ? *rect : root.AddComponent<engine::RectTransform>();
    made.SetSizeDelta(size);
    return made;
}

// AddButton takes no size, so the button is resized afterwards. Its caption is a child with a rect
// of its own and has to follow. The child is found by the name "Text": a missing one is skipped,
// but one that is found must have both a RectTransform and a Text.
engine::Button& SmallButton(engine::SceneObject& parent, std::string name, std::string caption,
                            Vector2 position, Vector2 size) {
    engine::Button& button = AddButton(parent, std::move(name), std::move(caption), position);
    button.Object().GetComponent<engine::RectTransform>()->SetSizeDelta(size);
    if (engine::SceneObject* text = button.Object().FindChild("Text")) {
        text->GetComponent<engine::RectTransform>()->SetSizeDelta(size);
        text->GetComponent<engine::Text>()->SetFontSize(18);
    }
    return button;
}

// Puts the ValueBox on the label's own object, so one object is both the text and its driver. The
// second label is optional and stays null here.
ValueBox& Value(engine::SceneObject& parent, std::string name, Vector2 position, Vector2 size,
                float fontSize, engine::Color colour) {
    engine::Text& text = Word(parent, std::move(name), position, size, fontSize, colour);
    ValueBox& box = text.Object().AddComponent<ValueBox>();
    box.SetLabels(&text, nullptr);
    return box;
}

// Returns the boxes in index order, left to right for a positive step; callers pass the array on
// as it is, so box i shows the number at index i.
std::array<LuckyTicketNumberBox*, LuckyTicketService::NUMBER_COUNT> NumberBoxes(
    engine::SceneObject& parent, Vector2 centre, float step, Vector2 size, float fontSize) {
    std::array<LuckyTicketNumberBox*, LuckyTicketService::NUMBER_COUNT> boxes{};
    for (size_t i = 0; i < boxes.size(); ++i) {
        // 2.5 is the middle of the indexes 0 to 5, which centres the row: a step of 70 gives
        // offsets of -175, -105, -35, 35, 105 and 175. Another NUMBER_COUNT would need another
        // middle.
        const float x = centre.x + step * (static_cast<float>(i) - 2.5f);
        engine::RectTransform& ball =
            Panel(parent, "Number" + std::to_string(i), {x, centre.y}, size, GOLD);
        // Panel makes an image that takes touches, but the balls are only for show.
        ball.Object().GetComponent<engine::Image>()->SetRaycastTarget(false);
        engine::Text& text = Word(ball.Object(), "Text", {0, 0}, size, fontSize, INK);
        auto& box = ball.Object().AddComponent<LuckyTicketNumberBox>();
        box.SetNumberText(&text);
        boxes[i] = &box;
    }
    return boxes;
}

// Lays out a box on the left and its caption on the right of a 220 by 44 row. The box spans -108
// to -68 and the caption -56 to 104, which leaves 12 units between them.
engine::Toggle& AddToggle(engine::SceneObject& parent, std::string name, std::string caption,
                          Vector2 position) {
    engine::RectTransform& rect = Place(parent, std::move(name), position, {220, 44});
    auto& toggle = rect.Object().AddComponent<engine::Toggle>();
    engine::RectTransform& box = Panel(rect.Object(), "Background", {-88, 0}, {40, 40}, LIGHT_INK);
    engine::RectTransform& mark = Place(box.Object(), "Checkmark", {0, 0}, {26, 26});
    Fill(mark, BUTTON);
    // Starts hidden; the handler below shows it when the toggle reports true and hides it again on
    // false.
    mark.Object().SetActive(false);
    engine::SceneObject* markObject = &mark.Object();
    toggle.OnValueChanged.Add(markObject, [markObject](bool on) { markObject->SetActive(on); });
    engine::Text& label = Word(rect.Object(), "Label", {24, 0}, {160, 44}, 18);
    label.SetAlignment(engine::TextAlignment::MiddleLeft);
    label.SetText(std::move(caption));
    return toggle;
}

// ---- templates ------------------------------------------------------------------------------

void BuildTicket(engine::SceneObject& root) {
    RootRect(root, LUCKY_TICKET_SIZE);
    root.AddComponent<engine::Image>().SetColor(TICKET);
    Word(root, "Title", {0, 70}, {500, 40}, 26, WIN)
        .SetText(LanguageManager::Get("GAME_MENU_LUCKY_TICKET"));
    std::array<engine::Text*, LuckyTicketService::NUMBER_COUNT> numbers{};
    for (size_t i = 0; i < numbers.size(); ++i) {
        // Digits stand 80 apart, from -200 to 200 around the cover's centre, and being 70 wide
        // they leave gaps of 10. Taking x and y from the cover's constant keeps the digits under
        // the cover if it is moved.
        const float x = LUCKY_TICKET_COVER_POSITION.x + 80 * (static_cast<float>(i) - 2.5f);
        numbers[i] = &Word(root, "Number" + std::to_string(i), {x, LUCKY_TICKET_COVER_POSITION.y},
                           {70, 70}, 40, WIN);
    }
    engine::RectTransform& coverRect =
        Place(root, "Cover", LUCKY_TICKET_COVER_POSITION, LUCKY_TICKET_COVER_SIZE);
    // The image and the component that erases it share one object. The picture is drawn afresh
    // each time this builder runs.
    auto& image = coverRect.Object().AddComponent<engine::RawImage>();
    auto& cover = coverRect.Object().AddComponent<EraseImage>();
    cover.SetCover(&image, LuckyTicketCoverPicture());
    root.AddComponent<LuckyTicket>().SetParts(numbers, &cover);
}

// Two lines of text, 12 units above and below the middle: name, date and rank on the upper one,
// numbers and prize on the lower one. The 400 by 52 size is repeated by the places in BuildWons,
// so change them together.
void BuildWonItem(engine::SceneObject& root) {
    RootRect(root, {400, 52});
    root.AddComponent<engine::Image>().SetColor(ROW);
    // A second backdrop as large as the row. It is an object of its own and is handed over as
    // such, so it can be switched without touching the row's own colour.
    engine::RectTransform& win = Place(root, "WinBackground", {0, 0}, {400, 52});
    Fill(win, WIN);
    engine::Text& name = Word(root, "Name", {-100, 12}, {190, 26}, 18);
    name.SetAlignment(engine::TextAlignment::MiddleLeft);
    auto& numbers = Word<engine::RichText>(root, "Numbers", {-100, -12}, {190, 26}, 16, GOLD);
    numbers.SetAlignment(engine::TextAlignment::MiddleLeft);
    engine::Text& rank = Word(root, "Rank", {110, 12}, {170, 26}, 16);
    rank.SetAlignment(engine::TextAlignment::MiddleRight);
    engine::Text& chip = Word(root, "Chip", {110, -12}, {170, 26}, 16, GOLD);
    chip.SetAlignment(engine::TextAlignment::MiddleRight);
    engine::Text& date = Word(root, "Date", {0, 12}, {100, 26}, 12);
    root.AddComponent<LuckyTicketWonItem>().SetParts({.winBackground = &win.Object(),
                                                      .nameText = &name,
                                                      .numberTicketText = &numbers,
                                                      .winRankText = &rank,
                                                      .dateText = &date,
                                                      .chipText = &chip});
}

// One builder serves both slot templates, which differ only in colour. The 22-unit width is what
// lets six slots fit the Matching row in BuildTicketArea.
void BuildSlot(engine::SceneObject& root, engine::Color colour) {
    RootRect(root, {22, 22});
    auto& image = root.AddComponent<engine::Image>();
    image.SetColor(colour);
    image.SetRaycastTarget(false);
}

// A small picture of a ticket for the receive effect, which is given the image on its own object.
// It ignores touches, so it cannot block a button it passes over.
void BuildTicketIcon(engine::SceneObject& root) {
    RootRect(root, {36, 24});
    auto& image = root.AddComponent<engine::Image>();
    image.SetColor(TICKET);
    image.SetRaycastTarget(false);
    root.AddComponent<ReceiveChipItemEffect>().SetImage(&image);
}

// The visible parts go into the view that BuildFrame returns, while the popup component sits on
// the root above it.
void BuildWinnerPopup(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {560, 400});
    // The caption is a child of the banner, so switching this one object shows or hides both.
    engine::RectTransform& special = Place(view, "Special", {0, 150}, {520, 60});
    Fill(special, GOLD);
    Word(special.Object(), "Text", {0, 0}, {520, 60}, 32, WIN).SetText("JACKPOT");
    engine::Text& rank = Word(view, "WinRank", {0, 90}, {500, 50}, 30, INK);
    ValueBox& chip = Value(view, "Chip", {0, 30}, {500, 60}, 44, WIN);
    // Balls 60 wide at a step of 70 leave gaps of 10.
    const auto numbers = NumberBoxes(view, {0, -50}, 70, {60, 60}, 26);
    engine::Button& ok = AddButton(view, "OkButton", LanguageManager::Get("OK"), {0, -150});
    auto& popup = root.AddComponent<LuckyTicketWinnerPopup>();
    popup.SetParts(&ok, &rank, &chip, &special.Object(), numbers);
    // The same button serves twice, as the popup's OK part and as its close button.
    popup.SetCloseButton(&ok);
}

// A path that is already registered keeps its first builder, so this can be repeated each time the
// scene is built.
void Register(const std::string& path, engine::TemplateBuilder builder) {
    if (!engine::Resources::Exists(path)) {
        engine::Resources::Register(path, std::move(builder));
    }
}

// ---- the scene ------------------------------------------------------------------------------

void BuildTicketArea(engine::SceneObject& root) {
    engine::RectTransform& area =
        Panel(root, "MyLuckyTicketBox", LUCKY_TICKET_AREA_POSITION, LUCKY_TICKET_AREA_SIZE, PANEL);
    engine::SceneObject& object = area.Object();
    engine::RectTransform& has = Place(object, "HasData", {0, 0}, LUCKY_TICKET_AREA_SIZE);
    Word(has.Object(), "TicketsLabel", {-300, 180}, {140, 40}, 20).SetText("Tickets:");
    // BuildLuckyTicketScene repeats the offset {-190, 180} to aim the flying tickets at this
    // count; move both together.
    ValueBox& count = Value(has.Object(), "TicketCount", {-190, 180}, {100, 40}, 26, GOLD);
    engine::Toggle& autoOpen = AddToggle(has.Object(), "AutoOpen", "Auto", {260, 180});
    // Lies where a ticket would be shown. HasData sits at {0, 0} in the panel, so this position
    // matches that of ShowPlace although the parents differ.
    engine::RectTransform& noTicket =
        Place(has.Object(), "NoTicket", LUCKY_TICKET_SHOW_PLACE, {500, 60});
    Word(noTicket.Object(), "Text", {0, 0}, {500, 60}, 24).SetText("No tickets left");
    engine::RectTransform& none = Place(object, "NoData", {0, 0}, {500, 60});
    Word(none.Object(), "Text", {0, 0}, {500, 60}, 24).SetText("-");
    engine::RectTransform& loading = Place(object, "Loading", {0, -60}, {500, 40});
    Word(loading.Object(), "Text", {0, 0}, {500, 40}, 20).SetText("...");
    // ShowPlace and HidePlace have no size because they only mark positions. The hiding one is
    // 1000 units to the left at the same height, so a move between them is purely horizontal.
    engine::RectTransform& show = Place(object, "ShowPlace", LUCKY_TICKET_SHOW_PLACE, {0, 0});
    engine::RectTransform& hide = Place(
        object, "HidePlace", {LUCKY_TICKET_SHOW_PLACE.x - 1000, LUCKY_TICKET_SHOW_PLACE.y}, {0, 0});
    // The result of Load is dereferenced at once, so the template must be registered by now.
    engine::SceneObject& base =
        engine::Instantiate(*engine::Resources::Load(LUCKY_TICKET_TEMPLATE), &object, false);
    base.SetName("BaseLuckyTicket");
    auto& box = object.AddComponent<MyLuckyTicketBox>();
    box.SetParts({.loadingObject = &loading.Object(),
                  .hasDataObject = &has.Object(),
                  .noDataObject = &none.Object(),
                  .noTicketObject = &noTicket.Object(),
                  .luckyTicketValueBox = &count,
                  .hidePlace = &hide,
                  .showPlace = &show,
                  .baseLuckyTicket = base.GetComponent<LuckyTicket>(),
                  .autoOpen = &autoOpen});

    // The prize table under the ticket, two ranks a row.
    engine::RectTransform& awards = Place(object, "LuckyTicketAwardsBox", {0, -160}, {760, 90});
    // The data and its placeholder cover the same area, and the awards box gets both objects.
    engine::RectTransform& awardsData = Place(awards.Object(), "HasData", {0, 0}, {760, 90});
    engine::RectTransform& awardsNone = Place(awards.Object(), "NoData", {0, 0}, {760, 90});
    Word(awardsNone.Object(), "Text", {0, 0}, {760, 40}, 18).SetText("-");
    std::array<LuckyTicketAwardsBoxItem*, LuckyTicketAwardsBox::AWARD_COUNT> items{};
    for (size_t i = 0; i < items.size(); ++i) {
        // Even indexes go left and odd ones right, with the first two in the upper line: item 0 is
        // at {-190, 22}, item 1 at {190, 22}, item 2 at {-190, -22} and item 3 at {190, -22}.
        // Indexes from 4 on would land on the lower line again, so more awards need a new layout.
        const Vector2 at{i % 2 == 0 ? -190.0f : 190.0f, i < 2 ? 22.0f : -22.0f};
        engine::RectTransform& item =
            Panel(awardsData.Object(), "Award" + std::to_string(i), at, {370, 40}, ROW);
        engine::Text& title = Word(item.Object(), "Title", {-125, 0}, {110, 36}, 14);
        engine::Text& chip = Word(item.Object(), "Chip", {-10, 0}, {120, 36}, 15, GOLD);
        engine::RectTransform& matching = Place(item.Object(), "Matching", {115, 0}, {150, 24});
        auto& layout = matching.Object().AddComponent<engine::HorizontalLayoutGroup>();
        // Six slots of 22 and five gaps of 3 take 147 of the row's 150 units.
        layout.SetSpacing(3);
        layout.SetChildAlignment(engine::TextAlignment::MiddleCenter);
        // With control and expansion off, the group only positions the slots and they keep the
        // size BuildSlot gave them.
        layout.SetChildControlWidth(false);
        layout.SetChildControlHeight(false);
        layout.SetChildForceExpandWidth(false);
        layout.SetChildForceExpandHeight(false);
        // Made with Instantiate and not by hand, because LuckyTicketMatchingBox copies the
        // SourceTemplate of these two objects. They are children of the same row as the copies,
        // which is why that class hides them on creation.
        engine::SceneObject& empty = engine::Instantiate(
            *engine::Resources::Load(LUCKY_TICKET_MATCH_EMPTY), &matching.Object(), false);
        engine::SceneObject& fill = engine::Instantiate(
            *engine::Resources::Load(LUCKY_TICKET_MATCH_FILL), &matching.Object(), false);
        auto& match = matching.Object().AddComponent<LuckyTicketMatchingBox>();
        match.SetTemplates(&empty, &fill);
        auto& award = item.Object().AddComponent<LuckyTicketAwardsBoxItem>();
        award.SetParts(&title, &chip, &match);
        // The place in the array is the award's index, so the order here decides which row each
        // prize fills.
        items[i] = &award;
    }
    awards.Object().AddComponent<LuckyTicketAwardsBox>().SetParts(&awardsNone.Object(),
                                                                  &awardsData.Object(), items);
}

// Builds the latest draw: a title, the numbers, the pot and the date from top to bottom inside
// HasData, with the placeholder and the loading text beside it as siblings.
void BuildResultBox(engine::SceneObject& root) {
    engine::RectTransform& rect =
        Panel(root, "LuckyTicketResultBox", LUCKY_RESULT_POSITION, LUCKY_RESULT_SIZE, PANEL);
    engine::SceneObject& object = rect.Object();
    engine::RectTransform& has = Place(object, "HasData", {0, 0}, LUCKY_RESULT_SIZE);
    Word(has.Object(), "Title", {0, 66}, {400, 34}, 20).SetText("Latest draw");
    // Balls 54 wide at a step of 62 leave gaps of 8. The row spans -182 to 182 and so fits the 400
    // units used by the texts around it.
    const auto numbers = NumberBoxes(has.Object(), {0, 16}, 62, {54, 54}, 24);
    engine::Text& pot = Word(has.Object(), "Pot", {0, -40}, {400, 44}, 32, GOLD);
    // The counter sits on the object of the label it writes to.
    auto& chipValue = pot.Object().AddComponent<LuckyTicketChipValue>();
    chipValue.SetText(&pot);
    engine::Text& date = Word(has.Object(), "Date", {0, -74}, {400, 24}, 16);
    engine::RectTransform& none = Place(object, "NoData", {0, 0}, {400, 40});
    Word(none.Object(), "Text", {0, 0}, {400, 40}, 20).SetText("-");
    engine::RectTransform& loading = Place(object, "Loading", {0, 0}, {400, 40});
    Word(loading.Object(), "Text", {0, 0}, {400, 40}, 20).SetText("...");
    // The component belongs on the panel itself, outside the three objects it switches on and off,
    // so hiding one of them does not hide its own object.
    object.AddComponent<LuckyTicketResultBox>().SetParts({.noDataObject = &none.Object(),
                                                          .hasDataObject = &has.Object(),
                                                          .loadingObject = &loading.Object(),
                                                          .numberBoxs = numbers,
                                                          .chipBox = &chipValue,
                                                          .dateText = &date});
}

// Builds the winners list as a set of empty places plus one base row. The places only mark
// positions; they are collected in parts along the way and handed over in one go at the end.
void BuildWons(engine::SceneObject& root) {
    engine::RectTransform& rect =
        Panel(root, "LuckyTicketWons", LUCKY_WONS_POSITION, LUCKY_WONS_SIZE, PANEL);
    engine::SceneObject& object = rect.Object();
    engine::RectTransform& best = Place(object, "BestPlace", {0, 150}, {400, 52});
    LuckyTicketWons::Parts parts;
    // Places go down from 86 in steps of 56: 86, 30, -26 and so on. Rows are 52 high, so 4 units
    // stay free between them.
    for (size_t i = 0; i < parts.places.size(); ++i) {
        parts.places[i] = &Place(object, "Place" + std::to_string(i),
                                 {0, 86 - 56 * static_cast<float>(i)}, {400, 52});
    }
    // Stands 460 to the right of the column at the height of the first place. A 400-wide row there
    // begins at 260, 60 units clear of the column's edge at 200.
    parts.beginPlace = &Place(object, "BeginPlace", {460, 86}, {400, 52});
    parts.endPlace = &Place(object, "EndPlace", {0, -230}, {400, 52});
    parts.bestPlace = &best;
    engine::RectTransform& loading = Place(object, "Loading", {0, 0}, {400, 40});
    Word(loading.Object(), "Text", {0, 0}, {400, 40}, 20).SetText("...");
    parts.loadingObject = &loading.Object();
    // The base row comes from the template made by BuildWonItem, which also adds the
    // LuckyTicketWonItem fetched below. As with the ticket, the template must be registered first.
    engine::SceneObject& base =
        engine::Instantiate(*engine::Resources::Load(LUCKY_TICKET_WON_ITEM), &object, false);
    base.SetName("BaseWonItem");
    parts.baseLuckyTicketWonItem = base.GetComponent<LuckyTicketWonItem>();
    object.AddComponent<LuckyTicketWons>().SetParts(parts);
}

// Builds one line of equal cards: the free ticket in the first position, then one card for each
// configured pack. Without a configuration only the free card is made.
void BuildShop(engine::SceneObject& root) {
    engine::RectTransform& shop = Panel(root, "Shop", LUCKY_SHOP_POSITION, LUCKY_SHOP_SIZE, PANEL);
    engine::SceneObject& object = shop.Object();
    const Vector2 itemSize{280, 104};
    // The free ticket first, with its badge.
    engine::RectTransform& free =
        Panel(object, "ShopLuckyTicketFreeItem", {LUCKY_SHOP_FIRST_X, 0}, itemSize, ROW);
    Word(free.Object(), "Title", {-60, 26}, {150, 36}, 18).SetText("Free");
    ValueBox& freeCount = Value(free.Object(), "Tickets", {-60, -16}, {150, 40}, 26, GOLD);
    // The button and the countdown are centred on the same spot of the card, and the free item is
    // handed both.
    engine::Button& ads = SmallButton(free.Object(), "AdsButton", "Video", {75, 0}, {110, 60});
    engine::Text& time = Word(free.Object(), "Countdown", {75, 0}, {120, 40}, 18);
    auto& countdown = time.Object().AddComponent<RealCountdown>();
    countdown.SetTimeText(&time);
    free.Object().AddComponent<ShopLuckyTicketFreeItem>().SetParts(&freeCount, &ads, &countdown);
    // Centred at {128, 40}, the 28-unit badge reaches 142 and 54, so it stands 2 units over the
    // card's corner at {140, 52}.
    engine::RectTransform& badge =
        Panel(free.Object(), "Badge", {128, 40}, {28, 28}, {0.86f, 0.16f, 0.18f, 1});
    engine::Text& badgeText = Word(badge.Object(), "Text", {0, 0}, {28, 28}, 16);
    auto& messageBox = badge.Object().AddComponent<MessageBox>();
    messageBox.SetParts(&badge.Object(), &badgeText, false);
    // This component goes on the card, not on the badge, and reaches the badge through the
    // MessageBox.
    free.Object().AddComponent<LuckyFreeTicketMessageBox>().SetMessageBox(&messageBox);
    // One pack per configured pack.
    const auto& config = ConfigManager::Instance().LuckyTicketConfig();
    // A missing configuration counts as zero packs, so the loop below is skipped and config is not
    // dereferenced.
    const size_t packs = config ? config->shopTickets.size() : 0;
    if (!config) {
        engine::Log::Warning("LuckyTicket: no lottery configuration; the shop has no packs");
    }
    for (size_t i = 0; i < packs; ++i) {
        // The added 1 skips the free card's position: pack 0 stands one step to its right, pack 1
        // two steps.
        const float x = LUCKY_SHOP_FIRST_X + LUCKY_SHOP_STEP * static_cast<float>(i + 1);
        engine::RectTransform& item =
            Panel(object, "ShopLuckyTicketitem" + std::to_string(i), {x, 0}, itemSize, ROW);
        ValueBox& tickets = Value(item.Object(), "Tickets", {-60, 20}, {150, 44}, 28, GOLD);
        ValueBox& gems = Value(item.Object(), "Gems", {-60, -24}, {150, 36}, 20, LIGHT_INK);
        engine::Button& buy = SmallButton(item.Object(), "BuyButton", "Buy", {75, 0}, {110, 60});
        auto& pack = item.Object().AddComponent<ShopLuckyTicketitem>();
        // The id is the pack's index in shopTickets, so the order of the configuration decides
        // which pack a card sells.
        pack._shopId = static_cast<int32_t>(i);
        pack.SetParts(&tickets, &gems, &buy);
    }
}

}  // namespace

// Draws the ticket's cover in memory, so no image file is needed. The result is returned by value
// and belongs to the caller.
platform::Texture LuckyTicketCoverPicture() {
    platform::Texture picture;
    picture.width = 512;
    picture.height = 128;
    picture.wrapMode = platform::TextureWrapMode::Clamp;
    // Four bytes a pixel make 512 * 128 * 4 = 262,144 bytes. The size is set before the loop
    // because the pixels are written in place.
    picture.rgba.resize(static_cast<size_t>(picture.width) * picture.height * 4);
    // The band depends on x + y: sums from 0 to 15 are light, 16 to 31 dark, 32 to 47 light again.
    // Equal sums lie on a diagonal, which slants the bands.
    for (int32_t y = 0; y < picture.height; ++y) {
        for (int32_t x = 0; x < picture.width; ++x) {
            // Silver with faint diagonal bands.
            const bool band = ((x + y) / 16) % 2 == 0;
            // Rows follow each other without padding: pixel x = 3, y = 1 starts at byte (512 + 3)
            // * 4 = 2060.
            uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
            p[0] = band ? 190 : 170;
            p[1] = band ? 192 : 172;
            p[2] = band ? 200 : 182;
            // Fully opaque, so the numbers beneath are hidden until the cover is erased.
            p[3] = 255;
        }
    }
    return picture;
}

// Ties each template path to its builder. It may be called again, since Register skips the paths
// it already knows.
void RegisterLuckyTicketTemplates() {
    Register(LUCKY_TICKET_TEMPLATE, BuildTicket);
    Register(LUCKY_TICKET_WON_ITEM, BuildWonItem);
    Register(LUCKY_TICKET_MATCH_EMPTY,
             [](engine::SceneObject& root) { BuildSlot(root, SLOT_EMPTY); });
    Register(LUCKY_TICKET_MATCH_FILL,
             [](engine::SceneObject& root) { BuildSlot(root, SLOT_FILL); });
    // The path is put together from the item's id, so it follows a change of that constant.
    const std::string icon = std::string("Effects/") + ItemService::LUCKY_TICKET_ITEM;
    Register(icon, BuildTicketIcon);
    const std::string popup = PathOf(LuckyTicketWinnerPopup::NAME_POPUP);
    Register(popup, BuildWinnerPopup);
}

// Fills an empty root with the whole scene. Registration has to stay in front of the panel
// builders, which load the ticket, slot and winner row templates at once.
void BuildLuckyTicketScene(engine::SceneObject& root) {
    RegisterLuckyTicketTemplates();
    // The zero size is only a start; Stretch then fits the background to the root. It is added
    // before the panels so that it comes first among the root's children.
    engine::RectTransform& background = Place(root, "Background", {0, 0}, {0, 0});
    Stretch(background);
    Fill(background, BACKGROUND);
    BuildTicketArea(root);
    BuildResultBox(root);
    BuildWons(root);
    BuildShop(root);
    // Bought and free tickets fly to the ticket count.
    engine::RectTransform& receive =
        Place(root, "ReceiveLuckyTicketPlace",
              {LUCKY_TICKET_AREA_POSITION.x - 190, LUCKY_TICKET_AREA_POSITION.y + 180}, {10, 10});
    // The marker's offset from the area's centre is the one TicketCount has inside the panel, so
    // the two coincide on screen.
    receive.Object().AddComponent<ReceiveLuckyTicketPlace>();
    engine::Button& home = SmallButton(root, "HomeButton", "<", {-600, 320}, {70, 60});
    Word(root, "Title", {-300, 320}, {400, 50}, 30, GOLD)
        .SetText(LanguageManager::Get("GAME_MENU_LUCKY_TICKET"));
    // The view and the back-key component go on the root, as they serve the whole scene and not
    // one panel.
    auto& view = root.AddComponent<LuckyTicketView>();
    view.SetHomeButton(&home);
    root.AddComponent<Common_OpenOptionBackKey>();
}

}  // namespace krvo
