/*
 * Checks that Clone copies a whole object tree and turns references within it towards the copy,
 * and that the callbacks of the copy see the finished result. Linker holds one reference of each
 * sort: to an object in the tree, to a component in the tree, and to an object outside it.
 * Recorder's journal shows when the copy of an inactive object gets its callbacks.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/TestWorld.h"

using engine::Ref;
using engine::SceneObject;

namespace {

class Linker : public engine::Component {
    VOXA_COMPONENT(Linker, engine::Component)
public:
    // peerAtCreate is not described here, since it is a note taken by OnCreate and no data of the
    // component.
    static void Describe(engine::TypeBuilder<Linker>& t) {
        t.Field("speed", &Linker::speed)
            .Field("target", &Linker::target)
            .Field("peer", &Linker::peer)
            .Field("outside", &Linker::outside);
    }
    void OnCreate() override { peerAtCreate = peer.Get(); }
    float speed = 0;
    Ref<SceneObject> target;
    Ref<Linker> peer;
    Ref<SceneObject> outside;
    Linker* peerAtCreate = nullptr;
};

VOXA_DEFINE_COMPONENT(Linker)

}  // namespace

class CloneTest : public ::testing::Test {
protected:
    voxa::test::TestWorld world;
};

TEST_F(CloneTest, ReferencesInsideTheTreePointIntoTheCopy) {
    SceneObject& external = SceneObject::Create("External");
    SceneObject& root = SceneObject::Create("Root");
    SceneObject& child = SceneObject::Create("Child", &root.GetTransform());
    child.GetTransform().SetLocalPosition({1, 2, 3});
    child.SetTag("Ground");
    // OnCreate runs within AddComponent, while peer is still unset. A filled peerAtCreate in the
    // copy therefore comes from the copy's own OnCreate.
    auto& lr = root.AddComponent<Linker>();
    auto& lc = child.AddComponent<Linker>();
    lr.speed = 4;
    lr.target = &child;
    lr.peer = &lc;
    lr.outside = &external;

    SceneObject& copy = engine::Clone(root);
    auto* cl = copy.GetComponent<Linker>();
    ASSERT_NE(cl, nullptr);
    SceneObject* copyChild = &copy.GetTransform().FindChild("Child")->Owner();
    // Guards the checks below: they would prove nothing if the copy shared the original child.
    EXPECT_NE(copyChild, &child);
    EXPECT_EQ(cl->speed, 4);
    EXPECT_EQ(cl->target.Get(), copyChild);
    EXPECT_EQ(cl->peer.Get(), copyChild->GetComponent<Linker>());
    EXPECT_EQ(cl->outside.Get(), &external);      // references leaving the tree stay as they were
    EXPECT_EQ(cl->peerAtCreate, cl->peer.Get());  // callbacks run on the finished copy
    EXPECT_EQ(copyChild->Tag(), "Ground");
    EXPECT_FLOAT_EQ(copyChild->GetTransform().LocalPosition().y, 2.0f);
}

TEST_F(CloneTest, InactiveSourceGivesInactiveCopyUnderParent) {
    SceneObject& parent = SceneObject::Create("Parent");
    SceneObject& source = SceneObject::Create("Source");
    source.AddComponent<voxa::test::Recorder>();
    source.SetActive(false);
    // The source was active when its Recorder was added, so its own callbacks are in the journal
    // and have to go before the copy is made.
    voxa::test::Recorder::Journal().clear();
    SceneObject& copy = engine::Clone(source, &parent.GetTransform());
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_EQ(copy.GetTransform().Parent(), &parent.GetTransform());
    EXPECT_TRUE(voxa::test::Recorder::Journal().empty());
    copy.SetActive(true);
    // The first activation delivers the callbacks held back until now, under the name the copy
    // took from its source.
    EXPECT_EQ(voxa::test::Recorder::Journal(),
              (std::vector<std::string>{"Source.OnCreate", "Source.OnEnable"}));
}
