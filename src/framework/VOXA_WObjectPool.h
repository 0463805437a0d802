#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/WSingleton.h"

namespace engine {
class Template;
}

// Reuses whole scene objects by name (the centre column is its main user) and caches the
// templates loaded by name for everyone who spawns them, the spawn pools included.
class VOXA_WObjectPool : public WSingleton<VOXA_WObjectPool> {
    VOXA_COMPONENT(VOXA_WObjectPool, WSingleton<VOXA_WObjectPool>)

public:
    using TemplatePtr = std::shared_ptr<const engine::Template>;

    void OnCreate() override;

    // The template loaded for `objName` (from "VOXA/Prefabs/"), cached for the life of the
    // process; a name without a template is remembered as such.
    static TemplatePtr GetTemplate(const std::string& objName);
    // A pooled object of that name, active again, or a fresh clone of the template named
    // `objName`; null (with an error) when there is neither.
    engine::SceneObject* GetObj(const std::string& objName);
    // Puts `obj` under the "ObjectPool" holder, inactive, keyed by its current name.
    void RecycleObj(engine::SceneObject& obj);

    // The holder of recycled objects.
    engine::SceneObject* ObjectPool();
    std::size_t PooledCount(const std::string& objName) const;

private:
    engine::Ref<engine::SceneObject> objectPool;
    std::map<std::string, std::deque<engine::Ref<engine::SceneObject>>, std::less<>> pool;
    static std::map<std::string, TemplatePtr, std::less<>>& Templates();
};
