// Cost of copying a template into the running scene: 50 objects, each with a component holding
// a few values and a reference that the copy remaps.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Assets.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"

namespace {

// Every Part in the generated template is read through the three fields that Describe registers,
// so this type and the JSON from FiftyObjects have to change together.
class Part : public engine::Component {
    VOXA_COMPONENT(Part, engine::Component)

public:
    // These names are the keys FiftyObjects writes next to "type"; renaming a field here means
    // renaming its key there as well.
    static void Describe(engine::TypeBuilder<Part>& t) {
        t.Field("speed", &Part::speed).Field("label", &Part::label).Field("anchor", &Part::anchor);
    }
    float speed = 0;
    std::string label;
    engine::Ref<engine::SceneObject> anchor;
};

VOXA_DEFINE_COMPONENT(Part)

// A root with 7 rings of 6 segments each and one marker: 50 objects.
nlohmann::json FiftyObjects() {
    // The anchor is given as text, an object's name or a slash-separated path, since the JSON has
    // no pointers to write.
    auto part = [](float speed, const std::string& anchor) {
        // json::array keeps this one-element list an array, so "components" is a list even with a
        // single entry.
        return nlohmann::json::array(
            {{{"type", "Part"}, {"speed", speed}, {"label", "segment"}, {"anchor", anchor}}});
    };
    nlohmann::json rings = nlohmann::json::array();
    for (int r = 0; r < 7; ++r) {
        nlohmann::json segments = nlohmann::json::array();
        // Rotations run 0, 60, up to 300 around the ring, and each segment anchors to the ring
        // that holds it. With r = 3 and s = 2 the entry is Segment2, rotated by 120, with speed 2
        // and anchor "Ring3".
        for (int s = 0; s < 6; ++s)
            segments.push_back({{"name", "Segment" + std::to_string(s)},
                                {"transform", {{"rotation", {0, s * 60, 0}}}},
                                {"components", part(1.0f * s, "Ring" + std::to_string(r))}});
        // Rings anchor to an object that is pushed only after all of them, so these references
        // point forward in the file.
        rings.push_back({{"name", "Ring" + std::to_string(r)},
                         {"transform", {{"position", {0, -r * 2, 0}}}},
                         {"components", part(0.5f, "Marker")},
                         {"children", segments}});
    }
    rings.push_back({{"name", "Marker"}, {"tag", "Finish"}});
    // The root's anchor reaches two levels down, so the template holds references to a parent, to
    // a sibling and to a grandchild.
    return {{"name", "Tower"}, {"components", part(2.0f, "Ring0/Segment0")}, {"children", rings}};
}

class Content {
public:
    Content() {
        // mkdtemp writes the chosen name over the X characters in place, so the pattern has to be
        // a writable string; afterwards it holds the real folder's path.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "voxa-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir_ = pattern;
        std::filesystem::create_directories(dir_ / "VOXA/Prefabs");
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete on disk before the folder is mounted and read.
        std::ofstream(dir_ / "VOXA/Prefabs/Tower.prefab.json") << FiftyObjects().dump();
        engine::Assets::Mount(dir_);
    }
    // Undoes the constructor in reverse: loaded resources go first, then the mount, and the folder
    // is deleted once it is no longer mounted.
    ~Content() {
        engine::Resources::Clear();
        engine::Assets::Unmount(dir_);
        std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path dir_;
};

void BM_InstantiateFiftyObjectTemplate(benchmark::State& state) {
    engine::InitLogging(true);
    // The file names the component only by the string "Part", so the type is registered before the
    // load.
    engine::RegisterComponent<Part>();
    // Declared before the engine and the template handle, so it is destroyed after both, on the
    // early return too.
    Content content;
    engine::Engine engine;
    auto tower = engine::Resources::Load<engine::Template>("VOXA/Prefabs/Tower");
    if (!tower) {
        state.SkipWithError("the benchmark template did not load");
        return;
    }
    std::vector<engine::SceneObject*> copies;
    copies.reserve(256);
    for (auto _ : state) {
        copies.push_back(&tower->Instantiate());
        // Emptying the vector when it is full keeps push_back from reallocating inside the timed
        // part and bounds how many copies the scene holds. Destroying them is left out of the
        // time, and clear() keeps the capacity for the next round.
        if (copies.size() == copies.capacity()) {
            state.PauseTiming();
            for (engine::SceneObject* c : copies)
                engine::DestroyImmediate(c);
            copies.clear();
            state.ResumeTiming();
        }
    }
    // Destroys the copies of the last, partly filled round: with a capacity of 256, 600 iterations
    // leave 88 here.
    for (engine::SceneObject* c : copies)
        engine::DestroyImmediate(c);
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_InstantiateFiftyObjectTemplate)->Unit(benchmark::kMicrosecond);

void BM_LoadFiftyObjectTemplate(benchmark::State& state) {
    engine::InitLogging(true);
    engine::RegisterComponent<Part>();
    Content content;
    for (auto _ : state) {
        // Clear stands inside the timed loop, so its own cost is part of the reported figure.
        engine::Resources::Clear();
        benchmark::DoNotOptimize(engine::Resources::Load<engine::Template>("VOXA/Prefabs/Tower"));
    }
}
BENCHMARK(BM_LoadFiftyObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
