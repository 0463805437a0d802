#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/resources/Assets.h"
#include "engine/resources/Resources.h"
#include "tests/support/TempDir.h"

namespace voxa::test {

// A mounted folder of content written by the test, with an empty cache on both ends.
class ContentFolder {
public:
    ContentFolder() {
        engine::Assets::UnmountAll();
        engine::Resources::Clear();
        EXPECT_TRUE(engine::Assets::Mount(dir_.Path()));
    }
    ~ContentFolder() {
        engine::Resources::Clear();
        engine::Assets::UnmountAll();
    }

    // Writes `text` at the asset path `path` ("VOXA/Prefabs/A.prefab.json").
    void Write(std::string_view path, std::string_view text) const {
        const std::filesystem::path file = dir_ / std::filesystem::path(path);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    const std::filesystem::path& Path() const { return dir_.Path(); }

private:
    TempDir dir_;
};

}  // namespace voxa::test
