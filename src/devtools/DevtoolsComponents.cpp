#include "devtools/DevtoolsComponents.h"

#include "devtools/TowerDemoBall.h"
#include "devtools/TowerDemoTower.h"

void RegisterDevtoolsComponents() {
    engine::RegisterComponent<TowerDemoTower>();
    engine::RegisterComponent<TowerDemoBall>();
}
