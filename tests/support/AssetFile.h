#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace voxa::test {

// A data file of the shipped assets (a scene or a template) read as plain data, so that a test
// takes the colours and places it checks from the file instead of repeating them. A missing file,
// object or component fails the test that asked and gives a null value.
class AssetFile {
public:
    // `path` below the assets folder, such as "VOXA/Scenes/TowerDemo.scene.json".
    explicit AssetFile(const std::string& path) {
        const char* dir = std::getenv("VOXA_ASSETS_DIR");
        std::ifstream in(std::string(dir ? dir : VOXA_TEST_ASSETS_DIR) + "/" + path);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        data_ = nlohmann::json::parse(text, nullptr, false, /*ignore_comments=*/true);
        if (data_.is_discarded()) {
            ADD_FAILURE() << "cannot read " << path;
            data_ = nullptr;
        }
    }

    const nlohmann::json& Data() const { return data_; }

    // The first object of that name, depth first through "objects" and "children".
    const nlohmann::json& Object(std::string_view name) const {
        if (const nlohmann::json* found = Find(data_, name)) return *found;
        ADD_FAILURE() << "no object named " << name;
        return Null();
    }

    // The first component of that type on the named object.
    const nlohmann::json& Component(std::string_view object, std::string_view type) const {
        const nlohmann::json& o = Object(object);
        if (o.is_object() && o.contains("components"))
            for (const nlohmann::json& c : o["components"])
                if (c.value("type", "") == type) return c;
        ADD_FAILURE() << "no " << type << " on " << object;
        return Null();
    }

    static glm::vec4 Color(const nlohmann::json& value) {
        if (!value.is_array() || value.size() < 3) return glm::vec4(-1.0f);
        return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                value.size() > 3 ? value[3].get<float>() : 1.0f};
    }
    static glm::vec2 Vec2(const nlohmann::json& value) {
        if (!value.is_array() || value.size() < 2) return glm::vec2(0.0f);
        return {value[0].get<float>(), value[1].get<float>()};
    }

private:
    static const nlohmann::json& Null() {
        static const nlohmann::json null;
        return null;
    }
    static const nlohmann::json* Find(const nlohmann::json& node, std::string_view name) {
        if (!node.is_object()) return nullptr;
        if (node.value("name", "") == name) return &node;
        for (const char* list : {"objects", "children"})
            if (node.contains(list))
                for (const nlohmann::json& child : node[list])
                    if (const nlohmann::json* found = Find(child, name)) return found;
        return nullptr;
    }

    nlohmann::json data_;
};

}  // namespace voxa::test
