#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/resources/Assets.h"
#include "engine/resources/Resources.h"

namespace voxa::test {

// Mounts the repository's assets folder for the lifetime of a test and forgets every cached
// asset afterwards.
class ShippedAssets {
public:
    ShippedAssets() {
        // CTest sets the variable; a test binary run by hand falls back to the source tree.
        const char* dir = std::getenv("VOXA_ASSETS_DIR");
        EXPECT_TRUE(engine::Assets::Mount(dir ? dir : VOXA_TEST_ASSETS_DIR));
    }
    ~ShippedAssets() {
        engine::Resources::Clear();
        engine::Assets::UnmountAll();
    }
};

}  // namespace voxa::test
