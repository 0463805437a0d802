#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/WSingleton.h"
#include "game/VOXA_GameController.h"

namespace engine {
class AudioClip;
class Material;
class SceneObject;
class Sprite;
class Template;
class Texture;
}  // namespace engine

// The one place that knows where each kind of packaged asset lives under "VOXA/". Every
// operation loads (once, through the engine's caches) and returns the asset, or null when there
// is none; none of them clones. It also builds the user interface once per game scene, keeps
// its named screens, and rebuilds the level when a game starts.
class VOXA_ResourcesManager : public WSingleton<VOXA_ResourcesManager> {
    VOXA_COMPONENT(VOXA_ResourcesManager, WSingleton<VOXA_ResourcesManager>)

public:
    void OnSingletonInit() override;

    using TemplatePtr = std::shared_ptr<const engine::Template>;
    using MaterialPtr = std::shared_ptr<const engine::Material>;

    static TemplatePtr CreateSceneObject(const std::string& objName);
    static TemplatePtr CreateSceneObject_Stack(const std::string& name);
    static TemplatePtr CreateUI(const std::string& uiName);
    // Every mode plays with the camera of Level mode; another mode is logged and gets none.
    static TemplatePtr CreateCamera(VOXA_GameController::GameMode mode);
    static std::shared_ptr<const engine::Sprite> CreateSpriteObj(const std::string& spriteName);
    static std::shared_ptr<const engine::Texture> CreateTextureObj(const std::string& textureName);
    static std::shared_ptr<const engine::AudioClip> GetAudioClip(const std::string& clipName);
    static std::vector<std::shared_ptr<const engine::AudioClip>> GetAudioClips();
    static MaterialPtr GetMaterial(const std::string& matName);
    static std::vector<MaterialPtr> GetBgRelatedMaterial(const std::string& bgName);
    static TemplatePtr CreateBgParticle(const std::string& parName);
    // The particle template of that name (its particle component once the renderer has one).
    static TemplatePtr CreateParticleSystem(const std::string& name);
    static MaterialPtr GetBallEffMat(const std::string& name);

    // Clones the user-interface template and finds its screens by name; the main menu shows.
    void InitializeUI();
    // Tears the old level down, builds the level of the current mode and leaves only the level
    // HUD and its items showing. False when the level could not be built (the builder has logged
    // why); the screens are then left as they were.
    bool ReloadLevel();

    engine::Ref<engine::SceneObject> UIGO;
    engine::Ref<engine::SceneObject> mainUIGO;
    engine::Ref<engine::SceneObject> levelUIGO;
    engine::Ref<engine::SceneObject> levelItemsGO;
    engine::Ref<engine::SceneObject> scorePointGO;
    engine::Ref<engine::SceneObject> failUIGO;
    engine::Ref<engine::SceneObject> winUIGO;
    engine::Ref<engine::SceneObject> pauseUIGO;
    engine::Ref<engine::SceneObject> skinTipsGO;
    engine::Ref<engine::SceneObject> skinUIGO;
    engine::Ref<engine::SceneObject> rankUIGO;

private:
    TemplatePtr mainUI;
    engine::Ref<engine::SceneObject> contain;
};
