// The object tree: parents, sibling order, lookups, Refs, transforms replaced by subclasses.
#include "EngineTestSupport.h"

namespace enginetest {
namespace {

using engine::CreateObject;
using engine::Destroy;
using engine::Ref;
using engine::SceneObject;
using SceneObjectTest = EngineTest;

// A component told apart by its id, so a lookup that could return one of several shows which one
// it picked.
class Marker : public engine::Component {
public:
    explicit Marker(int id) : id(id) {}
    int id;
};

// A search for Marker finds this one too, since it derives from it.
class SpecialMarker : public Marker {
public:
    SpecialMarker() : Marker(99) {}
};

TEST_F(SceneObjectTest, ReparentingMovesOwnershipAndRejectsCycles) {
    SceneObject& a = CreateObject("a");
    SceneObject& b = CreateObject("b", &a);
    SceneObject& c = CreateObject("c", &b);
    // c sits below a through b, so putting a under c would close a loop. Both refusals must leave
    // the tree as it was, because the counts below build on it.
    EXPECT_THROW(a.SetParent(&c), engine::Error);
    EXPECT_THROW(a.SetParent(&a), engine::Error);
    c.SetParent(nullptr);
    EXPECT_EQ(c.Parent(), nullptr);
    EXPECT_EQ(b.ChildCount(), 0u);
    EXPECT_EQ(core.RootObjects().size(), 2u);
    b.SetParent(&c);
    EXPECT_EQ(&b.Root(), &c);
    EXPECT_EQ(a.ChildCount(), 0u);
}

TEST_F(SceneObjectTest, MovingUnderAnInactiveParentDisablesAndBackEnables) {
    SceneObject& off = CreateObject("off");
    off.SetActive(false);
    SceneObject& o = CreateObject("o");
    AddProbe(o, "A");
    Take();
    o.SetParent(&off);
    EXPECT_FALSE(o.ActiveInHierarchy());
    // Nothing here sets o active again: its own flag stayed on, so leaving the inactive parent is
    // enough to enable it.
    o.SetParent(nullptr);
    EXPECT_EQ(Take(), (Journal{"A.Disable", "A.Enable"}));
}

TEST_F(SceneObjectTest, SiblingIndexMovesWithinTheParent) {
    SceneObject& p = CreateObject("p");
    for (const char* name : {"a", "b", "c", "d"}) {
        CreateObject(name, &p);
    }
    auto names = [&] {
        std::string s;
        for (SceneObject* c : p.Children()) {
            s += c->Name();
        }
        return s;
    };
    // The index counts places after the child is taken out: abcd without a is bcd, and a inserted
    // at 2 gives bcad.
    p.GetChild(0)->SetSiblingIndex(2);
    EXPECT_EQ(names(), "bcad");
    p.GetChild(3)->SetAsFirstSibling();
    EXPECT_EQ(names(), "dbca");
    // An index past the end is clamped to the last place, so d goes from first to last. Reading
    // with GetChild is strict instead: with four children, index 4 throws.
    p.GetChild(0)->SetSiblingIndex(100);
    EXPECT_EQ(names(), "bcad");
    EXPECT_THROW((void)p.GetChild(4), engine::Error);
}

TEST_F(SceneObjectTest, FindChildByNameOrPath) {
    SceneObject& root = CreateObject("root");
    SceneObject& panel = CreateObject("Panel", &root);
    SceneObject& button = CreateObject("Button", &panel);
    EXPECT_EQ(root.FindChild("Panel"), &panel);
    EXPECT_EQ(root.FindChild("Panel/Button"), &button);
    // A plain name is matched against direct children, and a slash goes down one level; Button is
    // a grandchild, so its bare name finds nothing.
    EXPECT_EQ(root.FindChild("Button"), nullptr);
    EXPECT_EQ(root.FindChild("Panel/Missing"), nullptr);
    EXPECT_EQ(root.FindChild(""), nullptr);
    Destroy(panel);
    EXPECT_EQ(root.FindChild("Panel"), nullptr);
}

TEST_F(SceneObjectTest, ComponentLookupsRespectActivityAndDestruction) {
    SceneObject& root = CreateObject("root");
    SceneObject& hidden = CreateObject("hidden", &root);
    SceneObject& shown = CreateObject("shown", &root);
    hidden.AddComponent<Marker>(1);
    shown.AddComponent<Marker>(2);
    shown.AddComponent<SpecialMarker>();
    hidden.SetActive(false);
    // hidden comes first among the children but is inactive, so the default search passes over it;
    // passing true includes it, and its id 1 wins. The counts below differ for the same reason.
    EXPECT_EQ(root.GetComponentInChildren<Marker>()->id, 2);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true)->id, 1);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 2u);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 3u);
    EXPECT_EQ(shown.GetComponentInParent<Marker>()->id, 2);
    EXPECT_EQ(CreateObject("leaf", &shown).GetComponentInParent<Marker>()->id, 2);
    EXPECT_EQ(hidden.GetComponentInParent<Marker>(), nullptr);
    EXPECT_EQ(hidden.GetComponentInParent<Marker>(true)->id, 1);
    EXPECT_EQ(shown.GetComponent<SpecialMarker>()->id, 99);
    Destroy(*shown.GetComponent<SpecialMarker>());
    EXPECT_EQ(shown.GetComponents<Marker>().size(), 1u);
}

// The order is that in which the markers were added, 2 then 1. Order of object creation or of the
// tree would give 1 then 2. The inactive third is left out.
TEST_F(SceneObjectTest, FindObjectsOfTypeSeesActiveObjectsInCreationOrder) {
    SceneObject& first = CreateObject("first");
    SceneObject& second = CreateObject("second");
    second.AddComponent<Marker>(2);
    first.AddComponent<Marker>(1);
    SceneObject& third = CreateObject("third");
    third.AddComponent<Marker>(3);
    third.SetActive(false);
    second.SetAsLastSibling();
    auto found = engine::FindObjectsOfType<Marker>();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->id, 2);
    EXPECT_EQ(found[1]->id, 1);
    EXPECT_EQ(engine::FindObjectOfType<Marker>()->id, 2);
    Destroy(second);
    EXPECT_EQ(engine::FindObjectOfType<Marker>()->id, 1);
}

TEST_F(SceneObjectTest, RefReadsEmptyAtOnceAndNeverResolvesToAReusedSlot) {
    std::vector<Ref<SceneObject>> stale;
    for (int i = 0; i < 50; ++i) {
        SceneObject& o = CreateObject("o" + std::to_string(i));
        Ref<Marker> marker(o.AddComponent<Marker>(i));
        stale.emplace_back(o);
        Destroy(o);
        EXPECT_FALSE(stale.back());
        EXPECT_FALSE(marker);
        EXPECT_EQ(Ref<SceneObject>(o).Get(), nullptr);  // a Ref made after Destroy is empty too
        // Ending the frame lets go of the destroyed object, so its slot is open for the next
        // round; o must not be touched after this.
        core.Step();
    }
    // The freed slots are reused by these; none of the old Refs may see them.
    std::vector<Ref<SceneObject>> fresh;
    for (int i = 0; i < 50; ++i) {
        fresh.emplace_back(CreateObject("n"));
    }
    for (const auto& ref : stale) {
        EXPECT_EQ(ref.Get(), nullptr);
    }
    for (const auto& ref : fresh) {
        EXPECT_NE(ref.Get(), nullptr);
    }
}

TEST_F(SceneObjectTest, RefConvertsToABaseType) {
    SceneObject& o = CreateObject("o");
    Ref<SpecialMarker> special(o.AddComponent<SpecialMarker>());
    Ref<Marker> base = special;
    Ref<engine::Component> component = special;
    EXPECT_EQ(base->id, 99);
    EXPECT_TRUE(component == special);
    // base and special refer to the same component, so destroying it empties both.
    Destroy(*special);
    EXPECT_FALSE(base);
}

TEST_F(SceneObjectTest, TypeNameDropsNamespaces) {
    SceneObject& o = CreateObject("o");
    EXPECT_EQ(o.AddComponent<Marker>(1).TypeName(), "Marker");
    EXPECT_EQ(o.GetTransform().TypeName(), "Transform");
    EXPECT_EQ(o.ToString(), "o (SceneObject)");
}

TEST_F(SceneObjectTest, MisuseIsRefused) {
    SceneObject& o = CreateObject("o");
    // A transform cannot be removed on its own. After Destroy, o refuses new components and
    // children at once, though no frame has been stepped.
    EXPECT_THROW(Destroy(o.GetTransform()), engine::Error);
    Destroy(o);
    EXPECT_THROW(o.AddComponent<Marker>(1), engine::Error);
    EXPECT_THROW(CreateObject("child", &o), engine::Error);
}

class Walker : public engine::Component {
protected:
    void OnFrame() override { engine::DestroyImmediate(Object()); }
};

TEST_F(SceneObjectTest, DestroyImmediateInsideAFrameIsRefusedAndLogged) {
    engine::LogCapture log;
    SceneObject& o = CreateObject("walker");
    o.AddComponent<Walker>();
    // The refusal is logged and does not come out of Step, and the object survives. The same call
    // made between frames takes effect at once, bringing the count to 0.
    core.Step();
    EXPECT_TRUE(log.Contains("DestroyImmediate of 'walker' inside a frame"));
    EXPECT_EQ(core.ObjectCount(), 1u);
    engine::DestroyImmediate(o);
    EXPECT_EQ(core.ObjectCount(), 0u);
}

// A transform subclass, as the UI's rect transform is.
class WideTransform : public engine::Transform {
public:
    int changes = 0;

protected:
    void OnTransformChanged() override { ++changes; }
};

// Adding a transform subclass swaps it in for the existing transform: the local position moves
// over, Refs to the old one read empty and the object still has exactly one. A second subclass is
// refused.
TEST_F(SceneObjectTest, TransformSubclassReplacesThePlainOne) {
    SceneObject& o = CreateObject("o");
    o.GetTransform().SetLocalPosition({1, 2, 3});
    Ref<engine::Transform> plain(o.GetTransform());
    WideTransform& wide = o.AddComponent<WideTransform>();
    EXPECT_EQ(&o.GetTransform(), &wide);
    EXPECT_EQ(wide.LocalPosition(), (engine::Vector3{1, 2, 3}));
    EXPECT_FALSE(plain);
    EXPECT_EQ(o.GetComponents<engine::Transform>().size(), 1u);
    EXPECT_THROW(o.AddComponent<WideTransform>(), engine::Error);
    wide.SetLocalScale({2, 2, 2});
    // Counted from the creation of wide, so whatever the takeover reports is included, not just
    // the scale change.
    EXPECT_EQ(wide.changes, 2);
}

}  // namespace
}  // namespace enginetest
