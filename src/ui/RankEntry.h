#pragma once

#include <functional>
#include <string>
#include <vector>

// One ranked player as a leaderboard service reports it.
struct RankEntry {
    int rank = 0;  // 1 for the first
    std::string userName;
    std::string score;       // as shown
    std::string headImgUrl;  // "1" the female picture, anything else the male one
};

// The entries of a leaderboard from place `first` (0 for the top) on, at most `count` of them;
// fewer than `count` means the list ends there.
using RankPageSource = std::function<std::vector<RankEntry>(int first, int count)>;
