// Template parts for the boxes that show a player: a whole avatar (skin, border, picture and VIP
// mark), a border, and labels carrying a level, a counted value, chips or gems. Called by the
// template builders on the main thread; each part belongs to the parent it is made under.
#pragma once

#include <string>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector2.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/BorderBox.h"
#include "ui/boxes/ChipBox.h"
#include "ui/boxes/GemBox.h"
#include "ui/boxes/LevelBox.h"
#include "ui/boxes/ValueBox.h"

namespace krvo::box_template {

AvatarBox& AddAvatar(engine::SceneObject& parent, std::string name, engine::Vector2 position,
                     engine::Vector2 size);
BorderBox& AddBorder(engine::SceneObject& parent, std::string name, engine::Vector2 position,
                     engine::Vector2 size);
LevelBox& AddLevel(engine::SceneObject& parent, std::string name, engine::Vector2 position,
                   engine::Vector2 size);
ValueBox& AddValue(engine::SceneObject& parent, std::string name, engine::Vector2 position,
                   engine::Vector2 size);
ChipBox& AddChip(engine::SceneObject& parent, std::string name, engine::Vector2 position,
                 engine::Vector2 size);
GemBox& AddGem(engine::SceneObject& parent, std::string name, engine::Vector2 position,
               engine::Vector2 size);

}  // namespace krvo::box_template
