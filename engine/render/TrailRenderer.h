#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/TrailPoint.h"

namespace engine {

// A ribbon behind a moving object. After the updates of each frame the object's world position
// is laid down as a new point once it is `minVertexDistance` away from the last one; points older
// than `time` seconds of game time fall off the end, so a time scale of 0 freezes the trail.
// Width and colour run from the start values at the object to the end values at the oldest
// point. The trail starts afresh whenever its object becomes active.
//
// Data fields (template keys): time, minVertexDistance, startWidth, endWidth, startColor,
// endColor, emitting, material.
class TrailRenderer : public Component {
    VOXA_COMPONENT(TrailRenderer, Component)

public:
    static void Describe(TypeBuilder<TrailRenderer>& type);

    float time = 5.0f;  // seconds a point stays
    float minVertexDistance = 0.1f;
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    bool emitting = true;  // lays new points; existing ones still age out when false
    std::shared_ptr<const Material> material;

    // Removes every point.
    void Clear();

    // Laid points, oldest first.
    std::span<const TrailPoint> Points() const {
        return std::span<const TrailPoint>(points_).subspan(first_);
    }
    std::size_t PointCount() const { return points_.size() - first_; }
    // The ribbon to draw, from the object (its current position, while it emits) to the oldest
    // point, with width and colour evaluated along its length. Empty with fewer than two places.
    std::vector<TrailVertex> Vertices() const;
    // The same into `out`, whose storage is reused from frame to frame.
    void VerticesInto(std::vector<TrailVertex>& out) const;
    float WidthAt(float fraction) const;
    glm::vec4 ColorAt(float fraction) const;

    void OnFieldsLoaded() override;
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    void DropExpired(double now);
    double Now() const;

    // Points before first_ have expired; they are dropped in bulk, so that a steady trail lays
    // and drops points in storage it already has.
    std::vector<TrailPoint> points_;
    std::size_t first_ = 0;
};

}  // namespace engine
