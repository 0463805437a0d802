#pragma once

#include <optional>

namespace engine {
class Random;
}

// The values a fresh install starts with, written at start-up before any screen opens.
namespace FirstRunValues {

// First run only: a guest player "游客" + N with number N (1000 to 9999), no diamonds, no
// scores. Every start: the sign-in keys when absent, and today's free-spin flag.
void Write(engine::Random& random);

// The volumes stored so far, to be applied; the keys that were absent are written with their
// first value (full volume) and come back empty. Also writes the story mission flag when absent.
struct StoredVolumes {
    std::optional<float> music;
    std::optional<float> sound;
};
StoredVolumes ReloadDefaults();

}  // namespace FirstRunValues
