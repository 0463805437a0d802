#pragma once

#include "data/EnumNames.h"

// Prop kinds; each name is also the template object placed on a ground slot.
enum class PropType {
    Prop_Capsule = 1,
    Prop_Capsule_Heart = 2,
    Prop_Diamond = 3,
    Prop_GirlBall = 4,
};

template <>
struct EnumNameTable<PropType> {
    static constexpr std::array<EnumEntry<PropType>, 4> entries{{
        {PropType::Prop_Capsule, "Prop_Capsule"},
        {PropType::Prop_Capsule_Heart, "Prop_Capsule_Heart"},
        {PropType::Prop_Diamond, "Prop_Diamond"},
        {PropType::Prop_GirlBall, "Prop_GirlBall"},
    }};
};
