/*
 * Builds in code the templates for table chat, gifts, waiting and friend invites, and registers
 * each under a resource path. A builder gets a root object, adds rectangles, images, labels and
 * buttons beneath it, then passes pointers to these parts to the component that runs the row or
 * popup. Popups with rows load the row's template by path while they are being built and keep a
 * copy as the base item, so the row paths have to be registered by then. The parts belong to the
 * scene objects; the components are only given pointers to them.
 */
#include "table/TableSocialTemplates.h"

#include "foundation/LanguageManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectMask.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "table/Clock.h"
#include "table/FriendInviteItem.h"
#include "table/GiftBox.h"
#include "table/GiftEffect.h"
#include "table/GiftEffectController.h"
#include "table/GiftItem.h"
#include "table/GiftPopup.h"
#include "table/InGameChatItem.h"
#include "table/InGameChatPopup.h"
#include "table/InGameChatPopupItem.h"
#include "table/InGameInvitePopup.h"
#include "table/QuickInGameChatPopup.h"
#include "table/SendChatItem.h"
#include "table/SendChatView.h"
#include "table/WaitingPopup.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/ChipBox.h"
#include "ui/boxes/GemBox.h"
#include "ui/boxes/LevelBox.h"
#include "ui/popups/PopupTemplateParts.h"

namespace krvo {
namespace {

using namespace popup_template;

// Each row path is used twice, once to register the row's builder and once by the popup that loads
// it, so both sides go through the same constant.
constexpr const char* CHAT_ROW = "Table/InGameChatPopupItem";
constexpr const char* SENTENCE_ROW = "Table/SendChatItem";
constexpr const char* GIFT_ROW = "Table/GiftItem";
constexpr const char* FRIEND_ROW = "Table/FriendInviteItem";
constexpr engine::Color BUBBLE_INK{0.10f, 0.10f, 0.12f, 1.0f};
constexpr engine::Color NAME_COLOR{0.85f, 0.35f, 0.10f, 1.0f};
// Shared by the gift row's selection frame and the clock's bar, so a change shows in both.
constexpr engine::Color MARK{0.98f, 0.80f, 0.20f, 1.0f};
constexpr engine::Color ONLINE{0.20f, 0.75f, 0.30f, 1.0f};

// The key is looked up while a builder runs and the label receives the finished text, so the label
// keeps no link to the key.
std::string T(std::string_view key) {
    return LanguageManager::Get(key);
}

// Reuses the rectangle the root already has and adds one only when it is missing, so a builder
// works with either kind of root. Once it returns, the root is sure to have a RectTransform.
engine::RectTransform& Rect(engine::SceneObject& root, engine::Vector2 size) {
    auto* rect = root.GetComponent<engine::RectTransform>();
    engine::RectTransform& made = rect ? *rect : root.AddComponent<engine::RectTransform>();
    made.SetSizeDelta(size);
    return made;
}

// A vertical list in a masked, scrolling viewport; returns the content its rows go under.
engine::RectTransform& AddList(engine::SceneObject& parent, engine::Vector2 position,
                               engine::Vector2 size, engine::ScrollView** scrollOut = nullptr) {
    engine::RectTransform& viewport = Place(parent, "Scroll", position, size);
    viewport.Object().AddComponent<engine::Image>().SetColor({0.93f, 0.93f, 0.95f, 1.0f});
    viewport.Object().AddComponent<engine::RectMask>();
    engine::RectTransform& content = engine::CreateUiObject("Content", &viewport.Object());
    // Both anchors lie on the viewport's top edge, at its left and right ends, so with a size
    // delta of 0 the content is as wide as the viewport. The pivot at the top makes it grow
    // downward as rows are added, which keeps the first row in place.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    auto& layout = content.Object().AddComponent<engine::VerticalLayoutGroup>();
    layout.SetSpacing(6);
    layout.SetChildAlignment(engine::TextAlignment::UpperCenter);
    // With control and forced expansion off, the group only positions the rows and each keeps the
    // size its own builder gave it. Two chat rows of 44 with the spacing of 6 need a height of 94.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    // Takes the content's height from the layout group. Without it the height would stay at the 0
    // set above and there would be nothing to scroll.
    auto& fitter = content.Object().AddComponent<engine::ContentSizeFitter>();
    fitter.SetVerticalFit(engine::FitMode::PreferredSize);
    auto& scroll = viewport.Object().AddComponent<engine::ScrollView>();
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    scroll.SetMovementType(engine::MovementType::Clamped);
    // Callers that don't need the scroll view leave the pointer out, as the quick chat and invite
    // popups do.
    if (scrollOut != nullptr) {
        *scrollOut = &scroll;
    }
    return content;
}

// The row template as a hidden child of the list, for the copies.
template <class Row>
Row* BaseRow(const char* path, engine::RectTransform& content) {
    // The loaded template is dereferenced at once, so the path must be registered before this
    // runs. The copy belongs to the content object, and the returned pointer is good only as long
    // as that copy lives.
    engine::SceneObject& base =
        engine::Instantiate(*engine::Resources::Load(path), &content.Object(), false);
    base.SetName("BaseItem");
    return base.GetComponent<Row>();
}

void BuildBubble(engine::SceneObject& root) {
    Rect(root, {260, 56});
    auto& plate = root.AddComponent<engine::Image>();
    plate.SetSprite("UI/Panel");
    plate.SetType(engine::ImageType::Sliced);
    // Neither the plate nor the text takes pointer input, so a bubble does not block what lies
    // under it.
    plate.SetRaycastTarget(false);
    engine::RectTransform& textRect = engine::CreateUiObject("Text", &root);
    Stretch(textRect);
    auto& text = textRect.Object().AddComponent<engine::RichText>();
    text.SetFontSize(20);
    text.SetColor(BUBBLE_INK);
    text.SetAlignment(engine::TextAlignment::MiddleCenter);
    text.SetRaycastTarget(false);
    root.AddComponent<InGameChatItem>().SetLabel(&text);
}

void BuildChatRow(engine::SceneObject& root) {
    Rect(root, {640, 44});
    engine::Text& name = AddLabel(root, "Name", {-250, 0}, {120, 40});
    name.SetFontSize(18);
    // Both labels begin at x = -310 (-250 - 60 for the name, 0 - 310 for the content), so an
    // active name would be drawn over the start of the line. It is still handed to the row
    // component with its color.
    name.Object().SetActive(false);
    auto& content = AddLabel<engine::RichText>(root, "Content", {0, 0}, {620, 40});
    content.SetAlignment(engine::TextAlignment::MiddleLeft);
    content.SetFontSize(22);
    root.AddComponent<InGameChatPopupItem>().SetParts(&name, &content, NAME_COLOR);
}

void BuildChatPopup(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {720, 560});
    auto& popup = root.AddComponent<InGameChatPopup>();
    AddLabel(view, "Title", {0, 240}, {600, 50}).SetText(T("INGAME_CHAT_POPUP_TITLE"));
    engine::ScrollView* scroll = nullptr;
    engine::RectTransform& content = AddList(view, {0, 30}, {660, 330}, &scroll);
    engine::RectTransform& fieldRect = Place(view, "ChatInputField", {-90, -205}, {460, 64});
    fieldRect.Object().AddComponent<engine::Image>().SetColor({1, 1, 1, 1});
    engine::Text& hint = AddLabel(fieldRect.Object(), "Placeholder", {0, 0}, {440, 56});
    hint.SetText(T("INGAME_CHAT_POPUP_INPUT_MESSAGE"));
    hint.SetColor({0.55f, 0.56f, 0.60f, 1.0f});
    // The hint and the typed text both cover most of the field. With their raycasts off, a tap
    // goes through to the field's own image.
    hint.SetRaycastTarget(false);
    engine::Text& typed = AddLabel(fieldRect.Object(), "Text", {0, 0}, {440, 56});
    typed.SetRaycastTarget(false);
    auto& input = fieldRect.Object().AddComponent<engine::InputField>();
    input.SetTextComponent(&typed);
    // The callback holds a Ref and tests it on each call instead of keeping a bare pointer,
    // because the hint object may be gone by the time the text changes.
    engine::Ref<engine::SceneObject> hintObject(&hint.Object());
    input.OnValueChanged.Add([hintObject](const std::string& text) {
        // The hint shows exactly while the field is empty. It starts active, which fits the empty
        // field before the first change.
        if (engine::SceneObject* shown = hintObject.Get()) {
            shown->SetActive(text.empty());
        }
    });
    // Designated initializers must stand in the order in which the struct declares its fields, so
    // a new part goes in at its declared place.
    popup.SetParts({.chatInputField = &input,
                    .baseInGameChatPopupItem = BaseRow<InGameChatPopupItem>(CHAT_ROW, content),
                    .contain = &content,
                    .scrollRect = scroll,
                    .sendButton = &AddButton(view, "SendButton", "OK", {245, -205})});
    popup.SetCloseButton(&AddButton(view, "CloseButton", "X", {330, 250}));
}

void BuildSentenceRow(engine::SceneObject& root) {
    Rect(root, {520, 60});
    engine::Button& send = AddButton(root, "SendButton", {0, 0});
    // The button is stretched to the row's full 520 by 60, so a tap anywhere on the row counts.
    // Keep it equal to the size given to Rect above.
    send.Object().GetComponent<engine::RectTransform>()->SetSizeDelta({520, 60});
    engine::Text& text = AddLabel(send.Object(), "Text", {0, 0}, {500, 56});
    text.SetColor(engine::Color::White());
    text.SetFontSize(22);
    root.AddComponent<SendChatItem>().SetParts(&text, &send);
}

void BuildQuickChatPopup(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {600, 520});
    auto& popup = root.AddComponent<QuickInGameChatPopup>();
    AddLabel(view, "Title", {0, 225}, {500, 50}).SetText(T("INGAME_CHAT_POPUP_TITLE"));
    engine::RectTransform& content = AddList(view, {0, -20}, {560, 420});
    // The list component sits on the content object itself, which is also the parent it is given
    // for its rows.
    auto& list = content.Object().AddComponent<SendChatView>();
    list.SetParts(BaseRow<SendChatItem>(SENTENCE_ROW, content), &content);
    popup.SetSendChatView(&list);
    popup.SetCloseButton(&AddButton(view, "CloseButton", "X", {270, 230}));
}

void BuildGiftRow(engine::SceneObject& root) {
    Rect(root, {150, 190});
    // Siblings are drawn in the order they are made, so this frame has to come before the plate.
    // It is 150 by 190 against the plate's 140 by 180, which leaves a 5 unit border visible on
    // each side.
    engine::RectTransform& select = Place(root, "Select", {0, 0}, {150, 190});
    Fill(select, MARK);
    engine::RectTransform& plate = Place(root, "Plate", {0, 0}, {140, 180});
    Fill(plate, {0.96f, 0.96f, 0.98f, 1.0f});
    engine::RectTransform& picture = Place(root, "GiftImage", {0, 25}, {90, 90});
    engine::Image& image = Fill(picture, engine::Color::White());
    engine::Text& chipText = AddLabel(root, "Chip", {0, -45}, {140, 30});
    chipText.SetFontSize(20);
    auto& chip = chipText.Object().AddComponent<ChipBox>();
    chip.SetLabel(&chipText);
    // Takes the same spot as the chip label, so the two prices would overlap if both were shown.
    engine::Text& gemText = AddLabel(root, "Gem", {0, -45}, {140, 30});
    gemText.SetFontSize(20);
    auto& gem = gemText.Object().AddComponent<GemBox>();
    gem.SetLabel(&gemText);
    engine::RectTransform& vip = Place(root, "Vip", {50, 75}, {44, 26});
    Fill(vip, {0.75f, 0.15f, 0.55f, 1.0f});
    AddLabel(vip.Object(), "Text", {0, 0}, {44, 26}).SetText("VIP");
    // Made last so that it lies over the whole row and receives the taps. Its image gets alpha 0
    // below, which keeps the picture and price visible through it.
    engine::Button& buy = AddButton(root, "BuyButton", {0, 0});
    auto* buyRect = buy.Object().GetComponent<engine::RectTransform>();
    buyRect->SetSizeDelta({150, 190});
    buy.Object().GetComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    root.AddComponent<GiftItem>().SetParts({.buyButton = &buy,
                                            .giftImage = &image,
                                            .chipBox = &chip,
                                            .gemBox = &gem,
                                            .vipObject = &vip.Object(),
                                            .selectObject = &select.Object()});
}

void BuildGiftPopup(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {760, 460});
    auto& popup = root.AddComponent<GiftPopup>();
    AddLabel(view, "Title", {0, 195}, {600, 50}).SetText(T("INGAME_GIFT_POPUP_TITLE"));
    engine::RectTransform& contain = Place(view, "Contain", {0, 30}, {720, 200});
    auto& row = contain.Object().AddComponent<engine::HorizontalLayoutGroup>();
    // Four visible gifts take 4 * 150 + 3 * 16 = 648 of the 720 units. A fifth would need 814, and
    // this row has no scrolling or mask.
    row.SetSpacing(16);
    row.SetChildAlignment(engine::TextAlignment::MiddleCenter);
    row.SetChildControlWidth(false);
    row.SetChildControlHeight(false);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    auto& box = contain.Object().AddComponent<GiftBox>();
    box.SetParts(BaseRow<GiftItem>(GIFT_ROW, contain), &contain);
    popup.SetParts(&box, &AddButton(view, "SendButton", T("INGAME_GIFT_SEND"), {-130, -165}),
                   &AddButton(view, "SendAllButton", T("INGAME_GIFT_SEND_ALL"), {130, -165}));
    popup.SetCloseButton(&AddButton(view, "CloseButton", "X", {350, 200}));
}

// Makes a bar with a number below it. The bar is a filled image, drawn only up to its fill amount,
// and it is left at 0 with ticking off, so building the clock does not start it.
Clock& AddClock(engine::SceneObject& parent, std::string name, engine::Vector2 position) {
    engine::RectTransform& rect = Place(parent, std::move(name), position, {300, 16});
    Fill(rect, {0.80f, 0.82f, 0.86f, 1.0f});
    engine::RectTransform& fillRect = Place(rect.Object(), "Fill", {0, 0}, {300, 16});
    engine::Image& fill = fillRect.Object().AddComponent<engine::Image>();
    fill.SetType(engine::ImageType::Filled);
    fill.SetColor(MARK);
    fill.SetFillAmount(0);
    engine::Text& count = AddLabel(rect.Object(), "Text", {0, -26}, {80, 30});
    Clock& clock = rect.Object().AddComponent<Clock>();
    clock.Set(&fill, &count, false);
    clock.SetTick(false);
    return clock;
}

void BuildWaitingPopup(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {600, 300});
    auto& popup = root.AddComponent<WaitingPopup>();
    engine::Text& content = AddLabel(view, "Content", {0, 80}, {560, 90});
    // Both clocks are placed at the same point, so their bars coincide if both are active. Unlike
    // the other popups built here, this one is given no close button.
    popup.SetParts({.contentText = &content,
                    .startButton = &AddButton(view, "StartButton", T("INGAME_START"), {0, -95}),
                    .clockKey = &AddClock(view, "ClockKey", {0, 0}),
                    .clock = &AddClock(view, "Clock", {0, 0})});
}

void BuildFriendRow(engine::SceneObject& root) {
    Rect(root, {620, 86});
    // The dereference relies on the Rect call just above, which makes sure the root has a
    // RectTransform.
    Fill(*root.GetComponent<engine::RectTransform>(), {0.98f, 0.98f, 0.99f, 1.0f});
    engine::RectTransform& avatarRect = Place(root, "Avatar", {-260, 0}, {70, 70});
    avatarRect.Object().AddComponent<engine::Image>().SetSprite("Avatar/default");
    auto& avatar = avatarRect.Object().AddComponent<AvatarBox>();
    // The avatar spans x from -295 to -225, so the dot is centered on its right edge, near the top
    // corner.
    engine::RectTransform& online = Place(root, "Online", {-225, 28}, {16, 16});
    Fill(online, ONLINE);
    engine::Text& name = AddLabel(root, "Name", {-60, 12}, {300, 36});
    name.SetAlignment(engine::TextAlignment::MiddleLeft);
    engine::Text& levelText = AddLabel(root, "Level", {-60, -22}, {300, 30});
    levelText.SetAlignment(engine::TextAlignment::MiddleLeft);
    levelText.SetFontSize(18);
    auto& level = levelText.Object().AddComponent<LevelBox>();
    level.SetParts(&levelText, true);
    engine::Button& invite = AddButton(root, "InviteButton", T("INGAME_INVITE_BUTTON"), {220, 0});
    invite.Object().GetComponent<engine::RectTransform>()->SetSizeDelta({150, 60});
    // Has the invite button's position and size, so one can replace the other without moving the
    // rest of the row.
    engine::Text& sent = AddLabel(root, "Sent", {220, 0}, {150, 60});
    sent.SetText(T("INGAME_INVITED"));
    root.AddComponent<FriendInviteItem>().SetParts({.nameText = &name,
                                                    .avatar = &avatar,
                                                    .levelBox = &level,
                                                    .inviteButton = &invite,
                                                    .sentObject = &sent.Object(),
                                                    .onlineObject = &online.Object()});
}

void BuildInvitePopup(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {720, 560});
    auto& popup = root.AddComponent<InGameInvitePopup>();
    AddLabel(view, "Title", {0, 240}, {600, 50}).SetText(T("INGAME_INVITE_TITLE"));
    engine::RectTransform& content = AddList(view, {0, -20}, {660, 440});
    // The content's parent is the viewport made by AddList. Passing that instead of the content
    // lets the background be switched together with the rows.
    engine::SceneObject& list = *content.Object().Parent();
    engine::Text& empty = AddLabel(view, "NoData", {0, 0}, {600, 80});
    empty.SetText(T("INGAME_INVITE_NO_CONTENT"));
    popup.SetParts({.hasData = &list,
                    .noData = &empty.Object(),
                    .baseFriendInviteItem = BaseRow<FriendInviteItem>(FRIEND_ROW, content),
                    .contain = &content});
    popup.SetCloseButton(&AddButton(view, "CloseButton", "X", {330, 250}));
}

void BuildGiftObject(engine::SceneObject& root, const std::string& giftId) {
    Rect(root, {64, 64});
    auto& image = root.AddComponent<engine::Image>();
    // The sprite is looked up under the same folder and id as the template itself, so both have to
    // be registered under that path.
    image.SetSprite(GiftEffectController::RESOURCE_FOLDER + giftId);
    image.SetRaycastTarget(false);
    root.AddComponent<GiftEffect>();
}

}  // namespace

// The four paths share one builder, so the bubbles are alike in size, font and color.
std::array<std::string, 4> ChatBubbleTemplates() {
    return {"Table/InGameChatItem_0", "Table/InGameChatItem_1", "Table/InGameChatItem_2",
            "Table/InGameChatItem_3"};
}

// An id added here gets its sprite and effect template registered by the loop at the end of
// RegisterTableSocialTemplates.
std::vector<std::string> ShippedGiftIds() {
    return {"gift_rose", "gift_beer", "gift_cake", "gift_ring"};
}

// Has to run before any of these paths is loaded. Row templates are registered ahead of the popups
// that copy them.
void RegisterTableSocialTemplates() {
    for (const std::string& path : ChatBubbleTemplates()) {
        engine::Resources::Register(path, BuildBubble);
    }
    engine::Resources::Register(CHAT_ROW, BuildChatRow);
    engine::Resources::Register(SENTENCE_ROW, BuildSentenceRow);
    engine::Resources::Register(GIFT_ROW, BuildGiftRow);
    engine::Resources::Register(FRIEND_ROW, BuildFriendRow);
    engine::Resources::Register(PathOf(InGameChatPopup::NAME), BuildChatPopup);
    engine::Resources::Register(PathOf(QuickInGameChatPopup::QUICK_IN_GAME_CHAT),
                                BuildQuickChatPopup);
    engine::Resources::Register(PathOf(GiftPopup::NAME), BuildGiftPopup);
    engine::Resources::Register(PathOf(WaitingPopup::NAME), BuildWaitingPopup);
    engine::Resources::Register(PathOf(InGameInvitePopup::NAME), BuildInvitePopup);
    for (const std::string& id : ShippedGiftIds()) {
        const std::string path = GiftEffectController::RESOURCE_FOLDER + id;
        engine::Resources::RegisterSprite(path);
        // The id is captured by copy because the list being looped over is a temporary that ends
        // with the loop, while the registered builder can be called later.
        engine::Resources::Register(path,
                                    [id](engine::SceneObject& root) { BuildGiftObject(root, id); });
    }
}

}  // namespace krvo
