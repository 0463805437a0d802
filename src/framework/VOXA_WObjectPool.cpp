/*
 * Hands out scene objects by name, reusing recycled ones before cloning new ones. RecycleObj parks
 * an object under the holder and queues a handle to it; GetObj takes the oldest usable handle of
 * that name, and otherwise clones the template that GetTemplate caches. The template cache is
 * shared by the whole process, while the queues and the holder belong to the component.
 */
#include "framework/VOXA_WObjectPool.h"

#include <spdlog/spdlog.h>

#include "engine/core/ComponentDefinition.h"
#include "engine/resources/Template.h"
#include "game/VOXA_ResourcesManager.h"

VOXA_DEFINE_COMPONENT(VOXA_WObjectPool)

using engine::SceneObject;

std::map<std::string, VOXA_WObjectPool::TemplatePtr, std::less<>>& VOXA_WObjectPool::Templates() {
    // Kept until the process ends and never torn down: templates own engine objects whose tables
    // may already be gone when static destructors run.
    static auto* templates = new std::map<std::string, TemplatePtr, std::less<>>;
    return *templates;
}

void VOXA_WObjectPool::OnCreate() {
    ObjectPool();
}

SceneObject* VOXA_WObjectPool::ObjectPool() {
    // The handle reads as empty once the holder is destroyed, so the next call makes a new one.
    if (!objectPool) objectPool = &SceneObject::Create("ObjectPool");
    return objectPool.Get();
}

VOXA_WObjectPool::TemplatePtr VOXA_WObjectPool::GetTemplate(const std::string& objName) {
    auto& templates = Templates();
    auto it = templates.find(objName);
    if (it == templates.end())
        it = templates.emplace(objName, VOXA_ResourcesManager::CreateSceneObject(objName)).first;
    return it->second;
}

SceneObject* VOXA_WObjectPool::GetObj(const std::string& objName) {
    if (auto it = pool.find(objName); it != pool.end()) {
        auto& waiting = it->second;
        // Members destroyed from outside (with a level holder, say) are dropped on the way.
        while (!waiting.empty()) {
            SceneObject* obj = waiting.front().Get();
            waiting.pop_front();
            if (!obj || obj->IsPendingDestroy()) continue;
            obj->SetActive(true);
            return obj;
        }
    }
    const TemplatePtr tmpl = GetTemplate(objName);
    if (!tmpl) {
        spdlog::error("The object pool has no template named '{}'", objName);
        return nullptr;
    }
    SceneObject& clone = tmpl->Instantiate();
    // RecycleObj files an object under its current name, so the clone must carry the requested
    // name to come back to the queue that GetObj searches.
    clone.SetName(objName);
    return &clone;
}

void VOXA_WObjectPool::RecycleObj(SceneObject& obj) {
    if (SceneObject* holder = ObjectPool()) obj.GetTransform().SetParent(&holder->GetTransform());
    obj.SetActive(false);
    pool[obj.Name()].emplace_back(&obj);
}

std::size_t VOXA_WObjectPool::PooledCount(const std::string& objName) const {
    auto it = pool.find(objName);
    // Handles of destroyed objects still count until GetObj drops them.
    return it == pool.end() ? 0 : it->second.size();
}
