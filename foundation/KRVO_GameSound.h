// The game's sound list: the clips set on the scene's sound object, registered under the
// names of KRVL_GameSoundId (the effects first, the in-game music last), and the static short
// forms the screens call. Main thread only; the clips are shared with the player.
#pragma once
#include "foundation/GameSound.h"
#include "foundation/KRVL_GameSoundId.h"
#include "platform/services/Audio.h"

namespace krvo {

class KRVO_GameSound : public GameSound {
public:
    static void Play(KRVL_GameSoundId id, float delay = 0, bool loop = false);
    static void Stop(KRVL_GameSoundId id);
    static void Deal(float delay = 0);
    static void Chip();
    static void Win();

    // Set by the scene's builder, or else loaded from the audio service by id at start. _popup
    // serves Popup, PopupOpen and PopupClose.
    platform::AudioClipPtr _takeCard;
    platform::AudioClipPtr _sortCard;
    platform::AudioClipPtr _selectCard;
    platform::AudioClipPtr _chip;
    platform::AudioClipPtr _win;
    platform::AudioClipPtr _click;
    platform::AudioClipPtr _bonus;
    platform::AudioClipPtr _dealCard;
    platform::AudioClipPtr _popup;
    platform::AudioClipPtr _pass;
    platform::AudioClipPtr _myTurn;
    platform::AudioClipPtr _lose;
    platform::AudioClipPtr _snap;
    platform::AudioClipPtr _chipSlide;
    platform::AudioClipPtr _experience;
    platform::AudioClipPtr _wrong;
    platform::AudioClipPtr _levelUp;
    platform::AudioClipPtr _winLuckyTicket;
    platform::AudioClipPtr _winLuckTicketNoiceDrawTicketDone;
    platform::AudioClipPtr _time;
    platform::AudioClipPtr _backgroundIngame;
    platform::AudioClipPtr _baucua_shake;
    platform::AudioClipPtr _baucua_open;
    platform::AudioClipPtr _baucua_close;
    platform::AudioClipPtr _baucua_ready;
    platform::AudioClipPtr _baucua_beting;
    platform::AudioClipPtr _baucua_deer_1;
    platform::AudioClipPtr _baucua_deer_2;
    platform::AudioClipPtr _baucua_deer_3;
    platform::AudioClipPtr _baucua_calabash_1;
    platform::AudioClipPtr _baucua_calabash_2;
    platform::AudioClipPtr _baucua_calabash_3;
    platform::AudioClipPtr _baucua_chicken_1;
    platform::AudioClipPtr _baucua_chicken_2;
    platform::AudioClipPtr _baucua_chicken_3;
    platform::AudioClipPtr _baucua_fish_1;
    platform::AudioClipPtr _baucua_fish_2;
    platform::AudioClipPtr _baucua_fish_3;
    platform::AudioClipPtr _baucua_crab_1;
    platform::AudioClipPtr _baucua_crab_2;
    platform::AudioClipPtr _baucua_crab_3;
    platform::AudioClipPtr _baucua_shimp_1;
    platform::AudioClipPtr _baucua_shimp_2;
    platform::AudioClipPtr _baucua_shimp_3;

protected:
    void InitSound() override;
};

}  // namespace krvo
