/*
 * Builds a stack of ring floors around a column once, at creation, and afterwards only rotates the
 * whole. Floors and column are children of this object's transform, so turning that one transform
 * turns them all. The fields are read while building, so changing a size, count or material later
 * has no effect on the tower; degreesPerPixel is read during each drag.
 */
#include "devtools/TowerDemoTower.h"

#include <string>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/AssetField.h"

VOXA_DEFINE_COMPONENT(TowerDemoTower)

using engine::MeshShape;
using engine::SceneObject;

namespace {

SceneObject& MakeMeshObject(std::string name, engine::Transform& parent, const MeshShape& shape,
                            std::shared_ptr<const engine::Material> material) {
    SceneObject& o = SceneObject::Create(std::move(name), &parent);
    o.AddComponent<engine::MeshFilter>().shape = shape;
    o.AddComponent<engine::MeshRenderer>().sharedMaterial = std::move(material);
    return o;
}

}  // namespace

void TowerDemoTower::Describe(engine::TypeBuilder<TowerDemoTower>& type) {
    type.Field("floorCount", &TowerDemoTower::floorCount)
        .Field("floorHeight", &TowerDemoTower::floorHeight)
        .Field("segmentsPerFloor", &TowerDemoTower::segmentsPerFloor)
        .Field("gapDegrees", &TowerDemoTower::gapDegrees)
        .Field("innerRadius", &TowerDemoTower::innerRadius)
        .Field("outerRadius", &TowerDemoTower::outerRadius)
        .Field("thickness", &TowerDemoTower::thickness)
        .Field("columnRadius", &TowerDemoTower::columnRadius)
        .Field("degreesPerPixel", &TowerDemoTower::degreesPerPixel)
        .Field("seed", &TowerDemoTower::seed)
        .Field("groundMaterial", &TowerDemoTower::groundMaterial)
        .Field("finishMaterial", &TowerDemoTower::finishMaterial)
        .Field("columnMaterial", &TowerDemoTower::columnMaterial);
}

void TowerDemoTower::OnCreate() {
    // The demo draws from its own generator so that its tower is the same in every run.
    engine::Random random(static_cast<std::uint32_t>(seed));
    // One draw per floor, from the top down. A further draw in between would shift the gaps of the
    // floors after it.
    for (int i = 0; i < floorCount; ++i)
        BuildFloor(i, random.Range(0.0f, 360.0f));
    BuildColumn();
}

void TowerDemoTower::BuildFloor(int index, float gapStartDegrees) {
    const bool finish = index == floorCount - 1;
    SceneObject& floor = SceneObject::Create("Floor_" + std::to_string(index), &GetTransform());
    // Floor 0 sits at the tower's origin and the rest go down: with a height of 12, floor 9 is at
    // y = -108.
    floor.GetTransform().SetLocalPosition({0.0f, -floorHeight * static_cast<float>(index), 0.0f});

    // The finish floor is a closed ring; every other floor leaves one gap to fall through.
    const float solidDegrees = finish ? 360.0f : 360.0f - gapDegrees;
    // At least one segment, since the count divides the arc below.
    const int segments = finish ? 1 : std::max(1, segmentsPerFloor);
    // With a gap of 60 and five segments, each arc is (360 - 60) / 5 = 60 degrees.
    const float arc = solidDegrees / static_cast<float>(segments);
    const MeshShape shape = MeshShape::RingArc(arc, innerRadius, outerRadius, thickness);
    for (int s = 0; s < segments; ++s) {
        SceneObject& ground = MakeMeshObject("Ground_" + std::to_string(s), floor.GetTransform(),
                                             shape, finish ? finishMaterial : groundMaterial);
        // The first segment begins one gap after the drawn angle. Drawn 30, gap 60, arc 60: the
        // starts are 90, 150, 210, 270 and 330, which leaves 60 degrees open before 90 comes round
        // again. The finish ring ignores this angle.
        const float start = gapStartDegrees + gapDegrees + arc * static_cast<float>(s);
        ground.GetTransform().SetLocalEulerAngles({0.0f, finish ? 0.0f : start, 0.0f});
        ground.AddComponent<engine::MeshCollider>();
    }
}

// The default column radius of 4.2 is slightly more than the floors' inner radius of 4, so the
// rings reach into the column and leave no slit.
void TowerDemoTower::BuildColumn() {
    SceneObject& column =
        MakeMeshObject("Column", GetTransform(), MeshShape::Cylinder(columnRadius), columnMaterial);
    // From below the finish floor to a little above the top floor, where the ball starts.
    const float bottom = -floorHeight * static_cast<float>(floorCount);
    // With ten floors of 12, the column runs from -120 to 9.
    const float top = floorHeight * 0.75f;
    column.GetTransform().SetLocalPosition({0.0f, bottom, 0.0f});
    // The length, 129 in that example, goes straight into the scale, so this relies on a cylinder
    // mesh one unit high that stands on its origin.
    column.GetTransform().SetLocalScale({1.0f, top - bottom, 1.0f});
}

void TowerDemoTower::OnUpdate() {
    // Forgetting the position on release keeps the next press, perhaps far away, from turning the
    // tower by the distance between them; the first frame of a press only records where it is.
    if (!engine::Input::PointerHeld()) {
        lastPointerX_.reset();
        return;
    }
    const float x = engine::Input::PointerPosition().x;
    // Dragging to the right carries the side of the tower that faces the camera to the right.
    if (lastPointerX_) GetTransform().Rotate({0.0f, -(x - *lastPointerX_) * degreesPerPixel, 0.0f});
    // Stored each held frame, so every turn covers only the movement since the last one: 100
    // pixels to the right at 0.45 give -45 degrees in total.
    lastPointerX_ = x;
}
