// The offline dealer's wire vocabulary: command names (the online game's numbering), the
// pauses after each step and the message keys. Constants only; any thread.
#pragma once

#include <cstdint>

namespace krvo::server {

// These constants name the dealer's steps, time them and label the fields of their messages; they
// hold no state. A command string tells which message struct applies, and that struct's keys have
// meaning only within its message. Short keys are reused across structs with different meanings,
// so a reader must know the command before it looks up a key.
struct GameCommand {
    static constexpr const char* GAME_START = "g.0";
    static constexpr const char* ROUND_START = "g.1";
    static constexpr const char* DEAL_CARD = "g.2";
    static constexpr const char* PLAYER_ACTIVE = "g.3";
    static constexpr const char* PLAYER_ACTION = "g.4";
    static constexpr const char* ROUND_END = "g.5";
    static constexpr const char* UPDATE_CHIP = "g.6";  // never sent
    static constexpr const char* SUFFOCATE = "g.7";
    static constexpr const char* SHOW_RESULT = "g.8";
};

// Milliseconds before the next step.
struct DelayGame {
    static constexpr int32_t GAME_START = 1000;
    static constexpr int32_t ROUND_START = 1000;
    static constexpr int32_t DEAL_CARD = 10000;
    static constexpr int32_t PLAYER_ACTIVE = 500;
    static constexpr int32_t PLAYER_ACTION = 1000;
    // This pause has no command of its own name in GameCommand. It is three times the ordinary
    // PLAYER_ACTION pause.
    static constexpr int32_t PLAYER_ACTION_END = 3000;  // after the round's last action
    static constexpr int32_t ROUND_END = 10000;
    static constexpr int32_t SUFFOCATE = 3000;
    static constexpr int32_t SHOW_RESULT = 5000;
};

struct DealCardMessage {
    static constexpr const char* CARDS = "c";
    static constexpr const char* DEAL_PLAYER_ID = "p";
    // PlayerActiveMessage uses the same key for player actions, not player ids.
    static constexpr const char* AVAILABLE_PLAYER_IDS = "ap";
};

struct PlayerActiveMessage {
    static constexpr const char* ACTIVE_PLAYER_ID = "p";
    static constexpr const char* AVAILABLE_PLAYER_ACTIONS = "ap";
    static constexpr const char* HAS_THREE_SPADE = "ts";
};

struct PlayerActionMessage {
    static constexpr const char* CARDS = "c";
    static constexpr const char* ACTION_PLAYER_ID = "p";
    static constexpr const char* PLAYER_ACTION_TYPE = "a";
    static constexpr const char* HAND_CARD_TYPE = "th";
};

struct RoundEndMessage {
    static constexpr const char* SCORES = "s";  // never sent
    static constexpr const char* CHIPS = "c";
    static constexpr const char* RESULTS = "r";
    static constexpr const char* PLAYER_CARD_OBJECTS = "o";
    static constexpr const char* PLAYER_ID = "p";
    // The key equals that of CHIPS, so the two cannot be told apart within one object.
    static constexpr const char* PLAYER_CARDS = "c";
    static constexpr const char* PLAYER_DEATH_CARDS = "dc";
};

struct ShowResultMessage {
    static constexpr const char* SCORES = "s";  // never sent
    // This repeats RoundEndMessage's key as a separate constant, so changing one leaves the other
    // as it was.
    static constexpr const char* CHIPS = "c";
};

// Never sent.
struct UpdateChipMessage {
    static constexpr const char* PLAYER_ID = "p";
    static constexpr const char* CHIP_CHANGE = "c";
};

}  // namespace krvo::server
