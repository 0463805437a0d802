// The voxa executable as a player or a script runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/settings/SettingsStore.h"
#include "tests/support/AssetFile.h"
#include "tests/support/GlContextProbe.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TempDir.h"

namespace {

using ProcessResult = voxa::test::CommandResult;

// Standard output, and standard error too when asked for.
ProcessResult RunVoxa(const std::string& arguments, const std::string& environment = "",
                      bool withStderr = false) {
    return voxa::test::RunCommand(environment + " " VOXA_EXECUTABLE " " + arguments +
                                  (withStderr ? " 2>&1" : " 2>/dev/null"));
}

std::filesystem::path ShippedAssetsDir() {
    const char* shipped = std::getenv("VOXA_ASSETS_DIR");
    return shipped ? shipped : VOXA_TEST_ASSETS_DIR;
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

TEST(VoxaExecutableTest, HeadlessRunReportsItsStateAsJson) {
    voxa::test::TempDir data;
    {
        auto store = engine::SettingsStore::Open(data / "settings.db");
        store->SetInt("DiamondNum", 70);
        store->SetString("userName", "游客1234");
    }
    const ProcessResult run = RunVoxa(
        "--headless --frames 12 --state --scene GameScene --data-dir " + data.Path().string());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const auto state = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_FALSE(state.is_discarded()) << run.out;
    EXPECT_EQ(state["frames"], 12);
    EXPECT_EQ(state["scene"], "GameScene");
    EXPECT_EQ(state["settings"]["DiamondNum"], (nlohmann::json{{"type", "int"}, {"value", 70}}));
    EXPECT_EQ(state["settings"]["userName"]["value"], "游客1234");
    EXPECT_TRUE(state["problems"].is_array());
}

// The build list names a scene whose file is missing: the run goes on in an empty scene and
// says why.
TEST(VoxaExecutableTest, ProblemsOfTheRunAreInTheState) {
    voxa::test::TempDir content;
    WriteFile(content / "VOXA/Scenes/BuildList.json", R"(["Nowhere"])");
    voxa::test::TempDir data;
    const ProcessResult run =
        RunVoxa("--headless --frames 2 --state --assets " + content.Path().string() +
                " --data-dir " + data.Path().string());
    ASSERT_EQ(run.exitCode, 0);
    const auto state = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_FALSE(state.is_discarded()) << run.out;
    const auto& problems = state["problems"];
    ASSERT_FALSE(problems.empty());
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [](const nlohmann::json& p) {
        return p["level"] == "error" &&
               p["text"].get<std::string>().find("Nowhere") != std::string::npos;
    })) << problems.dump();
}

// Asked for a scene that is not there, it runs nothing and names the scenes it has.
TEST(VoxaExecutableTest, AnUnknownSceneIsRefusedWithTheScenesThereAre) {
    voxa::test::TempDir data;
    const ProcessResult run = RunVoxa(
        "--headless --frames 2 --state --scene NoSuchScene --data-dir " + data.Path().string(), "",
        true);
    EXPECT_NE(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("NoSuchScene"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("\"frames\""), std::string::npos) << "a state report of no run";
    std::ifstream listFile(ShippedAssetsDir() / "VOXA/Scenes/BuildList.json");
    const auto scenes = nlohmann::json::parse(listFile, nullptr, false);
    ASSERT_TRUE(scenes.is_array() && !scenes.empty());
    for (const auto& name : scenes)
        EXPECT_NE(run.out.find(name.get<std::string>()), std::string::npos) << run.out;
}

// Without a display, nor the runtime folder a Wayland compositor would be found in, the only
// line is ours, naming the way out; no display library speaks first.
TEST(VoxaExecutableTest, WithoutADisplayItSaysSoInOneLine) {
    voxa::test::TempDir data;
    const ProcessResult run =
        RunVoxa("--data-dir " + data.Path().string(),
                "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR", true);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out.rfind("voxa: no display", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("--headless"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << run.out;
}

namespace {

// The lines of `text` that name one of OpenAL's sound-system back-ends.
std::vector<std::string> SoundSystemLines(const std::string& text) {
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        for (const char* system : {"\"pulse\"", "\"alsa\"", "\"jack\"", "\"oss\"", "\"sndio\"",
                                   "\"pipewire\"", "\"port\""})
            if (line.find(system) != std::string::npos) found.push_back(line);
    return found;
}

bool HasLineStarting(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0 || text.find("\n" + start) != std::string::npos;
}

}  // namespace

// A headless run renders sound to a loopback device and opens no sound system at all: OpenAL's
// own log (turned on here) starts only the back-end that opens nothing.
TEST(VoxaExecutableTest, AHeadlessRunOpensNoSoundSystem) {
    voxa::test::TempDir data;
    const ProcessResult run = RunVoxa("--headless --frames 2 --data-dir " + data.Path().string(),
                                      "env ALSOFT_LOGLEVEL=3", true);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("Initialized backend \"null\""), std::string::npos) << run.out;
    EXPECT_EQ(SoundSystemLines(run.out), std::vector<std::string>()) << run.out;
    EXPECT_FALSE(HasLineStarting(run.out, "ALSA lib")) << run.out;
}

// With a window the game looks for a playback device. Whether or not the machine has one, the
// sound libraries print nothing of their own: a missing device is our one warning.
TEST(VoxaExecutableTest, TheSoundLibrariesPrintNothingOfTheirOwn) {
    VOXA_NEEDS_GL_CONTEXT();
    voxa::test::TempDir data;
    const ProcessResult run = RunVoxa("--frames 2 --data-dir " + data.Path().string(),
                                      "env -u ALSOFT_LOGLEVEL SDL_VIDEODRIVER=offscreen", true);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_FALSE(HasLineStarting(run.out, "ALSA lib")) << run.out;
    EXPECT_FALSE(HasLineStarting(run.out, "AL lib")) << run.out;
    std::size_t audioLines = 0;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        if (line.find("Audio:") != std::string::npos) ++audioLines;
    EXPECT_EQ(audioLines, 1u) << run.out;
}

TEST(VoxaExecutableTest, BadOptionsAreRefused) {
    EXPECT_NE(RunVoxa("--no-such-option").exitCode, 0);
    voxa::test::TempDir data;
    EXPECT_EQ(
        RunVoxa("--headless --frames 1 --assets /no/such/folder --data-dir " + data.Path().string())
            .exitCode,
        1);
}

// A bad number of frames is explained in words, whatever the kind of mistake.
TEST(VoxaExecutableTest, ABadFrameCountAsksForAWholeNumber) {
    for (const char* frames : {"-1", "-3", "abc", "2.5", "99999999999", "''"}) {
        const ProcessResult run = RunVoxa(std::string("--headless --frames ") + frames, "", true);
        EXPECT_NE(run.exitCode, 0) << frames;
        EXPECT_NE(run.out.find("a whole number, 0 or more"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("000000"), std::string::npos) << run.out;
    }
}

// An empty data folder would put the settings store into the working folder.
TEST(VoxaExecutableTest, AnEmptyDataFolderIsRefused) {
    voxa::test::TempDir work;
    const ProcessResult run =
        RunVoxa("--headless --frames 1 --data-dir ''", "cd " + work.Path().string() + " &&", true);
    EXPECT_NE(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("--data-dir"), std::string::npos) << run.out;
    EXPECT_TRUE(std::filesystem::is_empty(work.Path()))
        << "something was written to the working folder";
}

namespace {

std::optional<engine::Image> ReadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    std::string error;
    return engine::DecodeImage(bytes, error);
}

// A scene of a camera with a blue sky and a red ball in the middle of its view.
void WriteBallScene(const voxa::test::TempDir& content) {
    WriteFile(content / "VOXA/Scenes/BuildList.json", R"(["Shot"])");
    WriteFile(content / "VOXA/Materials/Red.mat.json",
              R"({"shader": "Unlit", "colors": {"_Color": [1, 0, 0, 1]}})");
    WriteFile(content / "VOXA/Scenes/Shot.scene.json", R"({"objects": [
        {"name": "Camera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "backgroundColor": [0, 0, 1, 1]}]},
        {"name": "Ball", "components": [
            {"type": "MeshFilter", "shape": {"kind": "Sphere", "radius": 2}},
            {"type": "MeshRenderer", "sharedMaterial": "VOXA/Materials/Red"}]}]})");
}

}  // namespace

// A scene from data (a camera and a red ball) drawn without any display and saved as a PNG.
TEST(VoxaExecutableTest, AScreenshotNeedsNoDisplay) {
    VOXA_NEEDS_GL_CONTEXT();
    voxa::test::TempDir content;
    WriteBallScene(content);
    voxa::test::TempDir data;
    const auto shot = data / "shots/frame.png";
    const ProcessResult run =
        RunVoxa("--frames 2 --assets " + content.Path().string() + " --data-dir " +
                    data.Path().string() + " --screenshot " + shot.string(),
                "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", true);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const auto image = ReadPng(shot);
    ASSERT_TRUE(image) << run.out;
    EXPECT_EQ(image->width, 540);
    EXPECT_EQ(image->height, 1124);
    EXPECT_EQ(image->At(270, 562), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(image->At(5, 5), glm::vec4(0, 0, 1, 1));
}

// /dev/full takes the file open and refuses every byte, as a full disk does: the run fails with
// the reason and never says the picture was written.
TEST(VoxaExecutableTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    VOXA_NEEDS_GL_CONTEXT();
    voxa::test::TempDir content;
    WriteBallScene(content);
    voxa::test::TempDir data;
    const ProcessResult run = RunVoxa("--assets " + content.Path().string() + " --data-dir " +
                                          data.Path().string() + " --screenshot /dev/full",
                                      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", true);
    EXPECT_NE(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find(std::strerror(ENOSPC)), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("written"), std::string::npos) << run.out;
}

// Other shapes of window: a taller one is filled; a wider one shows the picture at 3:4 between
// black bars, the ball still in its middle.
TEST(VoxaExecutableTest, WindowSizeSetsTheScreenshotAndWideWindowsGetBars) {
    VOXA_NEEDS_GL_CONTEXT();
    voxa::test::TempDir content;
    WriteBallScene(content);
    voxa::test::TempDir data;
    const auto shoot = [&](const std::string& size) {
        const auto shot = data / (size + ".png");
        const ProcessResult run =
            RunVoxa("--assets " + content.Path().string() + " --data-dir " + data.Path().string() +
                        " --window-size " + size + " --screenshot " + shot.string(),
                    "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", true);
        EXPECT_EQ(run.exitCode, 0) << run.out;
        return ReadPng(shot);
    };
    const auto tall = shoot("768x1024");
    ASSERT_TRUE(tall);
    EXPECT_EQ(tall->width, 768);
    EXPECT_EQ(tall->height, 1024);
    EXPECT_EQ(tall->At(384, 512), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(tall->At(3, 3), glm::vec4(0, 0, 1, 1));

    const auto wide = shoot("1000x600");
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->width, 1000);
    EXPECT_EQ(wide->height, 600);
    // The picture is 450 pixels wide, from x = 275 to 725.
    EXPECT_EQ(wide->At(500, 300), glm::vec4(1, 0, 0, 1));
    for (const int x : {3, 270, 730, 996})
        EXPECT_EQ(wide->At(x, 300), glm::vec4(0, 0, 0, 1)) << x;
    for (const int x : {280, 720})
        EXPECT_EQ(wide->At(x, 5), glm::vec4(0, 0, 1, 1)) << x;

    EXPECT_NE(RunVoxa("--window-size 10x10 --headless --frames 1").exitCode, 0);
}

// Without its font the gallery still runs and draws; the texts are missing, said once.
TEST(VoxaExecutableTest, AMissingFontIsOneProblemAndTheGameGoesOn) {
    VOXA_NEEDS_GL_CONTEXT();
    voxa::test::TempDir data;
    const ProcessResult run =
        RunVoxa("--scene UIGallery --frames 3 --state --font /no/such/font.ttf --data-dir " +
                data.Path().string() + " --screenshot " + (data / "gallery.png").string());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const auto state = nlohmann::json::parse(run.out);
    ASSERT_EQ(state["problems"].size(), 1u) << state["problems"].dump();
    EXPECT_NE(state["problems"][0]["text"].get<std::string>().find("/no/such/font.ttf"),
              std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(data / "gallery.png"));
}

// The windowed loop on a window nobody sees: it keeps to 60 frames a second even though the
// driver's swap does not wait, and ends cleanly at the frame count.
TEST(VoxaExecutableTest, TheWindowedLoopKeepsToTheFrameRate) {
    VOXA_NEEDS_GL_CONTEXT();
    voxa::test::TempDir data;
    const auto start = std::chrono::steady_clock::now();
    const ProcessResult run =
        RunVoxa("--scene TowerDemo --frames 90 --state --data-dir " + data.Path().string(),
                "env SDL_VIDEODRIVER=offscreen");
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const auto state = nlohmann::json::parse(run.out);
    EXPECT_EQ(state["frames"], 90);
    // A machine without a sound card may warn about audio; nothing may fail.
    for (const auto& problem : state["problems"])
        EXPECT_NE(problem["level"], "error") << problem;
    // At most 30 frames go by unpaced while the swap is being judged; 60 more take a second.
    EXPECT_GT(seconds, 0.9);
}

TEST(VoxaExecutableTest, AScreenshotAndHeadlessExcludeEachOther) {
    voxa::test::TempDir data;
    EXPECT_NE(RunVoxa("--headless --screenshot " + (data / "x.png").string()).exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(data / "x.png"));
}

// The developer tower, as the window shows it: the camera keeps the ball in the middle of the
// picture, the ground it bounces on lies below it, and fog colours the sky behind the tower.
TEST(VoxaExecutableTest, TheTowerDemoShowsTheBallOnItsTower) {
    VOXA_NEEDS_GL_CONTEXT();
    voxa::test::TempDir data;
    const auto shot = data / "tower.png";
    const ProcessResult run = RunVoxa("--scene TowerDemo --frames 30 --state --data-dir " +
                                      data.Path().string() + " --screenshot " + shot.string());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const auto state = nlohmann::json::parse(run.out);
    EXPECT_EQ(state["problems"], nlohmann::json::array());
    EXPECT_GE(state["towerDemo"]["landings"].get<int>(), 1);

    const auto image = ReadPng(shot);
    ASSERT_TRUE(image);
    const glm::vec4 ball = image->At(image->width / 2, image->height / 2);
    EXPECT_GT(ball.z, 0.6f);
    EXPECT_GT(ball.z, ball.x + 0.3f) << "the middle of the picture is not the blue ball";
    const glm::vec4 sky = image->At(10, 10);
    const glm::vec4 background =
        voxa::test::AssetFile::Color(voxa::test::AssetFile("VOXA/Scenes/TowerDemo.scene.json")
                                         .Component("Main Camera", "Camera")["backgroundColor"]);
    EXPECT_NEAR(sky.x, background.x, 0.03f);
    EXPECT_NEAR(sky.z, background.z, 0.03f);
    int groundPixels = 0;
    for (int y = image->height / 2 + 60; y < image->height; y += 8)
        for (int x = 0; x < image->width; x += 8)
            if (const glm::vec4 p = image->At(x, y); p.x > p.z + 0.2f) ++groundPixels;
    EXPECT_GT(groundPixels, 1000) << "no floor under the ball";
}

// The SDK gallery drawn as it opens, and a variant of it that starts the rewarded video at once:
// the desktop SDK's video covers the gallery (its middle is the video's black, not the gallery).
TEST(VoxaExecutableTest, TheSdkGalleryVideoCoversTheGallery) {
    VOXA_NEEDS_GL_CONTEXT();
    voxa::test::TempDir content;
    std::filesystem::copy(ShippedAssetsDir(), content.Path(),
                          std::filesystem::copy_options::recursive);
    const auto sceneFile = content / "VOXA/Scenes/SdkGallery.scene.json";
    std::ifstream in(sceneFile);
    std::string scene((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string off = "\"openVideoOnStart\": false";
    const std::size_t at = scene.find(off);
    ASSERT_NE(at, std::string::npos);
    WriteFile(content / "VOXA/Scenes/SdkGalleryVideo.scene.json",
              scene.replace(at, off.size(), "\"openVideoOnStart\": true"));
    WriteFile(content / "VOXA/Scenes/BuildList.json", R"(["SdkGallery", "SdkGalleryVideo"])");

    voxa::test::TempDir data;
    const auto shoot = [&](const std::string& name) {
        const auto shot = data / (name + ".png");
        const ProcessResult run =
            RunVoxa("--scene " + name + " --frames 10 --assets " + content.Path().string() +
                        " --data-dir " + data.Path().string() + " --screenshot " + shot.string(),
                    "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", true);
        EXPECT_EQ(run.exitCode, 0) << run.out;
        return ReadPng(shot);
    };
    const auto gallery = shoot("SdkGallery");
    const auto video = shoot("SdkGalleryVideo");
    ASSERT_TRUE(gallery && video);
    const glm::vec4 black{0, 0, 0, 1};
    EXPECT_NE(gallery->At(270, 562), black);
    EXPECT_EQ(video->At(270, 562), black);
    EXPECT_EQ(video->At(20, 1100), black);  // the corner too: the whole picture is covered
}

// A player's game draws a fresh seed at each start, so that two new installs do not share their
// guest number; headless runs keep one seed and repeat.
TEST(VoxaExecutableTest, AWindowedGameDrawsAFreshSeedAndAHeadlessRunRepeats) {
    VOXA_NEEDS_GL_CONTEXT();
    const auto loggedSeed = [](const std::string& out) {
        const std::size_t at = out.find("Random seed ");
        return at == std::string::npos ? std::string{}
                                       : out.substr(at, out.find(' ', at + 12) - at);
    };
    std::string windowedSeeds[2];
    for (std::string& seed : windowedSeeds) {
        voxa::test::TempDir data;
        const ProcessResult run = RunVoxa("--frames 2 --data-dir " + data.Path().string(),
                                          "SDL_VIDEODRIVER=offscreen", true);
        ASSERT_EQ(run.exitCode, 0) << run.out;
        seed = loggedSeed(run.out);
        ASSERT_FALSE(seed.empty()) << run.out;
    }
    EXPECT_NE(windowedSeeds[0], windowedSeeds[1]);

    voxa::test::TempDir data;
    const ProcessResult headless =
        RunVoxa("--headless --frames 2 --data-dir " + data.Path().string(), "", true);
    ASSERT_EQ(headless.exitCode, 0) << headless.out;
    EXPECT_TRUE(loggedSeed(headless.out).empty()) << headless.out;
}
