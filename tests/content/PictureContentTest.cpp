// The game's pictures: every one the game asks for by name is shipped under "VOXA/Icons/",
// decodes through the engine at the size it was drawn for, and is the bake of its current
// vector source (tools/art/manifest.tsv records both).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/VOXA_SkinData.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "tests/support/ShippedAssets.h"

namespace {

namespace fs = std::filesystem;

struct ManifestRow {
    int width = 0;
    int height = 0;
    std::string pngHash;
    std::string svgHash;
    std::optional<std::vector<int>> border;  // left, bottom, right, top
};

fs::path SourceDir() {
    const char* dir = std::getenv("VOXA_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::path(VOXA_TEST_ART_DIR).parent_path().parent_path();
}
fs::path ArtDir() {
    return SourceDir() / "tools" / "art";
}
fs::path IconsDir() {
    return SourceDir() / "assets" / "VOXA" / "Icons";
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The hash the bake writes (64-bit FNV-1a, as 16 hex digits).
std::string Fnv1a64(const std::string& bytes) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char b : bytes)
        h = (h ^ b) * 0x100000001B3ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

std::map<std::string, ManifestRow> ReadManifest() {
    std::map<std::string, ManifestRow> rows;
    std::istringstream lines(ReadFile(ArtDir() / "manifest.tsv"));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream cells(line);
        std::string name, w, h, border;
        ManifestRow row;
        if (!std::getline(cells, name, '\t') || !std::getline(cells, w, '\t') ||
            !std::getline(cells, h, '\t') || !std::getline(cells, row.pngHash, '\t') ||
            !std::getline(cells, row.svgHash, '\t') || !std::getline(cells, border, '\t')) {
            ADD_FAILURE() << "manifest line with missing cells: " << line;
            continue;
        }
        row.width = std::stoi(w);
        row.height = std::stoi(h);
        if (border != "-") {
            std::vector<int> b;
            std::istringstream parts(border);
            for (std::string part; std::getline(parts, part, ',');)
                b.push_back(std::stoi(part));
            row.border = b;
        }
        rows[name] = row;
    }
    return rows;
}

// Every picture the game's code and layouts load by name, with the size it must have where the
// size matters to the screen (0: any size). Full-screen pictures have the proportions of a
// phone screen; skin pictures are square because the skin screen, the turntable and the banner
// show them in square frames.
struct Wanted {
    std::string name;
    int width = 0;
    int height = 0;
};

std::vector<Wanted> WantedPictures() {
    std::vector<Wanted> wanted;
    for (const std::string& skin : VOXA_SkinData::skinName)
        wanted.push_back({"choose_skin_" + skin, 256, 256});
    for (int i = 1; i <= 3; ++i)
        wanted.push_back({"gamepage_background" + std::to_string(i), 540, 1124});
    for (const char* story : {"storyOpening_1", "storyOpening_2", "storyOpening_3", "storyCombine"})
        wanted.push_back({story, 540, 1124});
    for (int i = 1; i <= 5; ++i)
        wanted.push_back({"success_" + std::to_string(i)});
    wanted.push_back({"storyMode_Success"});
    wanted.push_back({"storyMode_Failure"});
    for (int k = 1; k <= 3; ++k)
        wanted.push_back({"list_crown" + std::to_string(k)});
    for (int day = 1; day <= 7; ++day)
        wanted.push_back({"sign_day" + std::to_string(day)});
    for (const char* name : {"list_case1",
                             "set_male",
                             "set_female",
                             "set_sound_dot",
                             "set_sex_background",
                             "emoji_Anxious",
                             "emoji_Adored",
                             "levelTitle_Universal",
                             "progressBar_Universal",
                             "sliderHandle_Universal",
                             "levelTitle_Story",
                             "progressBar_Story",
                             "sliderHandle_Story",
                             "progressFill_Universal",
                             "progressFill_Story",
                             "girl_marker",
                             "skinUnlock_banner",
                             "diamond_box",
                             "icon_diamond",
                             "skin_slot",
                             "skin_slot_mask",
                             "skin_lock",
                             "skin_tick",
                             "skin_coming",
                             "skin_owned",
                             "sign_item",
                             "sign_item_signed",
                             "sign_tick",
                             "round_pointer",
                             "rank_frame",
                             "panel_main",
                             "panel_story",
                             "btn_close",
                             "btn_pause"})
        wanted.push_back({name});
    // The wheel and its highlight turn about the same centre, so they share one square size.
    wanted.push_back({"round_wheel", 640, 640});
    wanted.push_back({"round_light", 640, 640});
    return wanted;
}

class PictureContentTest : public ::testing::Test {
protected:
    voxa::test::ShippedAssets assets;
    std::map<std::string, ManifestRow> manifest = ReadManifest();
};

TEST_F(PictureContentTest, EveryPictureTheGameAsksForIsShippedAtItsSize) {
    ASSERT_FALSE(manifest.empty());
    for (const Wanted& w : WantedPictures()) {
        SCOPED_TRACE(w.name);
        EXPECT_TRUE(manifest.count(w.name)) << "not made by the picture bake";
        const auto texture = engine::Resources::Load<engine::Texture>("VOXA/Icons/" + w.name);
        const auto sprite = engine::Resources::Load<engine::Sprite>("VOXA/Icons/" + w.name);
        ASSERT_TRUE(texture);
        ASSERT_TRUE(sprite);
        if (w.width) {
            EXPECT_EQ(texture->Width(), w.width);
            EXPECT_EQ(texture->Height(), w.height);
        }
    }
}

TEST_F(PictureContentTest, EveryBakedPictureMatchesItsSourceAndDecodes) {
    ASSERT_FALSE(manifest.empty());
    for (const auto& [name, row] : manifest) {
        SCOPED_TRACE(name);
        const fs::path png = IconsDir() / (name + ".png");
        const fs::path svg = ArtDir() / "svg" / (name + ".svg");
        ASSERT_TRUE(fs::exists(png));
        ASSERT_TRUE(fs::exists(svg));
        // A source changed without baking again, or a PNG edited by hand, shows here.
        EXPECT_EQ(Fnv1a64(ReadFile(svg)), row.svgHash) << "source changed: run tools/art/bake";
        EXPECT_EQ(Fnv1a64(ReadFile(png)), row.pngHash) << "PNG differs from its bake";

        const auto texture = engine::Resources::Load<engine::Texture>("VOXA/Icons/" + name);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->Width(), row.width);
        EXPECT_EQ(texture->Height(), row.height);

        const auto sprite = engine::Resources::Load<engine::Sprite>("VOXA/Icons/" + name);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->Rect(), glm::vec4(0, 0, row.width, row.height));
        const fs::path description = IconsDir() / (name + ".sprite.json");
        if (row.border) {
            ASSERT_EQ(row.border->size(), 4u);
            const glm::vec4 b((*row.border)[0], (*row.border)[1], (*row.border)[2],
                              (*row.border)[3]);
            EXPECT_EQ(sprite->Border(), b);
            // The kept edges leave some middle to stretch.
            EXPECT_LT(b.x + b.z, row.width);
            EXPECT_LT(b.y + b.w, row.height);
        } else {
            EXPECT_FALSE(fs::exists(description));
            EXPECT_EQ(sprite->Border(), glm::vec4(0.0f));
        }
    }
}

TEST_F(PictureContentTest, EverySourceIsBakedAndEveryPictureHasASource) {
    std::set<std::string> sources;
    for (const auto& entry : fs::directory_iterator(ArtDir() / "svg"))
        if (entry.path().extension() == ".svg") sources.insert(entry.path().stem().string());
    std::set<std::string> baked;
    for (const auto& [name, row] : manifest)
        baked.insert(name);
    EXPECT_EQ(sources, baked);
    // Every PNG in the icon folder comes from a source, so none is left over from an old bake.
    for (const auto& entry : fs::directory_iterator(IconsDir())) {
        if (entry.path().extension() == ".png") {
            EXPECT_TRUE(baked.count(entry.path().stem().string())) << entry.path();
        }
    }
}

TEST_F(PictureContentTest, PicturesStayWithinTheirShareOfTheDownload) {
    std::uintmax_t total = 0;
    for (const auto& [name, row] : manifest) {
        std::error_code missing;  // a missing picture is reported by the tests above
        const auto size = fs::file_size(IconsDir() / (name + ".png"), missing);
        if (!missing) total += size;
    }
    EXPECT_LT(total, 2'500'000u) << "the pictures take " << total << " bytes";
}

}  // namespace
