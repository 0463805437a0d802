/*
 * Registers two component types with the engine in one call; callers need neither class's header.
 */
#include "platform/PlatformComponents.h"

#include "engine/core/Component.h"
#include "platform/AndroidManager.h"
#include "platform/DesktopSdkScreen.h"

void RegisterPlatformComponents() {
    engine::RegisterComponent<AndroidInvoke::AndroidManager>();
    engine::RegisterComponent<AndroidInvoke::DesktopSdkScreen>();
}
