/*
 * Ties each array element kind to its number and its text name, which the EnumNames.h lookups
 * search in either direction.
 */
#pragma once

#include "data/EnumNames.h"

// Element kinds of array cells.
enum class ArrayDataType {
    Int = 0,
    Float = 1,
    String = 2,
};

template <>
struct EnumNameTable<ArrayDataType> {
    static constexpr std::array<EnumEntry<ArrayDataType>, 3> entries{{
        {ArrayDataType::Int, "Int"},
        {ArrayDataType::Float, "Float"},
        {ArrayDataType::String, "String"},
    }};
};
