/*
 * Gives the template tests components to load from data files. Describe maps the field names used
 * in JSON to members, and the engine's callbacks then leave traces that tests read afterwards, in
 * the shared journal or in the component itself. RegisterTestComponents has to run before a file
 * naming these types is loaded.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/AssetField.h"
#include "engine/resources/Template.h"
#include "engine/resources/TextAsset.h"

namespace voxa::test {

// The static inside an inline function is one object for the whole program, so every source file
// including this header sees the same journal.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Values and references of every kind a data file sets; notes its creation and what it saw then.
class Spinner : public engine::Component {
    VOXA_COMPONENT(Spinner, engine::Component)

public:
    static void Describe(engine::TypeBuilder<Spinner>& t) {
        t.Field("speed", &Spinner::speed)
            .Field("laps", &Spinner::laps)
            .Field("label", &Spinner::label)
            .Field("target", &Spinner::target)
            .Field("peer", &Spinner::peer);
    }
    void OnCreate() override {
        Journal().push_back(Owner().Name() + ".OnCreate");
        targetAtCreate = target.Get();
        // -1 marks a missing peer, which a speed of 0 could not do, as that is the default.
        peerSpeedAtCreate = peer ? peer->speed : -1.0f;
    }
    void OnFieldsLoaded() override { ++fieldsLoaded; }

    float speed = 0;
    // Kept at 16 bits so that tests can reach the limits of a field's range with small numbers.
    std::int16_t laps = 0;
    std::string label;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<Spinner> peer;
    engine::SceneObject* targetAtCreate = nullptr;
    float peerSpeedAtCreate = -1.0f;
    int fieldsLoaded = 0;
};

VOXA_DEFINE_INLINE_COMPONENT(Spinner)

// Holds assets by path.
class Spawner : public engine::Component {
    VOXA_COMPONENT(Spawner, engine::Component)

public:
    static void Describe(engine::TypeBuilder<Spawner>& t) {
        t.Field("prefab", &Spawner::prefab).Field("notes", &Spawner::notes);
    }
    std::shared_ptr<const engine::Template> prefab;
    std::shared_ptr<const engine::TextAsset> notes;
};

VOXA_DEFINE_INLINE_COMPONENT(Spawner)

class AbstractPart : public engine::Component {
    VOXA_COMPONENT(AbstractPart, engine::Component)

public:
    // Being pure virtual, this keeps the class abstract; it is registered all the same, so that a
    // file naming it fails for being abstract and not for being unknown.
    virtual void Shape() = 0;
};

VOXA_DEFINE_INLINE_COMPONENT(AbstractPart)

inline void RegisterTestComponents() {
    engine::RegisterComponent<Spinner>();
    engine::RegisterComponent<Spawner>();
    engine::RegisterComponent<AbstractPart>();
    Journal().clear();
}

}  // namespace voxa::test
