#include "engine/render/Texture.h"

#include <spdlog/spdlog.h>

#include "engine/render/AssetStem.h"

namespace engine {

std::shared_ptr<const Texture> Texture::Read(const AssetFile& file) {
    std::string error;
    auto bytes =
        std::span(reinterpret_cast<const std::uint8_t*>(file.data.data()), file.data.size());
    std::optional<Image> image = DecodeImage(bytes, error);
    if (!image) {
        spdlog::error("{}: broken texture: {}", file.path, error);
        return nullptr;
    }
    return std::make_shared<Texture>(AssetStem(file.path), std::move(*image));
}

}  // namespace engine
