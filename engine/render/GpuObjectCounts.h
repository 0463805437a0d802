#pragma once

#include <cstdint>

namespace engine {

// The GL objects this process has made and not deleted yet, with the bytes of their storage.
// Every place that makes a texture, a buffer, a vertex array or a program notes it here as it
// makes and deletes it, so a long run can show that what it holds on the GPU side stays put.
// Main thread only, like the GL calls themselves.
struct GpuObjectCounts {
    std::int64_t textures = 0;
    std::int64_t textureBytes = 0;  // level 0 and the mipmaps below it
    std::int64_t buffers = 0;
    std::int64_t bufferBytes = 0;
    std::int64_t vertexArrays = 0;
    std::int64_t programs = 0;

    GpuObjectCounts& operator+=(const GpuObjectCounts& change);
    bool operator==(const GpuObjectCounts&) const = default;
};

// What is live now.
const GpuObjectCounts& LiveGpuObjects();

// Adds `change` (negative counts for deleted objects) to what is live.
void NoteGpuObjects(const GpuObjectCounts& change);

}  // namespace engine
