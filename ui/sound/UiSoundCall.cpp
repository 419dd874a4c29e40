/*
 * Routes each cue to its sink when one is set, otherwise to the real player. The sinks are shared
 * by all callers and stay in force until replaced; setting an empty function brings normal
 * playback back.
 */
#include "ui/sound/UiSoundCall.h"

#include <utility>

#include "foundation/KRVO_GameSound.h"
#include "foundation/Sound2D.h"

namespace krvo {
namespace {

// Built on first use, so it exists however early a caller sets or reads it.
UiSoundCall::GameSoundSink& GameSink() {
    static UiSoundCall::GameSoundSink sink;
    return sink;
}

UiSoundCall::NamedSoundSink& NamedSink() {
    static UiSoundCall::NamedSoundSink sink;
    return sink;
}

}  // namespace

void UiSoundCall::PlayGameSound(int32_t soundId, float delay, bool loop) {
    if (GameSink()) {
        GameSink()(soundId, delay, loop);
        return;
    }
    // The id's name is the registry key; a number outside the list names nothing.
    KRVO_GameSound::Play(static_cast<KRVL_GameSoundId>(soundId), delay, loop);
}

void UiSoundCall::PlaySound2D(std::string_view soundId) {
    if (NamedSink()) {
        NamedSink()(std::string(soundId));
        return;
    }
    Sound2D::Play(std::string(soundId));
}

void UiSoundCall::SetGameSoundSink(GameSoundSink sink) {
    GameSink() = std::move(sink);
}

void UiSoundCall::SetNamedSoundSink(NamedSoundSink sink) {
    NamedSink() = std::move(sink);
}

}  // namespace krvo
