#include "platform/PlatformComponents.h"

#include "engine/core/Component.h"
#include "platform/AndroidManager.h"

void RegisterPlatformComponents() {
    engine::RegisterComponent<AndroidInvoke::AndroidManager>();
}
