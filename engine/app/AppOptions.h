#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// What the command line can tell the application.
struct AppOptions {
    bool headless = false;
    int frames = -1;  // stop after this many frames; -1 runs until the player quits
    std::optional<std::uint32_t> seed;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assetsDir;
    std::optional<std::string> scene;  // start in this scene instead of build index 0
    bool printState = false;
    // Draw offscreen (no display needed) and write the last frame to this PNG.
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> fontPath;  // the texts' font in place of the system's
    // The window's size in screen points (pixels on ordinary screens; the screenshot's size).
    int windowWidth = 540;
    int windowHeight = 1124;
    // Whether --window-size was given: a headless run then plays on a screen of that size,
    // whether it draws or not; else on the UI's headless screen.
    bool windowSizeGiven = false;
    // A line of frame times, costs, memory and pools per interval of the run into this file.
    std::optional<std::filesystem::path> frameReport;
    double reportEverySec = 60.0;
    // A line per committed write of the settings store, appended to this file.
    std::optional<std::filesystem::path> traceWrites;
};

// Reads "WxH" (such as "768x1024") into a width and height within 64..8192; false otherwise.
bool ParseWindowSize(const std::string& text, int& width, int& height);

// Reads a frame count: a whole number from 0 up to the largest int; false otherwise.
bool ParseFrameCount(const std::string& text, int& frames);

// Declares the engine's own options on `cli`.
void AddEngineOptions(CLI::App& cli, AppOptions& options);

}  // namespace engine
