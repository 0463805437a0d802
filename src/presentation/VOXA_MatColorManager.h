#pragma once

#include <glm/vec4.hpp>
#include <vector>

#include "framework/WSingleton.h"

// Holds the palette of background colours and the pair last picked from it. It stands on the
// layout of the screen that shows the background, which gives it its palette.
class VOXA_MatColorManager : public WSingleton<VOXA_MatColorManager> {
    VOXA_COMPONENT(VOXA_MatColorManager, WSingleton<VOXA_MatColorManager>)

public:
    static void Describe(engine::TypeBuilder<VOXA_MatColorManager>& t);

    std::vector<glm::vec4> backgroundColors;

    // With isRandom, picks a palette entry at random as the top colour and the entry two places
    // after it (wrapping past the end) as the bottom colour; without it, keeps the pair.
    void SetBackgroundColor(bool isRandom);

    glm::vec4 BgTopColor() const { return bgTopColor_; }
    glm::vec4 BgBottomColor() const { return bgBottomColor_; }

private:
    glm::vec4 bgTopColor_{1.0f};
    glm::vec4 bgBottomColor_{1.0f};
};
