#include "engine/ui/Font.h"

#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/resources/Assets.h"
#include "engine/ui/TextRaster.h"

namespace engine::ui {
namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

struct DefaultFontSlot {
    std::unique_ptr<Font> font;
    bool tried = false;
};

DefaultFontSlot& DefaultSlot() {
    static DefaultFontSlot slot;
    return slot;
}

std::filesystem::path& FontPathOverride() {
    static std::filesystem::path path;
    return path;
}

}  // namespace

void SetDefaultFontPath(std::filesystem::path path) {
    FontPathOverride() = std::move(path);
    Font::ResetDefault();
}

std::filesystem::path DefaultFontPath() {
    if (!FontPathOverride().empty()) return FontPathOverride();
    if (const char* env = std::getenv("VOXA_FONT"); env && *env) return env;
    return kSystemFont;
}

std::unique_ptr<Font> Font::Open(const std::filesystem::path& path, long faceIndex) {
    std::error_code ec;
    std::vector<std::byte> bytes;
    if (!std::filesystem::is_regular_file(path, ec)) {
        // SDL2_ttf reads the face lazily, so a font from the assets stays in memory whole.
        std::optional<std::vector<std::byte>> asset;
        if (path.is_relative() && Assets::IsFile(path.generic_string()))
            asset = Assets::ReadBytes(path.generic_string());
        if (!asset || asset->empty()) {
            spdlog::error(
                "Font '{}' not found: texts draw nothing (install fonts-wqy-microhei or set "
                "VOXA_FONT to a font file)",
                path.string());
            return nullptr;
        }
        bytes = std::move(*asset);
    }
    if (TTF_Init() != 0) {
        spdlog::error("SDL2_ttf cannot start: {}; texts draw nothing", TTF_GetError());
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font(path, faceIndex, std::move(bytes)));
    // Opening one size up front tells a font from a file that only has the name of one.
    if (!font->AtSize(32)) {
        spdlog::error("'{}' is not a usable font ({}): texts draw nothing", path.string(),
                      TTF_GetError());
        return nullptr;
    }
    return font;
}

Font* Font::Default() {
    DefaultFontSlot& slot = DefaultSlot();
    if (!slot.tried) {
        slot.tried = true;
        slot.font = Open(DefaultFontPath());
    }
    return slot.font.get();
}

void Font::ResetDefault() {
    // Cached strings name the font they were drawn with; none may outlive it.
    TextRaster::Shared().Clear();
    DefaultFontSlot& slot = DefaultSlot();
    slot.font.reset();
    slot.tried = false;
}

Font::~Font() {
    if (face_) TTF_CloseFont(face_);
    TTF_Quit();
}

TTF_Font* Font::AtSize(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (face_ && faceSize_ == pixelSize) return face_;
    if (!face_) {
        if (refused_) return nullptr;
        face_ = bytes_.empty()
                    ? TTF_OpenFontIndex(path_.c_str(), pixelSize, faceIndex_)
                    : TTF_OpenFontIndexRW(
                          SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size())), 1,
                          pixelSize, faceIndex_);
        if (!face_) {
            refused_ = true;  // Open() says so, with SDL2_ttf's reason
            return nullptr;
        }
        // Chinese and Latin both run left to right; HarfBuzz finds the script of each run.
        TTF_SetFontDirection(face_, TTF_DIRECTION_LTR);
        TTF_SetFontHinting(face_, TTF_HINTING_LIGHT);
    } else if (TTF_SetFontSize(face_, pixelSize) != 0) {
        spdlog::error("Font '{}' cannot be set to {} px: {}", path_.string(), pixelSize,
                      TTF_GetError());
        faceSize_ = 0;  // its size is unknown now: set it again next time
        return nullptr;
    }
    faceSize_ = pixelSize;
    return face_;
}

int Font::LineSkip(int pixelSize) {
    TTF_Font* face = AtSize(pixelSize);
    return face ? TTF_FontLineSkip(face) : 0;
}

int Font::Ascent(int pixelSize) {
    TTF_Font* face = AtSize(pixelSize);
    return face ? TTF_FontAscent(face) : 0;
}

int Font::Height(int pixelSize) {
    TTF_Font* face = AtSize(pixelSize);
    return face ? TTF_FontHeight(face) : 0;
}

}  // namespace engine::ui
