#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "ui/RankEntry.h"

namespace engine {
class Sprite;
class Template;
}  // namespace engine
namespace engine::ui {
class RectTransform;
class ScrollRect;
}  // namespace engine::ui
class FailUI;
class VOXA_DataManager;
class VOXA_RankListItem;
class VOXA_ResourcesManager;

// The rank screen: a leaderboard frame with the list of ranked players, fetched a page at a time
// as the player scrolls to its end, and the player's own row in a window of its own. The game
// has no leaderboard service: without a page source the list shows empty rows. Opened over the
// fail screen, it hides that screen's close button while it is open.
class RankUI : public engine::Component {
    VOXA_COMPONENT(RankUI, engine::Component)

public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;

    static void Describe(engine::TypeBuilder<RankUI>& type);

    static constexpr const char* kRowTemplate = "Screens/RankListItem";
    static constexpr const char* kNotRanked = "未上榜";
    static constexpr float kRowHeight = 150.0f;
    // How close to the end of the list (in normalized scroll position) the next page is fetched.
    static constexpr float kNextPageReach = 0.02f;

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

    int listItemNum = 20;                             // entries fetched per page
    int minListItemNum = 6;                           // empty rows shown when there are no entries
    engine::Ref<engine::ui::RectTransform> rankList;  // parent of the rows, scrolled
    engine::Ref<engine::ui::ScrollRect> rankScroll;
    engine::Ref<engine::SceneObject> userRankWindow;  // holds the player's row
    engine::Ref<FailUI> failUiScript;
    engine::Ref<VOXA_ResourcesManager> resManager;
    engine::Ref<VOXA_DataManager> dataManager;
    engine::Ref<VOXA_RankListItem> playerRankScript;
    std::vector<engine::Ref<engine::SceneObject>> listItems;
    std::shared_ptr<const engine::Template> listItemTemplate;
    std::array<SpritePtr, 2> rankListItemBgs;
    std::array<SpritePtr, 3> crownIcons;
    std::array<SpritePtr, 2> defaultAvatars;  // [0] male, [1] female
    std::string uiPoolName = "UIObjects";
    bool isResLoaded = false;
    // Where ranked entries come from; unset in the game, which has no leaderboard service.
    RankPageSource pageSource;

    // Adds `length` rows without information, the dark background on every other row.
    void FillEmptyRankList(int length, bool isDarkBgFirst);
    // Fetches and adds the next page of entries; false when there was none to add.
    bool LoadNextPage();
    bool HasMorePages() const { return hasMorePages; }
    void OnCloseBtnClicked();

    // The avatar of an avatar text ("0" male, "1" female); anything else is the male one.
    SpritePtr AvatarFor(const std::string& headImgUrl) const;

private:
    void LoadRes();
    void ClearList();
    void FillPlayerRow();
    engine::SceneObject* SpawnRow(const std::string& name);
    void AddRankRow(const RankEntry& entry);
    bool IsFailScreenShowing() const;

    int loadedCount = 0;
    bool hasMorePages = false;
};
