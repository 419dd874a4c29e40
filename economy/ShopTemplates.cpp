/*
 * Builds the shop's interface objects in code: pack cards, sale badges, the first-purchase and pig
 * boxes, two popups, and the VIP scene. Small helpers create a child with a position, size and
 * colour, and the builders combine them into a tree, then put the behaviour component on the root
 * and hand it pointers to its parts through SetParts. Register files the builders under resource
 * names, from which Resources::Load and Instantiate make copies. FillShopTabs and BuildVipScene
 * instead build straight into objects the caller passes, and FillShopTabs runs Register first when
 * the card template is missing. Components reach their parts by pointer, so the parts must stay in
 * the tree as long as the component uses them.
 */
#include "economy/ShopTemplates.h"

#include <string>
#include <vector>

#include "economy/FirstPurchasePopup.h"
#include "economy/SaleBoxes.h"
#include "economy/SaveMoneyPopup.h"
#include "economy/SaveMoneyWidgets.h"
#include "economy/ShopBox.h"
#include "economy/VipView.h"
#include "economy/VipWidgets.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/ChipBox.h"
#include "ui/boxes/GemBox.h"
#include "ui/boxes/PackageListTemplate.h"
#include "ui/boxes/PercentBox.h"
#include "ui/boxes/TimeBox.h"
#include "ui/boxes/ValueBox.h"
#include "ui/popups/PopupTemplateParts.h"

namespace krvo {
namespace {

using namespace popup_template;

constexpr engine::Color ITEM_FACE{0.96f, 0.91f, 0.78f, 1.0f};
// Shared well beyond sale-offs: the HOT badge, the strike line, the progress marker, the pig box's
// Boom mark and the VIP scene's Locked plate use it too, so a change here recolours them as well.
constexpr engine::Color SALE_RED{0.86f, 0.16f, 0.18f, 1.0f};
constexpr engine::Color BAR_BACK{0.25f, 0.22f, 0.30f, 1.0f};
constexpr engine::Color BAR_FILL{0.98f, 0.74f, 0.13f, 1.0f};
// Registered by Coins on first use rather than by ShopTemplates::Register.
constexpr const char* COIN = "Templates/SaveMoneyCoin";
constexpr engine::Color PIG_PINK{0.95f, 0.55f, 0.65f, 1.0f};
constexpr engine::Color VIP_GOLD{0.85f, 0.65f, 0.13f, 1.0f};

// Returns the rect transform so that callers can go on to change the layout; the scene object is
// reached through Object(). The colour goes on an Image without a sprite being set here.
engine::RectTransform& Panel(engine::SceneObject& parent, std::string name, engine::Vector2 at,
                             engine::Vector2 size, engine::Color color) {
    engine::RectTransform& rect = engine::CreateUiObject(std::move(name), &parent);
    rect.SetAnchoredPosition(at);
    rect.SetSizeDelta(size);
    rect.Object().AddComponent<engine::Image>().SetColor(color);
    return rect;
}

engine::Text& Label(engine::SceneObject& parent, std::string name, engine::Vector2 at,
                    engine::Vector2 size = {200, 36}) {
    return AddLabel(parent, std::move(name), at, size);
}

// The label and the ValueBox live on the same object. An empty content is not passed on, so such a
// box keeps its own default format instead of being given a blank one.
ValueBox& Value(engine::SceneObject& parent, std::string name, engine::Vector2 at,
                std::string content = "") {
    engine::Text& text = Label(parent, std::move(name), at);
    auto& box = text.Object().AddComponent<ValueBox>();
    box.SetLabels(&text, nullptr);
    if (!content.empty())
        box.SetContent(std::move(content));
    return box;
}

TimeBox& Time(engine::SceneObject& parent, std::string name, engine::Vector2 at) {
    engine::Text& text = Label(parent, std::move(name), at, {160, 30});
    auto& box = text.Object().AddComponent<TimeBox>();
    box.SetLabels(&text, nullptr);
    return box;
}

// Heights are measured from the plate's centre, whose half height is 30: the percent line at 12
// reaches up to 26 and the time at -14 reaches down to -29, so both stay on the plate.
SaleOffBoxItem& SaleItem(engine::SceneObject& parent, engine::Vector2 at) {
    engine::RectTransform& rect = Panel(parent, "SaleOffBoxItem", at, {180, 60}, SALE_RED);
    engine::Text& percent = Label(rect.Object(), "Percent", {0, 12}, {170, 28});
    percent.SetColor(engine::Color::White());
    TimeBox& time = Time(rect.Object(), "Time", {0, -14});
    auto& item = rect.Object().AddComponent<SaleOffBoxItem>();
    item.SetParts(&percent, &time);
    return item;
}

// The caption is a child of the plate, so the returned object stands for both and switching it off
// hides them together.
engine::SceneObject& Badge(engine::SceneObject& parent, std::string name, std::string caption,
                           engine::Vector2 at, engine::Color color) {
    engine::RectTransform& rect = Panel(parent, std::move(name), at, {44, 24}, color);
    engine::Text& text = Label(rect.Object(), "Text", {0, 0}, {44, 22});
    text.SetText(std::move(caption));
    text.SetFontSize(12);
    text.SetColor(engine::Color::White());
    return rect.Object();
}

// The parts both pack items have, on a 200 x 300 card.
ShopItemParts ItemParts(engine::SceneObject& root, bool chip) {
    // A template root arrives without a rect transform and gets it here, before the children are
    // laid out under it; children get theirs from CreateUiObject.
    root.AddComponent<engine::RectTransform>().SetSizeDelta({170, 300});
    root.AddComponent<engine::Image>().SetColor(ITEM_FACE);
    ShopItemParts parts;
    const char* kind = chip ? "Chip" : "Gem";
    // Stores paths and loads no picture: a chip card gets Shop/Chip/0 to Shop/Chip/5, a gem card
    // the same numbers under Shop/Gem.
    for (int i = 0; i < 6; ++i)
        parts.sprites.push_back(std::string("Shop/") + kind + "/" + std::to_string(i));
    engine::RectTransform& picture = engine::CreateUiObject("Image", &root);
    picture.SetAnchoredPosition({0, 60});
    picture.SetSizeDelta({120, 100});
    parts.image = &picture.Object().AddComponent<engine::Image>();
    parts.amountText = &Label(root, chip ? "ChipText" : "GemText", {0, -10});
    // Groups the former amount with the line struck through it, so that hiding this one object
    // removes both.
    engine::RectTransform& old = engine::CreateUiObject("OldAmount", &root);
    old.SetAnchoredPosition({0, -40});
    old.SetSizeDelta({180, 30});
    parts.oldAmountObject = &old.Object();
    parts.oldAmountText = &Label(old.Object(), chip ? "OldChipText" : "OldGemText", {0, 0});
    Panel(old.Object(), "Strike", {0, 0}, {120, 3}, SALE_RED);
    // A gem card gets no such label and its saleOffText stays as ShopItemParts initialises it, so
    // code shared by both cards must not count on the label.
    if (chip)
        parts.saleOffText = &Label(root, "SaleOffText", {45, 132}, {70, 26});
    // The top row is packed tightly across a half width of 85: HOT covers -82 to -38, BEST -37 to
    // 7, and the chip card's sale label 10 to 80. Widening one means moving its neighbours.
    parts.hitObject = &Badge(root, "Hit", "HOT", {-60, 132}, SALE_RED);
    parts.bestObject = &Badge(root, "Best", "BEST", {-15, 132}, VIP_GOLD);
    parts.vipPointBox = &Value(root, "VipPoint", {0, -70}, "+{0} VIP");
    // The card's top edge is at 150 and this plate covers 145 to 205, so it stands almost wholly
    // above the card.
    parts.saleOffBoxItem = &SaleItem(root, {0, 175});
    parts.buyButton = &AddButton(root, "BuyButton", "", {0, -115});
    // The cast to a reference throws std::bad_cast if the button's transform is not a
    // RectTransform; there is no null result to test.
    engine::RectTransform& buy =
        dynamic_cast<engine::RectTransform&>(parts.buyButton->Object().GetTransform());
    buy.SetSizeDelta({150, 56});
    // Relies on AddButton naming its caption child "Text". The result of FindChild is dereferenced
    // unchecked, so renaming that child breaks the cards here and the claim button of the pig
    // popup.
    parts.priceText = parts.buyButton->Object().FindChild("Text")->GetComponent<engine::Text>();
    return parts;
}

void BuildShopItem(engine::SceneObject& root) {
    ShopItemParts parts = ItemParts(root, true);
    root.AddComponent<ShopPopupItem>().SetParts(std::move(parts));
}

void BuildGemShopItem(engine::SceneObject& root) {
    ShopItemParts parts = ItemParts(root, false);
    root.AddComponent<GemShopPopupItem>().SetParts(std::move(parts));
}

// A horizontal row of items under the tab's content.
engine::SceneObject& Row(engine::SceneObject& content) {
    // At their own width of 170 and a spacing of 12, five cards take 5 x 170 + 4 x 12 = 898 of the
    // 900 units; a sixth would need 1080.
    engine::RectTransform& row = engine::CreateUiObject("Contain", &content);
    row.SetSizeDelta({900, 320});
    row.SetAnchoredPosition({0, -20});
    auto& layout = row.Object().AddComponent<engine::HorizontalLayoutGroup>();
    layout.SetSpacing(12);
    layout.SetChildAlignment(engine::TextAlignment::MiddleCenter);
    return row.Object();
}

// One builder serves both sale box templates, which differ just in the type passed on. The
// component sits on the root and the visible face on a child, so the face can be hidden while the
// component stays active.
void BuildSaleBox(engine::SceneObject& root, SaleBox::SaleBoxType type) {
    root.AddComponent<engine::RectTransform>().SetSizeDelta({90, 40});
    engine::RectTransform& face = Panel(root, "Root", {0, 0}, {90, 40}, SALE_RED);
    engine::Text& text = Label(face.Object(), "Text", {0, 0}, {86, 36});
    text.SetColor(engine::Color::White());
    root.AddComponent<SaleBox>().SetParts(&face.Object(), &text, type);
}

void BuildSaleOffBox(engine::SceneObject& root) {
    root.AddComponent<engine::RectTransform>().SetSizeDelta({200, 90});
    engine::RectTransform& face = Panel(root, "Root", {0, 0}, {200, 90}, SALE_RED);
    // The button is on the face rather than the root, so hiding the face takes the click area away
    // with it.
    engine::Button& open = face.Object().AddComponent<engine::Button>();
    engine::Text& percent = Label(face.Object(), "Percent", {0, 18}, {190, 36});
    percent.SetColor(engine::Color::White());
    TimeBox& time = Time(face.Object(), "Time", {0, -22});
    root.AddComponent<SaleOffBox>().SetParts(&face.Object(), &open, &time, &percent);
}

void BuildFirstBox(engine::SceneObject& root) {
    root.AddComponent<engine::RectTransform>().SetSizeDelta({120, 120});
    engine::Button& open = AddButton(root, "OpenButton", "x2", {0, 0});
    root.AddComponent<FirstBox>().SetOpenButton(&open);
}

// Makes a layer under parent that holds one coin and the effect component; from and to are the
// transforms the effect is given as its two ends.
SaveMoneyEffect& Coins(engine::SceneObject& parent, engine::Transform& from,
                       engine::Transform& to) {
    engine::RectTransform& layer = engine::CreateUiObject("SaveMoneyEffect", &parent);
    // The pig box template may be built more than once, so the coin is registered on the first
    // pass alone. It has to happen before the Load below, whose result is dereferenced unchecked.
    if (!engine::Resources::Exists(COIN))
        engine::Resources::Register(COIN, [](engine::SceneObject& coin) {
            coin.AddComponent<engine::RectTransform>().SetSizeDelta({24, 24});
            coin.AddComponent<engine::Image>().SetColor(BAR_FILL);
        });
    engine::SceneObject& coin =
        engine::Instantiate(*engine::Resources::Load(COIN), &layer.Object(), false);
    coin.SetName("Coin");
    auto& effect = layer.Object().AddComponent<SaveMoneyEffect>();
    effect.SetParts(&coin, &from, &to);
    return effect;
}

void BuildSmallSaveMoneyBox(engine::SceneObject& root) {
    root.AddComponent<engine::RectTransform>().SetSizeDelta({110, 110});
    engine::RectTransform& pig = Panel(root, "Root", {0, 10}, {90, 80}, PIG_PINK);
    engine::Button& open = pig.Object().AddComponent<engine::Button>();
    engine::Text& percent = Label(root, "Percent", {0, -45}, {110, 28});
    engine::RectTransform& boom = Panel(root, "Boom", {40, 45}, {24, 24}, SALE_RED);
    // The pig is passed as both ends, so the effect starts and finishes at the same transform.
    SaveMoneyEffect& coins = Coins(root, pig, pig);
    // The pig and the Boom mark are both passed as scene objects, so swapping them would still
    // compile.
    root.AddComponent<SmallSaveMoneyBox>().SetParts(&percent, &open, &pig.Object(), &boom.Object(),
                                                    &coins);
}

// Builds a bar whose fill changes its width, unlike the VIP scene's bar, which keeps its size and
// uses a filled image.
SaveMoneyPercentBox& PercentBar(engine::SceneObject& parent, engine::Vector2 at, float width) {
    engine::RectTransform& bar = Panel(parent, "SaveMoneyPercentBox", at, {width, 30}, BAR_BACK);
    engine::RectTransform& fill = engine::CreateUiObject("Fill", &bar.Object());
    // Anchor and pivot both lie on the left edge, so a wider fill grows to the right; with a
    // central pivot it would spread both ways.
    fill.SetAnchors({0, 0.5f}, {0, 0.5f});
    fill.SetPivot({0, 0.5f});
    fill.SetSizeDelta({0, 26});
    engine::Image& fillImage = fill.Object().AddComponent<engine::Image>();
    fillImage.SetColor(BAR_FILL);
    auto& percentBox = fill.Object().AddComponent<PercentBox>();
    percentBox.SetImage(&fillImage);
    percentBox.SetWidths(0, width);
    engine::RectTransform& cusor = engine::CreateUiObject("Cusor", &bar.Object());
    // Anchored to the left edge like the fill, so its x position is counted from where the fill
    // starts. At 40 high on a bar of 30 it sticks out 5 above and below.
    cusor.SetAnchors({0, 0.5f}, {0, 0.5f});
    cusor.SetSizeDelta({6, 40});
    cusor.Object().AddComponent<engine::Image>().SetColor(SALE_RED);
    // For a width of 500 this gives x = 190, which is 60 short of the bar's right end at 250, and
    // above the bar.
    ValueBox& max = Value(bar.Object(), "Max", {width / 2 - 60, 34});
    engine::Text& percent = Label(bar.Object(), "Percent", {0, 0}, {120, 28});
    percent.SetColor(engine::Color::White());
    auto& box = bar.Object().AddComponent<SaveMoneyPercentBox>();
    // Must match the upper bound given to SetWidths above, so that the marker and the fill work on
    // the same scale.
    box.width = width;
    box.SetParts(&percentBox, &max, &percent, &cusor);
    return box;
}

void BuildSaveMoneyPopup(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {760, 520});
    auto& popup = root.AddComponent<SaveMoneyPopup>();
    // The frame's half size is 380 x 260, so the button's centre lies 30 in from the top right
    // corner; the first-purchase popup keeps the same inset with 320, 190 in a 700 x 440 frame.
    popup.SetCloseButton(&AddButton(view, "CloseButton", {350, 230}));
    engine::RectTransform& pig = Panel(view, "Pig", {0, 120}, {160, 130}, PIG_PINK);
    SaveMoneyPopupParts parts;
    parts.pigTransform = &pig;
    parts.levelText = &Label(view, "LevelText", {0, 220}, {300, 36});
    parts.chipBox = &Value(view, "ChipBox", {0, 30});
    parts.percentText = &Label(view, "PercentText", {250, 30}, {120, 36});
    parts.saveMoneyPercentBox = &PercentBar(view, {0, -30}, 500);
    parts.vipPointBox = &Value(view, "VipPointBox", {-250, 30}, "+{0} VIP");
    engine::Button& up = AddButton(view, "UpdateLevelButton", {-170, -170});
    engine::Text& gemText = Label(up.Object(), "Gem", {0, 0});
    gemText.SetColor(engine::Color::White());
    // The GemBox shares the object of its label, which is itself a child of the level button, so
    // the price moves with the button.
    auto& gems = gemText.Object().AddComponent<GemBox>();
    gems.SetLabel(&gemText);
    parts.updateLevelButton = &up;
    parts.levelUpGameBox = &gems;
    // Created with an empty caption, as the text is filled in later through priceText, the "Text"
    // child looked up next.
    parts.claimButton = &AddButton(view, "ClaimButton", "", {170, -170});
    parts.priceText = parts.claimButton->Object().FindChild("Text")->GetComponent<engine::Text>();
    popup.SetParts(parts);
}

void BuildFirstPurchasePopup(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {700, 440});
    auto& popup = root.AddComponent<FirstPurchasePopup>();
    popup.SetCloseButton(&AddButton(view, "CloseButton", {320, 190}));
    // The banner and the chip amount are siblings with the same centre, not parent and child, so
    // moving one means moving the other.
    Panel(view, "Banner", {0, 110}, {600, 120}, VIP_GOLD);
    engine::Text& chipText = Label(view, "ChipBox", {0, 110}, {400, 60});
    auto& chips = chipText.Object().AddComponent<ChipBox>();
    chips.SetLabel(&chipText);
    chips.SetFormat(true, false);
    engine::Text& content = Label(view, "Content", {0, -10}, {600, 80});
    engine::Button& purchase = AddButton(view, "PurchaseButton", "OK", {0, -150});
    popup.SetParts(&purchase, &chips, &content);
}

// NoVip and HasVip lie on the same spot at the same size, and the VipBox gets both to choose
// between. HasVip has no image of its own and just groups the icon and the text.
VipBox& AddVipBox(engine::SceneObject& parent, engine::Vector2 at) {
    engine::RectTransform& rect = engine::CreateUiObject("VipBox", &parent);
    rect.SetAnchoredPosition(at);
    rect.SetSizeDelta({160, 70});
    engine::RectTransform& no = Panel(rect.Object(), "NoVip", {0, 0}, {160, 70}, BAR_BACK);
    engine::RectTransform& has = engine::CreateUiObject("HasVip", &rect.Object());
    has.SetSizeDelta({160, 70});
    engine::RectTransform& icon = Panel(has.Object(), "Icon", {-45, 0}, {60, 60}, VIP_GOLD);
    engine::Text& text = Label(has.Object(), "Text", {30, 0}, {100, 40});
    std::vector<std::string> icons;
    // The paths count from 1 but the list from 0: Vip/1 is at index 0 and Vip/10 at index 9.
    for (int i = 1; i <= 10; ++i)
        icons.push_back("Vip/" + std::to_string(i));
    auto& box = rect.Object().AddComponent<VipBox>();
    // The first two arguments have the same type, so their order, without VIP and then with, is
    // not checked by the compiler.
    box.SetParts(&no.Object(), &has.Object(), std::move(icons),
                 icon.Object().GetComponent<engine::Image>(), &text);
    return box;
}

// The VipBox component ends up on a child named "VipBox", not on the template's root, so a
// GetComponent on the root does not find it.
void BuildVipBoxTemplate(engine::SceneObject& root) {
    root.AddComponent<engine::RectTransform>().SetSizeDelta({160, 70});
    AddVipBox(root, {0, 0});
}

}  // namespace

void ShopTemplates::Register() {
    engine::Resources::Register(SHOP_ITEM, BuildShopItem);
    engine::Resources::Register(GEM_SHOP_ITEM, BuildGemShopItem);
    // A registered builder takes just the root, so the lambda supplies the box type.
    engine::Resources::Register(SALE_BOX_CHIP, [](engine::SceneObject& root) {
        BuildSaleBox(root, SaleBox::SaleBoxType::Chip);
    });
    engine::Resources::Register(SALE_BOX_GEM, [](engine::SceneObject& root) {
        BuildSaleBox(root, SaleBox::SaleBoxType::Gem);
    });
    engine::Resources::Register(SALE_OFF_BOX, BuildSaleOffBox);
    engine::Resources::Register(FIRST_BOX, BuildFirstBox);
    engine::Resources::Register(SMALL_SAVE_MONEY_BOX, BuildSmallSaveMoneyBox);
    engine::Resources::Register(VIP_BOX, BuildVipBoxTemplate);
    // Popups are filed under the path derived from their name, so the name constant and the
    // template stay in step.
    engine::Resources::Register(PathOf(SaveMoneyPopup::NAME_POPUP), BuildSaveMoneyPopup);
    engine::Resources::Register(PathOf(FirstPurchasePopup::FIRST_PURCHASE_POPUP),
                                BuildFirstPurchasePopup);
}

// Gives each tab a row with one base card in it, and passes both to the tab's box component.
// Intended for one call per content object, since a second would add another row and another box.
void ShopTemplates::FillShopTabs(engine::SceneObject& chipContent,
                                 engine::SceneObject& gemContent) {
    // The chip card stands for the whole set: if it is present, the other templates are taken to
    // be registered too, so it should not be registered on its own elsewhere.
    if (!engine::Resources::Exists(SHOP_ITEM))
        Register();
    engine::SceneObject& chips = Row(chipContent);
    engine::SceneObject& chipBase =
        engine::Instantiate(*engine::Resources::Load(SHOP_ITEM), &chips, false);
    chipBase.SetName("BaseShopPopupItem");
    // GetComponent finds the item because BuildShopItem puts it on the template's root; moved to a
    // child, it would yield null here.
    chipContent.AddComponent<ShopBox>().SetParts(chipBase.GetComponent<ShopPopupItem>(), &chips);
    engine::SceneObject& gems = Row(gemContent);
    engine::SceneObject& gemBase =
        engine::Instantiate(*engine::Resources::Load(GEM_SHOP_ITEM), &gems, false);
    gemBase.SetName("BaseGemShopPopupItem");
    gemContent.AddComponent<GemShopBox>().SetParts(gemBase.GetComponent<GemShopPopupItem>(), &gems);
}

void ShopTemplates::BuildVipScene(engine::SceneObject& root) {
    Panel(root, "Background", {0, 0}, {1280, 720}, {0.16f, 0.12f, 0.22f, 1});
    VipViewParts parts;
    engine::RectTransform& info = engine::CreateUiObject("VipInfoBox", &root);
    info.SetAnchoredPosition({-250, 300});
    info.SetSizeDelta({360, 90});
    engine::Text& name = Label(info.Object(), "Name", {40, 0}, {220, 40});
    name.SetColor(engine::Color::White());
    VipBox& infoVip = AddVipBox(info.Object(), {-110, 0});
    // No object is supplied for the first part, so VipInfoBox has to cope with null there.
    info.Object().AddComponent<VipInfoBox>().SetParts(nullptr, &name, &infoVip);

    engine::RectTransform& card = Panel(root, "Card", {0, -20}, {900, 520}, ITEM_FACE);
    parts.vipBox = &AddVipBox(card.Object(), {0, 210});
    // Placed on the card rather than inside Content, so it can remain visible while Content is
    // hidden; VipBox above it is placed likewise.
    parts.maxText = &Label(card.Object(), "MaxText", {0, 150}, {600, 40});
    engine::RectTransform& content = engine::CreateUiObject("Content", &card.Object());
    content.SetSizeDelta({880, 300});
    parts.content = &content.Object();
    parts.contentText = &Label(content.Object(), "ContentText", {-200, 40}, {400, 160});
    // The reward's amounts are light: they sit on a dark plate.
    engine::RectTransform& plate =
        Panel(content.Object(), "Rewards", {220, 40}, {400, 140}, BAR_BACK);
    parts.listPackageBox = &PackageListTemplate::AddPackageList(plate.Object(), {0, 0});
    // The claim button and the Claimed and Locked plates share one position as alternatives for
    // the same reward; showing two at once would overlap them.
    parts.claimButton = &AddButton(content.Object(), "ClaimButton", "Claim", {0, -110});
    parts.claimedObject =
        &Panel(content.Object(), "Claimed", {0, -110}, {200, 70}, BAR_BACK).Object();
    parts.lockedObject =
        &Panel(content.Object(), "Locked", {0, -110}, {200, 70}, SALE_RED).Object();
    // The card's half width is 450, so the arrows at 530 either side are centred 80 beyond its
    // edges, level with its middle at -20.
    parts.prevButton = &AddButton(root, "PrevButton", "<", {-530, -20});
    parts.nextButton = &AddButton(root, "NextButton", ">", {530, -20});

    engine::RectTransform& bar = Panel(root, "VipPercentBox", {0, -310}, {700, 34}, BAR_BACK);
    engine::RectTransform& fill = engine::CreateUiObject("Fill", &bar.Object());
    fill.SetSizeDelta({700, 34});
    engine::Image& fillImage = fill.Object().AddComponent<engine::Image>();
    fillImage.SetColor(BAR_FILL);
    // The fill keeps its full 700 width, and the Filled type lets progress be shown by drawing
    // part of the image instead of resizing it.
    fillImage.SetType(engine::ImageType::Filled);
    engine::Text& points = Label(bar.Object(), "Content", {0, 0}, {400, 30});
    engine::Text& percent = Label(bar.Object(), "Percent", {300, 0}, {100, 30});
    // The bar ends at 350 and this label covers 350 to 450, so it stands just outside, while
    // Percent covers the last 100 units inside.
    engine::Text& next = Label(bar.Object(), "Next", {400, 0}, {100, 30});
    next.SetColor(engine::Color::White());
    auto& percentBox = bar.Object().AddComponent<VipPercentBox>();
    // The last three arguments are all text labels, passed as next, points, percent, which is not
    // the order they were created in; the compiler would not notice a swap.
    percentBox.SetParts(&fillImage, &next, &points, &percent);
    parts.vipPercentBox = &percentBox;
    // Has the place and size of the percent bar but hangs on the root, so it can be shown while
    // the bar itself is hidden.
    parts.maxObject = &Panel(root, "Max", {0, -310}, {700, 34}, VIP_GOLD).Object();

    engine::Button& home = AddButton(root, "HomeButton", "Home", {-540, 300});
    auto& view = root.AddComponent<VipView>();
    view.SetHomeButton(&home);
    view.SetParts(parts);
}

}  // namespace krvo
