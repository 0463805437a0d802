/*
 * Chooses a background pair from the palette and stores it until the next pick; callers run the
 * pick first and then read the two colours.
 */
#include "presentation/VOXA_MatColorManager.h"

#include <spdlog/spdlog.h>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/Random.h"

VOXA_DEFINE_COMPONENT(VOXA_MatColorManager)

void VOXA_MatColorManager::Describe(engine::TypeBuilder<VOXA_MatColorManager>& t) {
    t.Field("backgroundColors", &VOXA_MatColorManager::backgroundColors);
}

void VOXA_MatColorManager::SetBackgroundColor(bool isRandom) {
    if (!isRandom) return;
    const int n = static_cast<int>(backgroundColors.size());
    if (n == 0) {
        // Indexing an empty palette would read past it; the last pair stays on screen.
        spdlog::error(
            "VOXA_MatColorManager: the palette backgroundColors is empty, no colours "
            "to pick; the background keeps its colours");
        return;
    }
    const int r = engine::Random::Global().Range(0, n);
    bgTopColor_ = backgroundColors[static_cast<std::size_t>(r)];
    // With five entries, r = 4 gives (4 + 2) % 5 = 1. With one or two entries the remainder is r
    // again, so top and bottom come out equal.
    bgBottomColor_ = backgroundColors[static_cast<std::size_t>((r + 2) % n)];
}
