/*
 * Ties a GL texture's life to an object and keeps the global tally in step. A handle of 0 means
 * that nothing is owned, so moved-from objects neither delete nor count anything.
 */
#include "engine/render/GpuTexture.h"

#include <epoxy/gl.h>

#include <utility>

#include "engine/render/GpuObjectCounts.h"

namespace engine {

GpuTexture::GpuTexture(unsigned handle, std::int64_t bytes) : handle_(handle), bytes_(bytes) {
    if (handle_) NoteGpuObjects({.textures = 1, .textureBytes = bytes_});
}

GpuTexture::~GpuTexture() {
    Release();
}

// The tally is untouched, since the texture only changes owner.
GpuTexture::GpuTexture(GpuTexture&& other) noexcept
    : handle_(std::exchange(other.handle_, 0)), bytes_(std::exchange(other.bytes_, 0)) {}

GpuTexture& GpuTexture::operator=(GpuTexture&& other) noexcept {
    if (this != &other) {
        // The old texture goes first, or its handle would be overwritten and never deleted.
        Release();
        handle_ = std::exchange(other.handle_, 0);
        bytes_ = std::exchange(other.bytes_, 0);
    }
    return *this;
}

void GpuTexture::Release() {
    if (!handle_) return;
    glDeleteTextures(1, &handle_);
    NoteGpuObjects({.textures = -1, .textureBytes = -bytes_});
    handle_ = 0;
    bytes_ = 0;
}

}  // namespace engine
