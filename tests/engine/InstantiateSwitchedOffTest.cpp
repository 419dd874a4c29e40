// Copies built switched off run no hook until switched on; each Engine has its own run id;
// type names without namespaces are known before any instance exists.

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/engine/Resources.h"

namespace enginetest {
namespace {

class InstantiateSwitchedOffTest : public EngineTest {};

TEST_F(InstantiateSwitchedOffTest, NoHookRunsUntilTheCopyIsSwitchedOn) {
    engine::Resources::Register("Rows/Row", [this](engine::SceneObject& root) {
        AddProbe(root, "row");
        AddProbe(engine::CreateObject("Child", &root), "child");
    });
    engine::SceneObject& parent = engine::CreateObject("List");
    // The last argument asks for a copy that is switched off. The builder still runs in full, so
    // both probes are configured, but Create and Enable are held back.
    engine::SceneObject& copy =
        engine::Instantiate(*engine::Resources::Load("Rows/Row"), &parent, false);
    EXPECT_EQ(Take(), (Journal{"row.Configure", "child.Configure"}));
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_EQ(copy.Parent(), &parent);
    // Even a whole frame leaves the copy untouched; the journal gets nothing but the frame mark.
    Frame();
    EXPECT_EQ(Take(), (Journal{"--1"}));

    // The held-back hooks run inside this call, root before child, with Create directly followed
    // by Enable for each component.
    copy.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"row.Create", "row.Enable", "child.Create", "child.Enable"}));
}

TEST_F(InstantiateSwitchedOffTest, SwitchedOnOverridesABuilderThatLeftTheRootOff) {
    engine::Resources::Register("Rows/Hidden", [this](engine::SceneObject& root) {
        AddProbe(root, "hidden");
        root.SetActive(false);
    });
    const engine::Template hidden = *engine::Resources::Load("Rows/Hidden");
    // Without the third argument the copy keeps the off state set by the builder, so this one adds
    // only a Configure entry. The second copy passes true, which wins over the builder and
    // activates it.
    EXPECT_FALSE(engine::Instantiate(hidden).ActiveSelf());
    EXPECT_TRUE(engine::Instantiate(hidden, nullptr, true).ActiveInHierarchy());
    EXPECT_EQ(Take(),
              (Journal{"hidden.Configure", "hidden.Configure", "hidden.Create", "hidden.Enable"}));
}

TEST(EngineRunIdTest, EachEngineHasItsOwnRunId) {
    uint64_t first = 0;
    {
        // The inner scope destroys this engine before the next is built, because two may not be
        // alive together; its id is kept for the comparison.
        engine::Engine a;
        first = a.RunId();
    }
    engine::Engine b;
    EXPECT_NE(b.RunId(), first);
    EXPECT_NE(b.RunId(), 0u);
}

namespace names {
class Worker : public engine::Component {};
template <class T>
class Holder : public engine::Component {};
}  // namespace names

// Only the class's own qualifiers go; those inside the template argument stay. Cutting at the last
// "::" would therefore be wrong, as in Holder's name that one lies between the angle brackets.
TEST(TypeNameOfTest, DropsTheNamespacesOfTheClassOnly) {
    EXPECT_EQ(engine::TypeNameOf<names::Worker>(), "Worker");
    EXPECT_EQ(engine::TypeNameOf<names::Holder<names::Worker>>(),
              "Holder<enginetest::(anonymous namespace)::names::Worker>");
    engine::Engine core;
    auto& worker = engine::CreateObject("w").AddComponent<names::Worker>();
    EXPECT_EQ(worker.TypeName(), engine::TypeNameOf<names::Worker>());
}

}  // namespace
}  // namespace enginetest
