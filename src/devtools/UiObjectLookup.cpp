/*
 * Finds a user interface object by the tail of its path and converts a rectangle's centre to
 * screen pixels. The search walks every given root in full instead of stopping at the first hit,
 * because a path counts only when exactly one active object matches it. Matches that are inactive
 * are merely counted, which lets the error tell a hidden object from a missing one.
 */
#include "devtools/UiObjectLookup.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

// The pieces are views into the path, so its characters must outlive them. A slash at the end adds
// nothing, while one at the start or a doubled one gives an empty name: "/a" becomes "" and "a".
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> names;
    while (!path.empty()) {
        const auto slash = path.find('/');
        names.push_back(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return names;
}

// Walks a root's subtree, keeping the names from below the root to the object visited.
class PathMatcher {
public:
    explicit PathMatcher(std::string_view path) : wanted_(SplitPath(path)) {}

    // Visits parents before children. The root's own name is never pushed, so a path cannot
    // include it.
    void Walk(const engine::SceneObject& object) {
        for (engine::Transform* child : object.GetTransform().Children()) {
            const engine::SceneObject& o = child->Owner();
            names_.push_back(o.Name());
            // An object without a rectangle cannot match, but its name still counts as part of the
            // paths below it.
            if (auto* rect = engine::ui::RectOf(o); rect && EndsWithWanted()) {
                if (o.ActiveInHierarchy())
                    active.push_back({rect, Joined()});
                else
                    ++inactive;
            }
            // Goes on below matches and inactive objects too; the pop afterwards restores the path
            // for the next sibling.
            Walk(o);
            names_.pop_back();
        }
    }

    struct Match {
        engine::ui::RectTransform* rect;
        std::string path;
    };
    std::vector<Match> active;
    int inactive = 0;

private:
    bool EndsWithWanted() const {
        // Must come before the subtraction, which is unsigned and would wrap for a path longer
        // than the current one.
        if (wanted_.size() > names_.size()) return false;
        // Compares from the end: for "Panel/Close" against Main/Panel/Close the offset is 1, so
        // Main is skipped.
        const std::size_t offset = names_.size() - wanted_.size();
        for (std::size_t i = 0; i < wanted_.size(); ++i)
            if (names_[offset + i] != wanted_[i]) return false;
        return true;
    }
    std::string Joined() const { return fmt::format("{}", fmt::join(names_, "/")); }

    std::vector<std::string_view> wanted_;
    std::vector<std::string_view> names_;
};

}  // namespace

// On success the error is left untouched; on null it holds the reason.
engine::ui::RectTransform* FindUiObject(std::span<engine::SceneObject* const> roots,
                                        std::string_view path, std::string& error) {
    PathMatcher matcher(path);
    // Null roots are skipped. A root listed twice would make each of its matches ambiguous.
    for (const engine::SceneObject* root : roots)
        if (root) matcher.Walk(*root);
    if (matcher.active.size() == 1) return matcher.active.front().rect;

    if (matcher.active.empty() && matcher.inactive > 0) {
        error = fmt::format("the UI object '{}' is not active", path);
    } else if (matcher.active.empty()) {
        error = fmt::format("no active UI object '{}'", path);
    } else {
        std::vector<std::string> paths;
        for (const auto& match : matcher.active)
            paths.push_back(match.path);
        error = fmt::format("'{}' names {} active UI objects ({}); give more of the path", path,
                            paths.size(), fmt::join(paths, ", "));
    }
    return nullptr;
}

// Returns false and leaves the pixels unchanged when the rectangle has no canvas.
bool ScreenCentreOf(const engine::ui::RectTransform& rect, glm::vec2& pixels) {
    const engine::ui::Canvas* canvas = engine::ui::CanvasOf(rect);
    if (!canvas) return false;
    glm::vec3 corners[4];
    rect.WorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre even when the
    // rectangle is rotated.
    const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
    const glm::vec4 units = canvas->WorldToCanvas() * glm::vec4(centre, 1.0f);
    pixels = canvas->CanvasToScreen(glm::vec2(units));
    return true;
}
