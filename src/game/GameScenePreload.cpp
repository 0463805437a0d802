#include "game/GameScenePreload.h"

#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"

namespace GameScenePreload {
namespace {

// The sound manager takes every clip of this folder. The user interface includes the screens,
// which go first so that no single frame reads the whole interface.
constexpr std::string_view kClipFolder = "VOXA/Audios/";
constexpr std::string_view kScreenFolder = "VOXA/Prefabs/UIPrefabs/Screens";
constexpr std::string_view kInterfaceFolder = "VOXA/Prefabs/UIPrefabs";

void Append(std::vector<Asset>& plan, Asset::Kind kind, std::vector<std::string> paths) {
    for (std::string& path : paths)
        plan.push_back(Asset{kind, std::move(path)});
}

void Load(const Asset& asset) {
    switch (asset.kind) {
        case Asset::Kind::Clip:
            engine::Resources::Load<engine::AudioClip>(asset.path);
            break;
        case Asset::Kind::Template:
            engine::Resources::Load<engine::Template>(asset.path);
            break;
    }
}

}  // namespace

std::vector<Asset> Plan() {
    using engine::Resources;
    std::vector<Asset> plan;
    Append(plan, Asset::Kind::Clip, Resources::ListAll<engine::AudioClip>(kClipFolder));
    Append(plan, Asset::Kind::Template, Resources::ListAll<engine::Template>(kScreenFolder));
    Append(plan, Asset::Kind::Template, Resources::ListAll<engine::Template>(kInterfaceFolder));
    return plan;
}

engine::Sequence LoadAhead() {
    for (const Asset& asset : Plan()) {
        co_await engine::NextFrame();
        Load(asset);
    }
}

}  // namespace GameScenePreload
