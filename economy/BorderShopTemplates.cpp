/*
 * Builds the border store's interface in code: the store card, the detail popup and the whole
 * scene, placed by fixed positions and sizes. Register files the card and popup builders under
 * resource paths, and the scene builder loads the card back from there as the list's base item.
 * Small helpers create a child under a given parent and return it. The card and popup builders
 * gather those children in a Parts struct and hand it to the component with SetParts.
 */
#include "economy/BorderShopTemplates.h"

#include <string>
#include <string_view>

#include "economy/AvatarBorderStoreBox.h"
#include "economy/AvatarBorderStoreItem.h"
#include "economy/BorderDetailPopup.h"
#include "economy/StoreView.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/BoxTemplates.h"
#include "ui/buttons/Common_OpenOptionBackKey.h"
#include "ui/popups/PopupTemplateParts.h"
#include "ui/scroll/PaginationBox.h"

namespace krvo {
namespace {

using namespace popup_template;
using namespace box_template;

constexpr engine::Color BACKGROUND{0.14f, 0.12f, 0.24f, 1};
constexpr engine::Color SHELF{0.22f, 0.20f, 0.34f, 1};
constexpr engine::Color OWNED_GREEN{0.15f, 0.70f, 0.30f, 1};
constexpr engine::Color NEW_RED{0.86f, 0.16f, 0.18f, 1};
constexpr engine::Color VIP_GOLD{0.85f, 0.65f, 0.13f, 1};

// The text is looked up once, at build time; nothing here refreshes it if the language changes
// later.
std::string T(std::string_view key) {
    return LanguageManager::Get(key);
}

// Sets only position and size. The anchors stay as CreateUiObject makes them, so the position is
// read against those.
engine::RectTransform& Rect(engine::SceneObject& parent, std::string name, engine::Vector2 position,
                            engine::Vector2 size) {
    engine::RectTransform& rect = engine::CreateUiObject(std::move(name), &parent);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

engine::SceneObject& Panel(engine::SceneObject& parent, std::string name, engine::Vector2 position,
                           engine::Vector2 size, engine::Color color) {
    engine::RectTransform& rect = Rect(parent, std::move(name), position, size);
    rect.Object().AddComponent<engine::Image>().SetColor(color);
    return rect.Object();
}

// A small coloured mark with a white caption.
engine::SceneObject& Mark(engine::SceneObject& parent, std::string name, std::string caption,
                          engine::Vector2 position, engine::Vector2 size, engine::Color color) {
    engine::SceneObject& mark = Panel(parent, std::move(name), position, size, color);
    // The child's name matters: BuildDetailPopup finds this label again as "Text" to enlarge it.
    engine::Text& text = AddLabel(mark, "Text", {0, 0}, size);
    text.SetText(std::move(caption));
    text.SetFontSize(12);
    text.SetColor(engine::Color::White());
    return mark;
}

// Splits width between a 22-wide icon at the left and the number beside it. For x 0 and width 120
// the icon is centred at -60 + 12 = -48 and spans -59 to -37; the label is centred at 12, is 96
// wide and spans -36 to 60.
GemBox& GemWithIcon(engine::SceneObject& parent, engine::Vector2 position, float width) {
    Rect(parent, "GemIcon", {position.x - width / 2 + 12, position.y}, {22, 22})
        .Object()
        .AddComponent<engine::Image>()
        .SetSprite("Icons/Gem");
    return AddGem(parent, "Gem", {position.x + 12, position.y}, {width - 24, 26});
}

// A 150 x 112 card: the whole card is the buy button.
void BuildStoreItem(engine::SceneObject& root) {
    root.AddComponent<engine::RectTransform>().SetSizeDelta({150, 112});
    AvatarBorderStoreItem::Parts parts;
    parts.background = &root.AddComponent<engine::Image>();
    parts.buy = &root.AddComponent<engine::Button>();
    // The card reaches from -56 to 56 in height. The border takes -24 to 52 and the gem row -53 to
    // -27, which leaves a gap of 3 between them.
    parts.border = &AddBorder(root, "Border", {0, 14}, {76, 76});
    parts.gem = &GemWithIcon(root, {0, -40}, 120);
    // The owner mark spans 31 to 53 in height and the VIP mark 8 to 28, so both can show on the
    // left side without overlapping.
    parts.owner = &Mark(root, "Owner", "\u2713", {-60, 42}, {24, 22}, OWNED_GREEN);
    parts.isNew = &Mark(root, "New", "NEW", {52, 42}, {42, 22}, NEW_RED);
    parts.vip = &Mark(root, "Vip", "VIP", {-48, 18}, {40, 20}, VIP_GOLD);
    root.AddComponent<AvatarBorderStoreItem>().SetParts(parts);
}

void BuildDetailPopup(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {620, 460});
    auto& popup = root.AddComponent<BorderDetailPopup>();
    BorderDetailPopup::Parts parts;
    parts.type = &AddLabel(view, "TypeText", {0, 180}, {480, 44});
    parts.type->SetFontSize(28);
    // Same centre as the border box but 20 larger, which leaves a rim of 10 on each side.
    Panel(view, "BorderBack", {0, 50}, {200, 200}, SHELF);
    parts.border = &AddBorder(view, "BorderBox", {0, 50}, {180, 180});
    // The chip and gem objects share one spot, because UpdateInfo shows only the gem one.
    engine::SceneObject& chip = Rect(view, "ChipObject", {0, -80}, {200, 36}).Object();
    AddLabel(chip, "Chip", {0, 0}, {200, 36});
    parts.chipObject = &chip;
    engine::SceneObject& gem = Rect(view, "GemObject", {0, -80}, {200, 36}).Object();
    parts.gem = &GemWithIcon(gem, {0, 0}, 200);
    parts.gemObject = &gem;
    // The buy button, use button and using mark all sit at the same place, which works because
    // UpdateButtons shows at most one of them. A change that shows two together needs a new
    // layout.
    parts.buy = &AddButton(view, "BuyButton", T("store_view_buy"), {0, -160});
    parts.use = &AddButton(view, "UseButton", T("store_view_use"), {0, -160});
    parts.using_ =
        &Mark(view, "UsingObject", T("store_view_using"), {0, -160}, {220, 60}, OWNED_GREEN);
    // Mark sets size 12, which is small for a 220 x 60 plate. Neither lookup is tested for null,
    // so the child must keep the name "Text".
    parts.using_->FindChild("Text")->GetComponent<engine::Text>()->SetFontSize(22);
    popup.SetParts(parts);
    // At 64 x 64 the button spans 238 to 302 across and 158 to 222 up, 8 inside the right and top
    // edges of a 620 x 460 frame. Its label is resized with it, to 60 x 60.
    engine::Button& close = AddButton(view, "CloseButton", "X", {270, 190});
    close.Object().GetComponent<engine::RectTransform>()->SetSizeDelta({64, 64});
    close.Object().FindChild("Text")->GetComponent<engine::RectTransform>()->SetSizeDelta({60, 60});
    // Not a member of Parts: the close button goes through a setter inherited from the base popup.
    popup.SetCloseButton(&close);
}

PaginationBox& AddPager(engine::SceneObject& parent, engine::Vector2 position) {
    engine::SceneObject& pager = Rect(parent, "PaginationBox", position, {520, 60}).Object();
    auto& pagination = pager.AddComponent<PaginationBox>();
    auto small = [&pager](std::string name, std::string caption, float x) {
        engine::Button& button = AddButton(pager, std::move(name), std::move(caption), {x, 0});
        button.Object().GetComponent<engine::RectTransform>()->SetSizeDelta({90, 56});
        return &button;
    };
    // C++ does not fix the order in which these arguments are evaluated, so the buttons may be
    // created in any order. Each gets its own x, so the layout does not depend on it. The inner
    // buttons end at -70 and 70, clear of the status text between -50 and 50.
    pagination.SetButtons(small("FirstButton", "<<", -220), small("PrevButton", "<", -115),
                          small("NextButton", ">", 115), small("EndButton", ">>", 220));
    engine::RichText& status = AddLabel<engine::RichText>(pager, "Status", {0, 0}, {100, 40});
    status.SetColor(engine::Color::White());
    pagination.SetStatusText(&status);
    return pagination;
}

}  // namespace

void BorderShopTemplates::Register() {
    engine::Resources::Register(STORE_ITEM, BuildStoreItem);
    // Uses the same name constant that BorderDetailPopup::ShowPopup gives the controller, so the
    // two cannot drift apart.
    engine::Resources::Register(PathOf(BorderDetailPopup::BORDER_DETAIL_POPUP), BuildDetailPopup);
}

void BorderShopTemplates::BuildBorderShopScene(engine::SceneObject& root) {
    // The Load result below is dereferenced untested, so the card must be registered by then.
    // Testing the card alone is enough here, as Register files both templates together.
    if (!engine::Resources::Exists(STORE_ITEM)) {
        Register();
    }
    // Built switched off, so that every part is set before the views' creation hooks run.
    root.SetActive(false);
    root.AddComponent<Common_OpenOptionBackKey>();
    Panel(root, "Background", {0, 0}, {1280, 720}, BACKGROUND);
    engine::Text& title = AddLabel(root, "Title", {0, 310}, {600, 50});
    title.SetText(T("store_view_title"));
    title.SetFontSize(30);
    title.SetColor(engine::Color::White());

    // The shelf covers -250 to 250 in height, leaving room for the title from 285 up and the pager
    // from -270 down.
    engine::SceneObject& storeBox = Panel(root, "AvatarBorderStoreBox", {0, 0}, {1060, 500}, SHELF);
    engine::SceneObject& list = Rect(storeBox, "List", {0, 0}, {1040, 480}).Object();
    engine::SceneObject& base =
        engine::Instantiate(*engine::Resources::Load(STORE_ITEM), &list, false);
    base.SetName("BaseItem");
    engine::Text& loading = AddLabel(storeBox, "Loading", {0, 0}, {300, 40});
    loading.SetText(T("LOADING"));
    loading.SetColor(engine::Color::White());
    PaginationBox& pager = AddPager(root, {0, -300});
    auto& box = storeBox.AddComponent<AvatarBorderStoreBox>();
    // The box gets the loading label as a scene object rather than as text, and the base item as
    // its component.
    box.SetParts(&pager, base.GetComponent<AvatarBorderStoreItem>(), &loading.Object());

    auto& view = root.AddComponent<StoreView>();
    view.SetHomeButton(&AddButton(root, "HomeButton", "Home", {-540, 300}));
    view.SetOwnerButton(&AddButton(root, "OwnerButton", T("store_view_owner"), {540, 300}));
    // Comes last: a part set after this line would be too late for the creation hooks.
    root.SetActive(true);
}

}  // namespace krvo
