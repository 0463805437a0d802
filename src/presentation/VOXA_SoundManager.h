#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "framework/WSingleton.h"

namespace engine {
class AudioClip;
class AudioSource;
class Template;
}  // namespace engine

class VOXA_DataManager;
class VOXA_ResourcesManager;

// The one owner of the game's sound: five audio sources on children of its own object, and the
// clips of "VOXA/Audios/" grouped by name. Everyone else plays a sound by naming a source and a
// clip group. It also carries the crush pitch that climbs with the combo and the fade between
// two musics. Main thread only.
class VOXA_SoundManager : public WSingleton<VOXA_SoundManager> {
    VOXA_COMPONENT(VOXA_SoundManager, WSingleton<VOXA_SoundManager>)

public:
    // The clip groups. A group is the clip of that file name, or the run of clips named
    // group_suffix, ordered by file name.
    enum class Clips : std::int32_t {
        BgMusicMenu = 0,
        BgMusicNormal = 1,
        BgMusicStoryBeforeCombine = 2,
        BgMusicStoryAfterCombine = 3,
        CountDown3s = 4,
        GameFailNormal = 5,
        GameFailStory = 6,
        GameWinNormal = 7,
        GameWinStory = 8,
        GroundBigSplit = 9,
        GroundSmallSplit = 10,
        PlayerJump = 11,
        PropAcquiredUniversal = 12,
        PropCombine = 13,
    };
    // The five sources; each one's object bears the value's name.
    enum class AudioSourceType : std::int32_t {
        BgMusic = 0,
        SFX_Player = 1,
        SFX_Grounds = 2,
        SFX_Effects_1 = 3,
        SFX_Effects_2 = 4,
    };
    using AudioClipPtr = std::shared_ptr<const engine::AudioClip>;

    static constexpr float kFadeSec = 1.0f;
    static constexpr float kTopCrushPitch = 3.0f;

    static std::string_view ClipName(Clips clip);
    static std::string_view SourceName(AudioSourceType type);

    void OnSingletonInit() override;
    void Initialize();
    void LoadAudioClips();
    void AddAudioSources();

    // The stored music volume for BgMusic, the stored effects volume for every other source.
    static float GetDefaultAudioSourceVolume(AudioSourceType sourceType);
    int GetClipListLength(std::string_view clipName) const;

    // Clip 0 of the group at pitch 1 with the loop flag.
    void PlaySfx(AudioSourceType sourceType, std::string_view clipName, bool isLoop);
    // A music change: abandons a fade under way; with isFade, fades the source out from its
    // stored volume (when it sounds) and the new clip in, each over kFadeSec of game time.
    void PlaySfx(AudioSourceType sourceType, std::string_view clipName, bool isLoop, bool isFade);
    // Clip `index` of the group (the last one, with a warning, past the end) at pitch 1, or at
    // `pitch`; the source's loop flag is kept.
    void PlaySfx(AudioSourceType sourceType, std::string_view clipName, int index);
    void PlaySfx(AudioSourceType sourceType, std::string_view clipName, int index, float pitch);
    void PlaySfx(AudioSourceType sourceType, Clips clip, bool isLoop) {
        PlaySfx(sourceType, ClipName(clip), isLoop);
    }
    void PlaySfx(AudioSourceType sourceType, Clips clip, bool isLoop, bool isFade) {
        PlaySfx(sourceType, ClipName(clip), isLoop, isFade);
    }
    void PlaySfx(AudioSourceType sourceType, Clips clip, int index) {
        PlaySfx(sourceType, ClipName(clip), index);
    }
    void PlaySfx(AudioSourceType sourceType, Clips clip, int index, float pitch) {
        PlaySfx(sourceType, ClipName(clip), index, pitch);
    }
    engine::Sequence PlayFadeSfx(engine::AudioSource* targetSource, float originVolume,
                                 std::string clipName, bool isLoop);
    // The floor-crush sound: at the base pitch when no combo runs, one step higher for each
    // crush of a combo, up to kTopCrushPitch.
    void PlayCrushSfx();

    // Makes the playback buffers of the group's clips on the sound device now: the frame that
    // first plays them (a screen opening) then decodes nothing.
    void PrepareBuffers(Clips clip);
    // The same for every sound of play (floors breaking, the ball's bounce, a prop taken): a run
    // that starts calls it, so that the first of each in play decodes nothing.
    void PreparePlayBuffers();

    void StopSfx(AudioSourceType sourceType);
    void StopAllSfx();
    void AdjustMusicVolume(float volume);
    void AdjustSfxVolume(float volume);
    void AdjustAudioSourceVolume(AudioSourceType sourceType, float volume);

    // The source of that type; null when the template could not be loaded.
    engine::AudioSource* Source(AudioSourceType sourceType) const;
    // The clips of a group in play order; null when there is no such group.
    const std::vector<AudioClipPtr>* Group(std::string_view clipName) const;
    float BasePitch() const { return basePitch; }
    float PitchPerLevel() const { return pitchPerLevel; }

private:
    engine::Ref<engine::AudioSource> fadingSource_;  // the source a music fade is under way on
    float fadeVolume_ = 0.0f;                        // the volume that fade goes to
    // Puts clip `index` of the group on the source, sets its pitch and starts it.
    void PlayClip(engine::AudioSource& source, const std::vector<AudioClipPtr>& group,
                  std::size_t index, float pitch);
    const std::vector<AudioClipPtr>* FindGroup(std::string_view clipName);
    engine::AudioSource* FindSource(AudioSourceType sourceType);
    const std::vector<AudioClipPtr>* IndexedGroup(std::string_view clipName, int& index);

    int pitchLevelAmount = 7;
    VOXA_ResourcesManager* resManager = nullptr;
    VOXA_DataManager* dataManager = nullptr;
    std::map<std::string, std::vector<AudioClipPtr>, std::less<>> audioDict;
    std::map<std::string, engine::Ref<engine::AudioSource>, std::less<>> sourceDict;
    std::vector<std::string> sourceTypeStrings;
    std::shared_ptr<const engine::Template> audioSourceTemplate;
    float pitchPerLevel = 0.0f;
    float basePitch = 1.0f;
    // Names already reported missing: a bad name is told once, not at every bounce.
    std::set<std::string, std::less<>> reportedMissing;
};

template <>
struct EnumNameTable<VOXA_SoundManager::Clips> {
    using C = VOXA_SoundManager::Clips;
    static constexpr std::array<EnumEntry<C>, 14> entries{{
        {C::BgMusicMenu, "BgMusicMenu"},
        {C::BgMusicNormal, "BgMusicNormal"},
        {C::BgMusicStoryBeforeCombine, "BgMusicStoryBeforeCombine"},
        {C::BgMusicStoryAfterCombine, "BgMusicStoryAfterCombine"},
        {C::CountDown3s, "CountDown3s"},
        {C::GameFailNormal, "GameFailNormal"},
        {C::GameFailStory, "GameFailStory"},
        {C::GameWinNormal, "GameWinNormal"},
        {C::GameWinStory, "GameWinStory"},
        {C::GroundBigSplit, "GroundBigSplit"},
        {C::GroundSmallSplit, "GroundSmallSplit"},
        {C::PlayerJump, "PlayerJump"},
        {C::PropAcquiredUniversal, "PropAcquiredUniversal"},
        {C::PropCombine, "PropCombine"},
    }};
};

template <>
struct EnumNameTable<VOXA_SoundManager::AudioSourceType> {
    using S = VOXA_SoundManager::AudioSourceType;
    static constexpr std::array<EnumEntry<S>, 5> entries{{
        {S::BgMusic, "BgMusic"},
        {S::SFX_Player, "SFX_Player"},
        {S::SFX_Grounds, "SFX_Grounds"},
        {S::SFX_Effects_1, "SFX_Effects_1"},
        {S::SFX_Effects_2, "SFX_Effects_2"},
    }};
};

inline std::string_view VOXA_SoundManager::ClipName(Clips clip) {
    return EnumName(clip).value_or(std::string_view{});
}

inline std::string_view VOXA_SoundManager::SourceName(AudioSourceType type) {
    return EnumName(type).value_or(std::string_view{});
}
