/*
 * Gives the shorthand calls by fixing the result kind and passing on to the back-end's virtual
 * Call, and finds the host activity with two virtual lookups.
 */
#include "engine/java/JavaBridge.h"

#include "engine/java/Java.h"

namespace engine {

JavaResult JavaBridge::CallVoid(const JavaObject& target, std::string_view method,
                                const std::vector<JavaArg>& args) {
    return Call(target, method, args, JavaResultKind::Void);
}

JavaResult JavaBridge::CallBool(const JavaObject& target, std::string_view method,
                                const std::vector<JavaArg>& args) {
    return Call(target, method, args, JavaResultKind::Bool);
}

JavaResult JavaBridge::CallString(const JavaObject& target, std::string_view method,
                                  const std::vector<JavaArg>& args) {
    return Call(target, method, args, JavaResultKind::String);
}

JavaObject JavaBridge::CurrentActivity() {
    const JavaClass player = FindClass(Java::kPlayerClass);
    // A missing class ends the search here, so the field read does not add a second error to the
    // one FindClass logs.
    if (!player) return {};
    return GetStaticObjectField(player, Java::kCurrentActivityField);
}

}  // namespace engine
