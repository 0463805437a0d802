/*
 * Defines the DataSetter component and describes its public fields to the engine, pairing each
 * text name with a pointer to the member that holds the value.
 */
#include "data/DataSetter.h"

#include "engine/core/ComponentDefinition.h"

VOXA_DEFINE_COMPONENT(DataSetter)

void DataSetter::Describe(engine::TypeBuilder<DataSetter>& t) {
    // The compiler checks the member pointer but not the string beside it, so a misspelt name or
    // two swapped members still build. The entries follow the order of the header, which makes the
    // two lists easy to compare when a field is added. The two diamond lists at the end have no
    // construction defaults and start empty, unlike the numbers before them.
    t.Field("rotateSensitivity", &DataSetter::rotateSensitivity)
        .Field("playerBounceVelocityY", &DataSetter::playerBounceVelocityY)
        .Field("invincibleComboCondition", &DataSetter::invincibleComboCondition)
        .Field("baseLevelIdRangeMin", &DataSetter::baseLevelIdRangeMin)
        .Field("baseLevelIdRangeMax", &DataSetter::baseLevelIdRangeMax)
        .Field("intervalNumRangeMin", &DataSetter::intervalNumRangeMin)
        .Field("intervalNumRangeMax", &DataSetter::intervalNumRangeMax)
        .Field("sessionFloorAmountRangeMin", &DataSetter::sessionFloorAmountRangeMin)
        .Field("sessionFloorAmountRangeMax", &DataSetter::sessionFloorAmountRangeMax)
        .Field("levelPassAward", &DataSetter::levelPassAward)
        .Field("playTime", &DataSetter::playTime)
        .Field("playerBounceVelocityAdjustRatio", &DataSetter::playerBounceVelocityAdjustRatio)
        .Field("invincibleComboCondition_StoryMode",
               &DataSetter::invincibleComboCondition_StoryMode)
        .Field("emojiPlayDelay_Anxious", &DataSetter::emojiPlayDelay_Anxious)
        .Field("emojiPlayDuration_Anxious", &DataSetter::emojiPlayDuration_Anxious)
        .Field("emojiLoopInterval_Anxious", &DataSetter::emojiLoopInterval_Anxious)
        .Field("emojiPlayDelay_Adored", &DataSetter::emojiPlayDelay_Adored)
        .Field("emojiPlayDuration_Adored", &DataSetter::emojiPlayDuration_Adored)
        .Field("emojiLoopInterval_Adored", &DataSetter::emojiLoopInterval_Adored)
        .Field("diamond_SignInRewards", &DataSetter::diamond_SignInRewards)
        .Field("diamond_RevivePrizes", &DataSetter::diamond_RevivePrizes);
}
