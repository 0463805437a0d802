#pragma once

#include "engine/core/Component.h"

// Plays the story's cut scenes on the level screen: the opening picture story and the joining
// picture. A tap skips them; when one ends, play starts or resumes.
class VOXA_CutSceneController : public engine::Component {
    VOXA_COMPONENT(VOXA_CutSceneController, engine::Component)

public:
    static void Describe(engine::TypeBuilder<VOXA_CutSceneController>& type);

    void PlayOpeningCutScene();
    void PlayCombineCutScene();
    // Ends whichever cut scene is running.
    void StopOpeningCutScene();
    // Hides every picture and makes the background fully transparent.
    void DisableCutSceneImages();
};
