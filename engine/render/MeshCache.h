#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/mesh/MeshShape.h"
#include "engine/render/GpuMesh.h"

namespace engine {

// The GPU meshes of procedural shapes, built once per distinct shape: the floors of a tower share
// a handful of ring arcs however many segments stand in it. Shapes that stop being drawn are
// let go by Purge, so shapes that change all the time do not pile up.
class MeshCache {
public:
    const GpuMesh& Get(const MeshShape& shape);
    // Starts a new frame for the idle counts of Purge.
    void NextFrame() { ++frame_; }
    // Drops the meshes not asked for in the last `idleFrames` frames.
    void Purge(std::int64_t idleFrames);
    std::size_t Size() const { return meshes_.size(); }
    void Clear() { meshes_.clear(); }

private:
    struct ShapeHash {
        std::size_t operator()(const MeshShape& s) const;
    };
    struct Entry {
        std::unique_ptr<GpuMesh> mesh;
        std::int64_t lastUsed = 0;
    };
    std::unordered_map<MeshShape, Entry, ShapeHash> meshes_;
    std::int64_t frame_ = 0;
};

}  // namespace engine
