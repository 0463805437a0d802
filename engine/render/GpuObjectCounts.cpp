/*
 * Keeps one running tally for the process, changed by adding signed differences and handed out
 * read-only.
 */
#include "engine/render/GpuObjectCounts.h"

namespace engine {
namespace {

GpuObjectCounts live;

}  // namespace

// A field added to the struct needs a line here too, or its changes are lost.
GpuObjectCounts& GpuObjectCounts::operator+=(const GpuObjectCounts& change) {
    textures += change.textures;
    textureBytes += change.textureBytes;
    buffers += change.buffers;
    bufferBytes += change.bufferBytes;
    vertexArrays += change.vertexArrays;
    programs += change.programs;
    return *this;
}

// The reference follows later changes; copy it to compare two moments.
const GpuObjectCounts& LiveGpuObjects() {
    return live;
}

void NoteGpuObjects(const GpuObjectCounts& change) {
    live += change;
}

}  // namespace engine
