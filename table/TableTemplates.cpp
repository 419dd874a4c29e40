/*
 * Fills the engine's template registry with the functions that build the card table's objects. A
 * builder gets a scene object, gives it a rect, images and words, adds the game component and
 * hands that component the parts it will drive. RegisterTableTemplates ties the builders to their
 * paths and calls the registration functions of the social and background templates. Several paths
 * come from constants or functions of the classes they belong to, so a path changed there is
 * followed here.
 */
#include "table/TableTemplates.h"

#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "rules/CardHelper.h"
#include "table/BackgroundInGame.h"
#include "table/CardItem.h"
#include "table/CardSprite.h"
#include "table/ChangeChipItem.h"
#include "table/EffectManager.h"
#include "table/HandTypeCardEffect.h"
#include "table/ResultChipMananger.h"
#include "table/TableSocialTemplates.h"
#include "ui/boxes/ChipBox.h"

namespace krvo {
namespace {

// The size the renderer draws the faces at.
constexpr engine::Vector2 CARD_SIZE{120, 168};
// Both styles show the one face set the app ships; a style is a choice the player keeps.
constexpr int STYLE_COUNT = 2;

// Reuses a RectTransform the root already has and adds one otherwise, so the root doesn't end up
// with two.
engine::RectTransform& MakeRect(engine::SceneObject& root, engine::Vector2 size) {
    auto* rect = root.GetComponent<engine::RectTransform>();
    engine::RectTransform& made = rect ? *rect : root.AddComponent<engine::RectTransform>();
    made.SetSizeDelta(size);
    return made;
}

// Anchors from (0, 0) to (1, 1) with a zero size delta make the text fill its parent at whatever
// size that has. Raycasts are off so that the word doesn't take taps meant for what lies under it.
// The text is returned so that a caller can colour it or add components to its object.
engine::Text& AddWord(engine::SceneObject& parent, const std::string& word, float size) {
    engine::RectTransform& rect = engine::CreateUiObject("Text", &parent);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    engine::Text& text = rect.Object().AddComponent<engine::Text>();
    text.SetText(word);
    text.SetFontSize(size);
    text.SetBold(true);
    text.SetAlignment(engine::TextAlignment::MiddleCenter);
    text.SetRaycastTarget(false);
    return text;
}

// The card starts with its back showing. The component gets a pointer to the image on its own
// object, so the two live and go together.
void BuildCardItem(engine::SceneObject& root) {
    MakeRect(root, CARD_SIZE);
    auto& image = root.AddComponent<engine::Image>();
    image.SetSprite(CardSprite::BACK);
    auto& card = root.AddComponent<CardItem>();
    card.SetImage(&image);
    card.SetColors({0.55f, 0.55f, 0.58f, 1.0f}, {1.0f, 0.85f, 0.35f, 1.0f});
}

// One entry per rank and suit, then the two backs: 52 faces and 2 backs make 54.
void BuildCardSprite(engine::SceneObject& root) {
    std::vector<CardSprite::Entry> sprites;
    for (CardRank rank : CardHelper::Ranks()) {
        for (CardSuit suit : CardHelper::Suits()) {
            // The rank name followed by the suit name is the key a face is looked up by, and the
            // same text after "Cards/" is its picture path. Renaming a rank or suit in CardHelper
            // therefore moves the picture paths too.
            const std::string name = std::string(CardHelper::NameOfCardRank(rank)) +
                                     std::string(CardHelper::NameOfCardSuit(suit));
            sprites.push_back({name, "Cards/" + name, CARD_SIZE});
        }
    }
    // A back is its own key and its own path, without the "Cards/" folder.
    sprites.push_back({CardSprite::BACK, CardSprite::BACK, CARD_SIZE});
    sprites.push_back({CardSprite::BACK_VIP, CardSprite::BACK_VIP, CARD_SIZE});
    root.AddComponent<CardSprite>().SetSprites(std::move(sprites));
}

void BuildHandTypeCardEffect(engine::SceneObject& root) {
    MakeRect(root, {380, 96});
    auto& image = root.AddComponent<engine::Image>();
    image.SetType(engine::ImageType::Sliced);
    image.SetRaycastTarget(false);
    // The image has no sprite yet; the effect gets it together with three plates to put on it.
    root.AddComponent<HandTypeCardEffect>().Set(&image, "UI/ButtonBlue", "UI/ButtonRed",
                                                "UI/ButtonGold");
}

void BuildChangeChipItem(engine::SceneObject& root) {
    MakeRect(root, {180, 52});
    auto& background = root.AddComponent<engine::Image>();
    background.SetSprite("UI/PanelDark");
    background.SetType(engine::ImageType::Sliced);
    background.SetRaycastTarget(false);
    engine::Text& label = AddWord(root, "", 28);
    // The chip box sits on the label's object and gets that label to write to, so the empty word
    // given above is just a start value.
    auto& chips = label.Object().AddComponent<ChipBox>();
    chips.SetLabel(&label);
    chips.SetFormat(true, false);
    root.AddComponent<ChangeChipItem>().Set(&background, &chips, {0.12f, 0.55f, 0.22f, 1.0f},
                                            {0.70f, 0.12f, 0.12f, 1.0f});
}

// A result word on a coloured plate.
engine::TemplateBuilder ResultEffect(std::string word, std::string sprite) {
    // The lambda owns its word and sprite, because the builder it becomes outlives this call and
    // the strings passed in.
    return [word = std::move(word), sprite = std::move(sprite)](engine::SceneObject& root) {
        MakeRect(root, {260, 70});
        auto& plate = root.AddComponent<engine::Image>();
        plate.SetSprite(sprite);
        plate.SetType(engine::ImageType::Sliced);
        plate.SetRaycastTarget(false);
        AddWord(root, word, 34).SetColor(engine::Color::White());
    };
}

}  // namespace

// With STYLE_COUNT at 2 this gives "CardSprites/CardSprite_0" and "CardSprites/CardSprite_1".
// Registration walks the same list, so a higher count registers the new paths as well.
std::vector<std::string> CardSpriteTemplates() {
    std::vector<std::string> paths;
    for (int style = 0; style < STYLE_COUNT; ++style) {
        paths.push_back("CardSprites/CardSprite_" + std::to_string(style));
    }
    return paths;
}

void RegisterTableTemplates() {
    engine::Resources::Register(CARD_ITEM_TEMPLATE, BuildCardItem);
    RegisterTableSocialTemplates();
    RegisterBackgroundTemplates();
    for (const std::string& path : CardSpriteTemplates()) {
        engine::Resources::Register(path, BuildCardSprite);
    }
    engine::Resources::Register(EffectManager::HAND_TYPE_TEMPLATE, BuildHandTypeCardEffect);
    engine::Resources::Register(ResultChipMananger::CHANGE_CHIP_TEMPLATE, BuildChangeChipItem);
    // Ties a result number to its word and plate. The number goes through
    // EffectManager::ResultResource to become the path, so it must be the number the effect is
    // later asked for by; for example, 4 gives "WHITE WIN!" on the gold plate.
    const struct {
        int32_t result;
        const char* word;
        const char* sprite;
    } results[] = {{1, "WIN!", "UI/ButtonGold"},      {2, "LOSE!", "UI/ButtonRed"},
                   {3, "SUFFOCATE!", "UI/ButtonRed"}, {4, "WHITE WIN!", "UI/ButtonGold"},
                   {5, "SECOND!", "UI/Button"},       {6, "THIRD!", "UI/ButtonBlue"},
                   {7, "LAST!", "UI/ButtonRed"}};
    for (const auto& result : results) {
        engine::Resources::Register(EffectManager::ResultResource(result.result),
                                    ResultEffect(result.word, result.sprite));
    }
}

}  // namespace krvo
