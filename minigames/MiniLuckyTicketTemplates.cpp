/*
 * Builds the compact lottery panel in code and registers it as a template, together with the small
 * ticket it copies. BuildPanel lays out the anchors, the sliding root and its contents, calls the
 * Build helpers for the shop rows, winner box and toggle, and finally hands the pieces to
 * MiniLuckyTicketBox through SetParts. Word, Count and SmallButton are the shared pieces for text,
 * numbers and buttons. RegisterMiniLuckyTicketTemplates has to run before PlaceMiniLuckyTicketBox,
 * which puts an instance under a scene's root.
 */
#include "minigames/MiniLuckyTicketTemplates.h"

#include <array>
#include <string>

#include "foundation/LanguageManager.h"
#include "minigames/LuckyTicket.h"
#include "minigames/LuckyTicketWinnerBox.h"
#include "minigames/MiniLuckyTicketBox.h"
#include "minigames/ShopLuckyTicketFreeItem.h"
#include "minigames/ShopLuckyTicketitem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/RealCountdown.h"
#include "ui/boxes/ValueBox.h"
#include "ui/popups/PopupTemplateParts.h"

namespace krvo {
namespace {

using namespace popup_template;

constexpr engine::Color PANEL{0.08f, 0.10f, 0.14f, 0.88f};
constexpr engine::Color TICKET{0.98f, 0.93f, 0.74f, 1.0f};
constexpr engine::Color ROW{0.16f, 0.19f, 0.25f, 0.95f};
constexpr engine::Color GOLD{0.98f, 0.80f, 0.20f, 1.0f};
constexpr engine::Color GEM{0.35f, 0.85f, 0.95f, 1.0f};
constexpr engine::Color LIGHT{0.95f, 0.95f, 0.92f, 1.0f};
constexpr engine::Color CHECK{0.30f, 0.80f, 0.35f, 1.0f};
// Both sizes also enter the shop's position in BuildPanel, so changing either one moves the shop.
constexpr engine::Vector2 PANEL_SIZE{170, 230};
constexpr engine::Vector2 SHOP_SIZE{230, 230};
// Pack rows sit 50 apart from y 78, at 78, 28 and -22, and the free row follows at -72. A fourth
// pack would push the free row to -122, past the lower edge of the 230 high shop at -115.
constexpr int SHOP_PACKS = 3;

engine::Text& Word(engine::SceneObject& parent, std::string name, engine::Vector2 position,
                   engine::Vector2 size, float fontSize, engine::Color colour = LIGHT) {
    engine::Text& text = AddLabel(parent, std::move(name), position, size);
    text.SetFontSize(fontSize);
    text.SetColor(colour);
    // Labels lie over buttons and panels and must not catch the clicks meant for what is beneath
    // them.
    text.SetRaycastTarget(false);
    return text;
}

// The ValueBox is added to the label's own object and drives that one label; the second label slot
// stays empty. The content is a pattern such as the x{0} of the shop's ticket counts.
ValueBox& Count(engine::SceneObject& parent, std::string name, engine::Vector2 position,
                engine::Vector2 size, float fontSize, engine::Color colour,
                std::string content = {}) {
    engine::Text& text = Word(parent, std::move(name), position, size, fontSize, colour);
    ValueBox& box = text.Object().AddComponent<ValueBox>();
    box.SetLabels(&text, nullptr);
    box.SetContent(std::move(content));
    return box;
}

engine::Button& SmallButton(engine::SceneObject& parent, std::string name, std::string caption,
                            engine::Vector2 position, engine::Vector2 size, float fontSize = 16) {
    engine::Button& button = AddButton(parent, std::move(name), std::move(caption), position);
    // Nothing is checked here: the code relies on AddButton giving the button a RectTransform and
    // a child named Text that has a RectTransform and a Text. The caption gets the button's full
    // size along with it.
    button.Object().GetComponent<engine::RectTransform>()->SetSizeDelta(size);
    engine::SceneObject* text = button.Object().FindChild("Text");
    text->GetComponent<engine::RectTransform>()->SetSizeDelta(size);
    text->GetComponent<engine::Text>()->SetFontSize(fontSize);
    return button;
}

void BuildMiniTicket(engine::SceneObject& root) {
    // The root may come with a RectTransform already, and that one is reused rather than a second
    // one added.
    auto* existing = root.GetComponent<engine::RectTransform>();
    engine::RectTransform& rect = existing ? *existing : root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({150, 44});
    Fill(rect, TICKET);
    std::array<engine::Text*, LuckyTicketService::NUMBER_COUNT> numbers{};
    for (size_t i = 0; i < numbers.size(); ++i) {
        // Numbers are 24 apart and 22 wide. With six of them the centres run from -60 to 60 and
        // the edges from -71 to 71, which fits the ticket's width of 150; a seventh would be
        // centred at 84, outside it.
        numbers[i] = &Word(root, "Number" + std::to_string(i),
                           {-60 + 24 * static_cast<float>(i), 0}, {22, 36}, 22, INK);
    }
    // No cover: the panel claims without scratching.
    root.AddComponent<LuckyTicket>().SetParts(numbers, nullptr);
}

// The id has three uses: the object's name, the row's height in the shop and the pack the item
// stands for. Ids therefore have to count up from 0 without gaps, or the column shows a hole.
ShopLuckyTicketitem& BuildPack(engine::SceneObject& shop, int shopId) {
    engine::RectTransform& row = Place(shop, "ShopItem" + std::to_string(shopId),
                                       {0, 78 - 50 * static_cast<float>(shopId)}, {214, 44});
    Fill(row, ROW);
    ValueBox& tickets = Count(row.Object(), "Tickets", {-72, 0}, {64, 36}, 18, TICKET, "x{0}");
    ValueBox& gems = Count(row.Object(), "Gems", {-8, 0}, {64, 36}, 18, GEM);
    engine::Button& buy =
        SmallButton(row.Object(), "BuyButton",
                    LanguageManager::Get("lucky_ticket_buy_confirm_title"), {66, 0}, {76, 34}, 14);
    ShopLuckyTicketitem& item = row.Object().AddComponent<ShopLuckyTicketitem>();
    item._shopId = shopId;
    item.SetParts(&tickets, &gems, &buy);
    return item;
}

void BuildFree(engine::SceneObject& shop) {
    // Using SHOP_PACKS as the row index puts the free row right below the last pack, at 78 - 150 =
    // -72.
    engine::RectTransform& row =
        Place(shop, "ShopFreeItem", {0, 78 - 50 * static_cast<float>(SHOP_PACKS)}, {214, 44});
    Fill(row, ROW);
    ValueBox& tickets = Count(row.Object(), "Tickets", {-72, 0}, {64, 36}, 18, TICKET, "x{0}");
    engine::Text& time = Word(row.Object(), "Countdown", {30, 0}, {120, 36}, 16, LIGHT);
    RealCountdown& countdown = time.Object().AddComponent<RealCountdown>();
    countdown.SetTimeText(&time);
    // The button has the same position and width as the countdown above, so the two cover each
    // other when both are visible. Both are handed to the row's item.
    engine::Button& ads =
        SmallButton(row.Object(), "AdsButton", LanguageManager::Get("lucky_ticket_free_coin_title"),
                    {30, 0}, {120, 34}, 14);
    row.Object().AddComponent<ShopLuckyTicketFreeItem>().SetParts(&tickets, &ads, &countdown);
}

// The box is built visible; MiniLuckyTicketBox hides it in OnCreate and shows it for a win.
LuckyTicketWinnerBox& BuildWinnerBox(engine::SceneObject& panel) {
    engine::RectTransform& rect = Place(panel, "LuckyTicketWinnerBox", {0, 10}, {160, 130});
    Fill(rect, {0.12f, 0.10f, 0.04f, 0.96f});
    engine::Text& rank = Word(rect.Object(), "WinRank", {0, 38}, {150, 32}, 18, GOLD);
    ValueBox& chip = Count(rect.Object(), "Chip", {0, 2}, {150, 36}, 24, GOLD);
    engine::Button& ok = SmallButton(rect.Object(), "OkButton", "OK", {0, -42}, {80, 32});
    LuckyTicketWinnerBox& box = rect.Object().AddComponent<LuckyTicketWinnerBox>();
    box.SetParts(&ok, &rank, &chip);
    return box;
}

engine::Toggle& BuildAutoToggle(engine::SceneObject& panel) {
    engine::RectTransform& rect = Place(panel, "AutoToggle", {-62, -88}, {30, 30});
    // The background has to receive clicks, since the toggle sits on this object.
    Fill(rect, LIGHT).SetRaycastTarget(true);
    engine::RectTransform& check = Place(rect.Object(), "Checkmark", {0, 0}, {20, 20});
    Fill(check, CHECK);
    engine::Toggle& toggle = rect.Object().AddComponent<engine::Toggle>();
    // The listener belongs to the toggle and could outlive the check mark, so it holds a Ref and
    // tests it.
    engine::Ref<engine::SceneObject> mark(&check.Object());
    toggle.OnValueChanged.Add(&toggle, [mark](bool on) {
        if (engine::SceneObject* m = mark.Get()) {
            m->SetActive(on);
        }
    });
    // The listener reacts to changes, so the starting state has to be drawn once by hand.
    check.Object().SetActive(toggle.IsOn());
    Word(panel, "AutoLabel", {-18, -88}, {60, 30}, 12)
        .SetText(LanguageManager::Get("lucky_ticket_mini_use_ticket_title"));
    return toggle;
}

// The host must already have a RectTransform, as it is dereferenced unchecked; the registered
// builder below sees to that.
void BuildPanel(engine::SceneObject& host) {
    engine::RectTransform& hostRect = *host.GetComponent<engine::RectTransform>();
    hostRect.SetSizeDelta({1280, 720});
    engine::RectTransform& showMini =
        Place(host, "ShowMiniPlace", MINI_LUCKY_TICKET_OPEN, {10, 10});
    engine::RectTransform& hideMini =
        Place(host, "HideMiniPlace", MINI_LUCKY_TICKET_CLOSED, {10, 10});

    // Under the host beside its anchors: the panel starts at the closed one's local position.
    engine::RectTransform& root = Place(host, "Root", MINI_LUCKY_TICKET_CLOSED, PANEL_SIZE);
    Fill(root, PANEL).SetRaycastTarget(true);
    Word(root.Object(), "Title", {0, 96}, {160, 30}, 18, GOLD)
        .SetText(LanguageManager::Get("GAME_MENU_LUCKY_TICKET"));
    engine::RectTransform& icon = Place(root.Object(), "TicketIcon", {-40, 62}, {30, 20});
    Fill(icon, TICKET);
    ValueBox& count = Count(root.Object(), "TicketCount", {25, 62}, {90, 30}, 22, LIGHT);
    engine::RectTransform& show = Place(root.Object(), "ShowPlace", {0, 14}, {10, 10});
    engine::RectTransform& hide = Place(root.Object(), "HidePlace", {0, -40}, {10, 10});
    // The ticket has to be registered by now, because the loaded template is dereferenced
    // unchecked. Making the base through Instantiate also gives it the source template that
    // ShowTicket later copies from.
    LuckyTicket& base =
        *engine::Instantiate(*engine::Resources::Load(MINI_LUCKY_TICKET), &show.Object())
             .GetComponent<LuckyTicket>();
    engine::Toggle& autoToggle = BuildAutoToggle(root.Object());
    engine::Button& open =
        SmallButton(root.Object(), "OpenButton", LanguageManager::Get("GAME_MENU_LUCKY_TICKET"),
                    {40, -88}, {84, 34}, 13);
    // The open and close buttons share one spot, since DrawButtons shows one of them at a time.
    // Taken from centres they span x -123 to -87, just outside the panel's left edge at -85.
    engine::Button& openMini =
        SmallButton(root.Object(), "OpenMiniButton", "<", {-105, 0}, {36, 80}, 22);
    engine::Button& closeMini =
        SmallButton(root.Object(), "CloseMiniButton", ">", {-105, 0}, {36, 80}, 22);

    // The shop's x is -85 - 115 - 45 = -245. Its right edge is then at -130, which leaves 7
    // between it and the open and close buttons; without the extra 45 it would cover them.
    engine::RectTransform& shop =
        Place(root.Object(), "Shop", {-PANEL_SIZE.x / 2 - SHOP_SIZE.x / 2 - 45, 0}, SHOP_SIZE);
    Fill(shop, PANEL).SetRaycastTarget(true);
    for (int i = 0; i < SHOP_PACKS; ++i) {
        BuildPack(shop.Object(), i);
    }
    BuildFree(shop.Object());
    LuckyTicketWinnerBox& winner = BuildWinnerBox(root.Object());

    // The named fields must keep the order in which Parts declares them, or this does not compile.
    // A new part has to be added here as well, or it stays null.
    host.AddComponent<MiniLuckyTicketBox>().SetParts({.baseluckyTicket = &base,
                                                      .showPlace = &show,
                                                      .hidePlace = &hide,
                                                      .shopObject = &shop.Object(),
                                                      .openButton = &open,
                                                      .openMiniButton = &openMini,
                                                      .closeMiniButton = &closeMini,
                                                      .root = &root,
                                                      .showMiniPlace = &showMini,
                                                      .hideMiniPlace = &hideMini,
                                                      .luckyTicketWinnerBox = &winner,
                                                      .ticketValueBox = &count,
                                                      .autoToggle = &autoToggle});
}

}  // namespace

// Both templates are registered together because the panel's builder loads the ticket's.
void RegisterMiniLuckyTicketTemplates() {
    engine::Resources::Register(MINI_LUCKY_TICKET, BuildMiniTicket);
    engine::Resources::Register(MINI_LUCKY_TICKET_BOX, [](engine::SceneObject& root) {
        // Adds the RectTransform that BuildPanel expects, unless the root already has one.
        if (!root.GetComponent<engine::RectTransform>()) {
            root.AddComponent<engine::RectTransform>();
        }
        BuildPanel(root);
    });
}

void PlaceMiniLuckyTicketBox(engine::SceneObject& root) {
    std::optional<engine::Template> panel = engine::Resources::Load(MINI_LUCKY_TICKET_BOX);
    // If registration has not run, the scene goes on without the panel and the log tells why.
    if (!panel) {
        engine::Log::Error("PlaceMiniLuckyTicketBox: the panel's template is not registered");
        return;
    }
    engine::Instantiate(*panel, &root);
}

}  // namespace krvo
