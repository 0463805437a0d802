/*
 * Binds the members of FuzzFields to the field names used in data and registers the type with the
 * engine.
 */
#include "fuzz/FuzzComponents.h"

#include "engine/core/ComponentDefinition.h"

namespace voxa::fuzz {

VOXA_DEFINE_COMPONENT(FuzzFields)

void FuzzFields::Describe(engine::TypeBuilder<FuzzFields>& type) {
    type.Field("count", &FuzzFields::count)
        .Field("speed", &FuzzFields::speed)
        .Field("flag", &FuzzFields::flag)
        .Field("label", &FuzzFields::label)
        .Field("size", &FuzzFields::size)
        .Field("offset", &FuzzFields::offset)
        .Field("colour", &FuzzFields::colour)
        .Field("turn", &FuzzFields::turn)
        .Field("pages", &FuzzFields::pages)
        .Field("names", &FuzzFields::names)
        .Field("kind", &FuzzFields::kind)
        .Field("target", &FuzzFields::target)
        .Field("peer", &FuzzFields::peer)
        .Field("targets", &FuzzFields::targets);
}

void RegisterFuzzComponents() {
    // The initialiser of a function-local static runs on the first call only, so calling this
    // again does not register the type twice. The bool exists just to give the static a value.
    static const bool once = [] {
        engine::RegisterComponent<FuzzFields>();
        return true;
    }();
    (void)once;
}

}  // namespace voxa::fuzz
