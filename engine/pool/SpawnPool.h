#pragma once

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/ReusingQueue.h"
#include "engine/pool/SpawnPreload.h"

namespace engine {

class SceneObject;
class Template;
class Transform;

// A named pool of reusable instances of templates, kept by a scene. It registers under
// `poolName` when it starts (SpawnPools::Find) and leaves the registry when it is destroyed.
// Its own object is the parent of the instances waiting to be handed out, which are inactive.
//
// Spawning hands out a waiting instance of the template, or makes a new one; any template may be
// spawned, configured in advance or not. The instance comes back active, at the template's local
// placement, and every component of its active objects gets OnSpawn; despawning sends OnDespawn
// first, then deactivates the instance and puts it back under the pool. Instances that were
// destroyed from outside (with the level holder they stood in, say) are dropped and replaced by
// new ones when needed. Main thread only.
class SpawnPool : public Component {
    VOXA_COMPONENT(SpawnPool, Component)

public:
    using TemplateResolver =
        std::function<std::shared_ptr<const Template>(const std::string& templateName)>;

    static void Describe(TypeBuilder<SpawnPool>& t);

    // Data fields.
    std::string poolName;
    std::vector<SpawnPreload> preloads;
    // Where a template name is looked for when no resolver is set (tried in order, each as a
    // folder of template files); empty: the name is the template's asset path.
    std::vector<std::string> templateFolders;

    void OnCreate() override;
    void OnDestroy() override;

    // An instance of `source` (a template's root, or any object used as one), under the pool's
    // object; the caller places it. Null when the pool cannot make one (logged).
    SceneObject* Spawn(const SceneObject& source);
    SceneObject* Spawn(const Template& source);
    // An instance of the template named `templateName`, under `parent` (null: under the pool).
    SceneObject* Spawn(std::string_view templateName, Transform* parent);
    // An instance at a world position and rotation, under the pool.
    SceneObject* Spawn(std::string_view templateName, glm::vec3 position, glm::quat rotation);
    // Takes an instance back: OnDespawn, inactive, under `parent` (null: the pool's object).
    // False (logged) for an object that is not out of this pool.
    bool Despawn(SceneObject& instance, Transform* parent = nullptr);
    bool IsSpawned(const SceneObject& instance) const;

    // Makes waiting instances of `source` until the pool holds `count` of it, out and waiting
    // together, so that handing out that many at once makes none in play; a pool that holds as
    // many already is left as it is. Returns how many it made.
    std::size_t Reserve(const SceneObject& source, std::size_t count);
    std::size_t Reserve(const Template& source, std::size_t count);
    // Instances of `source` the pool holds, handed out or waiting, none about to be destroyed.
    std::size_t InstanceCount(const SceneObject& source) const;

    // Instances handed out and alive, and instances waiting, over every template of the pool.
    std::size_t SpawnedCount() const;
    std::size_t WaitingCount() const;
    std::size_t WaitingCount(std::string_view templateName) const;

    // How this pool turns template names into templates; unset, SpawnPools' default resolver,
    // else the folder list.
    void SetTemplateResolver(TemplateResolver resolver) { resolver_ = std::move(resolver); }

private:
    using SpawnedSet = std::unordered_set<ObjectId>;

    // The instances of one template.
    struct Members {
        std::string name;
        Ref<SceneObject> source;
        std::shared_ptr<const Template> keepAlive;  // set when the pool loaded the template
        SpawnedSet spawned;
        ReusingQueue<Ref<SceneObject>> waiting;
    };

    // The members of `source`, made (named `name`) on its first use.
    Members* MembersOf(const SceneObject& source, std::string_view name);
    Members* MembersNamed(std::string_view templateName);
    std::shared_ptr<const Template> Resolve(const std::string& templateName);
    // A waiting instance, or a new one made under `parent`; placed by `place` before it becomes
    // active (new instances run their first callbacks as they are made, then are placed).
    SceneObject* Take(Members& members, Transform* parent,
                      const std::function<void(Transform&)>& place);
    void Prune(Members& members);
    // Room for every instance made so far to come back (its set node, its place under the pool's
    // object and among the waiting of `members`) without taking memory in the frame it comes back.
    void RoomForReturns(Members& members);
    // Notes `id` as handed out, in a set node kept from an earlier despawn when there is one.
    void MarkSpawned(Members& members, ObjectId id);
    // Made as any instance is, then put away without notifications: it was never out.
    void MakeWaiting(Members& members);
    // Instances of `members` out or waiting, not destroyed nor about to be.
    std::size_t Held(const Members& members) const;
    void Preload();

    std::vector<std::unique_ptr<Members>> members_;
    std::unordered_map<ObjectId, Members*> bySource_;
    std::unordered_map<ObjectId, Members*> byInstance_;
    // Nodes of `spawned` sets left by despawned instances, for the next spawns: handing an
    // instance out and taking it back takes no memory once play has settled.
    std::vector<SpawnedSet::node_type> spareNodes_;
    std::map<std::string, Members*, std::less<>> byName_;
    std::set<std::string, std::less<>> missing_;  // names reported once as unresolvable
    TemplateResolver resolver_;
    bool registered_ = false;
};

// Registers the pool's component classes so that data files can name them.
void RegisterPoolComponents();

}  // namespace engine
