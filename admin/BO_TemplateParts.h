// The parts the console's templates are built from: plain boxes, captioned buttons of any size,
// white fields, option lists stepped by a button beside them, and left-aligned labels. Called by
// the template builders on the main thread; each part belongs to the parent it is made under.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

namespace krvo::bo_template {

inline constexpr engine::Color PANEL{0.93f, 0.94f, 0.97f, 1};
inline constexpr engine::Color TOOL{0.20f, 0.36f, 0.62f, 1};
inline constexpr engine::Color ALERT{0.82f, 0.22f, 0.20f, 1};
inline constexpr engine::Color ADD{0.16f, 0.62f, 0.30f, 1};
inline constexpr engine::Color SUB{0.82f, 0.22f, 0.20f, 1};
inline constexpr engine::Color ROW{1, 1, 1, 1};

engine::Image& Box(engine::SceneObject& parent, std::string name, engine::Vector2 position,
                   engine::Vector2 size, engine::Color color);
engine::Button& Button(engine::SceneObject& parent, std::string name, std::string caption,
                       engine::Vector2 position, engine::Vector2 size = {160, 50},
                       engine::Color color = TOOL);
engine::InputField& Input(engine::SceneObject& parent, std::string name, engine::Vector2 position,
                          engine::Vector2 size = {360, 50});
// The caption shows the chosen option; the "Next" button beside it steps to the following one.
engine::Dropdown& Options(engine::SceneObject& parent, std::string name,
                          std::vector<std::string> options, engine::Vector2 position,
                          engine::Vector2 size = {300, 50});
engine::Text& Label(engine::SceneObject& parent, std::string name, std::string text,
                    engine::Vector2 position, engine::Vector2 size, float fontSize = 20);

}  // namespace krvo::bo_template
