/*
 * Builds the tower from table rows and takes it down again. A numbered or story level is read and
 * checked in full, then built in one go; the endless mode runs as a sequence that builds a
 * session, waits until enough floors are broken and goes on from the height it reached. Both paths
 * read a row into the one shared layout and hand it to BuildFloors, which spawns floors, grounds
 * and objects from the pools. The holders must exist before floors are built, and teardown empties
 * them before destroying them.
 */
#include "level/VOXA_TerrainManager.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "data/CSVReader.h"
#include "data/Level.h"
#include "data/VOXA_DataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/pool/SpawnPool.h"
#include "engine/pool/SpawnPools.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Template.h"
#include "framework/VOXA_WObjectPool.h"
#include "level/AnimResetter.h"
#include "level/ChildCollider.h"
#include "level/EndlessPoolNeeds.h"
#include "level/FloorCtrl.h"
#include "level/Ground.h"
#include "level/LevelLayout.h"
#include "level/LevelPools.h"
#include "level/VOXA_RotateCtrl.h"

using engine::SceneObject;
using engine::Transform;

namespace {

constexpr std::string_view kLevelTable = "Level";
constexpr float kColumnHeadroom = 50.0f;
constexpr float kSessionColumnHeadroom = 100.0f;

// Object slots of a ground template: every child but the last, the model.
std::optional<int> TemplateSlotCount(std::string_view groundTemplate) {
    // The template cache is keyed by std::string: a kept buffer spares a copy for each ground.
    static std::string name;
    name.assign(groundTemplate);
    const auto tmpl = VOXA_WObjectPool::GetTemplate(name);
    // No template gives no count, which is distinct from a count of zero; a template with four
    // children has three slots, and one with none is held at zero.
    if (!tmpl) return std::nullopt;
    return std::max(0, tmpl->Root().GetTransform().ChildCount() - 1);
}

void DestroyNamed(std::string_view name) {
    // Several objects may share the name, so the search repeats; each pass destroys or hides one,
    // which is what ends the loop.
    while (SceneObject* found = SceneObject::Find(name)) {
        engine::Engine* engine = engine::Engine::CurrentOrNull();
        if (engine && !engine->IsWalkingHierarchy() && engine::DestroyImmediate(found)) continue;
        // Queued for the end of the frame; hidden now so that nothing finds it again.
        found->SetActive(false);
        engine::Destroy(found);
    }
}

void SetRendererMaterial(SceneObject& object,
                         const std::shared_ptr<const engine::Material>& material) {
    if (!material) return;
    if (auto* renderer = object.GetComponent<engine::MeshRenderer>())
        renderer->sharedMaterial = material;
}

// Every ground of a floor, and every object on a ground, back to its pool.
void GiveFloorBack(SceneObject& floor) {
    // The child lists are copied before walking them, since giving a piece back may take it out of
    // its parent's list. Objects go back before their ground, so that it does not carry them into
    // its own pool.
    const std::vector<Transform*> grounds = floor.GetTransform().Children();
    for (Transform* ground : grounds) {
        for (Transform* slot : VOXA_TerrainManager::GetGroundSlotList(*ground)) {
            const std::vector<Transform*> standing = slot->Children();
            for (Transform* object : standing)
                LevelPools::Despawn(LevelPools::kGroundObjs, object->Owner());
        }
        LevelPools::Despawn(LevelPools::kGrounds, ground->Owner());
    }
    // The finish floor lost its trigger and floor component; it goes down with the holder.
    if (floor.GetComponent<FloorCtrl>()) {
        // Undoes the numbered name from CreateFloorObject, so the floor returns under the name it
        // is spawned by.
        floor.SetName("Floor_Empty");
        LevelPools::Despawn(LevelPools::kFloors, floor);
    }
}

}  // namespace

void VOXA_TerrainManager::OnStart() {
    if (!dataSetter) dataSetter = DataSetter::Instance();
}

bool VOXA_TerrainManager::CreateLevel(const std::string& levelID) {
    return BuildLevel(levelID, LevelKind::Numbered);
}

bool VOXA_TerrainManager::CreateStoryLevel() {
    VOXA_DataManager* data = VOXA_DataManager::Instance();
    const std::vector<std::string>& ids = data->GetStoryLevelIDs();
    if (ids.empty()) {
        spdlog::error("The Level table holds no story level; no story level is built");
        return false;
    }
    // The upper bound is exclusive: three ids give an index of 0, 1 or 2.
    const std::string& id = ids[static_cast<std::size_t>(
        engine::Random::Global().Range(0, static_cast<int>(ids.size())))];
    spdlog::info("Generated story levelID: {}", id);
    return BuildLevel(id, LevelKind::Story);
}

// Everything that can refuse the level is checked before the first scene or progress change, so a
// rejected row leaves the standing scene and the recorded level as they were. A piece that later
// fails to spawn does not turn the result to false.
bool VOXA_TerrainManager::BuildLevel(const std::string& levelID, LevelKind kind) {
    VOXA_DataManager* data = VOXA_DataManager::Instance();
    auto reject = [&](int floor, const std::string& message) {
        spdlog::error("{} row {}{}: {}; the level is not built", kLevelTable, levelID,
                      floor > 0 ? fmt::format(" floor {}", floor) : std::string(), message);
        return false;
    };
    const CsvTable* table = data->Tables().Table(kLevelTable);
    if (!table || !table->Contains(levelID)) return reject(0, "no such row");
    std::optional<std::int32_t> number;
    if (kind == LevelKind::Numbered) {
        number = CSVReader::ParseInt(levelID);
        if (!number) return reject(0, "a numbered level's id must be a whole number");
    }
    const DataLookup<Level> row = data->Tables().Get<Level>(levelID);
    if (!row) return reject(0, std::string(DescribeLookupError(row.error)));

    LevelLayout::Options options;
    options.storyFinish = kind == LevelKind::Story;
    options.slotCount = TemplateSlotCount;
    LayoutError error;
    LevelLayout& layout = Layout();
    if (!layout.Read(*row, data->Tables(), options, error))
        return reject(error.floor, error.message);

    if (number) data->SetCurrentLevelID(*number);
    data->SetBgFiles(row->BgFileName);
    data->SetFloorAmount(row->FloorAmount);
    data->SetBgRelatedMat();
    data->CurrentFloorOfGirl = 0;

    platform_ = &CreateHolder("Platform", true);
    fogHolder_ = &CreateHolder("FogHolder", false);
    const float bottom = BuildFloors(layout, 0.0f, 1, true, true);
    // With the prop on the third floor u is 2 and the result is 3; if several floors hold it, the
    // lowest one wins.
    if (kind == LevelKind::Story)
        for (std::size_t u = 0; u < layout.Floors().size(); ++u)
            for (const GroundLayout& ground : layout.Floors()[u].Grounds())
                for (std::string_view prop : ground.props)
                    if (prop == "Prop_GirlBall") data->CurrentFloorOfGirl = static_cast<int>(u) + 1;

    SceneObject* column = VOXA_WObjectPool::Instance()->GetObj("column_01");
    if (column) {
        column->GetTransform().SetParent(nullptr, true);
        // Three floors of height 35 stand at 0, -35 and -70 and leave bottom at -105: the column
        // sits at -70, the last floor, with a vertical scale of 105 - 35 + 50 = 120.
        column->GetTransform().SetPosition({0.0f, bottom + FloorHeight, 0.0f});
        column->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        column->GetTransform().SetLocalScale({1.0f, -bottom - FloorHeight + kColumnHeadroom, 1.0f});
        SetRendererMaterial(*column, data->CurrentColumnMat);
        column_ = column;
    }
    return true;
}

float VOXA_TerrainManager::BuildFloors(const LevelLayout& layout, float y, int firstFloorNum,
                                       bool finishLast, bool logFog) {
    VOXA_DataManager* data = VOXA_DataManager::Instance();
    const std::span<const FloorLayout> floors = layout.Floors();
    for (std::size_t u = 0; u < floors.size(); ++u) {
        const FloorLayout& plan = floors[u];
        const bool finish = finishLast && u + 1 == floors.size();
        const int floorNum = firstFloorNum + static_cast<int>(u);
        SceneObject* floor = CreateFloorObject(y, floorNum, *platform_);
        // Without a floor object the build ends here, and the returned height is the one this
        // floor would have had.
        if (!floor) break;
        for (const GroundLayout& g : plan.Grounds()) {
            SceneObject* ground =
                CreateGroundObject(g.templateName, floor->GetTransform(), g.rotationY);
            if (!ground) continue;
            // The link and the debris material serve floors that can break; the finish loses its
            // FloorCtrl below.
            if (!finish) {
                if (auto* link = ground->GetComponentInChildren<ChildCollider>())
                    link->GetFloorScript();
                const int count = ground->GetTransform().ChildCount();
                if (count > 0)
                    SetRendererMaterial(ground->GetTransform().GetChild(count - 1)->Owner(),
                                        data->CurrentDebrisMat);
            }
            if (!g.eventID.empty())
                if (auto* component = ground->GetComponent<Ground>()) {
                    component->SetEnabled(true);
                    component->SetEventID(std::string(g.eventID));
                }
            // Props and obstacles draw from separate copies of the slot list: no two props share a
            // slot, nor two obstacles, but a prop's slot stays open to an obstacle.
            GetGroundSlotList(ground->GetTransform(), propSlots_);
            obstacleSlots_.assign(propSlots_.begin(), propSlots_.end());
            for (std::string_view prop : g.props)
                CreateObjectOnGround(prop, propSlots_);
            for (std::string_view obstacle : g.obstacles)
                CreateObjectOnGround(obstacle, obstacleSlots_);
        }
        // Removing FloorCtrl also marks the floor for GiveFloorBack, which then leaves it under
        // the holder instead of pooling a floor that lacks its parts.
        if (finish) {
            floor->SetTag("Untagged");
            if (auto* trigger = floor->GetComponent<engine::BoxCollider>())
                engine::DestroyImmediate(trigger);
            if (auto* floorCtrl = floor->GetComponent<FloorCtrl>())
                engine::DestroyImmediate(floorCtrl);
        }
        y -= FloorHeight;
        if (plan.fogBelow) {
            // y already points at the next floor: after the floor at 0 it is -35, and half a
            // height up puts the fog at -17.5.
            SpawnFog(y + FloorHeight * 0.5f);
            if (logFog) spdlog::info("Fog created between floor {} and {}", floorNum, floorNum + 1);
        }
    }
    // The floors join the physics world in this frame, and what play takes next is made ready.
    if (engine::PhysicsWorld* physics = engine::PhysicsWorld::Current())
        physics->SettleAfterBuild();
    return y;
}

void VOXA_TerrainManager::SpawnFog(float y) {
    if (!fogHolder_) return;
    SceneObject* fog =
        LevelPools::Spawn(LevelPools::kParticles, "Fog_Adjusted", fogHolder_->GetTransform());
    if (!fog) return;
    fog->GetTransform().SetLocalPosition({0.0f, y, 0.0f});
    fog->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void VOXA_TerrainManager::CreateInfiniteLevel() {
    // Reset before the generator starts, because its waits compare this count with the floors
    // built since the start.
    InfiniteFloorCount = 0;
    VOXA_DataManager* data = VOXA_DataManager::Instance();
    data->SetBgFiles("gamepage_background" + std::to_string(engine::Random::Global().Range(1, 4)));
    data->SetBgRelatedMat();
    StartSequence(GenerateRandomSession());
}

// The pooled pieces leave the holders before these are destroyed, since anything still parented
// there goes down with them. The references are then reset, and stopping the sequences ends both
// the session generator and the pool filling.
void VOXA_TerrainManager::DestroyLevelObjects() {
    if (SceneObject* column = SceneObject::Find("column_01"))
        VOXA_WObjectPool::Instance()->RecycleObj(*column);
    column_.Reset();
    if (SceneObject* platform = platform_.Get()) {
        const std::vector<Transform*> floors = platform->GetTransform().Children();
        for (Transform* floor : floors)
            GiveFloorBack(floor->Owner());
    }
    if (SceneObject* fogHolder = fogHolder_.Get()) {
        const std::vector<Transform*> layers = fogHolder->GetTransform().Children();
        for (Transform* layer : layers)
            LevelPools::Despawn(LevelPools::kParticles, layer->Owner());
    }
    DestroyNamed("Platform");
    DestroyNamed("FogHolder");
    DestroyNamed("parPoint");
    platform_.Reset();
    fogHolder_.Reset();
    StopAllSequences();
}

SceneObject& VOXA_TerrainManager::CreateHolder(const std::string& name, bool isPlatform) {
    SceneObject& holder = SceneObject::Create(name);
    holder.GetTransform().SetPosition(glm::vec3(0.0f));
    holder.GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Only the platform turns with the finger; the fog holder gets no control and stays still.
    if (isPlatform) holder.AddComponent<VOXA_RotateCtrl>();
    return holder;
}

SceneObject* VOXA_TerrainManager::CreateFloorObject(float YPosOffset, int floorNum,
                                                    SceneObject& holder) {
    SceneObject* floor =
        LevelPools::Spawn(LevelPools::kFloors, "Floor_Empty", holder.GetTransform());
    if (!floor) return nullptr;
    floor->GetTransform().SetPosition({0.0f, YPosOffset, 0.0f});
    floor->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    floorName_.assign("Floor ");
    fmt::format_to(std::back_inserter(floorName_), "{}", floorNum);
    floor->SetName(floorName_);
    return floor;
}

SceneObject* VOXA_TerrainManager::CreateGroundObject(std::string_view typeName, Transform& floor,
                                                     float rotationY) {
    SceneObject* ground = LevelPools::Spawn(LevelPools::kGrounds, typeName, floor);
    if (!ground) return nullptr;
    // The grounds of a floor share its centre; the angle alone, in degrees, spreads them round the
    // ring.
    ground->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    ground->GetTransform().SetLocalEulerAngles({0.0f, rotationY, 0.0f});
    return ground;
}

// Returns a copy, which stays usable while the caller moves objects about; a ground with five
// children gives the first four, and one without children gives none.
std::vector<Transform*> VOXA_TerrainManager::GetGroundSlotList(const Transform& ground) {
    const auto& children = ground.Children();
    if (children.empty()) return {};
    return {children.begin(), children.end() - 1};
}

void VOXA_TerrainManager::GetGroundSlotList(const Transform& ground,
                                            std::vector<Transform*>& slots) {
    const auto& children = ground.Children();
    slots.clear();
    if (!children.empty()) slots.assign(children.begin(), children.end() - 1);
}

// Returns null when no slot is left or the spawn fails. The slot is taken from the list before the
// spawn, so a failed one still uses it up.
SceneObject* VOXA_TerrainManager::CreateObjectOnGround(std::string_view objName,
                                                       std::vector<Transform*>& objSlots) {
    if (objSlots.empty()) {
        spdlog::error("No free slot for {}", objName);
        return nullptr;
    }
    const auto pick = static_cast<std::size_t>(
        engine::Random::Global().Range(0, static_cast<int>(objSlots.size())));
    Transform* slot = objSlots[pick];
    objSlots.erase(objSlots.begin() + static_cast<std::ptrdiff_t>(pick));
    SceneObject* object = LevelPools::Spawn(LevelPools::kGroundObjs, objName, *slot);
    if (!object) return nullptr;
    object->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    object->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return object;
}

// Prepares once, then loops one session per pass until a row cannot be used or the platform is
// gone. Height, floor total and the current run live in the coroutine's locals and so survive the
// waits; a run is a series of rows a fixed interval apart, ending when the row number passes the
// level count.
engine::Sequence VOXA_TerrainManager::GenerateRandomSession() {
    VOXA_DataManager* data = VOXA_DataManager::Instance();
    if (!dataSetter) dataSetter = DataSetter::Instance();
    const DataSetter* tuning = dataSetter.Get();
    engine::Random& random = engine::Random::Global();
    // Bounded by the numbered rows: the level count of the table includes the story rows, whose
    // ids no session can be cut from.
    const int levelAmount = data->Tables().NumberedLevelCount();
    int totalFloorAmount = 0;
    float columnYPosOffset = 0.0f;
    platform_ = &CreateHolder("Platform", true);
    fogHolder_ = &CreateHolder("FogHolder", false);
    SceneObject* centerColumn = VOXA_WObjectPool::Instance()->GetObj("column_01");
    if (centerColumn) {
        centerColumn->GetTransform().SetParent(nullptr, true);
        SetRendererMaterial(*centerColumn, data->CurrentColumnMat);
        column_ = centerColumn;
    }

    // Each session reads a numbered row; their records are built once, before the first.
    sessionRows_.clear();
    for (int n = 1; n <= levelAmount; ++n)
        sessionRows_.push_back(data->Tables().Get<Level>(std::to_string(n)));
    // Read once each, whole, for the kept layout to reach its size and learn every object kind
    // before the first session, and for the pools to be filled with what any session can hold; a
    // row that does not read is reported when a session reaches it.
    const std::vector<SessionRowUse> uses = SessionRowUses(*tuning, levelAmount);
    // The larger session bound is exclusive: a range of 8 to 12 gives at most 11 floors. When both
    // bounds are equal, the lower one stands.
    EndlessPoolNeeds& needs = poolNeeds_.emplace(
        std::max(tuning->sessionFloorAmountRangeMin, tuning->sessionFloorAmountRangeMax - 1),
        kOffsetCheckAmount);
    for (std::size_t i = 0; i < sessionRows_.size(); ++i) {
        LayoutError ignored;
        // The read comes before the use test, so the layout is also read for rows that no session
        // uses; only readable rows with a use add to the needs. Uses are indexed by level id,
        // hence i + 1.
        if (sessionRows_[i] && Layout().Read(*sessionRows_[i], data->Tables(), {}, ignored) &&
            uses[i + 1] != SessionRowUse::None)
            needs.AddRow(Layout(), uses[i + 1] == SessionRowUse::Opens);
    }
    poolsFilled_ = false;
    StartSequence(FillPools());

    int loopTimes = 0, baseLevelID = 0, levelID = 0, intervalNum = 0, sessionFloorAmount = 0;
    // Starts a new run: its first row, the interval between its rows and the floors per session.
    // The column is scaled to match: 10 floors give 35 * (10 + 5) + 100 = 625, with 5 for the
    // floors still standing when a session is added.
    auto drawRun = [&] {
        loopTimes = 0;
        baseLevelID = levelID =
            random.Range(tuning->baseLevelIdRangeMin, tuning->baseLevelIdRangeMax);
        intervalNum = random.Range(tuning->intervalNumRangeMin, tuning->intervalNumRangeMax);
        sessionFloorAmount =
            random.Range(tuning->sessionFloorAmountRangeMin, tuning->sessionFloorAmountRangeMax);
        if (column_)
            column_->GetTransform().SetLocalScale(
                {1.0f,
                 FloorHeight * static_cast<float>(sessionFloorAmount + kOffsetCheckAmount) +
                     kSessionColumnHeadroom,
                 1.0f});
    };
    drawRun();

    while (true) {
        // Should the pools still be filling, what is left is made before the session is built.
        if (totalFloorAmount > 0 && !poolsFilled_) {
            poolNeeds_->Reserve();
            poolsFilled_ = true;
            KeepRoomForBreaks();
        }
        // With 50 levels, base 10 and interval 15, the run takes rows 10, 25 and 40; 55 is past
        // the end and a new run is drawn.
        if (levelID > levelAmount) drawRun();
        const std::string id = std::to_string(levelID);
        const DataLookup<Level>& row = SessionRow(levelID, id);
        // Only logs: the coroutine must be ended by the co_return after each call.
        auto stop = [&](const std::string& message, int floor = 0) {
            spdlog::error("{} row {}{}: {}; the endless mode builds no further sessions",
                          kLevelTable, id,
                          floor > 0 ? fmt::format(" floor {}", floor) : std::string(), message);
        };
        if (!row) {
            stop(std::string(DescribeLookupError(row.error)));
            co_return;
        }
        // Every floor but the finish, drawn without repeats.
        std::vector<int>& candidates = sessionCandidates_;
        candidates.clear();
        // A row with 12 floors offers 0 to 10 and leaves out 11, the finish.
        for (int t = 0; t + 1 < row->FloorAmount; ++t)
            candidates.push_back(t);
        // Checked before drawing, because each draw removes a candidate and the list must not run
        // empty.
        if (static_cast<int>(candidates.size()) < sessionFloorAmount) {
            stop(fmt::format("{} floors below the finish; a session takes {}", candidates.size(),
                             sessionFloorAmount));
            co_return;
        }
        LevelLayout::Options& options = sessionOptions_;
        options.slotCount = TemplateSlotCount;
        options.floors.clear();
        for (int e = 0; e < sessionFloorAmount; ++e) {
            const auto pick =
                static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())));
            options.floors.push_back(candidates[pick]);
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
        }
        // A run opens with the level's top floor (which may then stand twice in the session).
        if (levelID == baseLevelID) options.floors.front() = 0;
        LayoutError error;
        LevelLayout& layout = Layout();
        if (!layout.Read(*row, data->Tables(), options, error)) {
            stop(error.message, error.floor);
            co_return;
        }
        // Session floors carry no events, and their fog follows their own level's flags.
        for (FloorLayout& floor : layout.Floors())
            for (GroundLayout& ground : floor.Grounds())
                ground.eventID = {};
        // The holder may have been destroyed since the last session, and BuildFloors dereferences
        // it.
        if (!platform_) co_return;
        // Height and numbering carry on from the last session: after 10 floors of 35 the next one
        // starts at -350 with floor 11.
        columnYPosOffset =
            BuildFloors(layout, columnYPosOffset, totalFloorAmount + 1, false, false);
        if (column_)
            column_->GetTransform().SetPosition({0.0f, columnYPosOffset + FloorHeight, 0.0f});
        spdlog::info("Session from level{} created", levelID);

        ++loopTimes;
        totalFloorAmount += sessionFloorAmount;
        levelID = baseLevelID + loopTimes * intervalNum;
        // With 20 floors built the next session waits for 15 broken ones, so 5 still stand when it
        // is added.
        const int awaited = totalFloorAmount - kOffsetCheckAmount;
        co_await engine::WaitUntil([this, awaited] { return InfiniteFloorCount >= awaited; });
    }
}
engine::Sequence VOXA_TerrainManager::FillPools() {
    // A few a frame over the first frames of the run, so that starting it stays quick.
    constexpr std::size_t kPiecesPerFrame = 24;
    std::size_t made = 0;
    while (!poolsFilled_ && poolNeeds_) {
        const std::size_t now = poolNeeds_->Reserve(kPiecesPerFrame);
        made += now;
        // Fewer pieces than asked for means nothing is left to make: 60 pieces come as 24, 24 and
        // 12, and the third pass finishes.
        if (now < kPiecesPerFrame) {
            poolsFilled_ = true;
            KeepRoomForBreaks();
            break;
        }
        co_await engine::NextFrame();
    }
    if (made > 0) spdlog::info("Endless mode: {} pieces made for the pools", made);
}

// Meant for full pools, as it counts the pieces they hold now, spawned and waiting alike; a pool
// that is not found counts as zero.
void VOXA_TerrainManager::KeepRoomForBreaks() {
    const auto held = [](std::string_view name) -> std::size_t {
        const engine::SpawnPool* pool = engine::SpawnPools::Find(name);
        return pool ? pool->SpawnedCount() + pool->WaitingCount() : 0;
    };
    // Each ground holds one debris, whose reset runs while it flies.
    const engine::SequenceFrameNeed needs[] = {
        {AnimResetter::ResetFrameBytes(), held(LevelPools::kGrounds)},
        {FloorCtrl::GiveBackFrameBytes(), held(LevelPools::kFloors)},
    };
    if (engine::Engine* engine = GetEngine()) engine->Sequences().Reserve(needs);
}

// Returns a kept row where there is one. For an id outside the kept range the row is looked up
// into a member, so the reference outlives the call but changes with the next such lookup.
const DataLookup<Level>& VOXA_TerrainManager::SessionRow(int levelID, const std::string& id) {
    if (levelID >= 1 && static_cast<std::size_t>(levelID) <= sessionRows_.size())
        return sessionRows_[static_cast<std::size_t>(levelID - 1)];
    otherSessionRow_ = VOXA_DataManager::Instance()->Tables().Get<Level>(id);
    return otherSessionRow_;
}

// One layout serves all builds, so each read replaces the previous content and nothing may hold on
// to it across reads.
LevelLayout& VOXA_TerrainManager::Layout() {
    return layout_;
}

#include "engine/core/ComponentDefinition.h"

VOXA_DEFINE_COMPONENT(VOXA_TerrainManager)
