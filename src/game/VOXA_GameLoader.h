#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "framework/IMsgReceiver.h"
#include "framework/IMsgSender.h"
#include "framework/MsgValue.h"

class VOXA_GlobalManager;
class VOXA_SoundManager;

// Starts the game scene: writes the first-run values, makes every manager through the global
// manager, restores the volumes, builds the user interface, brings the controller to the menu,
// loads the ball's skin and listens for volume changes.
class VOXA_GameLoader : public engine::Component, public IMsgReceiver, public IMsgSender {
    VOXA_COMPONENT(VOXA_GameLoader, engine::Component)

public:
    void OnStart() override;

    engine::Ref<VOXA_GlobalManager> glbMgr;

private:
    void InitData();
    void Init();
    void ReloadData();
    void InitEventListener();
    engine::Sequence AnnounceMenuReady();
    void SetBGVolume(const MsgParams& args);
    void SetSoundVolume(const MsgParams& args);
    static void ApplyVolumes(const MsgParams& args, std::string_view what,
                             void (VOXA_SoundManager::*adjust)(float));
};
