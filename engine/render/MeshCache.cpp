/*
 * Builds a shape's GPU mesh on its first request and stamps each request with the current frame,
 * which is how idle meshes are found later.
 */
#include "engine/render/MeshCache.h"

#include <functional>

#include "engine/mesh/MeshBuilder.h"

namespace engine {

std::size_t MeshCache::ShapeHash::operator()(const MeshShape& s) const {
    std::size_t h = std::hash<int>()(static_cast<int>(s.kind));
    auto mix = [&h](auto v) {
        h ^= std::hash<decltype(v)>()(v) + 0x9e3779b9 + (h << 6) + (h >> 2);
    };
    mix(s.arcDegrees);
    mix(s.innerRadius);
    mix(s.outerRadius);
    mix(s.thickness);
    mix(s.radius);
    mix(s.height);
    mix(s.size.x);
    mix(s.size.y);
    mix(s.size.z);
    mix(s.segments);
    return h;
}

// The reference holds until Purge or Clear drops the entry; the mesh sits behind a unique_ptr, so
// a rehash does not move it.
const GpuMesh& MeshCache::Get(const MeshShape& shape) {
    auto it = meshes_.find(shape);
    if (it == meshes_.end())
        it = meshes_.emplace(shape, Entry{std::make_unique<GpuMesh>(BuildMesh(shape)), 0}).first;
    it->second.lastUsed = frame_;
    return *it->second.mesh;
}

void MeshCache::Purge(std::int64_t idleFrames) {
    std::erase_if(meshes_, [this, idleFrames](const auto& entry) {
        // At frame 10 with idleFrames 3, a mesh last used in frame 7 stays and one from frame 6
        // goes.
        return frame_ - entry.second.lastUsed > idleFrames;
    });
}

}  // namespace engine
