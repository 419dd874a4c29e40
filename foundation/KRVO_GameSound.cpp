/*
 * Plays, stops and registers sounds by typed id, turning each id into its string name before
 * handing it to GameSound. InitSound registers clips under ToString(id), and Play and Stop look
 * them up with the same call, so both sides agree on the spelling. The short forms Deal, Chip and
 * Win go through Play and add no state of their own.
 */
#include "foundation/KRVO_GameSound.h"

#include <utility>

#include "platform/services/Services.h"

namespace krvo {

// The base is named explicitly because this class's Play hides GameSound::Play; an unqualified
// call with the string name would not find the base's version.
void KRVO_GameSound::Play(KRVL_GameSoundId id, float delay, bool loop) {
    GameSound::Play(ToString(id), delay, loop);
}

// Takes the id alone: callers get no handle from Play, so a sound is addressed by its name and not
// by a single playback.
void KRVO_GameSound::Stop(KRVL_GameSoundId id) {
    GameSound::Stop(ToString(id));
}

// Only the delay can be chosen here; loop keeps its default of false.
void KRVO_GameSound::Deal(float delay) {
    Play(KRVL_GameSoundId::DealCard, delay);
}

void KRVO_GameSound::Chip() {
    Play(KRVL_GameSoundId::Chip);
}

void KRVO_GameSound::Win() {
    Play(KRVL_GameSoundId::Win);
}

void KRVO_GameSound::InitSound() {
    // The override replaces the base's set-up, which therefore runs only through this call; it
    // comes before the first clip is registered.
    GameSound::InitSound();
    // Pairs each effect id with the field that holds its clip. The entries are pointers to
    // members, so the table holds no clips itself and can be built at compile time. A new effect
    // needs its id, its field and a row here. InGameBackground is left out on purpose, since it is
    // registered as music below.
    static constexpr std::pair<KRVL_GameSoundId, platform::AudioClipPtr KRVO_GameSound::*>
        EFFECTS[] = {
            {KRVL_GameSoundId::TakeCard, &KRVO_GameSound::_takeCard},
            {KRVL_GameSoundId::SortCard, &KRVO_GameSound::_sortCard},
            {KRVL_GameSoundId::SelectCard, &KRVO_GameSound::_selectCard},
            {KRVL_GameSoundId::Chip, &KRVO_GameSound::_chip},
            {KRVL_GameSoundId::Win, &KRVO_GameSound::_win},
            {KRVL_GameSoundId::Click, &KRVO_GameSound::_click},
            {KRVL_GameSoundId::Bonus, &KRVO_GameSound::_bonus},
            {KRVL_GameSoundId::DealCard, &KRVO_GameSound::_dealCard},
            {KRVL_GameSoundId::Popup, &KRVO_GameSound::_popup},
            {KRVL_GameSoundId::Pass, &KRVO_GameSound::_pass},
            {KRVL_GameSoundId::MyTurn, &KRVO_GameSound::_myTurn},
            {KRVL_GameSoundId::Lose, &KRVO_GameSound::_lose},
            {KRVL_GameSoundId::Snap, &KRVO_GameSound::_snap},
            {KRVL_GameSoundId::ChipSlide, &KRVO_GameSound::_chipSlide},
            {KRVL_GameSoundId::Experience, &KRVO_GameSound::_experience},
            {KRVL_GameSoundId::Wrong, &KRVO_GameSound::_wrong},
            {KRVL_GameSoundId::LevelUp, &KRVO_GameSound::_levelUp},
            {KRVL_GameSoundId::WinLuckyTicket, &KRVO_GameSound::_winLuckyTicket},
            {KRVL_GameSoundId::WinLuckTicketNoiceDrawTicketDone,
             &KRVO_GameSound::_winLuckTicketNoiceDrawTicketDone},
            {KRVL_GameSoundId::Time, &KRVO_GameSound::_time},
            {KRVL_GameSoundId::PopupOpen, &KRVO_GameSound::_popup},
            {KRVL_GameSoundId::PopupClose, &KRVO_GameSound::_popup},
            {KRVL_GameSoundId::baucua_shake, &KRVO_GameSound::_baucua_shake},
            {KRVL_GameSoundId::baucua_open, &KRVO_GameSound::_baucua_open},
            {KRVL_GameSoundId::baucua_close, &KRVO_GameSound::_baucua_close},
            {KRVL_GameSoundId::baucua_ready, &KRVO_GameSound::_baucua_ready},
            {KRVL_GameSoundId::baucua_betting, &KRVO_GameSound::_baucua_beting},
            {KRVL_GameSoundId::baucua_deer_1, &KRVO_GameSound::_baucua_deer_1},
            {KRVL_GameSoundId::baucua_deer_2, &KRVO_GameSound::_baucua_deer_2},
            {KRVL_GameSoundId::baucua_deer_3, &KRVO_GameSound::_baucua_deer_3},
            {KRVL_GameSoundId::baucua_calabash_1, &KRVO_GameSound::_baucua_calabash_1},
            {KRVL_GameSoundId::baucua_calabash_2, &KRVO_GameSound::_baucua_calabash_2},
            {KRVL_GameSoundId::baucua_calabash_3, &KRVO_GameSound::_baucua_calabash_3},
            {KRVL_GameSoundId::baucua_chicken_1, &KRVO_GameSound::_baucua_chicken_1},
            {KRVL_GameSoundId::baucua_chicken_2, &KRVO_GameSound::_baucua_chicken_2},
            {KRVL_GameSoundId::baucua_chicken_3, &KRVO_GameSound::_baucua_chicken_3},
            {KRVL_GameSoundId::baucua_fish_1, &KRVO_GameSound::_baucua_fish_1},
            {KRVL_GameSoundId::baucua_fish_2, &KRVO_GameSound::_baucua_fish_2},
            {KRVL_GameSoundId::baucua_fish_3, &KRVO_GameSound::_baucua_fish_3},
            {KRVL_GameSoundId::baucua_crab_1, &KRVO_GameSound::_baucua_crab_1},
            {KRVL_GameSoundId::baucua_crab_2, &KRVO_GameSound::_baucua_crab_2},
            {KRVL_GameSoundId::baucua_crab_3, &KRVO_GameSound::_baucua_crab_3},
            {KRVL_GameSoundId::baucua_shimp_1, &KRVO_GameSound::_baucua_shimp_1},
            {KRVL_GameSoundId::baucua_shimp_2, &KRVO_GameSound::_baucua_shimp_2},
            {KRVL_GameSoundId::baucua_shimp_3, &KRVO_GameSound::_baucua_shimp_3},
        };
    // A clip the builder left unset comes from the audio service under its first id (none
    // headless); _popup is thus the file "Popup".
    platform::IAudio& audio = platform::Services::Audio();
    // Rows run in table order, which matters for the shared _popup: the Popup row loads the clip,
    // then PopupOpen and PopupClose find the field filled and register the same clip under their
    // own names. With PopupOpen listed first, its name would be the one loaded.
    for (const auto& [id, clip] : EFFECTS) {
        if (!(this->*clip)) {
            this->*clip = audio.LoadClip(ToString(id));
        }
        // Runs for each row, also when LoadClip returned nothing, in which case an empty pointer
        // is passed on.
        AddSound(ToString(id), this->*clip);
    }
    // Same rule as for the effects: a clip that is already set is kept and not loaded again.
    if (!_backgroundIngame) {
        _backgroundIngame = audio.LoadClip(ToString(KRVL_GameSoundId::InGameBackground));
    }
    AddMusic(ToString(KRVL_GameSoundId::InGameBackground), _backgroundIngame);
}

}  // namespace krvo
