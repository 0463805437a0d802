/*
 * Hands the video's answer to the stored callable; an empty callable ignores it.
 */
#include "platform/OpenAdListener.h"

namespace AndroidInvoke {

void OpenAdListener::CallBack(const std::string& parameter) {
    if (callback) callback(parameter);
}

}  // namespace AndroidInvoke
