// Builds the dice game's two scenes into their root canvases (1280x720 landscape) and registers
// its templates: "BauCuaHome" with its two quick-join buttons; "BauCuaInGame" with the player's
// seat bottom centre and six around, the bowl and plate top centre, the six faces in a 3x2
// grid mid-table, the bet picker bottom right and the toolbar top left, every part named; the
// history popup "Popups/BauCuaHistoryPopup", its row and the table's tokens, win displays,
// phase banners and chat bubble under "BauCua/". Main thread only; register the templates once
// per engine run, before a scene is built.
#pragma once

#include <array>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector2.h"

namespace krvo {

inline constexpr const char* BAUCUA_CHIP_TOKEN = "BauCua/ChipToken";
inline constexpr const char* BAUCUA_GEM_TOKEN = "BauCua/GemToken";
inline constexpr const char* BAUCUA_CHIP_CHANGE = "BauCua/ChipChangeEffect";
inline constexpr const char* BAUCUA_GEM_CHANGE = "BauCua/GemChangeEffect";
inline constexpr const char* BAUCUA_BET_TIME_EFFECT = "BauCua/BetTimeEffect";
inline constexpr const char* BAUCUA_READY_EFFECT = "BauCua/ReadyEffect";
inline constexpr const char* BAUCUA_CHAT_BUBBLE = "BauCua/ChatBubble";

// Where things sit on the table, canvas units from the centre (y up).
inline constexpr std::array<engine::Vector2, 7> BAUCUA_SEAT_POSITIONS{
    {{0, -290}, {-545, -230}, {-545, -20}, {-480, 170}, {480, 170}, {545, -20}, {545, -230}}};
inline constexpr engine::Vector2 BAUCUA_SEAT_SIZE{170, 100};
inline constexpr engine::Vector2 BAUCUA_PLATE_POSITION{0, 235};
inline constexpr std::array<engine::Vector2, 6> BAUCUA_FACE_POSITIONS{
    {{-190, 45}, {0, 45}, {190, 45}, {-190, -100}, {0, -100}, {190, -100}}};
inline constexpr engine::Vector2 BAUCUA_FACE_SIZE{170, 130};
inline constexpr engine::Vector2 BAUCUA_PICKER_POSITION{430, -315};
inline constexpr engine::Vector2 BAUCUA_TOOLBAR_FIRST{-600, 320};
inline constexpr float BAUCUA_TOOLBAR_STEP = 80;

void RegisterBauCuaTemplates();
void BuildBauCuaHomeScene(engine::SceneObject& root);
void BuildBauCuaInGameScene(engine::SceneObject& root);

}  // namespace krvo
