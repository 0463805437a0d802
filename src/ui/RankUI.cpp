/*
 * Fills the rank screen each time it opens and empties it when it closes. OnEnable loads the
 * resources, clears the old rows, fills the player's own row and fetches the first page; OnUpdate
 * fetches further pages near the end of the list. The size of listItems decides where the next row
 * goes, how far the list reaches and which background a ranked row gets, so rows are added through
 * SpawnRow and dropped through ClearList. Rows come from a spawn pool, so their transform and
 * contents are set afresh at each use.
 */
#include "ui/RankUI.h"

#include <spdlog/spdlog.h>

#include "data/CSVReader.h"
#include "data/UserInfo.h"
#include "data/VOXA_DataManager.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/pool/SpawnPools.h"
#include "engine/resources/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/VOXA_ResourcesManager.h"
#include "ui/FailUI.h"
#include "ui/VOXA_RankListItem.h"

VOXA_DEFINE_COMPONENT(RankUI)

void RankUI::Describe(engine::TypeBuilder<RankUI>& type) {
    type.Field("listItemNum", &RankUI::listItemNum)
        .Field("minListItemNum", &RankUI::minListItemNum)
        .Field("rankList", &RankUI::rankList)
        .Field("rankScroll", &RankUI::rankScroll)
        .Field("userRankWindow", &RankUI::userRankWindow)
        .Field("uiPoolName", &RankUI::uiPoolName)
        .Method("OnCloseBtnClicked", &RankUI::OnCloseBtnClicked);
}

void RankUI::OnCreate() {
    resManager = VOXA_ResourcesManager::Instance();
    dataManager = VOXA_DataManager::Instance();
}

// LoadRes comes first because FillPlayerRow needs the row component and the avatar sprites it
// finds. ClearList comes before the first page because a new row's place is counted from the rows
// already in listItems.
void RankUI::OnEnable() {
    LoadRes();
    ClearList();
    FillPlayerRow();
    loadedCount = 0;
    hasMorePages = static_cast<bool>(pageSource);
    LoadNextPage();
    // Without a leaderboard the frame is not left bare.
    if (listItems.empty()) FillEmptyRankList(minListItemNum, true);
    // The list starts again from the top, wherever it was left.
    if (engine::ui::ScrollRect* scroll = rankScroll.Get()) {
        scroll->StopMovement();
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
    if (IsFailScreenShowing()) failUiScript->EnableCloseBtn(false);
}

// Position 1 is the top and 0 the bottom, so the next page is asked for within the last 0.02 of
// the way. A short page turns hasMorePages off, which ends the asking.
void RankUI::OnUpdate() {
    const engine::ui::ScrollRect* scroll = rankScroll.Get();
    if (hasMorePages && scroll && scroll->VerticalNormalizedPosition() <= kNextPageReach)
        LoadNextPage();
}

void RankUI::OnDisable() {
    ClearList();
    if (IsFailScreenShowing()) failUiScript->EnableCloseBtn(true);
}

// The sprites are loaded once, guarded by isResLoaded, while the row template, the player's row
// and the fail screen are looked up again at each opening. A missing template is only logged here;
// SpawnRow then refuses to add rows.
void RankUI::LoadRes() {
    if (!isResLoaded) {
        rankListItemBgs.fill(VOXA_ResourcesManager::CreateSpriteObj("list_case1"));
        for (std::size_t k = 0; k < crownIcons.size(); ++k)
            crownIcons[k] =
                VOXA_ResourcesManager::CreateSpriteObj("list_crown" + std::to_string(k + 1));
        defaultAvatars = {VOXA_ResourcesManager::CreateSpriteObj("set_male"),
                          VOXA_ResourcesManager::CreateSpriteObj("set_female")};
    }
    listItemTemplate = VOXA_ResourcesManager::CreateUI(kRowTemplate);
    if (!listItemTemplate)
        spdlog::error("There is no rank row template \"VOXA/Prefabs/UIPrefabs/{}\"", kRowTemplate);
    if (engine::SceneObject* window = userRankWindow.Get())
        playerRankScript = window->GetComponentInChildren<VOXA_RankListItem>(true);
    if (resManager && resManager->failUIGO)
        failUiScript = resManager->failUIGO->GetComponent<FailUI>();
    isResLoaded = true;
}

// Hands the rows back to the pool, then sets the list's lower offset to its upper one, so that
// SpawnRow grows it from there. If the pool is not found, the references are simply dropped.
void RankUI::ClearList() {
    engine::SpawnPool* pool = engine::SpawnPools::Find(uiPoolName);
    for (const engine::Ref<engine::SceneObject>& ref : listItems)
        if (engine::SceneObject* row = ref.Get(); row && pool) pool->Despawn(*row);
    listItems.clear();
    if (engine::ui::RectTransform* content = rankList.Get())
        content->SetOffsetMin({content->OffsetMin().x, content->OffsetMax().y});
}

// Text that is no number gives the male picture silently, while a number outside the array is
// logged as well: "1" gives defaultAvatars[1], "7" a warning and defaultAvatars[0].
RankUI::SpritePtr RankUI::AvatarFor(const std::string& headImgUrl) const {
    const std::optional<std::int32_t> index = CSVReader::ParseInt(headImgUrl);
    if (!index) return defaultAvatars[0];
    if (*index < 0 || *index >= static_cast<int>(defaultAvatars.size())) {
        spdlog::warn("The avatar '{}' is not one of the game's; the male picture stands in",
                     headImgUrl);
        return defaultAvatars[0];
    }
    return defaultAvatars[static_cast<std::size_t>(*index)];
}

void RankUI::FillPlayerRow() {
    const UserInfo user = dataManager ? dataManager->GetUserInfo() : UserInfo::Load();
    spdlog::info("This UserName: {} This head_id: {}", user.userName, user.headImgUrl);
    VOXA_RankListItem* row = playerRankScript.Get();
    if (!row) {
        spdlog::error("The rank screen has no row for the player");
        return;
    }
    // No place is looked up for the player, so this row shows kNotRanked where a ranked row has
    // its crown or number.
    row->EnableCrownRank(false);
    row->SetNumRank(kNotRanked);
    row->EnableNumRank(true);
    row->SetUserAvatar(AvatarFor(user.headImgUrl));
    row->SetUserName(user.userName);
    row->SetScore(user.score_week);
}

engine::SceneObject* RankUI::SpawnRow(const std::string& name) {
    engine::SpawnPool* pool = engine::SpawnPools::Find(uiPoolName);
    engine::ui::RectTransform* content = rankList.Get();
    if (!pool || !listItemTemplate || !content) {
        spdlog::error("The rank screen cannot add rows: {}",
                      !pool               ? "no spawn pool named '" + uiPoolName + "'"
                      : !listItemTemplate ? std::string("no row template")
                                          : std::string("no list to put them in"));
        return nullptr;
    }
    engine::SceneObject* row = pool->Spawn(*listItemTemplate);
    if (!row) return nullptr;
    engine::Transform& transform = row->GetTransform();
    transform.SetParent(content, false);
    transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform.SetLocalScale(glm::vec3(1.0f));
    row->SetName(name);
    // Rows stack down from the top of the list, which grows to hold them.
    const float index = static_cast<float>(listItems.size());
    if (engine::ui::RectTransform* rect = engine::ui::RectOf(*row)) {
        // The anchor is the middle of the list's top edge and the pivot the row's centre, so row 0
        // sits at y = -75, row 1 at -225 and row 2 at -375, with the list's offsets then 450
        // apart.
        rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition({0.0f, -(index + 0.5f) * kRowHeight});
    }
    content->SetOffsetMin(
        {content->OffsetMin().x, content->OffsetMax().y - (index + 1.0f) * kRowHeight});
    listItems.emplace_back(row);
    return row;
}

void RankUI::FillEmptyRankList(int length, bool isDarkBgFirst) {
    for (int i = 0; i < length; ++i) {
        engine::SceneObject* row = SpawnRow("RankItem_Empty" + std::to_string(i));
        auto* item = row ? row->GetComponent<VOXA_RankListItem>() : nullptr;
        if (!item) continue;
        const bool dark = (i % 2 == 0) == isDarkBgFirst;
        item->SetBoxImage(dark ? rankListItemBgs[0] : nullptr);
        item->DisableAllInfo();
    }
}

void RankUI::AddRankRow(const RankEntry& entry) {
    // Taken before SpawnRow adds the row, so it is the new row's own index.
    const int i = static_cast<int>(listItems.size());
    engine::SceneObject* row = SpawnRow("RankItem_" + std::to_string(entry.rank));
    auto* item = row ? row->GetComponent<VOXA_RankListItem>() : nullptr;
    if (!item) return;
    item->SetBoxImage(i % 2 == 0 ? rankListItemBgs[0] : nullptr);
    // A row shows either a crown or a number: rank 1 takes crownIcons[0] and rank 3 crownIcons[2],
    // while rank 4 shows "4". Both switches are set each time because a pooled row may still show
    // its last use.
    const bool crowned = entry.rank >= 1 && entry.rank <= static_cast<int>(crownIcons.size());
    if (crowned) item->SetCrownRank(crownIcons[static_cast<std::size_t>(entry.rank - 1)]);
    item->EnableCrownRank(crowned);
    item->SetNumRank(std::to_string(entry.rank));
    item->EnableNumRank(!crowned);
    item->SetUserAvatar(AvatarFor(entry.headImgUrl));
    item->SetUserName(entry.userName);
    item->SetScore(entry.score);
}

bool RankUI::LoadNextPage() {
    if (!hasMorePages || !pageSource) return false;
    const std::vector<RankEntry> page = pageSource(loadedCount, listItemNum);
    // A source that answers more than it was asked for gets no more rows than a page.
    const std::size_t shown =
        std::min(page.size(), static_cast<std::size_t>(std::max(listItemNum, 0)));
    for (std::size_t k = 0; k < shown; ++k)
        AddRankRow(page[k]);
    loadedCount += static_cast<int>(shown);
    // A page shorter than asked for is the last. With 20 a page, 45 entries come as 20, 20 and 5;
    // with exactly 40, a third, empty page ends the list. A listItemNum of zero or less ends it at
    // once.
    hasMorePages = static_cast<int>(page.size()) >= listItemNum && listItemNum > 0;
    return shown > 0;
}

bool RankUI::IsFailScreenShowing() const {
    const FailUI* fail = failUiScript.Get();
    return fail && fail->Owner().ActiveInHierarchy();
}

void RankUI::OnCloseBtnClicked() {
    Owner().SetActive(false);
}
