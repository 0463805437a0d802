#include "engine/resources/Resources.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/resources/Assets.h"

namespace engine {
namespace {

using Key = std::pair<std::type_index, std::string>;

struct Cache {
    std::map<Key, std::shared_ptr<const void>> assets;  // by normalized path; null = absent
    std::map<Key, std::string> aliases;                 // other spellings of a cached path
    std::unordered_map<const void*, std::string> paths;
    std::set<Key> missingFolders;
};

Cache& TheCache() {
    // Never destroyed: cached templates own engine objects, and the tables those objects live in
    // may already be gone while static storage is torn down at exit.
    static Cache* cache = new Cache;
    return *cache;
}

std::string_view LongestSuffix(std::string_view name, std::span<const std::string_view> suffixes) {
    std::string_view best;
    for (std::string_view s : suffixes)
        if (!s.empty() && s.size() > best.size() && name.ends_with(s)) best = s;
    return best;
}

bool HasOnlyExactSuffix(std::span<const std::string_view> suffixes) {
    return std::all_of(suffixes.begin(), suffixes.end(),
                       [](std::string_view s) { return s.empty(); });
}

std::shared_ptr<const void> LoadFile(std::string_view request, std::string_view file,
                                     std::shared_ptr<const void> (*load)(const AssetFile&)) {
    std::optional<std::string> data = Assets::ReadText(file);
    if (!data) return nullptr;  // the read error is logged by Assets
    return load(AssetFile{request, file, std::move(*data)});
}

}  // namespace

std::shared_ptr<const void> Resources::LoadErased(const Kind& kind, std::string_view path) {
    Cache& cache = TheCache();
    Key raw{kind.type, std::string(path)};
    if (auto it = cache.assets.find(raw); it != cache.assets.end()) return it->second;
    if (auto alias = cache.aliases.find(raw); alias != cache.aliases.end())
        return cache.assets[Key{kind.type, alias->second}];

    const std::optional<std::string> normal = Assets::Normalize(path);
    if (!normal) {  // refused and logged; remember it so that it is logged once
        cache.assets[raw] = nullptr;
        return nullptr;
    }
    Key key{kind.type, *normal};
    if (*normal != path) cache.aliases[raw] = *normal;
    if (auto it = cache.assets.find(key); it != cache.assets.end()) return it->second;

    std::shared_ptr<const void> asset;
    bool found = false;
    for (std::string_view suffix : kind.suffixes) {
        const std::string file = *normal + std::string(suffix);
        if (!Assets::IsFile(file)) continue;
        found = true;
        // The loader may load further assets (a template naming another), so no iterator into the
        // cache is held across it.
        asset = LoadFile(*normal, file, kind.load);
        break;
    }
    if (!found) {
        std::vector<std::string> tried;
        for (std::string_view suffix : kind.suffixes)
            tried.push_back(*normal + std::string(suffix));
        spdlog::warn("Resources: no {} at \"{}\" (looked for {})", kind.name, *normal,
                     fmt::join(tried, ", "));
    }
    cache.assets[key] = asset;
    if (asset) cache.paths[asset.get()] = *normal;
    return asset;
}

bool Resources::IsCachedErased(std::type_index type, std::string_view path) {
    const Cache& cache = TheCache();
    const std::optional<std::string> normal = Assets::Normalize(path);
    if (!normal) return false;
    auto it = cache.assets.find(Key{type, *normal});
    return it != cache.assets.end() && it->second != nullptr;
}

std::vector<std::string> Resources::ListAllErased(const Kind& kind, std::string_view folder) {
    std::vector<std::string> requests;
    const std::optional<std::string> normal = Assets::Normalize(folder);
    if (!normal || !Assets::IsFolder(*normal)) return requests;
    const bool everyFile = HasOnlyExactSuffix(kind.suffixes);
    const std::string prefix = normal->empty() ? std::string() : *normal + '/';
    for (const std::string& name : Assets::List(*normal)) {
        const std::string_view suffix = LongestSuffix(name, kind.suffixes);
        if (suffix.empty() && !everyFile) continue;
        std::string request = prefix + name.substr(0, name.size() - suffix.size());
        // Two files may answer one request (a text asset "A" and "A.csv"): list it once.
        if (std::find(requests.begin(), requests.end(), request) == requests.end())
            requests.push_back(std::move(request));
    }
    return requests;
}

std::vector<std::shared_ptr<const void>> Resources::LoadAllErased(const Kind& kind,
                                                                  std::string_view folder) {
    std::vector<std::shared_ptr<const void>> found;
    const std::optional<std::string> normal = Assets::Normalize(folder);
    if (!normal) return found;
    if (!Assets::IsFolder(*normal)) {
        if (TheCache().missingFolders.insert(Key{kind.type, *normal}).second)
            spdlog::warn("Resources: no folder \"{}\" to load {} assets from", *normal, kind.name);
        return found;
    }
    for (const std::string& request : ListAllErased(kind, *normal)) {
        std::shared_ptr<const void> asset = LoadErased(kind, request);
        // Two requests may find one asset: keep it once.
        if (asset && std::find(found.begin(), found.end(), asset) == found.end())
            found.push_back(std::move(asset));
    }
    return found;
}

std::optional<std::string> Resources::PathOfErased(std::type_index type, const void* asset) {
    const Cache& cache = TheCache();
    auto it = cache.paths.find(asset);
    if (it == cache.paths.end()) return std::nullopt;
    auto entry = cache.assets.find(Key{type, it->second});
    if (entry == cache.assets.end() || entry->second.get() != asset) return std::nullopt;
    return it->second;
}

std::size_t Resources::ForgetUnheldErased(std::type_index type) {
    Cache& cache = TheCache();
    // Freed only after the walk: an asset's destructor may ask the cache for something.
    std::vector<std::shared_ptr<const void>> unheld;
    for (auto it = cache.assets.begin(); it != cache.assets.end();) {
        if (it->first.first != type || !it->second || it->second.use_count() != 1) {
            ++it;
            continue;
        }
        cache.paths.erase(it->second.get());
        std::erase_if(cache.aliases, [&](const auto& alias) {
            return alias.first.first == type && alias.second == it->first.second;
        });
        unheld.push_back(std::move(it->second));
        it = cache.assets.erase(it);
    }
    return unheld.size();
}

void Resources::Clear() {
    // Swap out first: destroying a template may run code that asks the cache for something.
    Cache old = std::move(TheCache());
    TheCache() = Cache{};
}

std::size_t Resources::CachedCount() {
    return TheCache().assets.size();
}

}  // namespace engine
