/*
 * Registers the developer scenes' components and reports what those scenes show as JSON. Each
 * report looks its objects up afresh by type or name and answers null when the ones it depends on
 * are absent, so it can be asked for in any scene.
 */
#include "devtools/DevtoolsComponents.h"

#include "devtools/LevelPreview.h"
#include "devtools/SdkGallery.h"
#include "devtools/TowerDemoBall.h"
#include "devtools/TowerDemoTower.h"
#include "devtools/UIHandle.h"
#include "devtools/autoplay/Autoplay.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

void RegisterDevtoolsComponents() {
    engine::RegisterComponent<TowerDemoTower>();
    engine::RegisterComponent<TowerDemoBall>();
    engine::RegisterComponent<SdkGallery>();
    engine::RegisterComponent<LevelPreview>();
    engine::RegisterComponent<UIHandle>();
    engine::RegisterComponent<Autoplay>();
}

// The ball decides whether there is a report; a missing tower just reads as a turn of 0 degrees.
nlohmann::json DevtoolsState() {
    const TowerDemoBall* ball = engine::SceneObject::FindObjectOfType<TowerDemoBall>();
    if (!ball) return nullptr;
    const engine::SceneObject* tower = engine::SceneObject::Find("Tower");
    return {{"ballHeight", ball->GetTransform().Position().y},
            {"landings", ball->Landings()},
            {"towerTurnDegrees", tower ? tower->GetTransform().LocalEulerAngles().y : 0.0f}};
}

// Both widgets are needed: if either object or its component is missing, the whole report is null.
nlohmann::json UiGalleryState() {
    const engine::SceneObject* toggle = engine::SceneObject::Find("DoubleToggle");
    const engine::SceneObject* slider = engine::SceneObject::Find("VolumeSlider");
    const auto* isOn = toggle ? toggle->GetComponent<engine::ui::Toggle>() : nullptr;
    const auto* volume = slider ? slider->GetComponent<engine::ui::Slider>() : nullptr;
    if (!isOn || !volume) return nullptr;
    return {{"doubleToggle", isOn->IsOn()}, {"volume", volume->Value()}};
}

nlohmann::json SdkGalleryState() {
    const SdkGallery* gallery = engine::SceneObject::FindObjectOfType<SdkGallery>();
    if (!gallery) return nullptr;
    // An unset text reference gives an empty string, so both keys stay in the report.
    const auto textOf = [](const engine::Ref<engine::ui::Text>& text) {
        return text ? text->GetText() : std::string();
    };
    return {{"status", textOf(gallery->statusText)}, {"ready", textOf(gallery->readyText)}};
}
