/*
 * Links a component to its owner's engine and passes its requests on to the lifecycle, the
 * sequences and the delayed calls. Sequences and delayed calls are filed under the component's
 * Id(), which is how StopAllSequences and the cancelling methods find them.
 */
#include "engine/core/Component.h"

#include <spdlog/spdlog.h>

#include "engine/core/ComponentLifecycle.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}

Engine* Component::GetEngine() const {
    // Null without an owner or an engine; the sequence methods rely on this to do without a test
    // of their own for the owner.
    return owner_ ? owner_->GetScene().GetEngine() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is stored in any case, but the lifecycle is told only when the object is active and
    // OnCreate has run.
    if (!owner_ || !owner_->ActiveInHierarchy() || !created_) return;
    if (enabled)
        ComponentLifecycle::Enable(*this);
    else
        ComponentLifecycle::Deactivate(*this);
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    Engine* engine = GetEngine();
    // Looks at the object's activity, not at enabled_, so a disabled component can still start a
    // sequence. On failure the caller gets an empty handle.
    if (!engine || !owner_->ActiveInHierarchy()) {
        spdlog::error("Cannot start a sequence on {} of '{}': the object is not active",
                      Type().name, owner_ ? owner_->Name() : std::string("?"));
        return {};
    }
    return engine->Sequences().Start(Id(), std::move(sequence), engine->GetTime());
}

void Component::StopSequence(SequenceHandle handle) {
    if (Engine* engine = GetEngine()) engine->Sequences().Stop(handle);
}

void Component::StopAllSequences() {
    if (Engine* engine = GetEngine()) engine->Sequences().StopAllOf(Id());
}

void Component::Invoke(std::string method, float delaySec) {
    // The name is checked at the request, so a wrong one is reported here and not after the delay.
    if (!Type().FindMethod(method)) {
        spdlog::error("Cannot invoke '{}' on {}: no method of that name is registered", method,
                      Type().name);
        return;
    }
    DelayedCalls::Request(Id(), std::move(method), delaySec);
}

void Component::CancelInvoke(std::string_view method) {
    DelayedCalls::Cancel(Id(), method);
}

void Component::CancelAllInvokes() {
    DelayedCalls::CancelAll(Id());
}

}  // namespace engine
