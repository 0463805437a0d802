/*
 * Hands the global random generator to FirstRunValues::Write when the component starts.
 */
#include "data/FirstRunDefaults.h"

#include "data/FirstRunValues.h"
#include "engine/core/Random.h"

void FirstRunDefaults::OnStart() {
    FirstRunValues::Write(engine::Random::Global());
}
