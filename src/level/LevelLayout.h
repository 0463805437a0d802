#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/CsvTable.h"

struct Level;
class GameDataTables;

// One ground of a floor as the builder places it: its template, its turn, its event and the
// templates of the props and obstacles on its slots. The names are the kinds' own names (static);
// the event is a view into the row read, valid while that row lives.
struct GroundLayout {
    std::string_view templateName;
    float rotationY = 0.0f;
    std::string_view eventID;
    std::vector<std::string_view> props;
    std::vector<std::string_view> obstacles;
};

class FloorLayout {
public:
    std::span<const GroundLayout> Grounds() const { return {grounds_.data(), groundCount_}; }
    std::span<GroundLayout> Grounds() { return {grounds_.data(), groundCount_}; }

    bool fogBelow = false;  // a fog layer floats halfway down to the next floor

private:
    friend class LevelLayout;
    // The next ground, its lists emptied; the grounds of earlier reads are kept for reuse.
    GroundLayout& AddGround();

    std::vector<GroundLayout> grounds_;
    std::size_t groundCount_ = 0;
};

// Why a row cannot be built: the 1-based floor (0 for the row as a whole) and what is wrong.
struct LayoutError {
    int floor = 0;
    std::string message;
};

// A Level row read and checked as a whole before anything is built: every cell that the builder
// reads must parse, every id must name a row and a defined kind, and every ground must have slots
// for its objects. A row that fails builds nothing.
//
// A layout is kept and read into again: its floors, grounds, lists and the pieces cut from the
// cells keep their storage, and the kind of each prop and obstacle row is remembered, so that once
// it has held the largest row, reading another takes no heap memory (the endless mode reads one
// each session). The tables read from must stay loaded, unchanged, while the layout is in use.
class LevelLayout {
public:
    struct Options {
        // The story's finish floor: every ground becomes the story finish.
        bool storyFinish = false;
        // Floors to read, by 0-based index; empty: the whole level, top to bottom.
        std::vector<int> floors;
        // Object slots of the ground template of that name; absent when there is no template.
        std::function<std::optional<int>(std::string_view groundTemplate)> slotCount;
    };

    // Reads `row` in place of what the layout held; false with `error` set and no floors.
    bool Read(const Level& row, const GameDataTables& tables, const Options& options,
              LayoutError& error);

    std::span<const FloorLayout> Floors() const { return {floors_.data(), floorCount_}; }
    std::span<FloorLayout> Floors() { return {floors_.data(), floorCount_}; }

private:
    using Pieces = std::vector<std::string_view>;
    struct KnownKind {
        const CsvRow* row;
        std::string_view name;
    };

    FloorLayout& AddFloor();
    bool ReadFloor(int u, int floorAmount, const GameDataTables& tables, const Options& options,
                   LayoutError& error);
    // The kind names of the objects listed on one ground ("3&1-2"), or false with `error` set.
    template <class Record, class Kind>
    bool ObjectNames(const GameDataTables& tables, std::string_view tableName,
                     std::string_view cell, std::vector<std::string_view>& names,
                     std::string& error);

    std::vector<FloorLayout> floors_;
    std::size_t floorCount_ = 0;

    // The row's columns cut by floor, and one floor's cells cut by ground.
    Pieces types_, rotations_, events_, props_, obstacles_, fog_;
    Pieces groundTypes_, groundRotations_, groundEvents_, groundProps_, groundObstacles_;
    Pieces ids_;
    std::vector<int> order_;
    std::string key_;
    std::vector<KnownKind> knownKinds_;
};
