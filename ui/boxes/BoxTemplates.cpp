/*
 * Builds the object trees behind the player boxes. Each public function makes a root of fixed
 * position and size with Place, adds the box component and hands it pointers to its parts; layered
 * parts are made with Fill. The boxes receive their parts only through these setter calls, so a
 * new part has to be both created and passed on here.
 */
#include "ui/boxes/BoxTemplates.h"

#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/SkinBox.h"

namespace krvo::box_template {
namespace {

// A dark blue-grey at full opacity, shared by the texts that Label makes.
constexpr engine::Color INK{0.13f, 0.14f, 0.18f, 1.0f};

// Makes a child with a fixed size. The parent owns the new object; the reference returned is only
// for further setup.
engine::RectTransform& Place(engine::SceneObject& parent, std::string name,
                             engine::Vector2 position, engine::Vector2 size) {
    engine::RectTransform& rect = engine::CreateUiObject(std::move(name), &parent);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

// Anchors at opposite corners with zero offsets tie all four edges to the parent, so the child
// takes the parent's size and follows it when that changes.
engine::RectTransform& Fill(engine::SceneObject& parent, std::string name) {
    engine::RectTransform& rect = engine::CreateUiObject(std::move(name), &parent);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    return rect;
}

// The text is added to the given object itself, so the label and the box component added
// afterwards share one object.
engine::Text& Label(engine::SceneObject& object) {
    auto& text = object.AddComponent<engine::Text>();
    text.SetAlignment(engine::TextAlignment::MiddleCenter);
    text.SetColor(INK);
    return text;
}

}  // namespace

BorderBox& AddBorder(engine::SceneObject& parent, std::string name, engine::Vector2 position,
                     engine::Vector2 size) {
    engine::RectTransform& rect = Place(parent, std::move(name), position, size);
    auto& border = rect.Object().AddComponent<BorderBox>();
    // The place is a child of its own because BorderBox clears everything under it before each
    // spawn; other children of the root are left alone.
    border.SetBorderPlace(&Fill(rect.Object(), "Place"));
    return border;
}

// Skin, picture, border and VIP mark are separate children of the root because AvatarBox switches
// whole objects on and off. Were the SkinBox on the root, hiding the skin would hide the entire
// avatar.
AvatarBox& AddAvatar(engine::SceneObject& parent, std::string name, engine::Vector2 position,
                     engine::Vector2 size) {
    engine::RectTransform& rect = Place(parent, std::move(name), position, size);
    rect.Object().AddComponent<engine::Image>().SetSprite("Avatar/default");
    engine::RectTransform& skinRect = Fill(rect.Object(), "Skin");
    auto& skin = skinRect.Object().AddComponent<SkinBox>();
    engine::SceneObject& parts = Fill(skinRect.Object(), "Parts").Object();
    // Makes one image per skin part, each filling the same rectangle so that the parts overlay
    // each other. The parent is captured by reference, which is fine as the lambda is used only
    // within this function.
    auto image = [&parts](const char* part) {
        return &Fill(parts, part).Object().AddComponent<engine::Image>();
    };
    skin.SetParts(&parts, image("Body"), image("Face"), image("Hair"), image("Kit"));
    auto& picture = Fill(rect.Object(), "Picture").Object().AddComponent<engine::RawImage>();
    engine::RectTransform& borderRect = Fill(rect.Object(), "Border");
    auto& border = borderRect.Object().AddComponent<BorderBox>();
    border.SetBorderPlace(&Fill(borderRect.Object(), "Place"));
    // Half the avatar less half the 24-unit mark: a 100 by 100 avatar gives an offset of {38, 38},
    // and 38 + 12 = 50 reaches the corner when measured from the centre.
    engine::RectTransform& vip =
        Place(rect.Object(), "Vip", {size.x / 2 - 12, size.y / 2 - 12}, {24, 24});
    vip.Object().AddComponent<engine::Image>().SetSprite("Vip/1");
    auto& avatar = rect.Object().AddComponent<AvatarBox>();
    // The mark is passed as an object, not as its image, since AvatarBox toggles its active state.
    avatar.SetParts(&skin, &border, &picture, &vip.Object());
    return avatar;
}

LevelBox& AddLevel(engine::SceneObject& parent, std::string name, engine::Vector2 position,
                   engine::Vector2 size) {
    engine::RectTransform& rect = Place(parent, std::move(name), position, size);
    engine::Text& text = Label(rect.Object());
    auto& level = rect.Object().AddComponent<LevelBox>();
    level.SetParts(&text, true);
    return level;
}

ValueBox& AddValue(engine::SceneObject& parent, std::string name, engine::Vector2 position,
                   engine::Vector2 size) {
    engine::RectTransform& rect = Place(parent, std::move(name), position, size);
    engine::Text& text = Label(rect.Object());
    auto& value = rect.Object().AddComponent<ValueBox>();
    // This template makes a single label, so the second one is null.
    value.SetLabels(&text, nullptr);
    return value;
}

ChipBox& AddChip(engine::SceneObject& parent, std::string name, engine::Vector2 position,
                 engine::Vector2 size) {
    engine::RectTransform& rect = Place(parent, std::move(name), position, size);
    engine::Text& text = Label(rect.Object());
    auto& chip = rect.Object().AddComponent<ChipBox>();
    chip.SetLabel(&text);
    // Chooses the full format, which ChipBox::FormatText tests before the short one.
    chip.SetFormat(true, false);
    return chip;
}

GemBox& AddGem(engine::SceneObject& parent, std::string name, engine::Vector2 position,
               engine::Vector2 size) {
    engine::RectTransform& rect = Place(parent, std::move(name), position, size);
    engine::Text& text = Label(rect.Object());
    auto& gem = rect.Object().AddComponent<GemBox>();
    gem.SetLabel(&text);
    return gem;
}

}  // namespace krvo::box_template
