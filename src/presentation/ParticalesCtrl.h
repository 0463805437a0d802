#pragma once

#include "engine/core/Component.h"

// Removes a one-shot particle effect once its last particle died and its emission is over.
class ParticalesCtrl : public engine::Component {
    VOXA_COMPONENT(ParticalesCtrl, engine::Component)

public:
    void OnUpdate() override;
};
