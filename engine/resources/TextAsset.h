#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/resources/AssetKind.h"

namespace engine {

// A text file of the packaged content (tables, JSON documents), as UTF-8 without a byte-order mark.
class TextAsset {
public:
    TextAsset(std::string path, std::string text);

    const std::string& Path() const { return path_; }
    const std::string& Text() const { return text_; }

private:
    std::string path_;
    std::string text_;
};

template <>
struct AssetKind<TextAsset> {
    static constexpr std::string_view kName = "text";
    static constexpr std::string_view kSuffixes[] = {"", ".csv", ".txt", ".json"};
    static std::shared_ptr<const TextAsset> Load(const AssetFile& file);
};

}  // namespace engine
