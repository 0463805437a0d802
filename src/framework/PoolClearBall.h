#pragma once

#include "engine/core/Component.h"

// For objects taken from the game's object pool: three seconds after its first frame it hands
// its own object back to the pool.
class PoolClearBall : public engine::Component {
    VOXA_COMPONENT(PoolClearBall, engine::Component)

public:
    static constexpr double kLifeSec = 3.0;
    void OnStart() override;

private:
    engine::Sequence RecycleLater();
};
