// The parts the console's scenes and popups are built from, beside the common popup parts: a
// plain coloured panel, a text field with its label and placeholder, and a titled area of the
// home scene. Called by the template and scene builders on the main thread.
#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo::admin_template {

inline constexpr engine::Color BACKGROUND{0.11f, 0.13f, 0.17f, 1.0f};
inline constexpr engine::Color AREA{0.20f, 0.23f, 0.29f, 1.0f};
inline constexpr engine::Color FIELD{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color LIGHT_INK{0.92f, 0.93f, 0.95f, 1.0f};

// A coloured box centred at position with that size, under parent.
engine::Image& AddBox(engine::SceneObject& parent, std::string name, engine::Vector2 position,
                      engine::Vector2 size, engine::Color color);
// A text field: a white box with a "Placeholder" line (hidden while text is typed) and the
// "Text" label that shows what is typed.
engine::InputField& AddInput(engine::SceneObject& parent, std::string name,
                             engine::Vector2 position, engine::Vector2 size,
                             const std::string& placeholder);
// A panel over the part of parent between the anchors (fractions of its width and height) with
// a small gap on every side, and its "Title" label at the top.
engine::SceneObject& AddArea(engine::SceneObject& parent, std::string name, engine::Vector2 min,
                             engine::Vector2 max, const std::string& title);

}  // namespace krvo::admin_template
