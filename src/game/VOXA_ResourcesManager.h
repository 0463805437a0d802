#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/WSingleton.h"

namespace engine {
class Template;
class Material;
}  // namespace engine
namespace engine {
class AudioClip;
}  // namespace engine

// The one place that knows where each kind of packaged asset lives under "VOXA/". Every
// operation loads (once, through the engine's caches) and returns the asset, or null when there
// is none; none of them clones.
class VOXA_ResourcesManager : public WSingleton<VOXA_ResourcesManager> {
    VOXA_COMPONENT(VOXA_ResourcesManager, WSingleton<VOXA_ResourcesManager>)

public:
    void OnSingletonInit() override;

    using TemplatePtr = std::shared_ptr<const engine::Template>;
    using MaterialPtr = std::shared_ptr<const engine::Material>;

    static TemplatePtr CreateSceneObject(const std::string& objName);
    static TemplatePtr CreateSceneObject_Stack(const std::string& name);
    static TemplatePtr CreateUI(const std::string& uiName);
    static MaterialPtr GetMaterial(const std::string& matName);
    static std::vector<MaterialPtr> GetBgRelatedMaterial(const std::string& bgName);
    static TemplatePtr CreateBgParticle(const std::string& parName);
    // The particle template of that name (its particle component once the renderer has one).
    static TemplatePtr CreateParticleSystem(const std::string& name);
    static MaterialPtr GetBallEffMat(const std::string& name);

    // Sound: the clips under "VOXA/Audios/".
    using AudioClipPtr = std::shared_ptr<const engine::AudioClip>;
    static AudioClipPtr GetAudioClip(const std::string& clipName);
    // Every clip of the folder, in file-name order, which orders the variants of a clip group.
    static std::vector<AudioClipPtr> GetAudioClips();
};
