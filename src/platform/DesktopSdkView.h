#pragma once

#include <optional>
#include <string>
#include <vector>

namespace AndroidInvoke {

enum class DesktopBanner { None, Plain, Native };
enum class DesktopFullScreenAd { None, Interstitial, NativeInterstitial, Splash };
enum class DesktopPage { None, PrivacyPolicy, UserAgreement, FurtherGames };

// The express advertisement's rectangle in thousandths of the screen: top and height of its
// height, left and width of its width.
struct DesktopExpressAd {
    int top = 0;
    int left = 0;
    int width = 0;
    int height = 0;
    bool v2 = false;
    friend bool operator==(const DesktopExpressAd&, const DesktopExpressAd&) = default;
};

struct DesktopShock {
    int size = 0;
    int time = 0;
};

// What the desktop SDK shows at one moment, for drawing and for tests.
struct DesktopSdkView {
    bool videoShowing = false;
    double videoRemainingSec = 0.0;
    DesktopFullScreenAd fullScreenAd = DesktopFullScreenAd::None;
    double fullScreenRemainingSec = 0.0;
    DesktopBanner banner = DesktopBanner::None;
    int nativeBannerHeight = 0;
    std::optional<DesktopExpressAd> express;
    std::vector<std::string> toasts;  // oldest first
    bool exitDialogShowing = false;
    DesktopPage page = DesktopPage::None;
    std::optional<DesktopShock> lastShock;
    int shocks = 0;
};

}  // namespace AndroidInvoke
