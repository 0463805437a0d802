#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class SceneObject;
class Transform;
namespace ui {
class RawImage;
class Text;
}  // namespace ui
}  // namespace engine

class VOXA_GlobalManager;

// Plays the story's cut scenes on the level screen: the opening picture story and the joining
// picture. A tap skips them; when one ends, play starts or resumes.
class VOXA_CutSceneController : public engine::Component {
    VOXA_COMPONENT(VOXA_CutSceneController, engine::Component)

public:
    // Which pictures are on the screen.
    enum class Scene { None, Opening, Joining };

    static void Describe(engine::TypeBuilder<VOXA_CutSceneController>& type);

    engine::Ref<engine::ui::RawImage> background;  // black during a scene, clear otherwise
    std::vector<engine::Ref<engine::ui::RawImage>> openingCutScenes;  // in showing order
    engine::Ref<engine::ui::RawImage> combineCutScene;
    engine::Ref<engine::ui::Text> skipText;  // the skip hint of the opening
    // The plate the hint stands on, shown and hidden with it; none when the text stands alone.
    engine::Ref<engine::SceneObject> skipPlate;
    float durationBetweenScenes_Opening = 2.0f;
    float endingTime_Opening = 3.0f;
    float endingTime_CombineScene = 2.0f;
    engine::Ref<VOXA_GlobalManager> globalManager;

    // The black and the white mask between the opening and play, and how long each stands.
    static constexpr std::string_view kToBlackMask = "uiTransitionMask_toBlack";
    static constexpr std::string_view kToWhiteMask = "uiTransitionMask_toWhite";
    static constexpr float kMaskSec = 0.4f;

    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

    void PlayOpeningCutScene();
    void PlayCombineCutScene();
    // Ends whichever cut scene is running.
    void StopOpeningCutScene();
    // Hides every picture and makes the background fully transparent.
    void DisableCutSceneImages();

    Scene RunningScene() const { return running; }
    // The mask now out of its pool, if any.
    engine::SceneObject* Mask() const;

private:
    engine::Sequence OpeningSequence();
    engine::Sequence CombineSequence();
    void BeginScene(Scene scene);
    void ShowBlackBackground();
    void ShowSkipText(bool isShown);
    void ResumePlay();
    // Puts a mask in front of the picture, under the particle parent of the menu.
    void SpawnMask(std::string_view name);
    void ReturnMask();
    engine::Transform* MaskParent();
    // Stops the sequences and takes everything off the screen, without resuming play.
    void ClearScene();

    Scene running = Scene::None;
    engine::Ref<engine::SceneObject> mask;
    bool reportedNoMaskParent = false;
};
