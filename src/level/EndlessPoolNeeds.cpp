#include "level/EndlessPoolNeeds.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <functional>
#include <numeric>

#include "data/DataSetter.h"
#include "engine/pool/SpawnPool.h"
#include "engine/pool/SpawnPools.h"
#include "engine/resources/Template.h"
#include "framework/VOXA_WObjectPool.h"
#include "level/LevelLayout.h"
#include "level/LevelPools.h"

namespace {

constexpr std::string_view kFloorTemplate = "Floor_Empty";
constexpr std::string_view kFogTemplate = "Fog_Adjusted";
// A broken floor goes back to its pool the frame after it broke, which may be the frame that
// builds the next session; its grounds and objects go back at once.
constexpr int kFloorsGivenBackLate = 1;
// A fog layer goes back when the recycler riding above the camera meets it, a floor or two after
// the ball has passed it.
constexpr int kFogLagFloors = 2;

// The sum of the `n` largest of `counts` (which it reorders).
std::size_t SumOfLargest(std::vector<std::size_t>& counts, int n) {
    const auto take = std::min(counts.size(), static_cast<std::size_t>(std::max(n, 0)));
    std::partial_sort(counts.begin(), counts.begin() + static_cast<std::ptrdiff_t>(take),
                      counts.end(), std::greater<>());
    return std::accumulate(counts.begin(), counts.begin() + static_cast<std::ptrdiff_t>(take),
                           std::size_t{0});
}

}  // namespace

std::vector<SessionRowUse> SessionRowUses(const DataSetter& tuning, int levelAmount) {
    std::vector<SessionRowUse> uses(static_cast<std::size_t>(std::max(levelAmount, 0)) + 1,
                                    SessionRowUse::None);
    // Each draw takes a value from its lower bound up to, not including, its upper bound, and the
    // lower bound when the range is empty.
    const int baseTop = std::max(tuning.baseLevelIdRangeMin, tuning.baseLevelIdRangeMax - 1);
    const int stepTop = std::max(tuning.intervalNumRangeMin, tuning.intervalNumRangeMax - 1);
    for (int base = tuning.baseLevelIdRangeMin; base <= baseTop; ++base)
        for (int step = tuning.intervalNumRangeMin; step <= stepTop; ++step)
            for (int id = base; id >= 1 && id <= levelAmount; id += step) {
                auto& use = uses[static_cast<std::size_t>(id)];
                use = id == base ? SessionRowUse::Opens : std::max(use, SessionRowUse::Continues);
                if (step == 0) break;
            }
    return uses;
}

EndlessPoolNeeds::EndlessPoolNeeds(int sessionFloors, int standingFloors)
    : sessionFloors_(sessionFloors), standingFloors_(standingFloors) {}

int EndlessPoolNeeds::TrailingFloors(std::string_view pool) const {
    if (pool == LevelPools::kFloors) return standingFloors_ + kFloorsGivenBackLate;
    if (pool == LevelPools::kParticles) return standingFloors_ + kFogLagFloors;
    return standingFloors_;
}

void EndlessPoolNeeds::AddRow(const LevelLayout& row, bool opensRun) {
    const auto floors = row.Floors();
    if (floors.size() < 2) return;
    const std::size_t taken = floors.size() - 1;
    for (auto& [key, counts] : perFloor_)
        counts.assign(taken, 0);
    auto count = [&](std::string_view pool, std::string_view templateName, std::size_t floor) {
        auto it = perFloor_.find(Key(pool, std::string(templateName)));
        if (it == perFloor_.end())
            it = perFloor_
                     .emplace(Key(pool, std::string(templateName)),
                              std::vector<std::size_t>(taken, 0))
                     .first;
        ++it->second[floor];
    };
    for (std::size_t u = 0; u < taken; ++u) {
        count(LevelPools::kFloors, kFloorTemplate, u);
        if (floors[u].fogBelow) count(LevelPools::kParticles, kFogTemplate, u);
        for (const GroundLayout& ground : floors[u].Grounds()) {
            count(LevelPools::kGrounds, ground.templateName, u);
            for (std::string_view prop : ground.props)
                count(LevelPools::kGroundObjs, prop, u);
            for (std::string_view obstacle : ground.obstacles)
                count(LevelPools::kGroundObjs, obstacle, u);
        }
    }
    for (auto& [key, counts] : perFloor_) {
        Most& kept = most_[key];
        // The top floor twice, and the fullest others: at least as many as the fullest floors.
        const std::size_t top = counts.front();
        auto most = [&](int n) {
            return opensRun && n > 0 ? top + SumOfLargest(counts, n - 1) : SumOfLargest(counts, n);
        };
        const std::size_t inSession = most(sessionFloors_);
        const std::size_t standing = most(TrailingFloors(key.first));
        kept.inSession = std::max(kept.inSession, inSession);
        kept.standing = std::max(kept.standing, standing);
    }
}

std::vector<EndlessPoolNeeds::Need> EndlessPoolNeeds::Needs() const {
    std::vector<Need> needs;
    needs.reserve(most_.size());
    for (const auto& [key, most] : most_)
        if (most.inSession > 0)
            needs.push_back({key.first, key.second, most.inSession + most.standing});
    return needs;
}

std::size_t EndlessPoolNeeds::Reserve(std::size_t most) const {
    std::size_t made = 0;
    for (const Need& need : Needs()) {
        if (made >= most) break;
        engine::SpawnPool* pool = engine::SpawnPools::Find(need.pool);
        const auto tmpl = VOXA_WObjectPool::GetTemplate(need.templateName);
        if (!pool || !tmpl) {
            spdlog::error("No room kept for {} '{}' in the pool '{}': {} is missing", need.count,
                          need.templateName, need.pool, pool ? "the template" : "the pool");
            continue;
        }
        const std::size_t held = pool->InstanceCount(tmpl->Root());
        if (held < need.count)
            made += pool->Reserve(*tmpl, held + std::min(need.count - held, most - made));
    }
    return made;
}
