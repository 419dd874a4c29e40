/*
 * Builds small pieces of console UI as child objects and returns a reference to the new component
 * or object, which the caller then wires or fills. Boxes and input fields have a fixed position
 * and size, and an input field is a box carrying two labels. Areas are anchored to fractions of
 * their parent instead, so they follow its size.
 */
#include "admin/AdminTemplateParts.h"

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"
#include "ui/popups/PopupTemplateParts.h"

namespace krvo::admin_template {

namespace {
constexpr float GAP = 6.0f;
constexpr float TITLE_HEIGHT = 34.0f;
}  // namespace

engine::Image& AddBox(engine::SceneObject& parent, std::string name, engine::Vector2 position,
                      engine::Vector2 size, engine::Color color) {
    engine::RectTransform& rect = popup_template::Place(parent, std::move(name), position, size);
    engine::Image& image = rect.Object().AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

engine::InputField& AddInput(engine::SceneObject& parent, std::string name,
                             engine::Vector2 position, engine::Vector2 size,
                             const std::string& placeholder) {
    engine::SceneObject& field = AddBox(parent, std::move(name), position, size, FIELD).Object();
    // Both labels share this inset rectangle, so typed text begins where the hint stood. A field
    // of 520 by 64 gives labels of 500 by 58.
    const engine::Vector2 inner{size.x - 20, size.y - 6};
    engine::Text& hint = popup_template::AddLabel(field, "Placeholder", {0, 0}, inner);
    hint.SetText(placeholder);
    hint.SetColor({0.55f, 0.56f, 0.60f, 1.0f});
    hint.SetAlignment(engine::TextAlignment::MiddleLeft);
    // Neither label takes raycasts, so a click on the text reaches the box that carries the input
    // field.
    hint.SetRaycastTarget(false);
    engine::Text& label = popup_template::AddLabel(field, "Text", {0, 0}, inner);
    label.SetAlignment(engine::TextAlignment::MiddleLeft);
    label.SetRaycastTarget(false);
    engine::InputField& input = field.AddComponent<engine::InputField>();
    input.SetTextComponent(&label);
    // The handler holds a Ref and tests it at each change, so it does nothing once the hint object
    // is gone.
    engine::Ref<engine::SceneObject> hintObject(&hint.Object());
    input.OnValueChanged.Add([hintObject](const std::string& text) {
        if (engine::SceneObject* shown = hintObject.Get()) {
            shown->SetActive(text.empty());
        }
    });
    return input;
}

engine::SceneObject& AddArea(engine::SceneObject& parent, std::string name, engine::Vector2 min,
                             engine::Vector2 max, const std::string& title) {
    engine::RectTransform& rect = engine::CreateUiObject(std::move(name), &parent);
    rect.SetAnchors(min, max);
    // Each side is pulled in by GAP, so an area sits 6 from its parent's edge and two neighbouring
    // areas stand 12 apart.
    rect.SetOffsetMin({GAP, GAP});
    rect.SetOffsetMax({-GAP, -GAP});
    engine::Image& panel = rect.Object().AddComponent<engine::Image>();
    panel.SetColor(AREA);
    panel.SetRaycastTarget(false);
    engine::RectTransform& titleRect = engine::CreateUiObject("Title", &rect.Object());
    // Anchoring to the top edge lets the title stretch with the area while its height stays 34.
    // The offsets below keep 10 free at each end, so an area 400 wide has a title 380 wide.
    titleRect.SetAnchors({0, 1}, {1, 1});
    titleRect.SetPivot({0.5f, 1});
    titleRect.SetOffsetMin({10, -TITLE_HEIGHT});
    titleRect.SetOffsetMax({-10, 0});
    engine::Text& label = titleRect.Object().AddComponent<engine::Text>();
    label.SetText(title);
    label.SetFontSize(20);
    label.SetBold(true);
    label.SetColor(LIGHT_INK);
    label.SetAlignment(engine::TextAlignment::MiddleLeft);
    label.SetRaycastTarget(false);
    return rect.Object();
}

}  // namespace krvo::admin_template
