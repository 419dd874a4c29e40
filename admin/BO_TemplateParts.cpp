/*
 * Builds the console's basic controls in code by layering them: Box places a coloured image, while
 * Button, Input and Options put their component on a Box and hang labels under it as children.
 * Positions count from the parent's centre. The references returned let callers go on to adjust or
 * wire the new component.
 */
#include "admin/BO_TemplateParts.h"

#include "platform/engine/ui/RectTransform.h"
#include "ui/popups/PopupTemplateParts.h"

namespace krvo::bo_template {

engine::Image& Box(engine::SceneObject& parent, std::string name, engine::Vector2 position,
                   engine::Vector2 size, engine::Color color) {
    engine::RectTransform& rect = popup_template::Place(parent, std::move(name), position, size);
    engine::Image& image = rect.Object().AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

engine::Text& Label(engine::SceneObject& parent, std::string name, std::string text,
                    engine::Vector2 position, engine::Vector2 size, float fontSize) {
    engine::Text& label = popup_template::AddLabel(parent, std::move(name), position, size);
    label.SetAlignment(engine::TextAlignment::MiddleLeft);
    label.SetFontSize(fontSize);
    label.SetText(std::move(text));
    return label;
}

engine::Button& Button(engine::SceneObject& parent, std::string name, std::string caption,
                       engine::Vector2 position, engine::Vector2 size, engine::Color color) {
    engine::Image& face = Box(parent, std::move(name), position, size, color);
    engine::Text& label = popup_template::AddLabel(face.Object(), "Text", {0, 0}, size);
    label.SetText(std::move(caption));
    label.SetFontSize(20);
    label.SetColor(engine::Color::White());
    // The caption would otherwise take the pointer in place of the face, which holds the Button.
    label.SetRaycastTarget(false);
    return face.Object().AddComponent<engine::Button>();
}

engine::InputField& Input(engine::SceneObject& parent, std::string name, engine::Vector2 position,
                          engine::Vector2 size) {
    engine::Image& back = Box(parent, std::move(name), position, size, ROW);
    auto& field = back.Object().AddComponent<engine::InputField>();
    // Taking 16 off the width leaves 8 units free at each end of the text.
    engine::Text& label = Label(back.Object(), "Text", "", {0, 0}, {size.x - 16, size.y}, 20);
    label.SetRaycastTarget(false);
    field.SetTextComponent(&label);
    return field;
}

engine::Dropdown& Options(engine::SceneObject& parent, std::string name,
                          std::vector<std::string> options, engine::Vector2 position,
                          engine::Vector2 size) {
    engine::Image& back = Box(parent, std::move(name), position, size, ROW);
    auto& dropdown = back.Object().AddComponent<engine::Dropdown>();
    // At width 300 the caption runs from -142 to 102 and the "Next" button from 108 to 148,
    // leaving a gap of 6.
    engine::Text& caption = Label(back.Object(), "Label", "", {-20, 0}, {size.x - 56, size.y}, 20);
    caption.SetRaycastTarget(false);
    dropdown.SetCaptionText(&caption);
    dropdown.SetOptions(std::move(options));
    engine::Button& next =
        Button(back.Object(), "Next", ">", {size.x / 2 - 22, 0}, {40, size.y - 8});
    engine::Dropdown* list = &dropdown;
    next.OnClick.Add(&back.Object(), [list] {
        const int count = static_cast<int>(list->Options().size());
        // The count test also keeps the modulo from dividing by zero, as a list may be built empty
        // and filled later. With two options the value goes 0, 1, 0.
        if (count > 0 && list->IsInteractable()) {
            list->SetValue((list->Value() + 1) % count);
        }
    });
    return dropdown;
}

}  // namespace krvo::bo_template
