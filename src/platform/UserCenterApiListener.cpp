/*
 * Forwards an answer only when its callable is set, since calling an empty std::function would
 * throw.
 */
#include "platform/UserCenterApiListener.h"

namespace AndroidInvoke {

void UserCenterApiListener::onSuccess(int action, const std::string& json) {
    if (onSuccessCallback) onSuccessCallback(action, json);
}

void UserCenterApiListener::onFailed(int action, const std::string& json, int code) {
    if (onFailedCallback) onFailedCallback(action, json, code);
}

}  // namespace AndroidInvoke
