#include "game/VOXA_ResourcesManager.h"

#include "engine/core/ComponentDefinition.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"

VOXA_DEFINE_COMPONENT(VOXA_ResourcesManager)

using engine::Material;
using engine::Resources;
using engine::Template;

void VOXA_ResourcesManager::OnSingletonInit() {
    WSingleton::OnSingletonInit();
}

VOXA_ResourcesManager::TemplatePtr VOXA_ResourcesManager::CreateSceneObject(
    const std::string& objName) {
    return Resources::Load<Template>("VOXA/Prefabs/" + objName);
}

VOXA_ResourcesManager::TemplatePtr VOXA_ResourcesManager::CreateSceneObject_Stack(
    const std::string& name) {
    return Resources::Load<Template>("VOXA/Prefabs/DovozuzoVi_Prefabs/" + name);
}

VOXA_ResourcesManager::TemplatePtr VOXA_ResourcesManager::CreateUI(const std::string& uiName) {
    return Resources::Load<Template>("VOXA/Prefabs/UIPrefabs/" + uiName);
}

VOXA_ResourcesManager::MaterialPtr VOXA_ResourcesManager::GetMaterial(const std::string& matName) {
    return Resources::Load<Material>("VOXA/Materials/" + matName);
}

std::vector<VOXA_ResourcesManager::MaterialPtr> VOXA_ResourcesManager::GetBgRelatedMaterial(
    const std::string& bgName) {
    return Resources::LoadAll<Material>("VOXA/Materials/" + bgName + "/");
}

VOXA_ResourcesManager::TemplatePtr VOXA_ResourcesManager::CreateBgParticle(
    const std::string& parName) {
    return Resources::Load<Template>("VOXA/Particales/" + parName);
}

VOXA_ResourcesManager::TemplatePtr VOXA_ResourcesManager::CreateParticleSystem(
    const std::string& name) {
    return Resources::Load<Template>("VOXA/Particales/" + name);
}

VOXA_ResourcesManager::MaterialPtr VOXA_ResourcesManager::GetBallEffMat(const std::string& name) {
    return Resources::Load<Material>("VOXA/Textures/eff_tex/Materials/baikuai_tuowei_" + name);
}
