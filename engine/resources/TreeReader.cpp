/*
 * Turns parsed JSON object entries into objects and components of one scene, in two passes.
 * ReadRoot descends through ReadEntry, which has MakeObject create or clone the object and then
 * applies the entry's settings, components and children in that order. Field values go through
 * ReadField to the codec of the field, which can hand a reference back through DeferReference.
 * Finish, the second pass, resolves those references and then notifies the components. where_
 * tracks the place being read for error messages, while the depth counter and the list of open
 * templates are shared by all readers.
 */
#include "engine/resources/TreeReader.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>

#include "engine/core/FieldInfo.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Assets.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"

namespace engine {
namespace {

using nlohmann::json;

// The complete set of keys an entry may have: ReadEntry refuses any other, so support for a new
// key starts with adding it here.
constexpr std::array<std::string_view, 8> kEntryKeys = {
    "name", "tag", "active", "transform", "rectTransform", "components", "children", "template"};
// Far beyond any real content; stops a chain of distinct templates from exhausting the stack.
constexpr std::size_t kMaxIncludeDepth = 32;

// Objects nested deeper than this are refused: real content stays far below it, and each level
// costs stack in the reader (and in everything that walks a tree after it).
constexpr std::size_t kMaxObjectDepth = 128;

// Depth of the entry being read, counted across the templates that an entry includes, since
// those are read while the including entry's frame is still on the stack.
std::size_t& EntryDepth() {
    // One counter for all readers, so the reader of an included template goes on counting where
    // the including entry stands. It has no lock, so reading has to stay on one thread.
    static std::size_t depth = 0;
    return depth;
}

// Ties the count to a stack frame, so each early return in ReadEntry lowers it again. A copy would
// lower it twice for one raise, hence no copying.
struct DepthScope {
    DepthScope() { ++EntryDepth(); }
    ~DepthScope() { --EntryDepth(); }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;
};

// Paths of the templates now open, outermost first. IncludeTemplate compares them with normalized
// paths, so Including has to be given that form too.
std::vector<std::string>& TemplatesBeingRead() {
    static std::vector<std::string> stack;
    return stack;
}

// nlohmann's messages start with "[json.exception.type_error.302] "; the rest says it all.
std::string CleanJsonError(std::string message) {
    // Text without this prefix, such as an error set by a field codec, passes through unchanged,
    // and so does a message that has no closing "] ".
    if (message.starts_with("[json.exception.")) {
        const std::size_t end = message.find("] ");
        if (end != std::string::npos) message.erase(0, end + 2);
    }
    return message;
}

// An empty parent adds no slash: "" and "Menu" give "Menu", then "Menu" and "Title" give
// "Menu/Title".
std::string JoinPath(const std::string& parent, std::string_view name) {
    return parent.empty() ? std::string(name) : parent + '/' + std::string(name);
}

// Names an entry before its object exists, even when it is malformed: without a usable "name", the
// third child is "#2".
std::string EntryLabel(const json& entry, std::size_t index) {
    if (entry.is_object()) {
        auto name = entry.find("name");
        if (name != entry.end() && name->is_string()) return name->get<std::string>();
    }
    return fmt::format("#{}", index);
}

}  // namespace

TreeReader::Including::Including(std::string templatePath) {
    TemplatesBeingRead().push_back(std::move(templatePath));
}

// Removes the last path, whichever it is, so these scopes must end in the reverse order of their
// start, as local variables do.
TreeReader::Including::~Including() {
    TemplatesBeingRead().pop_back();
}

// The file name is copied, but the scene is held by reference and has to outlive the reader.
TreeReader::TreeReader(std::string_view file, Scene& scene, References references)
    : file_(file), scene_(scene), references_(references) {
    // Named so that a file that lists it among its components gets a clear answer.
    RegisterComponent<Transform>();
}

std::optional<json> TreeReader::Parse(std::string_view file, std::string_view text) {
    try {
        // The arguments after the text mean: no parser callback, throw on bad input (which the
        // catch below relies on), and skip comments.
        return json::parse(text, nullptr, true, true);
    } catch (const json::exception& e) {
        spdlog::error("{}: invalid JSON: {}", file, CleanJsonError(e.what()));
        return std::nullopt;
    }
}

bool TreeReader::FailFile(std::string_view detail) const {
    spdlog::error("{}: {}", file_, detail);
    return false;
}

// Takes the place as an argument because Finish reports errors long after where_ has moved on.
// Empty parts are left out; a full line reads: file: object "Menu/Title": component Spinner: field
// "speed": detail.
bool TreeReader::Fail(const Where& where, std::string_view detail) const {
    std::string context = fmt::format("object \"{}\": ", where.object);
    if (!where.part.empty()) context += where.part + ": ";
    if (!where.field.empty()) context += fmt::format("field \"{}\": ", where.field);
    spdlog::error("{}: {}{}", file_, context, detail);
    return false;
}

// Only the first root that was read without error is remembered; under References::FromRoot all
// paths start from it.
SceneObject* TreeReader::ReadRoot(const json& entry, std::size_t index) {
    SceneObject* root = ReadEntry(entry, nullptr, {}, index);
    if (root && !firstRoot_) firstRoot_ = root;
    return root;
}

SceneObject* TreeReader::ReadEntry(const json& entry, Transform* parent, std::string parentPath,
                                   std::size_t index) {
    // Kept so that where_ can be put back on success and on failure alike; the lambda below gives
    // all its returns one way out through that step. A failed entry may leave its object in the
    // scene.
    const Where outer = where_;
    // parentPath may be where_.object itself (a child of the entry being read): taken by value.
    where_ = Where{JoinPath(parentPath, EntryLabel(entry, index)), {}, {}};
    SceneObject* object = nullptr;
    const DepthScope depth;
    auto body = [&]() -> bool {
        // The scope above has already counted this entry, so the outermost one is at 1, level 128
        // is still read and level 129 is refused.
        if (EntryDepth() > kMaxObjectDepth)
            return Fail(fmt::format("objects nested more than {} deep", kMaxObjectDepth));
        if (!entry.is_object()) return Fail("an object entry must be a JSON object");
        // Runs before anything is created, so a misspelled key fails the entry instead of being
        // silently ignored.
        for (const auto& [key, value] : entry.items())
            if (std::find(kEntryKeys.begin(), kEntryKeys.end(), key) == kEntryKeys.end())
                return Fail(fmt::format("unknown key \"{}\"", key));
        object = MakeObject(entry, parent);
        if (!object) return false;
        // The label was taken from the JSON; an entry with "template" and no "name" gets its real
        // name only from the copy. Later errors and the paths of the children build on this one.
        where_.object = JoinPath(parentPath, object->Name());
        // From here on, an absent key leaves the object as MakeObject returned it, so an entry
        // with "template" overrides just what it names.
        if (auto tag = entry.find("tag"); tag != entry.end()) {
            if (!tag->is_string()) return Fail("\"tag\" must be a string");
            object->SetTag(tag->get<std::string>());
        }
        if (auto active = entry.find("active"); active != entry.end()) {
            if (!active->is_boolean()) return Fail("\"active\" must be true or false");
            object->SetActive(active->get<bool>());
        }
        if (auto transform = entry.find("transform"); transform != entry.end())
            if (!ReadTransform(*transform, *object)) return false;
        if (auto rect = entry.find("rectTransform"); rect != entry.end()) {
            const ComponentType* rectType = RectTransformType();
            if (!rectType || !object->GetTransform().Type().IsA(*rectType))
                return Fail("\"rectTransform\" on an object whose template has a plain transform");
            if (!ReadTransform(*rect, *object)) return false;
        }
        if (auto components = entry.find("components"); components != entry.end()) {
            if (!components->is_array()) return Fail("\"components\" must be an array");
            for (const json& c : *components)
                if (!ReadComponent(c, *object)) return false;
        }
        if (auto children = entry.find("children"); children != entry.end()) {
            if (!children->is_array()) return Fail("\"children\" must be an array");
            // Each child puts where_ back before it returns, so where_.object is this entry's path
            // again for the next one.
            for (std::size_t i = 0; i < children->size(); ++i)
                if (!ReadEntry((*children)[i], &object->GetTransform(), where_.object, i))
                    return false;
        }
        return true;
    };
    const bool ok = body();
    where_ = outer;
    return ok ? object : nullptr;
}

// Null while no type of that name is registered, which both callers check.
const ComponentType* TreeReader::RectTransformType() {
    // By name: the UI module sits above this one.
    return ComponentRegistry::Find("RectTransform");
}

// Gives ReadEntry a bare new object, for which "name" is required, or a copy of a template, for
// which "name" is an optional rename. Null means that the error has been logged.
SceneObject* TreeReader::MakeObject(const json& entry, Transform* parent) {
    auto name = entry.find("name");
    if (name != entry.end() && !name->is_string()) {
        Fail("\"name\" must be a string");
        return nullptr;
    }
    if (auto include = entry.find("template"); include != entry.end()) {
        SceneObject* object = IncludeTemplate(*include, parent);
        if (object && name != entry.end()) object->SetName(name->get<std::string>());
        return object;
    }
    if (name == entry.end()) {
        Fail("missing \"name\"");
        return nullptr;
    }
    // A UI object declares its rectangle with "rectTransform" instead of "transform".
    const ComponentType* transformType = nullptr;
    if (entry.contains("rectTransform")) {
        if (entry.contains("transform")) {
            Fail("an entry has either \"transform\" or \"rectTransform\", not both");
            return nullptr;
        }
        transformType = RectTransformType();
        if (!transformType) {
            Fail("\"rectTransform\" needs the UI module, which is not registered");
            return nullptr;
        }
    }
    return &scene_.CreateObject(name->get<std::string>(), parent, transformType);
}

// Normalizes first, so that two spellings of one path count as the same template, and makes every
// check before Load, which may read the file and so lead back here.
SceneObject* TreeReader::IncludeTemplate(const json& path, Transform* parent) {
    if (!path.is_string()) {
        Fail("\"template\" must be the path of a template");
        return nullptr;
    }
    const std::string requested = path.get<std::string>();
    const std::optional<std::string> normal = Assets::Normalize(requested);
    if (!normal) {
        Fail(fmt::format("template \"{}\": the path is refused", requested));
        return nullptr;
    }
    const std::vector<std::string>& reading = TemplatesBeingRead();
    if (std::find(reading.begin(), reading.end(), *normal) != reading.end()) {
        // With A open and B open inside it, a request for A gives the chain "A -> B -> A".
        std::vector<std::string> chain(reading.begin(), reading.end());
        chain.push_back(*normal);
        Fail(
            fmt::format("template \"{}\" includes itself ({})", *normal, fmt::join(chain, " -> ")));
        return nullptr;
    }
    // Up to 32 templates can be open at once; the next one is refused.
    if (reading.size() >= kMaxIncludeDepth) {
        Fail(fmt::format("template \"{}\": templates nested more than {} deep", *normal,
                         kMaxIncludeDepth));
        return nullptr;
    }
    std::shared_ptr<const Template> included = Resources::Load<Template>(*normal);
    if (!included) {
        Fail(fmt::format("template \"{}\" could not be loaded", *normal));
        return nullptr;
    }
    // CloneTrees takes a list of trees, so the single root is passed as a span over this local
    // pointer. The shared pointer above keeps the template alive during the copy.
    const SceneObject* source = &included->Root();
    return CloneTrees(std::span(&source, 1), scene_, parent).front();
}

bool TreeReader::ReadTransform(const json& fields, SceneObject& object) {
    if (!fields.is_object()) return Fail("\"transform\" and \"rectTransform\" must be objects");
    Transform& transform = object.GetTransform();
    for (const auto& [key, value] : fields.items())
        if (!ReadField(transform, "transform", key, value)) return false;
    // Queued for OnFieldsLoaded in Finish. An object whose entry gives neither transform key does
    // not get its transform queued here.
    loaded_.push_back(&transform);
    return true;
}

bool TreeReader::ReadComponent(const json& entry, SceneObject& object) {
    if (!entry.is_object()) return Fail("a component entry must be a JSON object");
    auto typeName = entry.find("type");
    if (typeName == entry.end() || !typeName->is_string())
        return Fail("a component entry needs \"type\", the name of a component class");
    const std::string name = typeName->get<std::string>();
    const ComponentType* type = ComponentRegistry::Find(name);
    if (!type) return Fail(fmt::format("unknown component type \"{}\"", name));
    const std::string part = "component " + name;
    // IsA also catches classes derived from Transform. The check comes before AddComponent, so no
    // second transform is ever attached. The place is spelled out because where_.part is set only
    // inside ReadField.
    if (type->IsA(TypeOf<Transform>()))
        return Fail(Where{where_.object, part, {}},
                    "the transform is given by the entry's \"transform\"");
    Component* component = object.AddComponent(*type);
    if (!component)
        return Fail(Where{where_.object, part, {}}, "an abstract class cannot be added");
    for (const auto& [key, value] : entry.items()) {
        // "type" and "enabled" are taken by the entry format, so a component field with either
        // name cannot be set from a file.
        if (key == "type") continue;
        if (key == "enabled") {
            if (!value.is_boolean())
                return Fail(Where{where_.object, part, {}}, "\"enabled\" must be true or false");
            component->SetEnabled(value.get<bool>());
            continue;
        }
        if (!ReadField(*component, part, key, value)) return false;
    }
    loaded_.push_back(component);
    return true;
}

bool TreeReader::ReadField(Component& component, std::string_view part, const std::string& name,
                           const json& value) {
    const FieldInfo* field = component.Type().FindField(name);
    if (!field)
        return Fail(Where{where_.object, std::string(part), {}},
                    fmt::format("unknown field \"{}\"", name));
    // Set before the codec runs, because DeferReference copies where_ during that call.
    where_.part = part;
    where_.field = name;
    std::string error;
    bool ok = false;
    // Codecs may throw on a value of the wrong JSON type; that becomes an ordinary field error,
    // with ok still false.
    try {
        ok = field->read(component, value, *this, error);
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!ok) Fail(CleanJsonError(error.empty() ? "the value does not fit the field" : error));
    // Cleared after a failure too, so that a later error about the entry itself does not name this
    // field.
    where_.part.clear();
    where_.field.clear();
    return ok;
}

// Called by a codec while ReadField is running. The target may be an object further down the file
// that does not exist yet, so the path is stored with its place and looked up in Finish.
void TreeReader::DeferReference(std::string path,
                                std::function<bool(SceneObject*, std::string&)> assign) {
    deferred_.push_back(Deferred{std::move(path), std::move(assign), where_});
}

SceneObject* TreeReader::Resolve(std::string_view path) const {
    if (references_ == References::FromRoot) {
        if (!firstRoot_) return nullptr;
        // "." is the root itself, and "./A/B" is looked up as "A/B".
        if (path == ".") return firstRoot_;
        if (path.starts_with("./")) path.remove_prefix(2);
        Transform* found = firstRoot_->GetTransform().Find(path);
        return found ? &found->Owner() : nullptr;
    }
    // "Root/A/B" splits into the root name "Root" and the rest "A/B"; without a slash the whole
    // path is the root name.
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (SceneObject* root : scene_.Roots()) {
        if (root->Name() != rootName) continue;
        if (slash == std::string_view::npos) return root;
        Transform* found = root->GetTransform().Find(path.substr(slash + 1));
        // The first root with a matching name decides: when the rest is not found below it, later
        // roots of the same name are not tried.
        return found ? &found->Owner() : nullptr;
    }
    return nullptr;
}

bool TreeReader::Finish() {
    // All references are assigned before the first OnFieldsLoaded, so a component can already
    // follow its own there. An error returns at once, with no component notified.
    for (Deferred& d : deferred_) {
        SceneObject* target = Resolve(d.path);
        if (!target) return Fail(d.where, fmt::format("no object at \"{}\"", d.path));
        std::string error;
        if (!d.assign(target, error)) return Fail(d.where, error);
    }
    deferred_.clear();
    // Runs in reading order, so an object's own components come before those its child entries
    // list.
    for (Component* c : loaded_)
        c->OnFieldsLoaded();
    loaded_.clear();
    return true;
}

}  // namespace engine
