// The parts the inbox, chat, friends and toast templates are built from: a plain box, a player's
// avatar and level, a count badge, a vertical scroll list, and the row templates registered by
// resource path so that their rows can be copied. Called by the template builders on the main
// thread.
#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"

namespace engine {
class Image;
class RectTransform;
class SceneObject;
class ScrollView;
class Text;
}  // namespace engine

namespace krvo {

class AvatarBox;
class LevelBox;
class MessageBox;

namespace social_template {

inline constexpr engine::Color PANEL{0.93f, 0.94f, 0.97f, 1};
inline constexpr engine::Color DARK{0.10f, 0.16f, 0.24f, 1};
inline constexpr engine::Color ACCENT{0.91f, 0.30f, 0.24f, 1};
inline constexpr engine::Color ONLINE{0.18f, 0.67f, 0.33f, 1};
inline constexpr engine::Color LIGHT_INK{0.95f, 0.95f, 0.92f, 1};

engine::Image& AddBox(engine::SceneObject& parent, std::string name, engine::Vector2 position,
                      engine::Vector2 size, engine::Color color);
AvatarBox& AddAvatar(engine::SceneObject& parent, engine::Vector2 position, float size = 80);
LevelBox& AddLevel(engine::SceneObject& parent, engine::Vector2 position);
// A red dot with its count label, hidden until a count shows it.
MessageBox& AddBadge(engine::SceneObject& parent, std::string name, engine::Vector2 position);

struct ScrollList {
    engine::ScrollView* scroll = nullptr;
    engine::RectTransform* viewport = nullptr;
    engine::RectTransform* content = nullptr;  // rows stack from its top, it grows with them
};
ScrollList AddScrollList(engine::SceneObject& parent, std::string name, engine::Vector2 position,
                         engine::Vector2 size, float spacing = 6);
// An inactive copy of the template at path under parent, renamed; registered rows only.
engine::SceneObject& AddRowTemplate(engine::SceneObject& parent, const char* path,
                                    std::string name);

}  // namespace social_template
}  // namespace krvo
