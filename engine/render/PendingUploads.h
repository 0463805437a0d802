#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// Pictures to be uploaded before they are first drawn. A screen built now whose pictures show
// minutes later asks for them here, and the renderer that draws them serves the requests at its
// next frame, placing each as its first draw would: a picture uploaded in the middle of a long
// run would otherwise raise the GPU's and the process's memory then. A request does not keep its
// picture alive: the uploaded copy lives as long as the picture's holder, and a picture let go
// before the frame is not uploaded at all. Without a renderer (a headless run) requests wait.
class PendingUploads {
public:
    void Ask(const std::shared_ptr<const Texture>& texture);
    // The pictures asked for and still held, in the order asked; the requests are forgotten.
    std::vector<std::shared_ptr<const Texture>> Take();
    // The names of the pictures waiting, in the order asked.
    std::vector<std::string> WaitingNames() const;

private:
    std::vector<std::weak_ptr<const Texture>> waiting_;
};

}  // namespace engine
