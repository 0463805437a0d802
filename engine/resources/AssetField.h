#pragma once

#include <fmt/format.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/resources/AssetKind.h"
#include "engine/resources/Resources.h"

namespace engine {

// A component field that holds an asset (a template, a text, later a material or a clip). In a
// data file its value is the asset's path, loaded through Resources when the file is read; null
// leaves the field empty. A path that loads nothing makes the file broken, like any bad field.
// Clones share the asset.
template <RegisteredAsset T>
struct FieldCodec<std::shared_ptr<const T>> {
    static bool Read(const nlohmann::json& j, std::shared_ptr<const T>& out, FieldReadContext&,
                     std::string& error) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        if (!j.is_string()) {
            error = fmt::format("expected the path of a {} asset", AssetKind<T>::kName);
            return false;
        }
        const std::string path = j.get<std::string>();
        out = Resources::Load<T>(path);
        if (!out)
            error =
                fmt::format("no {} asset could be loaded from \"{}\"", AssetKind<T>::kName, path);
        return out != nullptr;
    }
    static nlohmann::json Write(const std::shared_ptr<const T>& asset) {
        if (!asset) return nullptr;
        std::optional<std::string> path = Resources::PathOf(asset.get());
        return path ? nlohmann::json(*path) : nlohmann::json(nullptr);
    }
    static void Copy(std::shared_ptr<const T>& dst, const std::shared_ptr<const T>& src,
                     const CloneMap&) {
        dst = src;
    }
};

}  // namespace engine
