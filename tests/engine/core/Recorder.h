/*
 * Logs lifecycle callbacks as text so that a test can compare their exact order across several
 * objects. All instances write to one journal that outlives worlds and tests, so a test clears it
 * before the stretch it wants to compare.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"

namespace voxa::test {

// Appends "<object>.<callback>" to a shared journal for every lifecycle callback.
class Recorder : public engine::Component {
    VOXA_COMPONENT(Recorder, engine::Component)

public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }

    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnStart() override { Note("OnStart"); }
    void OnUpdate() override {
        ++updates;
        if (journalUpdates) Note("OnUpdate");
    }
    void OnLateUpdate() override {
        if (journalUpdates) Note("OnLateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnQuit() override { Note("OnQuit"); }

    int updates = 0;
    // Off by default, because an entry for every frame would make exact comparisons depend on how
    // many frames were stepped.
    bool journalUpdates = false;

private:
    void Note(const char* what) { Journal().push_back(Owner().Name() + "." + what); }
};

VOXA_DEFINE_INLINE_COMPONENT(Recorder)

}  // namespace voxa::test
