/*
 * Hands the video's answer to the stored callable; an empty callable ignores it.
 */
#include "platform/InvokeAndroidListener.h"

namespace AndroidInvoke {

void InvokeAndroidListener::CallBack(const std::string& parameter) {
    if (callback) callback(parameter);
}

}  // namespace AndroidInvoke
