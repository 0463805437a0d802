/*
 * Builds the game's sound tables at start-up and plays clips from them. Initialize groups the
 * loaded clips in audioDict, clones one source per type into sourceDict, then derives the pitch
 * step, which needs the clones to exist. A play call looks up its source and group through
 * FindSource and FindGroup, and nothing plays if either is missing. The music fade runs as a
 * sequence over many frames and shares fadingSource_ and fadeVolume_ with the volume setters.
 */
#include "presentation/VOXA_SoundManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "data/SettingsKeys.h"
#include "data/VOXA_DataManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Template.h"
#include "engine/settings/Settings.h"
#include "game/VOXA_ResourcesManager.h"

VOXA_DEFINE_COMPONENT(VOXA_SoundManager)

using engine::AudioSource;

namespace {

constexpr std::string_view kSourceTemplate = "AudioSource_Default";

// The group key of a clip name: the part before its first underscore, or the whole name.
std::string_view KeyOf(std::string_view name) {
    return name.substr(0, name.find('_'));
}

float Lerp(float from, float to, double t) {
    // The clamp matters on the last step of a fade, where elapsed time overshoots: t = 1.02 counts
    // as 1. From 0.8 to 0 at t = 0.25 the result is 0.6.
    return from + (to - from) * static_cast<float>(std::clamp(t, 0.0, 1.0));
}

}  // namespace

void VOXA_SoundManager::OnSingletonInit() {
    WSingleton::OnSingletonInit();
    Initialize();
}

void VOXA_SoundManager::Initialize() {
    // Taken here so that both exist before the first sound, in the start-up order.
    resManager = VOXA_ResourcesManager::Instance();
    dataManager = VOXA_DataManager::Instance();
    LoadAudioClips();
    AddAudioSources();
    const AudioSource* grounds = Source(AudioSourceType::SFX_Grounds);
    basePitch = grounds ? grounds->Pitch() : 1.0f;
    // From a base pitch of 1 the step is (3 - 1) / 7, about 0.286, so seven steps reach the top
    // pitch.
    pitchPerLevel = (kTopCrushPitch - basePitch) / static_cast<float>(pitchLevelAmount);
}

void VOXA_SoundManager::LoadAudioClips() {
    audioDict.clear();
    const std::vector<AudioClipPtr> clips = VOXA_ResourcesManager::GetAudioClips();
    if (clips.empty())
        spdlog::error("Sound: no audio clips under VOXA/Audios/; the game is silent");
    std::size_t i = 0;
    // Each pass takes one plain clip or one run of variants. Only neighbours are compared, so
    // variants must arrive next to each other to form one run. For "A", "A_1", "A_2", "B" the
    // first pass makes group A from the plain clip alone, the second collects both variants and
    // appends them to A, and the third makes B.
    while (i < clips.size()) {
        const std::string& name = clips[i]->Name();
        std::vector<AudioClipPtr> run{clips[i++]};
        std::string key = name;
        if (name.find('_') != std::string::npos) {
            key = std::string(KeyOf(name));
            while (i < clips.size() && KeyOf(clips[i]->Name()) == key)
                run.push_back(clips[i++]);
        }
        auto [group, fresh] = audioDict.try_emplace(key);
        // Only a plain name and a run of variants of the same key can meet here; the variants
        // then follow the plain clip.
        if (!fresh)
            spdlog::warn("Sound: clip \"{}\" joins the group \"{}\" found before it", name, key);
        group->second.insert(group->second.end(), run.begin(), run.end());
    }
}

void VOXA_SoundManager::AddAudioSources() {
    sourceDict.clear();
    sourceTypeStrings.clear();
    for (const auto& entry : EnumNameTable<AudioSourceType>::entries)
        sourceTypeStrings.emplace_back(entry.name);
    // The template names the AudioSource component, which must be known before it is read.
    engine::RegisterAudioComponents();
    audioSourceTemplate = VOXA_ResourcesManager::CreateSceneObject(std::string(kSourceTemplate));
    if (!audioSourceTemplate) {
        spdlog::error("Sound: the template VOXA/Prefabs/{} is missing; the game is silent",
                      kSourceTemplate);
        return;
    }
    // Each clone is parented to this object and keyed by the enum name, the same text SourceName
    // yields, so Source can find it. A clone without an AudioSource gets no entry, and the
    // remaining types are still tried.
    for (const std::string& name : sourceTypeStrings) {
        engine::SceneObject& clone = audioSourceTemplate->Instantiate(&GetTransform());
        clone.SetName(name);
        AudioSource* source = clone.GetComponent<AudioSource>();
        if (!source) {
            spdlog::error("Sound: the template VOXA/Prefabs/{} has no AudioSource",
                          kSourceTemplate);
            continue;
        }
        sourceDict.emplace(name, source);
    }
}

float VOXA_SoundManager::GetDefaultAudioSourceVolume(AudioSourceType sourceType) {
    // Absent only before the first start has written the defaults: full volume, as those are.
    const std::string_view key =
        sourceType == AudioSourceType::BgMusic ? SettingsKeys::Music : SettingsKeys::Sound;
    return engine::Settings::GetFloat(key, 1.0f);
}

int VOXA_SoundManager::GetClipListLength(std::string_view clipName) const {
    const std::vector<AudioClipPtr>* group = Group(clipName);
    return group ? static_cast<int>(group->size()) : 0;
}

// The type of the third argument selects the overload: a bool sets the loop flag, an int picks a
// clip. Writing 0 for false would choose the index version and leave the loop flag alone.
void VOXA_SoundManager::PlaySfx(AudioSourceType sourceType, std::string_view clipName,
                                bool isLoop) {
    AudioSource* source = FindSource(sourceType);
    const std::vector<AudioClipPtr>* group = FindGroup(clipName);
    if (!source || !group) return;
    source->SetLoop(isLoop);
    PlayClip(*source, *group, 0, 1.0f);
}

void VOXA_SoundManager::PlaySfx(AudioSourceType sourceType, std::string_view clipName, bool isLoop,
                                bool isFade) {
    // Two fades never run at once: a newer music change abandons the older where it stands.
    StopAllSequences();
    // An abandoned sequence never reaches its own reset at the end, so the mark is cleared here.
    // Left set, it would make a later volume change look like part of a fade.
    fadingSource_.Reset();
    AudioSource* source = FindSource(sourceType);
    const std::vector<AudioClipPtr>* group = FindGroup(clipName);
    if (!source || !group) return;
    const float volume = GetDefaultAudioSourceVolume(sourceType);
    if (!isFade) {
        source->SetLoop(isLoop);
        PlayClip(*source, *group, 0, 1.0f);
        return;
    }
    // The name is copied into a string because the sequence outlives this call, and a view of the
    // caller's text might not.
    StartSequence(PlayFadeSfx(source, volume, std::string(clipName), isLoop));
}

void VOXA_SoundManager::PlaySfx(AudioSourceType sourceType, std::string_view clipName, int index) {
    PlaySfx(sourceType, clipName, index, 1.0f);
}

void VOXA_SoundManager::PlaySfx(AudioSourceType sourceType, std::string_view clipName, int index,
                                float pitch) {
    AudioSource* source = FindSource(sourceType);
    const std::vector<AudioClipPtr>* group = IndexedGroup(clipName, index);
    if (!source || !group) return;
    PlayClip(*source, *group, static_cast<std::size_t>(index), pitch);
}

engine::Sequence VOXA_SoundManager::PlayFadeSfx(AudioSource* targetSource, float originVolume,
                                                std::string clipName, bool isLoop) {
    // The Ref is tested again after each wait, since the source can go away between frames. The
    // raw pointer would give no sign of that.
    const engine::Ref<AudioSource> source(targetSource);
    const engine::Time& time = GetEngine()->GetTime();
    double elapsed = 0.0;
    // A volume set while the fade runs (a settings slider) becomes where the fade goes.
    fadingSource_ = source;
    fadeVolume_ = originVolume;
    // The fade-out starts from the stored volume, not from where an abandoned fade left it.
    if (source && source->IsPlaying()) {
        while (elapsed < kFadeSec) {
            elapsed += time.deltaTime;
            source->SetVolume(Lerp(fadeVolume_, 0.0f, elapsed / kFadeSec));
            co_await engine::NextFrame();
            if (!source) co_return;
        }
    }
    // The group is fetched after the fade-out rather than held across its frames, because
    // reloading the clips clears audioDict and would leave an old pointer dangling.
    const std::vector<AudioClipPtr>* group = FindGroup(clipName);
    if (!source || !group) co_return;
    source->SetLoop(isLoop);
    PlayClip(*source, *group, 0, 1.0f);
    elapsed = 0.0;
    while (elapsed < kFadeSec) {
        elapsed += time.deltaTime;
        source->SetVolume(Lerp(0.0f, fadeVolume_, elapsed / kFadeSec));
        co_await engine::NextFrame();
        if (!source) co_return;
    }
    source->SetVolume(fadeVolume_);
    fadingSource_.Reset();
}

// The source's own pitch is the memory of the climb, so no step counter is kept here. With a base
// of 1 and one call per count, count 0 plays at 1, count 1 at about 1.286 and count 7 at 3.
// Another sound that sets the pitch of SFX_Grounds in between moves the point the next step starts
// from.
void VOXA_SoundManager::PlayCrushSfx() {
    AudioSource* source = FindSource(AudioSourceType::SFX_Grounds);
    const std::vector<AudioClipPtr>* group = FindGroup(ClipName(Clips::GroundSmallSplit));
    if (!source || !group) return;
    const int combo = dataManager ? dataManager->CurrentComboBlockCount : 0;
    float pitch = basePitch;
    if (combo != 0) {
        // Each crush of a combo starts from the last one's pitch; past the top step it holds.
        pitch = source->Pitch();
        if (combo <= pitchLevelAmount) pitch += pitchPerLevel;
    }
    PlayClip(*source, *group, 0, pitch);
}

void VOXA_SoundManager::StopSfx(AudioSourceType sourceType) {
    if (AudioSource* source = FindSource(sourceType)) source->Stop();
}

void VOXA_SoundManager::StopAllSfx() {
    for (const auto& entry : EnumNameTable<AudioSourceType>::entries)
        StopSfx(entry.value);
}

void VOXA_SoundManager::AdjustMusicVolume(float volume) {
    AdjustAudioSourceVolume(AudioSourceType::BgMusic, volume);
}

void VOXA_SoundManager::AdjustSfxVolume(float volume) {
    for (const auto& entry : EnumNameTable<AudioSourceType>::entries)
        if (entry.value != AudioSourceType::BgMusic) AdjustAudioSourceVolume(entry.value, volume);
}

void VOXA_SoundManager::AdjustAudioSourceVolume(AudioSourceType sourceType, float volume) {
    AudioSource* source = FindSource(sourceType);
    if (!source) return;
    // The fade sets the volume anew each frame from fadeVolume_, so without this the new value
    // would last only until its next step. Halfway through a fade-in, a change to 0.4 makes that
    // step continue from about 0.2.
    if (source == fadingSource_.Get()) fadeVolume_ = volume;
    source->SetVolume(volume);
}

AudioSource* VOXA_SoundManager::Source(AudioSourceType sourceType) const {
    const auto it = sourceDict.find(SourceName(sourceType));
    return it == sourceDict.end() ? nullptr : it->second.Get();
}

const std::vector<VOXA_SoundManager::AudioClipPtr>* VOXA_SoundManager::Group(
    std::string_view clipName) const {
    const auto it = audioDict.find(clipName);
    // The pointer leads into the map's own node: adding other groups leaves it valid, but
    // LoadAudioClips clearing the map does not.
    return it == audioDict.end() ? nullptr : &it->second;
}

void VOXA_SoundManager::PrepareBuffers(Clips clip) {
    const std::vector<AudioClipPtr>* group = FindGroup(ClipName(clip));
    engine::AudioSystem* audio = engine::AudioSystem::Of(GetEngine());
    if (!group || !audio || !audio->Device()) return;
    for (const AudioClipPtr& member : *group)
        if (member) audio->Device()->BufferFor(member);
}

void VOXA_SoundManager::PreparePlayBuffers() {
    PrepareBuffers(Clips::GroundBigSplit);
    // Each source of play with the clip it plays most: its device source is made now, and the
    // device's list of what it plays holds one clip already.
    const std::pair<AudioSourceType, Clips> firstSounds[] = {
        {AudioSourceType::SFX_Player, Clips::PlayerJump},
        {AudioSourceType::SFX_Grounds, Clips::GroundSmallSplit},
        {AudioSourceType::SFX_Effects_1, Clips::PropAcquiredUniversal},
    };
    for (const auto& [type, clip] : firstSounds) {
        PrepareBuffers(clip);
        AudioSource* source = FindSource(type);
        const std::vector<AudioClipPtr>* group = FindGroup(ClipName(clip));
        if (!source || !group || group->empty()) continue;
        if (!source->Clip()) source->SetClip(group->front());
        source->Prepare();
    }
}

void VOXA_SoundManager::PlayClip(AudioSource& source, const std::vector<AudioClipPtr>& group,
                                 std::size_t index, float pitch) {
    // Needs index below the group's size. Index 0 fits because LoadAudioClips stores no empty
    // group; other indexes come through IndexedGroup. Loop flag and volume stay as the caller left
    // them.
    source.SetClip(group[index]);
    source.SetPitch(pitch);
    source.Play();
}

const std::vector<VOXA_SoundManager::AudioClipPtr>* VOXA_SoundManager::FindGroup(
    std::string_view clipName) {
    const std::vector<AudioClipPtr>* group = Group(clipName);
    // emplace reports true only for a name not yet in the set, and the test before it keeps names
    // that exist out of the set.
    if (!group && reportedMissing.emplace(clipName).second)
        spdlog::error("Sound: there is no clip group \"{}\" in VOXA/Audios/; it is not played",
                      clipName);
    return group;
}

AudioSource* VOXA_SoundManager::FindSource(AudioSourceType sourceType) {
    AudioSource* source = Source(sourceType);
    const std::string_view name = SourceName(sourceType);
    if (!source && reportedMissing.emplace(name).second)
        spdlog::error("Sound: there is no audio source \"{}\"; nothing is played on it", name);
    return source;
}

// index is corrected in place, so the caller must use it only after this call: with three clips, 5
// becomes 2 and -1 becomes 0. For an unknown group it is left as it was.
const std::vector<VOXA_SoundManager::AudioClipPtr>* VOXA_SoundManager::IndexedGroup(
    std::string_view clipName, int& index) {
    const std::vector<AudioClipPtr>* group = FindGroup(clipName);
    if (!group) return nullptr;
    const int count = static_cast<int>(group->size());
    if (index >= count) {
        spdlog::warn("Input index for {} List is out of range. Playing clip of the last index.",
                     clipName);
        index = count - 1;
    } else if (index < 0) {
        spdlog::warn("Input index {} for {} List is negative. Playing clip of the first index.",
                     index, clipName);
        index = 0;
    }
    return group;
}
