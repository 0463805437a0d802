#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace voxa::fuzz {

enum class FuzzKind { First = 0, Second = 1 };

// A component with a field of every kind that data files give components: values, an
// enumeration, references and lists of references. The template and scene harnesses register
// it (as "FuzzFields") so that the fuzzer can reach the field readers and the reference
// resolution without the game's components.
class FuzzFields : public engine::Component {
    VOXA_COMPONENT(FuzzFields, engine::Component)

public:
    static void Describe(engine::TypeBuilder<FuzzFields>& type);

    int count = 0;
    float speed = 0.0f;
    bool flag = false;
    std::string label;
    glm::vec2 size{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec4 colour{1.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<float> pages;
    std::vector<std::string> names;
    FuzzKind kind = FuzzKind::First;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<FuzzFields> peer;
    std::vector<engine::Ref<engine::SceneObject>> targets;
};

// Registers FuzzFields once.
void RegisterFuzzComponents();

}  // namespace voxa::fuzz
