#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct Level;
class GameDataTables;

// One ground of a floor as the builder places it: its template, its turn, its event and the
// templates of the props and obstacles on its slots.
struct GroundLayout {
    std::string templateName;
    float rotationY = 0.0f;
    std::string eventID;
    std::vector<std::string> props;
    std::vector<std::string> obstacles;
};

struct FloorLayout {
    std::vector<GroundLayout> grounds;
    bool fogBelow = false;  // a fog layer floats halfway down to the next floor
};

// Why a row cannot be built: the 1-based floor (0 for the row as a whole) and what is wrong.
struct LayoutError {
    int floor = 0;
    std::string message;
};

// A Level row read and checked as a whole before anything is built: every cell that the builder
// reads must parse, every id must name a row and a defined kind, and every ground must have slots
// for its objects. A row that fails builds nothing.
class LevelLayout {
public:
    struct Options {
        // The story's finish floor: every ground becomes the story finish.
        bool storyFinish = false;
        // Floors to read, by 0-based index; empty: the whole level, top to bottom.
        std::vector<int> floors;
        // Object slots of the ground template of that name; absent when there is no template.
        std::function<std::optional<int>(const std::string& groundTemplate)> slotCount;
    };

    // The layout, or absent with `error` set.
    static std::optional<LevelLayout> Read(const Level& row, const GameDataTables& tables,
                                           const Options& options, LayoutError& error);

    std::vector<FloorLayout> floors;
};
