#pragma once

#include <cstddef>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class DataSetter;
class LevelLayout;

// How the endless mode's sessions can use a numbered row: not at all, when a run reaches it from
// a base level by a step as the tuning draws them, or to open a run (as its base level).
enum class SessionRowUse { None, Continues, Opens };

// The use of each numbered row, by level id from 1 (index 0 unused), for `levelAmount` rows.
std::vector<SessionRowUse> SessionRowUses(const DataSetter& tuning, int levelAmount);

// The most instances of each level piece that the endless mode can have out of the level pools
// at once, learnt from the rows its sessions are cut from, so that the pools can be filled when
// the mode starts and no session build makes an instance.
//
// A session is built while the floors left standing from the one before are still out: those
// floors and the new session's floors are out together, and that is the most there ever is, as
// floors only break after that. So a template needs, at most, what the session floors of one row
// hold of it at most plus what the standing floors of one row hold of it at most, each taken as
// the floors of the row that hold most of it. A session that opens a run starts with the row's top
// floor, which it may have drawn as well: there the top floor may count twice.
class EndlessPoolNeeds {
public:
    struct Need {
        std::string_view pool;
        std::string templateName;
        std::size_t count = 0;
    };

    // `sessionFloors`: the most floors a session takes; `standingFloors`: the floors of the
    // previous session still standing when a session is built.
    EndlessPoolNeeds(int sessionFloors, int standingFloors);

    // Notes a row read whole into `row`: every floor but the last, the finish, which no session
    // takes. `opensRun`: a run may start with this row.
    void AddRow(const LevelLayout& row, bool opensRun);

    // What each template needs, by pool and template name.
    std::vector<Need> Needs() const;

    // Fills the level pools with what their templates need, making at most `most` instances;
    // returns the instances made.
    std::size_t Reserve(std::size_t most = std::numeric_limits<std::size_t>::max()) const;

private:
    using Key = std::pair<std::string_view, std::string>;  // pool, template
    struct Most {
        std::size_t inSession = 0;
        std::size_t standing = 0;
    };

    // The floors before a session still out when it is built, for a piece of `pool`.
    int TrailingFloors(std::string_view pool) const;

    int sessionFloors_;
    int standingFloors_;
    std::map<Key, Most> most_;
    std::map<Key, std::vector<std::size_t>> perFloor_;  // one row's counts, kept for their storage
};
