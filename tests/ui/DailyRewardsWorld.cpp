/*
 * Starts the game scene, finds the sign-in panel and the turntable in it, and lets a test open
 * them, press their objects and step frames. Start has to return true before any call that touches
 * a panel, because it fills the two panel pointers the others use unchecked. It leaves both panels
 * hidden. The template resolver is shared beyond this object, so it is set on construction and
 * cleared on destruction.
 */
#include "tests/ui/DailyRewardsWorld.h"

#include <gtest/gtest.h>

#include <thread>

#include "data/SettingsKeys.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/pool/SpawnPools.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/VOXA_WObjectPool.h"
#include "game/VOXA_ResourcesManager.h"
#include "tests/support/UiClick.h"
#include "ui/RoundUI.h"
#include "ui/SignInUI.h"

namespace voxa::test {

namespace {

// Searches depth first: a child's whole subtree is looked through before its next sibling, so with
// duplicate names the first in that order wins. The root's own name is not compared.
engine::SceneObject* FindBelow(const engine::Transform& root, const std::string& name) {
    for (engine::Transform* child : root.Children()) {
        if (child->Owner().Name() == name) return &child->Owner();
        if (engine::SceneObject* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

DailyRewardsWorld::DailyRewardsWorld()
    : clock_(engine::Clock::Make(2026, 1, 5, 9, 0, 0)), flow_(std::make_unique<GameFlowWorld>()) {
    // As the game does: the spawn pools find templates where the game's object pool keeps them.
    engine::SpawnPools::SetDefaultResolver(&VOXA_WObjectPool::GetTemplate);
}

DailyRewardsWorld::~DailyRewardsWorld() {
    // The game goes down while the resolver is still set; left to the member's own destruction, it
    // would outlive the resolver cleared on the next line.
    flow_.reset();
    engine::SpawnPools::SetDefaultResolver({});
}

bool DailyRewardsWorld::Start() {
    if (!flow_->StartGame()) return false;
    VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance();
    if (!resources || !resources->UIGO || !resources->mainUIGO) return false;
    engine::Transform* signIn = resources->UIGO->GetTransform().FindChild("SignInUI");
    engine::Transform* round = resources->mainUIGO->GetTransform().FindChild("RoundUI");
    signIn_ = signIn ? signIn->Owner().GetComponent<SignInUI>() : nullptr;
    round_ = round ? round->Owner().GetComponent<RoundUI>() : nullptr;
    World().Step();
    // The menu's first frame pops the sign-in up when one is due; each case opens the panels
    // itself, from the menu alone.
    if (signIn_) signIn_->Owner().SetActive(false);
    if (round_) round_->Owner().SetActive(false);
    World().Step();
    return signIn_ && round_;
}

void DailyRewardsWorld::PopOutSignIn() {
    signIn_->Owner().SetActive(true);
    signIn_->CheckAutoPopOut();
    World().Step();
}

void DailyRewardsWorld::OpenSignInByHand() {
    signIn_->Owner().SetActive(true);
    signIn_->isOpenRoundUI = false;
    World().Step();
}

void DailyRewardsWorld::OpenTurntable() {
    round_->Owner().SetActive(true);
    World().Step();
}

bool DailyRewardsWorld::SignInShown() const {
    return signIn_->Owner().ActiveInHierarchy();
}

bool DailyRewardsWorld::TurntableShown() const {
    return round_->Owner().ActiveInHierarchy();
}

void DailyRewardsWorld::Click(const std::string& screenName, const std::string& name) {
    // Any name other than "SignInUI" selects the turntable.
    engine::SceneObject* screen = screenName == "SignInUI" ? &signIn_->Owner() : &round_->Owner();
    engine::SceneObject* object = FindBelow(screen->GetTransform(), name);
    ASSERT_NE(object, nullptr) << name;
    ASSERT_TRUE(object->ActiveInHierarchy()) << name << " is not showing";
    auto* ui = World().Engine().GetSystem<engine::ui::UiSystem>();
    auto* canvas = VOXA_ResourcesManager::Instance()->UIGO->GetComponent<engine::ui::Canvas>();
    ASSERT_TRUE(ui && canvas);
    glm::vec3 corners[4];
    engine::ui::RectOf(*object)->WorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so half their sum is the middle: (100, 40) and
    // (300, 80) give (200, 60).
    const glm::vec2 at =
        canvas->CanvasToScreen((glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f);
    ClickOnTop(World(), *ui, at, name);
}

// The limit counts stepped frame time, not the real time slept. A condition that already holds
// costs no frame, and the check after the loop still catches one met by the last step.
bool DailyRewardsWorld::StepUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0.0; t < seconds; t += TestWorld::kFrameSec) {
        if (done()) return true;
        World().Step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
}

int DailyRewardsWorld::Diamonds() const {
    return engine::Settings::GetInt(SettingsKeys::DiamondNum);
}

}  // namespace voxa::test
