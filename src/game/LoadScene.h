#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
}

// Two buttons of a start page: the return button moves the VOXA button up out of the way.
class LoadScene : public engine::Component {
    VOXA_COMPONENT(LoadScene, engine::Component)

public:
    static void Describe(engine::TypeBuilder<LoadScene>& t);

    // Where GameStart puts the VOXA button, in world units.
    static constexpr glm::vec3 kVoxaButtonPosition{-75.0f, 1124.0f, 0.0f};

    void OnCreate() override;
    void GameStart();

    engine::Ref<engine::ui::Button> VOXA;
    engine::Ref<engine::ui::Button> returnBtn;
};
