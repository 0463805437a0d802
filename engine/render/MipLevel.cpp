#include "engine/render/MipLevel.h"

#include <algorithm>

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#include <stb_image_resize.h>

namespace engine {

MipSize NextMipSize(MipSize size) {
    return {std::max(1, size.width / 2), std::max(1, size.height / 2)};
}

void BoxFilterMipLevel(const std::uint8_t* level, MipSize size, std::uint8_t* below) {
    const MipSize next = NextMipSize(size);
    // Downscaling, stb's box filter weights each source texel by the share of it that a target
    // texel covers, which is the area average, odd sizes included.
    stbir_resize_uint8_generic(level, size.width, size.height, 0, below, next.width, next.height, 0,
                               4, STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_BOX,
                               STBIR_COLORSPACE_LINEAR, nullptr);
}

}  // namespace engine
