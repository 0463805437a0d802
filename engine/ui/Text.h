#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextRaster.h"

namespace engine::ui {

class Canvas;

// A UTF-8 string laid out in its rectangle (Chinese breaks between characters) and drawn in its
// colour. Sizes are in canvas units; the string is rasterised at the screen's own pixel size
// and only again when the text, its style, its box or the screen's scale change.
//
// Data fields: Graphic's, text, fontSize, alignment (0 upper left … 8 lower right, row by row),
// lineSpacing, wrap (break lines at the rectangle's width), bestFit, minSize.
class Text : public Graphic {
    VOXA_COMPONENT(Text, Graphic)

public:
    static void Describe(TypeBuilder<Text>& t);

    std::string text;
    int fontSize = 32;
    TextAlignment alignment = TextAlignment::UpperLeft;
    float lineSpacing = 1.0f;
    bool wrap = true;
    bool bestFit = false;
    int minSize = 10;

    void SetText(std::string value) { text = std::move(value); }
    const std::string& GetText() const { return text; }

    // The size the text takes in canvas units: on one line per "\n" when `boxWidth` is 0, else
    // broken at that width.
    glm::vec2 PreferredSize(float boxWidth = 0.0f) const;
    // The x offset (canvas units, from the rectangle's left edge) of the point after the first
    // `bytes` bytes of the first line, for a caret.
    float CaretX(std::size_t bytes) const;

    void Populate(UiMesh& mesh) override;
    std::shared_ptr<const Texture> MainTexture() const override;
    void OnDisable() override;

    // The image the last drawing used (null before it and while hidden), for tests and benchmarks.
    const std::shared_ptr<const TextImage>& LastImage() const { return image_; }

private:
    float Scale() const;
    TextRequest MakeRequest(float scale) const;
    // The same into `request`, whose text keeps its storage.
    void FillRequest(float scale, TextRequest& request) const;
    void ReleaseImage() const;

    mutable TextRequest request_;  // what image_ shows
    mutable TextRequest asked_;    // this frame's request, checked against request_
    mutable std::shared_ptr<const TextImage> image_;
    mutable std::shared_ptr<const Texture> texture_;
    mutable std::uint64_t textureOf_ = 0;
    mutable float scale_ = 1.0f;
};

}  // namespace engine::ui
