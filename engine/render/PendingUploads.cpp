/*
 * Requests are held as weak pointers in one list: asking adds to it, and taking locks what is
 * still alive and empties it.
 */
#include "engine/render/PendingUploads.h"

#include <algorithm>

namespace engine {

void PendingUploads::Ask(const std::shared_ptr<const Texture>& texture) {
    if (!texture) return;
    // Requests that are never served (no renderer) stay as many as the pictures still held.
    std::erase_if(waiting_, [&](const std::weak_ptr<const Texture>& held) {
        return held.expired() || held.lock() == texture;
    });
    // Asking again moves a picture to the end: A, B and A again leaves B, A.
    waiting_.push_back(texture);
}

std::vector<std::shared_ptr<const Texture>> PendingUploads::Take() {
    // Strong pointers, so a picture that was alive when locked stays so while the caller serves
    // it.
    std::vector<std::shared_ptr<const Texture>> held;
    for (const std::weak_ptr<const Texture>& request : waiting_)
        if (std::shared_ptr<const Texture> texture = request.lock())
            held.push_back(std::move(texture));
    waiting_.clear();
    return held;
}

std::vector<std::string> PendingUploads::WaitingNames() const {
    std::vector<std::string> names;
    for (const std::weak_ptr<const Texture>& request : waiting_)
        if (std::shared_ptr<const Texture> texture = request.lock())
            names.push_back(texture->Name());
    return names;
}

}  // namespace engine
