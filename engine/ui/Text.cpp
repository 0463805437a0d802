#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentCast.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine::ui {

VOXA_DEFINE_COMPONENT(Text)

void Text::Describe(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("wrap", &Text::wrap)
        .Field("bestFit", &Text::bestFit)
        .Field("minSize", &Text::minSize);
}

float Text::Scale() const {
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        if (const Canvas* canvas = t->Owner().GetComponent<Canvas>())
            return canvas->PixelsPerUnit();
    return 1.0f;
}

TextRequest Text::MakeRequest(float scale) const {
    TextRequest request;
    FillRequest(scale, request);
    return request;
}

void Text::FillRequest(float scale, TextRequest& request) const {
    request.text = text;
    request.font = nullptr;
    request.boxWidth = 0;
    request.boxHeight = 0;
    request.style.fontSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    request.style.alignment = alignment;
    request.style.lineSpacing = lineSpacing;
    request.style.wrap = wrap;
    request.style.bestFit = bestFit;
    request.style.minSize = std::max(1, static_cast<int>(std::lround(minSize * scale)));
    if (const RectTransform* rect = RectOf(Owner())) {
        const glm::vec2 size = rect->Size();
        request.boxWidth = std::max(0, static_cast<int>(std::lround(size.x * scale)));
        request.boxHeight = std::max(0, static_cast<int>(std::lround(size.y * scale)));
    }
}

glm::vec2 Text::PreferredSize(float boxWidth) const {
    const float scale = Scale();
    TextRequest request = MakeRequest(scale);
    request.boxWidth = static_cast<int>(std::lround(boxWidth * scale));
    request.boxHeight = 0;
    const TextMetrics m = TextRaster::Shared().Measure(request);
    return glm::vec2(m.width, m.height) / scale;
}

float Text::CaretX(std::size_t bytes) const {
    const float scale = Scale();
    TextRequest request = MakeRequest(scale);
    const std::string line = text.substr(0, std::min(bytes, text.find('\n')));
    const RectTransform* rect = RectOf(Owner());
    const float boxWidth = rect ? rect->Size().x : 0.0f;
    request.text = text.substr(0, text.find('\n'));
    request.boxWidth = 0;
    const float lineWidth = TextRaster::Shared().Measure(request).width / scale;
    request.text = line;
    const float prefix = TextRaster::Shared().Measure(request).width / scale;
    const int column = static_cast<int>(alignment) % 3;  // left, centre, right
    const float start = column == 0 ? 0.0f : (boxWidth - lineWidth) * (column == 1 ? 0.5f : 1.0f);
    return start + prefix;
}

std::shared_ptr<const Texture> Text::MainTexture() const {
    if (text.empty()) {
        ReleaseImage();
        return nullptr;
    }
    scale_ = CanvasScale() > 0.0f ? CanvasScale() : Scale();
    // A text that did not change is not even looked up in the service's cache, and is checked
    // in storage kept from the last frame.
    FillRequest(scale_, asked_);
    if (!image_ || !(asked_ == request_)) {
        image_ = TextRaster::Shared().Render(asked_);
        std::swap(request_, asked_);
    }
    if (image_->Empty()) {
        texture_.reset();
    } else if (!texture_ || textureOf_ != image_->id) {
        // The texture shares the cached picture's pixels rather than holding a second copy.
        texture_ = std::make_shared<const Texture>(
            "text", std::shared_ptr<const ::engine::Image>(image_, &image_->image));
        textureOf_ = image_->id;
    }
    return texture_;
}

void Text::OnDisable() {
    // A hidden text holds nothing: the cache keeps what comes back soon, and a text shown again
    // later is rendered again. Held here, every text ever shown would keep its pixels, and the
    // renderer its copy of them, for as long as the text exists.
    ReleaseImage();
}

void Text::ReleaseImage() const {
    image_.reset();
    texture_.reset();
}

void Text::Populate(UiMesh& mesh) {
    const RectTransform* rect = RectOf(Owner());
    if (!rect || !texture_ || !image_) return;
    const glm::vec4 r = rect->Rect();
    const float inv = 1.0f / scale_;
    const glm::vec2 topLeft{r.x + image_->offset.x * inv, r.y + r.w - image_->offset.y * inv};
    const glm::vec2 size = glm::vec2(image_->image.width, image_->image.height) * inv;
    mesh.Quad({topLeft.x, topLeft.y - size.y}, {topLeft.x + size.x, topLeft.y}, {0, 0, 1, 1},
              DrawColor());
}

}  // namespace engine::ui
