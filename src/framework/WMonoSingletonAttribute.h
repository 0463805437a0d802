#pragma once

#include <string>

#include "framework/WMonoSingletonPath.h"

// The same placement under its other name; the factory treats both alike.
class WMonoSingletonAttribute : public WMonoSingletonPath {
public:
    explicit WMonoSingletonAttribute(std::string pathInHierarchy)
        : WMonoSingletonPath(std::move(pathInHierarchy)) {}
};
