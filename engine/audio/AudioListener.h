#pragma once

#include "engine/core/Component.h"

namespace engine {

// Where the game is heard from: one per scene, on the camera. The game's sounds are not
// positional, so it carries only the volume everything is heard at.
class AudioListener : public Component {
    VOXA_COMPONENT(AudioListener, Component)

public:
    // The volume of all sound, from 0 to 1, kept by the running engine's audio system (1 when
    // there is none; setting it then does nothing).
    static float Volume();
    static void SetVolume(float volume);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
