/*
 * Gives each started sound its own child object with an AudioItem and tracks the items by
 * reference in _listPlaying, in the order started. Both Play forms end in PlayData, which adds an
 * entry; Stop and StopAll dispose items but leave the list alone. Entries leave it only in the
 * CleanUp routine, so readers of the list must expect null and stopped items. Init has to come
 * first, since the playing and volume calls look up the player it makes.
 */
#include "foundation/Sound2D.h"

#include <algorithm>
#include <cstddef>

#include "foundation/AudioItem.h"
#include "foundation/Sound2DSetting.h"
#include "foundation/StorageManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

namespace {
constexpr const char* NO_PLAYER = "Instance is null SoundManager";
}  // namespace

// Callers must test the result: null means Init has not run or the player object is gone. The
// error is logged here, so they just return.
Sound2D* Sound2D::Require() {
    Sound2D* player = _instance.Get();
    if (!player) {
        engine::Log::Error(NO_PLAYER);
    }
    return player;
}

void Sound2D::Init() {
    if (_instance) {
        return;
    }
    engine::SceneObject& object = engine::CreateObject("Sound2D");
    Sound2D& player = object.AddComponent<Sound2D>();
    // Set before the asset is read, because AddSound finds the player through Require; otherwise
    // each listed sound would log an error and not be registered.
    _instance = &player;
    object.AddComponent<platform::AudioListener>();
    if (std::optional<engine::Template> setting = engine::Resources::Load(SETTING_RESOURCE)) {
        // The asset is a template: read its list from an inactive copy, then drop the copy.
        engine::SceneObject& copy = engine::Instantiate(*setting, &object, false);
        if (const Sound2DSetting* list = copy.GetComponent<Sound2DSetting>()) {
            player._sound2DSetting = true;
            for (const SoundData& sound : list->sounds) {
                AddSound(sound.id, sound.audioClip, sound.audioType);
            }
        }
        engine::Destroy(copy);
    }
    object.SetPersistent(true);
}

void Sound2D::OnCreate() {
    _musicVolume = StorageManager::LoadFloat(KEY_SAVE_MUSIC_VOLUME, DEFAULT_MUSIC_VOLUME);
    _soundVolume = StorageManager::LoadFloat(KEY_SAVE_SOUND_VOLUME, DEFAULT_SOUND_VOLUME);
}

void Sound2D::OnFirstFrame() {
    StartRoutine(CleanUp());
}

void Sound2D::AddSound(const std::string& id, platform::AudioClipPtr sound, AudioType type) {
    Sound2D* player = Require();
    if (!player) {
        return;
    }
    player->_audios[id] = AudioData{id, std::move(sound), type};
}

void Sound2D::Play(const std::string& id, bool loop, float delay) {
    Sound2D* player = Require();
    if (!player) {
        return;
    }
    auto found = player->_audios.find(id);
    if (found == player->_audios.end()) {
        return;
    }
    const AudioData data = found->second;  // a copy: playing may not touch the registry
    player->PlayData(data, loop, delay);
}

void Sound2D::Play(const platform::AudioClipPtr& audio, AudioType type, bool loop, float delay) {
    Sound2D* player = Require();
    if (!player || !audio) {
        return;
    }
    // The clip's instance number as text serves as its id, and Stop(audio) builds the same text to
    // find it. The clip is not added to _audios.
    player->PlayData(AudioData{std::to_string(audio->InstanceId()), audio, type}, loop, delay);
}

void Sound2D::PlayData(const AudioData& data, bool loop, float delay) {
    // Music already playing under this id runs on, so a repeated Play neither restarts nor doubles
    // it; effects skip the test and may overlap themselves.
    if (data.Type == AudioType::Music && FindPlaying(data.Id)) {
        return;
    }
    engine::SceneObject& object = engine::CreateObject(data.Id, &Object());
    AudioItem& item = object.AddComponent<AudioItem>();
    // Delay goes before loop here, the reverse of PlayData's own order; float and bool convert to
    // each other silently, so a swap is easy to miss.
    item.Init(data.Id, data.AudioClip, data.Type, delay, loop);
    _listPlaying.emplace_back(item);
}

void Sound2D::Stop(const std::string& id) {
    Sound2D* player = Require();
    if (!player) {
        return;
    }
    if (AudioItem* item = player->FindPlaying(id)) {
        item->Dispose();
    }
}

void Sound2D::Stop(const platform::AudioClipPtr& audio) {
    if (audio) {
        Stop(std::to_string(audio->InstanceId()));
    }
}

void Sound2D::StopAll() {
    Sound2D* player = Require();
    if (!player) {
        return;
    }
    for (const engine::Ref<AudioItem>& entry : player->_listPlaying) {
        if (AudioItem* item = entry.Get()) {
            item->Dispose();
        }
    }
}

AudioItem* Sound2D::FindPlaying(std::string_view id) const {
    // An item already fading out does not count: a sound stopped and started again at once
    // must start again, and a second Stop must reach the older item.
    for (auto entry = _listPlaying.rbegin(); entry != _listPlaying.rend(); ++entry) {
        AudioItem* item = entry->Get();
        if (item && item->SoundId() == id && item->IsPlaying()) {
            return item;
        }
    }
    return nullptr;
}

float Sound2D::MusicVolume() {
    const Sound2D* player = Require();
    return player ? player->_musicVolume : 0.0f;
}

float Sound2D::SoundVolume() {
    const Sound2D* player = Require();
    return player ? player->_soundVolume : 0.0f;
}

void Sound2D::SetMusicVolume(float volume) {
    Sound2D* player = Require();
    if (!player) {
        return;
    }
    // The default is also the ceiling: 0.8 is kept as 0.5, and -1 as 0.
    player->_musicVolume = std::clamp(volume, 0.0f, DEFAULT_MUSIC_VOLUME);
    player->ApplyVolumes();
}

void Sound2D::SetSoundVolume(float volume) {
    Sound2D* player = Require();
    if (!player) {
        return;
    }
    player->_soundVolume = std::clamp(volume, 0.0f, DEFAULT_SOUND_VOLUME);
    player->ApplyVolumes();
}

float Sound2D::VolumeOf(AudioType type) const {
    return type == AudioType::Music ? _musicVolume : _soundVolume;
}

void Sound2D::ApplyVolumes() {
    for (const engine::Ref<AudioItem>& entry : _listPlaying) {
        if (AudioItem* item = entry.Get()) {
            item->FadeTo(VolumeOf(item->Type()));
        }
    }
    StorageManager::Save(KEY_SAVE_MUSIC_VOLUME, _musicVolume);
    StorageManager::Save(KEY_SAVE_SOUND_VOLUME, _soundVolume);
}

std::vector<AudioItem*> Sound2D::Playing() const {
    std::vector<AudioItem*> items;
    for (const engine::Ref<AudioItem>& entry : _listPlaying) {
        // Gives a null pointer for an item destroyed but not yet dropped by CleanUp, so callers
        // must test each one.
        items.push_back(entry.Get());
    }
    return items;
}

// With three entries a pass looks at indexes 2, 1 and 0 on successive frames, then waits one more.
// Going down means an erase shifts only entries already visited; sounds started meanwhile are
// appended and wait for the next pass.
engine::Routine Sound2D::CleanUp() {
    // One index per frame, so a long list never costs a whole scan in one frame.
    for (;;) {
        for (std::ptrdiff_t index = static_cast<std::ptrdiff_t>(_listPlaying.size()) - 1;
             index >= 0; --index) {
            if (static_cast<size_t>(index) < _listPlaying.size()) {
                AudioItem* item = _listPlaying[static_cast<size_t>(index)].Get();
                if (!item || !item->IsPlaying()) {
                    if (item) {
                        item->Dispose();
                    }
                    _listPlaying.erase(_listPlaying.begin() + index);
                }
            }
            co_await engine::Wait::EndOfFrame();
        }
        // With an empty list the inner loop never runs, and this wait alone hands control back;
        // without it the routine would spin forever inside one frame.
        co_await engine::Wait::EndOfFrame();
    }
}

}  // namespace krvo
