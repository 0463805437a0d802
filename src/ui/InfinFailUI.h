#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
}

class VOXA_GlobalManager;

// The small end-of-run panel of the endless mode: its replay button starts the run again.
class InfinFailUI : public engine::Component {
    VOXA_COMPONENT(InfinFailUI, engine::Component)

public:
    static void Describe(engine::TypeBuilder<InfinFailUI>& type);

    void OnEnable() override;
    void OnStart() override;

    engine::Ref<engine::ui::Button> replayBtn;
    engine::Ref<VOXA_GlobalManager> glbMgr;

private:
    void RestartGame();
};
