#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/resources/AssetField.h"

namespace engine {

VOXA_DEFINE_COMPONENT(TrailRenderer)

void TrailRenderer::Describe(TypeBuilder<TrailRenderer>& type) {
    type.Field("time", &TrailRenderer::time)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor)
        .Field("emitting", &TrailRenderer::emitting)
        .Field("material", &TrailRenderer::material)
        .Method("Clear", &TrailRenderer::Clear);
}

void TrailRenderer::Clear() {
    points_.clear();
    first_ = 0;
}

float TrailRenderer::WidthAt(float fraction) const {
    const float f = std::clamp(fraction, 0.0f, 1.0f);
    return startWidth + (endWidth - startWidth) * f;
}

glm::vec4 TrailRenderer::ColorAt(float fraction) const {
    const float f = std::clamp(fraction, 0.0f, 1.0f);
    return startColor + (endColor - startColor) * f;
}

std::vector<TrailVertex> TrailRenderer::Vertices() const {
    std::vector<TrailVertex> vertices;
    VerticesInto(vertices);
    return vertices;
}

void TrailRenderer::VerticesInto(std::vector<TrailVertex>& out) const {
    out.clear();
    // Newest first: the ribbon starts at the object.
    const std::span<const TrailPoint> points = Points();
    auto place = [&out](glm::vec3 p) { out.push_back(TrailVertex{.position = p}); };
    if (emitting && IsActiveAndEnabled()) {
        const glm::vec3 head = GetTransform().Position();
        if (points.empty() || points.back().position != head) place(head);
    }
    for (auto it = points.rbegin(); it != points.rend(); ++it)
        place(it->position);
    if (out.size() < 2) {
        out.clear();
        return;
    }

    // The length up to each place first, then the fraction of the whole.
    out[0].distance = 0.0f;
    for (std::size_t i = 1; i < out.size(); ++i)
        out[i].distance = out[i - 1].distance + glm::distance(out[i - 1].position, out[i].position);
    const float total = out.back().distance;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float f = total > 0.0f ? out[i].distance / total
                                     : static_cast<float>(i) / static_cast<float>(out.size() - 1);
        out[i].width = WidthAt(f);
        out[i].color = ColorAt(f);
        out[i].distance = f;
    }
}

// At most one point a frame, kept for `time` seconds and dropped in bulk: at 60 frames a second
// the storage holds twice that. Taken when the trail is read or cloned, not in the frame it first
// grows in.
void TrailRenderer::OnFieldsLoaded() {
    constexpr float kFramesPerSec = 60.0f;
    constexpr std::size_t kMostPointsKept = 4096;
    const float seconds = std::isfinite(time) ? std::clamp(time, 0.0f, 60.0f) : 0.0f;
    const float frames = seconds * kFramesPerSec;
    points_.reserve(std::min(2 * static_cast<std::size_t>(std::ceil(frames)) + 2, kMostPointsKept));
}

void TrailRenderer::OnEnable() {
    // A trail shown again must not reach back to where its object was when it was hidden.
    Clear();
}

void TrailRenderer::OnLateUpdate() {
    const double now = Now();
    DropExpired(now);
    if (!emitting) return;
    const glm::vec3 position = GetTransform().Position();
    if (PointCount() == 0 ||
        glm::distance(points_.back().position, position) >= std::max(minVertexDistance, 0.0f))
        points_.push_back(TrailPoint{position, now});
}

void TrailRenderer::DropExpired(double now) {
    while (first_ < points_.size() && now - points_[first_].birthTime > static_cast<double>(time))
        ++first_;
    // Moving the live points down once half the storage has expired keeps the storage at about
    // twice the longest trail.
    if (first_ > 0 && first_ * 2 >= points_.size()) {
        points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(first_));
        first_ = 0;
    }
}

double TrailRenderer::Now() const {
    const Engine* engine = GetEngine();
    return engine ? engine->GetTime().time : 0.0;
}

}  // namespace engine
