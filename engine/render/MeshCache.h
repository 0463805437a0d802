#pragma once

#include <memory>
#include <unordered_map>

#include "engine/mesh/MeshShape.h"
#include "engine/render/GpuMesh.h"

namespace engine {

// The GPU meshes of procedural shapes, built once per distinct shape: the floors of a tower share
// a handful of ring arcs however many segments stand in it.
class MeshCache {
public:
    const GpuMesh& Get(const MeshShape& shape);
    std::size_t Size() const { return meshes_.size(); }
    void Clear() { meshes_.clear(); }

private:
    struct ShapeHash {
        std::size_t operator()(const MeshShape& s) const;
    };
    std::unordered_map<MeshShape, std::unique_ptr<GpuMesh>, ShapeHash> meshes_;
};

}  // namespace engine
