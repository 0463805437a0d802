#pragma once

#include <vector>

#include "framework/WSingleton.h"

// The game's tuning values. One stands in the game scene, whose values override these
// construction defaults; readers take the fields at the moment of use.
class DataSetter : public WSingleton<DataSetter> {
    VOXA_COMPONENT(DataSetter, WSingleton<DataSetter>)

public:
    static void Describe(engine::TypeBuilder<DataSetter>& t);

    float rotateSensitivity = 2.0f;
    float playerBounceVelocityY = 118.0f;
    int invincibleComboCondition = 3;
    // Endless mode: lower bound and exclusive upper bound of each random draw.
    int baseLevelIdRangeMin = 5;
    int baseLevelIdRangeMax = 10;
    int intervalNumRangeMin = 4;
    int intervalNumRangeMax = 6;
    int sessionFloorAmountRangeMin = 10;
    int sessionFloorAmountRangeMax = 21;
    int levelPassAward = 10;
    float playTime = 180.0f;
    float playerBounceVelocityAdjustRatio = 0.8f;
    int invincibleComboCondition_StoryMode = 2;
    float emojiPlayDelay_Anxious = 1.0f;
    float emojiPlayDuration_Anxious = 3.0f;
    float emojiLoopInterval_Anxious = 6.0f;
    float emojiPlayDelay_Adored = 0.0f;
    float emojiPlayDuration_Adored = 3.0f;
    float emojiLoopInterval_Adored = -1.0f;  // negative: shown once
    // Set in the scene: diamonds per sign-in day, and the price of each revive of a run (its
    // length is the number of revives offered).
    std::vector<int> diamond_SignInRewards;
    std::vector<int> diamond_RevivePrizes;
};
