#include "engine/resources/TextAsset.h"

namespace engine {

TextAsset::TextAsset(std::string path, std::string text)
    : path_(std::move(path)), text_(std::move(text)) {
    // Spreadsheet tools write a byte-order mark that would otherwise stick to the first cell.
    if (text_.starts_with("\xEF\xBB\xBF")) text_.erase(0, 3);
}

std::shared_ptr<const TextAsset> AssetKind<TextAsset>::Load(const AssetFile& file) {
    return std::make_shared<const TextAsset>(std::string(file.request), file.data);
}

}  // namespace engine
