/*
 * Builds the agency's interface in code: two popups, one history line and the whole scene.
 * Register ties the popup and line builders to resource paths, and BuildTransactions loads the
 * line by its path, so that path must be registered by then. Each builder makes its widgets with
 * the small helpers at the top, collects their addresses in a parts struct and hands it to the
 * component through SetParts. Positions count from the middle of the parent, with y upwards.
 */
#include "economy/AgencyTemplates.h"

#include <string>
#include <type_traits>

#include "economy/AgencyInfoBox.h"
#include "economy/AgencySatisticsBox.h"
#include "economy/AgencyTransactionItem.h"
#include "economy/AgencyTransactionsPopup.h"
#include "economy/AgencyTransferPopup.h"
#include "economy/AgencyView.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectMask.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/BoxTemplates.h"
#include "ui/boxes/IdBox.h"
#include "ui/popups/PopupTemplateParts.h"

namespace krvo {
namespace {

using namespace popup_template;

// Red, green, blue and alpha, each from 0 to 1. PLATE is dark, which is why Amount turns the text
// on it white.
constexpr engine::Color BACKGROUND{0.10f, 0.16f, 0.24f, 1.0f};
constexpr engine::Color CARD{0.96f, 0.93f, 0.84f, 1.0f};
constexpr engine::Color PLATE{0.20f, 0.26f, 0.36f, 1.0f};
constexpr engine::Color ROW{0.90f, 0.87f, 0.78f, 1.0f};
constexpr engine::Color FIELD{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color GOLD{0.98f, 0.78f, 0.20f, 1.0f};

// The text is fetched once, while the widget is built; nothing here fetches it again after a
// change of language.
std::string T(const char* key) {
    return LanguageManager::Get(key);
}

// The image goes on the placed object itself, so the colour covers exactly the given size and
// children can be hung on the returned rectangle.
engine::RectTransform& Panel(engine::SceneObject& parent, std::string name, engine::Vector2 at,
                             engine::Vector2 size, engine::Color color) {
    engine::RectTransform& rect = Place(parent, std::move(name), at, size);
    rect.Object().AddComponent<engine::Image>().SetColor(color);
    return rect;
}

// With left alignment the text starts at at.x - size.x / 2: a label at -250 with width 260 starts
// at -380, so labels of equal width and x line up.
engine::Text& LeftLabel(engine::SceneObject& parent, std::string name, engine::Vector2 at,
                        engine::Vector2 size) {
    engine::Text& text = AddLabel(parent, std::move(name), at, size);
    text.SetAlignment(engine::TextAlignment::MiddleLeft);
    return text;
}

engine::SceneObject& Icon(engine::SceneObject& parent, std::string name, const char* sprite,
                          engine::Vector2 at, float size) {
    engine::RectTransform& rect = Place(parent, std::move(name), at, {size, size});
    rect.Object().AddComponent<engine::Image>().SetSprite(sprite);
    return rect.Object();
}

// The text is a child of the white plate and 20 narrower, which leaves 10 free at each side: a
// field 280 wide has 260 for text. The field must be told which label shows its content.
engine::InputField& Input(engine::SceneObject& parent, std::string name, engine::Vector2 at,
                          engine::Vector2 size, engine::InputContentType type) {
    engine::RectTransform& rect = Panel(parent, std::move(name), at, size, FIELD);
    auto& field = rect.Object().AddComponent<engine::InputField>();
    field.SetContentType(type);
    engine::Text& label = LeftLabel(rect.Object(), "Text", {0, 0}, {size.x - 20, size.y});
    field.SetTextComponent(&label);
    return field;
}

// The button is made first and resized after, and its label with it, so that the X stays centred
// in the 64 x 64 square. This relies on AddButton making a child named "Text" and on both
// transforms being RectTransform, since the reference casts throw otherwise.
engine::Button& Close(engine::SceneObject& view, engine::Vector2 at) {
    engine::Button& close = AddButton(view, "CloseButton", "X", at);
    dynamic_cast<engine::RectTransform&>(close.Object().GetTransform()).SetSizeDelta({64, 64});
    dynamic_cast<engine::RectTransform&>(close.Object().FindChild("Text")->GetTransform())
        .SetSizeDelta({64, 64});
    return close;
}

engine::Text& Title(engine::SceneObject& view, const char* key, float y, float width) {
    engine::Text& title = AddLabel(view, "Title", {0, y}, {width, 50});
    title.SetText(T(key));
    title.SetFontSize(32);
    return title;
}

// Chip or gem amount on a dark plate with its icon.
template <class Box>
Box& Amount(engine::SceneObject& parent, std::string name, const char* sprite, engine::Vector2 at,
            engine::Vector2 size) {
    engine::RectTransform& plate = Panel(parent, std::move(name), at, size, PLATE);
    // The icon stands in a square cell at the plate's left end. For a plate of 220 x 56 its centre
    // is -110 + 28 = -82 and its side 44, which leaves 6 above and below.
    Icon(plate.Object(), "Icon", sprite, {-size.x / 2 + size.y / 2, 0}, size.y - 12);
    Box* box = nullptr;
    // Chosen at compile time; any Box other than ChipBox takes the gem branch. The value fills
    // what the icon cell leaves: on a 220 x 56 plate it is 154 wide around x = 28, from -49 to
    // 105, while the cell ends at -54 and the plate at 110.
    if constexpr (std::is_same_v<Box, ChipBox>)
        box = &box_template::AddChip(plate.Object(), "Value", {size.y / 2, 0},
                                     {size.x - size.y - 10, size.y});
    else
        box = &box_template::AddGem(plate.Object(), "Value", {size.y / 2, 0},
                                    {size.x - size.y - 10, size.y});
    if (engine::Text* text = box->Object().template GetComponentInChildren<engine::Text>(true))
        text->SetColor(engine::Color::White());
    return *box;
}

// The three rows share columns centred at x = -250, 10 and 290 and lie 90 apart, at y = 140, 50
// and -40. Keep to these when adding a row, and move the send button at -180 to make room.
void BuildTransfer(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {820, 560});
    auto& popup = root.AddComponent<AgencyTransferPopup>();
    Title(view, "agency_transfer_title", 230, 700);
    AgencyTransferPopupParts parts;
    LeftLabel(view, "IdLabel", {-250, 140}, {260, 60}).SetText(T("agency_transfer_id"));
    parts.idInputField =
        &Input(view, "IdInputField", {10, 140}, {280, 60}, engine::InputContentType::Standard);
    parts.profileButton =
        &AddButton(view, "ProfileButton", T("agency_transfer_profile"), {290, 140});
    LeftLabel(view, "ChipLabel", {-250, 50}, {260, 60}).SetText(T("agency_transfer_chip"));
    parts.chipInputField = &Input(view, "ChipInputField", {10, 50}, {280, 60},
                                  engine::InputContentType::IntegerNumber);
    parts.chipBox = &Amount<ChipBox>(view, "ChipBox", "Icons/Chip", {290, 50}, {220, 56});
    LeftLabel(view, "GemLabel", {-250, -40}, {260, 60}).SetText(T("agency_transfer_gem"));
    parts.gemInputField = &Input(view, "GemInputField", {10, -40}, {280, 60},
                                 engine::InputContentType::IntegerNumber);
    parts.gemBox = &Amount<GemBox>(view, "GemBox", "Icons/Gem", {290, -40}, {220, 56});
    parts.transactionButton =
        &AddButton(view, "TransactionButton", T("agency_transfer_send"), {0, -180});
    popup.SetParts(parts);
    popup.SetCloseButton(&Close(view, {360, 230}));
}

// Used both to register and to load the line, so the two paths cannot drift apart.
constexpr const char* LINE = "Templates/AgencyTransactionItem";

// The row reaches from -470 to 470. Its columns are the date from -460 to -220, the icon from -210
// to -170, the change from -160 to 20, the balance from 20 to 200 and the log from 200 to 460, so
// widening one means moving its neighbours.
void BuildLine(engine::SceneObject& root) {
    engine::RectTransform& row = root.AddComponent<engine::RectTransform>();
    row.SetSizeDelta({940, 64});
    root.AddComponent<engine::Image>().SetColor(ROW);
    AgencyTransactionItemParts parts;
    parts.dateText = &LeftLabel(root, "DateText", {-340, 0}, {240, 60});
    // Both icons share one spot because SetData shows at most one of them.
    parts.chipIconObj = &Icon(root, "ChipIcon", "Icons/Chip", {-190, 0}, 40);
    parts.gemIconObj = &Icon(root, "GemIcon", "Icons/Gem", {-190, 0}, 40);
    parts.currecyChangeText = &LeftLabel(root, "CurrecyChangeText", {-70, 0}, {180, 60});
    parts.currecyText = &LeftLabel(root, "CurrecyText", {110, 0}, {180, 60});
    parts.logText = &LeftLabel(root, "LogText", {330, 0}, {260, 60});
    root.AddComponent<AgencyTransactionItem>().SetParts(parts);
}

void BuildTransactions(engine::SceneObject& root) {
    engine::SceneObject& view = BuildFrame(root, {1040, 620});
    auto& popup = root.AddComponent<AgencyTransactionsPopup>();
    Title(view, "agency_history_title", 265, 900);
    engine::RectTransform& rect = Place(view, "Scroll", {0, -30}, {960, 500});
    auto& scroll = rect.Object().AddComponent<engine::ScrollView>();
    scroll.SetHorizontal(false);
    scroll.SetVertical(true);
    rect.Object().AddComponent<engine::RectMask>();
    engine::RectTransform& viewport = engine::CreateUiObject("Viewport", &rect.Object());
    Stretch(viewport);
    engine::RectTransform& content = engine::CreateUiObject("Content", &viewport.Object());
    // Anchors and pivot at the top middle pin the upper edge, so the list grows downwards and its
    // first line starts at the top.
    content.SetAnchors({0.5f, 1}, {0.5f, 1});
    content.SetPivot({0.5f, 1});
    // The height is only a start, as the size fitter below sets it from the lines: ten lines of 64
    // with nine gaps of 8 need 712, more than the 500 in view, and the list scrolls.
    content.SetSizeDelta({960, 500});
    auto& layout = content.Object().AddComponent<engine::VerticalLayoutGroup>();
    layout.SetSpacing(8);
    layout.SetChildAlignment(engine::TextAlignment::UpperCenter);
    // With control and expansion off, the layout only positions the lines and they keep the 940 x
    // 64 set in BuildLine.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    content.Object().AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::FitMode::PreferredSize);
    scroll.SetContent(&content);
    scroll.SetViewport(&viewport);
    // The template is put inside the content so that copies made beside it join the layout. Load's
    // result is dereferenced at once, so the line has to be registered before this runs.
    engine::SceneObject& line =
        engine::Instantiate(*engine::Resources::Load(LINE), &content.Object());
    line.SetName("AgencyTransactionItem");
    // Both marks take the same place over the list; after a reply ShowLines leaves at most one of
    // them on.
    engine::Text& loading = AddLabel(view, "LoadingObject", {0, -30}, {400, 60});
    loading.SetText(T("loading"));
    engine::Text& empty = AddLabel(view, "NoDataObject", {0, -30}, {600, 60});
    empty.SetText(T("agency_history_empty"));
    popup.SetParts(&loading.Object(), &empty.Object(), line.GetComponent<AgencyTransactionItem>());
    popup.SetCloseButton(&Close(view, {470, 260}));
}

}  // namespace

// The popup paths are derived from NAME_POPUP, the same constant the history popup gives the
// controller when it opens, so a rename stays in step.
void AgencyTemplates::Register() {
    engine::Resources::Register(LINE, BuildLine);
    engine::Resources::Register(PathOf(AgencyTransferPopup::NAME_POPUP), BuildTransfer);
    engine::Resources::Register(PathOf(AgencyTransactionsPopup::NAME_POPUP), BuildTransactions);
}

void AgencyTemplates::BuildAgencyScene(engine::SceneObject& root) {
    Panel(root, "Background", {0, 0}, {1280, 720}, BACKGROUND);
    engine::Text& title = AddLabel(root, "Title", {0, 300}, {800, 60});
    title.SetText(T("agency_title"));
    title.SetFontSize(40);
    title.SetColor(GOLD);
    AgencyViewParts parts;

    // The info card spans -570 to 50 and the balance card 110 to 570, which leaves 60 between them
    // and 70 to each side of the 1280 wide scene.
    engine::RectTransform& info = Panel(root, "AgencyInfoBox", {-260, 60}, {620, 340}, CARD);
    AgencyInfoBoxParts infoParts;
    infoParts.nameText = &LeftLabel(info.Object(), "NameText", {0, 120}, {560, 50});
    infoParts.nameText->SetFontSize(30);
    infoParts.levelText = &LeftLabel(info.Object(), "LevelText", {0, 55}, {560, 44});
    infoParts.bonusText = &LeftLabel(info.Object(), "BonusText", {0, -5}, {560, 44});
    infoParts.numberTransferAgencyText =
        &LeftLabel(info.Object(), "NumberTransferAgencyText", {0, -65}, {560, 44});
    // The whole id row is the button. It is made without a text, so its label is added by hand,
    // and the IdBox on the same object receives both; its third part is left null.
    engine::Button& idButton = AddButton(info.Object(), "IdBox", {0, -128});
    dynamic_cast<engine::RectTransform&>(idButton.Object().GetTransform()).SetSizeDelta({560, 50});
    engine::Text& idText = AddLabel(idButton.Object(), "Text", {0, 0}, {540, 50});
    idText.SetColor(engine::Color::White());
    auto& idBox = idButton.Object().AddComponent<IdBox>();
    idBox.SetParts(&idButton, &idText, nullptr);
    infoParts.idBox = &idBox;
    auto& infoBox = info.Object().AddComponent<AgencyInfoBox>();
    infoBox.SetParts(infoParts);
    parts.agencyInfoBox = &infoBox;

    engine::RectTransform& balances =
        Panel(root, "AgencySatisticsBox", {340, 60}, {460, 340}, CARD);
    // At 400 x 80 the icon is 68 wide and the value gets 310.
    ChipBox& chips =
        Amount<ChipBox>(balances.Object(), "ChipBox", "Icons/Chip", {0, 60}, {400, 80});
    GemBox& gems = Amount<GemBox>(balances.Object(), "GemBox", "Icons/Gem", {0, -60}, {400, 80});
    auto& balanceBox = balances.Object().AddComponent<AgencySatisticsBox>();
    balanceBox.SetParts(&chips, &gems);
    parts.agencySatisticsBox = &balanceBox;

    // The six buttons stand 200 apart from -500 to 500, evenly about the middle; a seventh would
    // need a new spacing.
    parts.transferButton =
        &AddButton(root, "TransferButton", T("agency_button_transfer"), {-500, -220});
    parts.historyButton =
        &AddButton(root, "HistoryButton", T("agency_button_history"), {-300, -220});
    parts.inboxButton = &AddButton(root, "InboxButton", T("agency_button_inbox"), {-100, -220});
    parts.shopButton = &AddButton(root, "ShopButton", T("agency_button_shop"), {100, -220});
    parts.supportButton =
        &AddButton(root, "SupportButton", T("agency_button_support"), {300, -220});
    parts.logoutButton = &AddButton(root, "LogoutButton", T("agency_button_logout"), {500, -220});
    // Added last, when all the widgets in parts exist.
    root.AddComponent<AgencyView>().SetParts(parts);
}

}  // namespace krvo
