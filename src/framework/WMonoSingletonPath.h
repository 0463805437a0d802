#pragma once

#include <string>

// Where in the hierarchy the factory puts a singleton that it has to create ("Managers/Audio").
// Attached to a manager type through WSingletonAttributes.
class WMonoSingletonPath {
public:
    explicit WMonoSingletonPath(std::string pathInHierarchy)
        : mPathInHierarchy(std::move(pathInHierarchy)) {}

    const std::string& PathInHierarchy() const { return mPathInHierarchy; }

private:
    std::string mPathInHierarchy;
};
