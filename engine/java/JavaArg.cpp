/*
 * Builds object arguments and tells which kind of value a JavaArg holds.
 */
#include "engine/java/JavaArg.h"

namespace engine {

JavaArg JavaArg::ObjectOf(JavaObject object, std::string typeName) {
    return JavaArg(ObjectValue{std::move(object), std::move(typeName), nullptr});
}

JavaArgKind JavaArg::Kind() const {
    // The cases follow the order of value_'s alternatives, so reordering the variant changes the
    // kinds.
    switch (value_.index()) {
        case 0:
            return JavaArgKind::Int;
        case 1:
            return JavaArgKind::Bool;
        case 2:
            return JavaArgKind::String;
        default:
            return JavaArgKind::Object;
    }
}

}  // namespace engine
