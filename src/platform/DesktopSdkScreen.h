#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/DesktopSdkView.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Text;
}

namespace AndroidInvoke {

class DesktopSdkHost;

// The desktop SDK in the game window: a canvas above every other that shows what the host shows
// (the rewarded video with its count-down and close button, interstitials and splashes, the
// banner strips, the express advertisement in its rectangle, toasts, the exit dialogue and the
// pages) and sends the player's presses back to the host. Kept across scene loads.
class DesktopSdkScreen : public engine::Component {
    VOXA_COMPONENT(DesktopSdkScreen, engine::Component)
public:
    static constexpr int kSortingOrder = 30000;

    // Makes the screen's object tree for `host`, kept across scene loads.
    static DesktopSdkScreen& Create(std::shared_ptr<DesktopSdkHost> host);

    void OnUpdate() override;

    // The host this screen shows.
    const std::shared_ptr<DesktopSdkHost>& Host() const { return host_; }

private:
    struct Panel {
        engine::Ref<engine::SceneObject> object;
        engine::Ref<engine::ui::Text> text;
    };

    void Build();
    void Show(const Panel& panel, bool visible, std::string_view text = {});
    std::string_view VideoText(double remainingSec);

    std::shared_ptr<DesktopSdkHost> host_;
    Panel banner_, express_, fullScreen_, video_, page_, exitDialog_, toast_;
    // What the host showed in the last frame, kept so that a frame copies into storage it has.
    DesktopSdkView view_;
    // The video's count-down text, formatted again only when its second changes.
    int videoSeconds_ = -1;
    std::string videoText_;
};

}  // namespace AndroidInvoke
