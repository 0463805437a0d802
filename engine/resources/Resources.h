#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/resources/AssetKind.h"

namespace engine {

// Typed caches of loaded assets. Each asset is loaded once per path and kept until Clear(), or
// until ForgetUnheld() finds that nothing else holds it; a path that finds nothing (or a broken
// file) is remembered as absent too, so that it is reported once and not searched again. Main
// thread only.
class Resources {
public:
    // The asset of kind T at `path` (see AssetKind for how the file is found); null when absent.
    template <RegisteredAsset T>
    static std::shared_ptr<const T> Load(std::string_view path) {
        return std::static_pointer_cast<const T>(LoadErased(KindOf<T>(), path));
    }

    // Every asset of kind T directly in `folder`, in file-name order; broken files are left out.
    template <RegisteredAsset T>
    static std::vector<std::shared_ptr<const T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<const T>> assets;
        for (auto& a : LoadAllErased(KindOf<T>(), folder))
            assets.push_back(std::static_pointer_cast<const T>(std::move(a)));
        return assets;
    }

    // True when the asset of kind T at `path` is loaded and cached (an absence does not count).
    template <RegisteredAsset T>
    static bool IsCached(std::string_view path) {
        return IsCachedErased(typeid(T), path);
    }

    // The paths LoadAll<T>(folder) loads, in its order, without loading them: a caller can load
    // them one at a time (a frame each, say). Empty for a missing folder.
    template <RegisteredAsset T>
    static std::vector<std::string> ListAll(std::string_view folder) {
        return ListAllErased(KindOf<T>(), folder);
    }

    // The path under which `asset` was loaded; absent for an asset that did not come from here.
    template <RegisteredAsset T>
    static std::optional<std::string> PathOf(const T* asset) {
        return PathOfErased(typeid(T), asset);
    }

    // Forgets every cached asset and absence. Assets still held elsewhere live on.
    static void Clear();

    // Forgets the cached assets of kind T that nothing outside the cache holds any more, so that
    // they are freed now (and with them, say, a picture's GPU copy); a later Load reads the file
    // again. An asset held anywhere else stays cached, so its address and identity stay the same.
    // Answers how many were forgotten.
    template <RegisteredAsset T>
    static std::size_t ForgetUnheld() {
        return ForgetUnheldErased(typeid(T));
    }

    // Number of cached entries (assets and remembered absences).
    static std::size_t CachedCount();

private:
    struct Kind {
        std::type_index type;
        std::string_view name;
        std::span<const std::string_view> suffixes;
        std::shared_ptr<const void> (*load)(const AssetFile&);
    };

    template <class T>
    static const Kind& KindOf() {
        static const Kind kind{typeid(T), AssetKind<T>::kName, std::span(AssetKind<T>::kSuffixes),
                               [](const AssetFile& f) -> std::shared_ptr<const void> {
                                   return AssetKind<T>::Load(f);
                               }};
        return kind;
    }

    static std::shared_ptr<const void> LoadErased(const Kind& kind, std::string_view path);
    static std::vector<std::shared_ptr<const void>> LoadAllErased(const Kind& kind,
                                                                  std::string_view folder);
    static bool IsCachedErased(std::type_index type, std::string_view path);
    static std::vector<std::string> ListAllErased(const Kind& kind, std::string_view folder);
    static std::optional<std::string> PathOfErased(std::type_index type, const void* asset);
    static std::size_t ForgetUnheldErased(std::type_index type);
};

}  // namespace engine
