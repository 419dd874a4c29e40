// The ids of the game's sounds; a sound is registered under the name of its value, exactly as
// the value is spelt.
#pragma once
#include <cstdint>
#include <string>

namespace krvo {

enum class KRVL_GameSoundId : int32_t {
    None = 0,
    TakeCard = 1,
    SortCard = 2,
    SelectCard = 3,
    Chip = 4,
    Win = 5,
    Click = 6,
    Bonus = 7,
    DealCard = 8,
    Popup = 9,
    Pass = 10,
    MyTurn = 11,
    Lose = 12,
    Snap = 13,
    ChipSlide = 14,
    Experience = 15,
    Wrong = 16,
    LevelUp = 17,
    WinLuckyTicket = 18,
    WinLuckTicketNoiceDrawTicketDone = 19,
    Time = 20,
    InGameBackground = 21,
    PopupOpen = 22,
    PopupClose = 23,
    baucua_shake = 24,
    baucua_open = 25,
    baucua_close = 26,
    baucua_ready = 27,
    baucua_betting = 28,
    baucua_deer_1 = 29,
    baucua_deer_2 = 30,
    baucua_deer_3 = 31,
    baucua_calabash_1 = 32,
    baucua_calabash_2 = 33,
    baucua_calabash_3 = 34,
    baucua_chicken_1 = 35,
    baucua_chicken_2 = 36,
    baucua_chicken_3 = 37,
    baucua_fish_1 = 38,
    baucua_fish_2 = 39,
    baucua_fish_3 = 40,
    baucua_crab_1 = 41,
    baucua_crab_2 = 42,
    baucua_crab_3 = 43,
    baucua_shimp_1 = 44,
    baucua_shimp_2 = 45,
    baucua_shimp_3 = 46,
};

// The value's name; "None" for a number outside the list.
[[nodiscard]] std::string ToString(KRVL_GameSoundId id);

}  // namespace krvo
