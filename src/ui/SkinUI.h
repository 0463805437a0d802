#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Template;
}
namespace engine::ui {
class Button;
class RectTransform;
class Slider;
class Text;
}  // namespace engine::ui
class VOXA_DataManager;
class VOXA_GlobalManager;
class VOXA_SkinItem;

// The skin screen: a scrolled grid of every skin of the catalogue and of empty slots that
// announce more. The slots are spawned from a pool at each opening, with their states rebuilt
// from the settings store (a lent skin whose hour is over is taken back first), and given back
// at each closing.
class SkinUI : public engine::Component {
    VOXA_COMPONENT(SkinUI, engine::Component)

public:
    static void Describe(engine::TypeBuilder<SkinUI>& type);

    // The template of one slot, under the user interface's templates.
    static constexpr const char* kItemTemplate = "Screens/skinItem";
    static constexpr const char* kTipsPanel = "TipsMask";
    static constexpr int kGridColumns = 4;
    static constexpr float kCellWidth = 230.0f;
    static constexpr float kCellHeight = 240.0f;
    static constexpr float kGridPadding = 20.0f;

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

    engine::Ref<engine::ui::RectTransform> dragBg;  // the scrolled content holding the slots
    engine::Ref<engine::ui::RectTransform> viewPort;
    engine::Ref<engine::ui::Slider> skinSlider;
    engine::Ref<engine::ui::Text> skinNum;
    engine::Ref<engine::ui::Button> closeBtn;
    std::vector<engine::Ref<engine::SceneObject>> items;
    int itemNum = 0;
    std::string uiPoolName = "UIObjects";
    std::shared_ptr<const engine::Template> skinItemTemplate;
    int skinOpenLength = 0;  // slots that hold a real skin
    engine::Ref<VOXA_GlobalManager> glbMgr;

    // Hides the tick of slot `index`; nothing while the screen's slots are not out.
    void RefreshItemShow(int index);
    void Close();

    // Slot `index` of the game's skin screen while it is open; null otherwise.
    static VOXA_SkinItem* ItemAt(int index);
    VOXA_SkinItem* Item(int index) const;

private:
    void SpawnItems();
    void PlaceItem(engine::SceneObject& item, int index) const;
    void FitContent() const;
    // Takes back every lent skin whose hour is over, then settles each slot's state.
    void ShowItemStates();
    void DespawnItems();

    bool firstOpened = false;
    engine::Ref<VOXA_DataManager> hookedData;  // holds this screen's tick hook
};
