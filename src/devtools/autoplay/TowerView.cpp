#include "devtools/autoplay/TowerView.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string_view>

#include "data/GroundType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "level/GirlBall.h"
#include "level/Thorn.h"

namespace voxa::autoplay {

namespace {

constexpr double kCellDegrees = 30.0;
constexpr std::size_t kCellsPerFloor = 12;

// The arc a ground template covers, from its name; absent for a name the bot does not know.
std::optional<double> GroundDegrees(std::string_view name) {
    if (name.starts_with("ground_End")) return 360.0;  // the finish platforms are whole rings
    const auto type = EnumFromName<GroundType>(name);
    if (!type) return std::nullopt;
    const auto degrees = GroundArcDegrees(*type);
    return degrees ? std::optional<double>(*degrees) : 360.0;
}

bool HasDeadlyCollider(const engine::SceneObject& o) {
    if (!o.ActiveInHierarchy()) return false;
    if (o.CompareTag("Obstacle_Death")) return true;
    const engine::Transform& t = o.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i)
        if (HasDeadlyCollider(t.GetChild(i)->Owner())) return true;
    return false;
}

// Where `object` stands about the tower's axis, in the tower's own angles: the angle of its
// collider, which is what the ball has to meet.
double PositionDegrees(const engine::SceneObject& object, const engine::Transform& platform) {
    const auto* collider = object.GetComponentInChildren<engine::Collider>();
    const glm::vec3 world =
        collider ? collider->Owner().GetTransform().Position() : object.GetTransform().Position();
    const glm::vec3 local = glm::inverse(platform.Rotation()) * (world - platform.Position());
    return glm::degrees(std::atan2(static_cast<double>(local.x), static_cast<double>(local.z)));
}

void ReadGround(const engine::Transform& ground, const engine::Transform& platform,
                FloorView& floor) {
    const double start = TowerView::YawDegrees(ground, &platform);
    const std::string& name = ground.Owner().Name();
    const auto degrees = GroundDegrees(name);
    if (!degrees) {
        // Nothing is known of its shape: keep the ball off the whole floor rather than guess.
        static bool logged = false;
        if (!std::exchange(logged, true))
            spdlog::error(
                "Autoplay: the ground \"{}\" names no ground template; its floor counts "
                "as deadly",
                name);
        floor.deadly.push_back({0.0, 360.0});
        return;
    }
    floor.solid.push_back({start, *degrees});
    // Slots are every child but the model, the last one.
    for (int s = 0; s + 1 < ground.ChildCount(); ++s) {
        const engine::Transform& slot = *ground.GetChild(s);
        for (int k = 0; k < slot.ChildCount(); ++k) {
            const engine::SceneObject& object = slot.GetChild(k)->Owner();
            if (object.ActiveInHierarchy() && object.GetComponent<GirlBall>())
                floor.goals.push_back(PositionDegrees(object, platform));
            if (!HasDeadlyCollider(object)) continue;
            if (object.GetComponent<Thorn>()) {
                floor.deadly.push_back({start - TowerView::kSweepOvershootDegrees,
                                        *degrees + 2.0 * TowerView::kSweepOvershootDegrees});
            } else {
                floor.deadly.push_back({TowerView::YawDegrees(slot, &platform), kCellDegrees});
            }
        }
    }
}

}  // namespace

double TowerView::YawDegrees(const engine::Transform& t, const engine::Transform* frame) {
    glm::quat rotation = t.Rotation();
    if (frame) rotation = glm::inverse(frame->Rotation()) * rotation;
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    return glm::degrees(std::atan2(static_cast<double>(forward.x), static_cast<double>(forward.z)));
}

namespace {

// Views of floors gone since an earlier read, kept with their lists' storage for the floors that
// come: reading the tower in play allocates nothing once its lists have grown.
std::vector<FloorView>& Spares() {
    thread_local std::vector<FloorView> spares;
    return spares;
}

// A view with room for a floor's twelve cells.
FloorView MadeView() {
    FloorView made;
    made.solid.reserve(kCellsPerFloor);
    made.deadly.reserve(2 * kCellsPerFloor);
    made.goals.reserve(kCellsPerFloor);
    return made;
}

}  // namespace

void TowerView::Reserve(std::size_t count, std::vector<FloorView>& floors) {
    std::vector<FloorView>& spares = Spares();
    floors.reserve(count);
    spares.reserve(count);  // every view may come to wait as a spare
    while (floors.size() + spares.size() < count)
        spares.push_back(MadeView());
}

void TowerView::Read(const engine::Transform& platform, std::vector<FloorView>& floors) {
    std::vector<FloorView>& spares = Spares();
    std::size_t count = 0;
    for (int f = 0; f < platform.ChildCount(); ++f) {
        const engine::Transform& floorTransform = *platform.GetChild(f);
        if (!floorTransform.Owner().ActiveInHierarchy()) continue;
        if (count == floors.size()) {
            if (spares.empty()) {
                floors.push_back(MadeView());
                spares.reserve(floors.size());
            } else {
                floors.push_back(std::move(spares.back()));
                spares.pop_back();
            }
        }
        FloorView& floor = floors[count++];
        floor.height = floorTransform.Position().y;
        floor.solid.clear();
        floor.deadly.clear();
        floor.goals.clear();
        for (int g = 0; g < floorTransform.ChildCount(); ++g) {
            const engine::Transform& ground = *floorTransform.GetChild(g);
            if (ground.Owner().ActiveInHierarchy()) ReadGround(ground, platform, floor);
        }
    }
    while (floors.size() > count) {
        spares.push_back(std::move(floors.back()));
        floors.pop_back();
    }
    std::sort(floors.begin(), floors.end(),
              [](const FloorView& a, const FloorView& b) { return a.height > b.height; });
}

std::vector<FloorView> TowerView::Read(const engine::Transform& platform) {
    std::vector<FloorView> floors;
    Read(platform, floors);
    return floors;
}

BallNeighbours FindNeighbours(const std::vector<FloorView>& floors, float ballHeight,
                              float ballRadius) {
    BallNeighbours neighbours;
    for (std::size_t i = 0; i < floors.size(); ++i) {
        if (floors[i].height < ballHeight - 0.5f * ballRadius) {
            neighbours.below = &floors[i];
            neighbours.belowIndex = i;
            break;
        }
        neighbours.above = &floors[i];
    }
    return neighbours;
}

}  // namespace voxa::autoplay
