#pragma once

#include <fmt/format.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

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

// A list of assets of one kind: in a data file, an array of their paths. Any path that loads
// nothing makes the file broken.
template <RegisteredAsset T>
struct FieldCodec<std::vector<std::shared_ptr<const T>>> {
    static bool Read(const nlohmann::json& j, std::vector<std::shared_ptr<const T>>& out,
                     FieldReadContext& ctx, std::string& error) {
        if (!j.is_array()) {
            error = fmt::format("expected an array of {} asset paths", AssetKind<T>::kName);
            return false;
        }
        out.assign(j.size(), nullptr);
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!FieldCodec<std::shared_ptr<const T>>::Read(j[i], out[i], ctx, error)) {
                error = fmt::format("entry {}: {}", i, error);
                return false;
            }
        }
        return true;
    }
    static nlohmann::json Write(const std::vector<std::shared_ptr<const T>>& assets) {
        nlohmann::json j = nlohmann::json::array();
        for (const auto& asset : assets)
            j.push_back(FieldCodec<std::shared_ptr<const T>>::Write(asset));
        return j;
    }
    static void Copy(std::vector<std::shared_ptr<const T>>& dst,
                     const std::vector<std::shared_ptr<const T>>& src, const CloneMap&) {
        dst = src;
    }
};

}  // namespace engine
