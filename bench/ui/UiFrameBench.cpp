// One UI frame of a busy screen: 300 widgets, of which 50 labels show a new number every frame
// (a score, a count-down) and 50 keep theirs. Measured: the frame's input routing and layout and
// the building of its quads (texts laid out and rasterised when they change), which is all the
// CPU work of the UI before the upload to the GPU.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;
using namespace engine::ui;

struct BusyScreen {
    Engine engine;
    UiSystem* ui = nullptr;
    Canvas* canvas = nullptr;
    std::vector<Text*> changing;
    UiMesh mesh;
    std::vector<UiSystem::DrawItem> scratch;

    BusyScreen() {
        RegisterUiComponents();
        InstallInput(engine);
        ui = &InstallUi(engine);
        ui->SetScreenSize({1080, 2248});
        SceneObject& root = CreateUiObject("Canvas", nullptr);
        canvas = &root.AddComponent<Canvas>();
        // 50 rows of: a panel, a button on it with its label, an icon, a fixed caption and a
        // number that changes: 6 widgets a row.
        for (int i = 0; i < 50; ++i) {
            SceneObject& row = CreateUiObject("Row" + std::to_string(i), &root.GetTransform());
            RectOf(row)->SetSizeDelta({1000, 40});
            RectOf(row)->SetAnchoredPosition({0, 1100.0f - 44.0f * i});
            row.AddComponent<ui::Image>();
            SceneObject& button = CreateUiObject("Button", &row.GetTransform());
            RectOf(button)->SetSizeDelta({200, 36});
            RectOf(button)->SetAnchoredPosition({350, 0});
            button.AddComponent<ui::Image>();
            button.AddComponent<Button>();
            SceneObject& label = CreateUiObject("Label", &button.GetTransform());
            RectOf(label)->SetSizeDelta({190, 34});
            Text& buttonText = label.AddComponent<Text>();
            buttonText.text = "领取";
            buttonText.fontSize = 28;
            SceneObject& icon = CreateUiObject("Icon", &row.GetTransform());
            RectOf(icon)->SetSizeDelta({36, 36});
            RectOf(icon)->SetAnchoredPosition({-470, 0});
            icon.AddComponent<ui::Image>();
            SceneObject& caption = CreateUiObject("Caption", &row.GetTransform());
            RectOf(caption)->SetSizeDelta({300, 36});
            RectOf(caption)->SetAnchoredPosition({-280, 0});
            Text& fixed = caption.AddComponent<Text>();
            fixed.text = "第" + std::to_string(i + 1) + "关";
            fixed.fontSize = 28;
            SceneObject& number = CreateUiObject("Score", &row.GetTransform());
            RectOf(number)->SetSizeDelta({200, 36});
            RectOf(number)->SetAnchoredPosition({50, 0});
            Text& score = number.AddComponent<Text>();
            score.fontSize = 28;
            changing.push_back(&score);
        }
        engine.Step(1.0 / 60.0);
    }

    void Frame(int frame, bool change) {
        if (change)
            for (std::size_t i = 0; i < changing.size(); ++i)
                changing[i]->text = std::to_string(frame * 7 + static_cast<int>(i) * 131);
        engine.Step(1.0 / 60.0);
        UiSystem::BuildMesh(*canvas, mesh, scratch);
    }
};

void Frame(benchmark::State& state, bool change) {
    BusyScreen screen;
    int frame = 0;
    screen.Frame(frame++, true);  // every static text rasterised once
    const std::uint64_t before = TextRaster::Shared().Stats().renders;
    for (auto _ : state) {
        screen.Frame(frame++, change);
        benchmark::DoNotOptimize(screen.mesh.Indices().data());
    }
    state.counters["widgets"] = static_cast<double>(screen.scratch.size());
    state.counters["quads"] = static_cast<double>(screen.mesh.Indices().size() / 6);
    state.counters["batches"] = static_cast<double>(screen.mesh.Batches().size());
    state.counters["renders/frame"] =
        static_cast<double>(TextRaster::Shared().Stats().renders - before) / state.iterations();
}

void BM_UiFrame_50TextsChange(benchmark::State& state) {
    Frame(state, true);
}
void BM_UiFrame_NothingChanges(benchmark::State& state) {
    Frame(state, false);
}

BENCHMARK(BM_UiFrame_50TextsChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiFrame_NothingChanges)->Unit(benchmark::kMicrosecond);

}  // namespace
