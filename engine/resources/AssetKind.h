#pragma once

#include <concepts>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/FieldCodecFwd.h"

namespace engine {

// One file found for an asset request, handed to the loader of the asset's kind.
struct AssetFile {
    std::string_view request;  // the asset path asked for (the cache key), e.g. "VOXA/Prefabs/UI"
    std::string_view path;     // the file that answered it, e.g. "VOXA/Prefabs/UI.prefab.json"
    std::string data;          // the file's bytes
};

// How assets of kind T are found and made. The module that owns T specialises it next to T:
//
//   template <> struct AssetKind<Material> {
//       static constexpr std::string_view kName = "material";         // used in log lines
//       static constexpr std::string_view kSuffixes[] = {".mat.json"}; // tried in order
//       // Null when the file is broken; the loader logs why, naming file.path.
//       static std::shared_ptr<const Material> Load(const AssetFile& file);
//   };
//
// A request for "P" tries "P" + each suffix in turn; the suffix "" means the exact path. Loading a
// folder as a whole (Resources::LoadAll) takes the files that end with one of the non-empty
// suffixes, or every file when the kind only has "".
template <class T>
struct AssetKind;

template <class T>
concept RegisteredAsset = requires(const AssetFile& file) {
    { AssetKind<T>::kName } -> std::convertible_to<std::string_view>;
    { AssetKind<T>::Load(file) } -> std::convertible_to<std::shared_ptr<const T>>;
    std::begin(AssetKind<T>::kSuffixes);
};

// An asset held by a component field; its data form is defined in engine/resources/AssetField.h,
// which the file that registers the field includes (without it the field does not compile).
template <RegisteredAsset T>
struct FieldCodec<std::shared_ptr<const T>>;

}  // namespace engine
