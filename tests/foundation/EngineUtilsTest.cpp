// The engine utilities: delays bound to a component, copies of template-built objects,
// spawning from the resources, existence tests, screen capture and clipboard, the held-copy
// manager.

#include "foundation/EngineUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "foundation/Error.h"
#include "foundation/InstantiateItem.h"
#include "foundation/InstantiateManager.h"
#include "platform/engine/Scenes.h"
#include "platform/services/Services.h"

namespace foundationtest {
namespace {

using engine::CreateObject;
using engine::SceneObject;
using engine::Vector3;
using krvo::EngineUtils;

// Has no behaviour of its own: the tests use it as a typed handle to delay on, clone, search for
// and destroy.
class Host : public engine::Component {};

// Writes where its object stands when its creation hook runs.
class PlacementProbe : public engine::Component {
public:
    // Keeps a reference, so the journal has to outlive the objects that carry this probe.
    explicit PlacementProbe(Journal& journal) : _journal(journal) {}

protected:
    // Records parent and position at the moment the hook runs, which shows whether a copy was
    // placed before or after its creation. std::to_string prints floats with six decimals, so zero
    // reads "0.000000" in the expected entries.
    void OnCreate() override {
        const SceneObject* parent = Object().Parent();
        const Vector3 at = GetTransform().LocalPosition();
        _journal.push_back("created under " + (parent ? parent->Name() : std::string("root")) +
                           " at " + std::to_string(at.x) + "," + std::to_string(at.y));
    }

private:
    Journal& _journal;
};

class EngineUtilsTest : public FrameFixture {
protected:
    // Reset on both sides of a test, so that services changed elsewhere do not reach it and its
    // own changes, such as the clipboard text, do not reach the next one.
    EngineUtilsTest() { platform::Services::Reset(); }
    ~EngineUtilsTest() override { platform::Services::Reset(); }

    // A template-built row, placed away from the origin, scaled, turned and switched off.
    SceneObject& MakeRow(SceneObject* parent) {
        // The template is registered when absent, so one test may call MakeRow more than once.
        if (!engine::Resources::Exists("Rows/Row")) {
            engine::Resources::Register("Rows/Row", [this](SceneObject& root) {
                root.AddComponent<PlacementProbe>(journal);
                root.AddComponent<Host>();
                // Two components of the same type let a test check that cloning the second one
                // returns the second one of the copy.
                root.AddComponent<Host>();
            });
        }
        SceneObject& row = engine::Instantiate(*engine::Resources::Load("Rows/Row"), parent);
        // Position, scale, rotation and active state all differ from the defaults, so a value that
        // Clone resets can be told from one it carries over.
        row.GetTransform().SetLocalPosition({5, 7, 0});
        row.GetTransform().SetLocalScale({2, 2, 2});
        row.GetTransform().SetLocalEulerAngles({0, 0, 30});
        row.SetActive(false);
        // Drops the entry written by the row's own creation; a later Take() then holds just what
        // cloning wrote.
        Take();
        return row;
    }
};

TEST_F(EngineUtilsTest, RunDelayIsBoundToItsComponent) {
    struct Case {
        const char* name;
        float delay;
        std::function<void(Host&)> after;  // right after the call
        // Counted from the frame in which RunDelay was called; nullopt means the callback must not
        // run at all.
        std::optional<int64_t> firesAtFrame;
    };
    const Case cases[] = {
        {"delay 0: the next frame", 0.0f, {}, 1},
        {"negative delay: the next frame", -1.0f, {}, 1},
        {"half a second", 0.5f, {}, 30},
        {"object switched off and on again", 0.0f,
         [](Host& host) {
             // Switching off cancels the pending delay, and switching on again does not bring it
             // back.
             host.Object().SetActive(false);
             host.Object().SetActive(true);
         },
         std::nullopt},
        {"parent switched off", 0.0f, [](Host& host) { host.Object().Parent()->SetActive(false); },
         std::nullopt},
        {"component destroyed", 0.0f, [](Host& host) { engine::Destroy(host); }, std::nullopt},
        {"component merely disabled", 0.0f, [](Host& host) { host.SetEnabled(false); }, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SceneObject& parent = CreateObject("Screen");
        Host& host = CreateObject("Host", &parent).AddComponent<Host>();
        // The frame counter keeps growing from case to case, so expectations are relative to this
        // value.
        const int64_t base = engine::Time::FrameCount();
        std::vector<int64_t> fired;
        EngineUtils::RunDelay(
            host, [&fired] { fired.push_back(engine::Time::FrameCount()); }, test.delay);
        // Even a zero or negative delay must not run the callback inside the call itself.
        EXPECT_TRUE(fired.empty());
        if (test.after) {
            test.after(host);
        }
        // Two seconds are 120 frames at 60 a second, well past the longest delay of 30, so a late
        // or repeated callback would show up here.
        core.Advance(2);
        if (test.firesAtFrame) {
            // Comparing the whole vector checks the frame and also that the callback ran exactly
            // once.
            EXPECT_EQ(fired, std::vector<int64_t>{base + *test.firesAtFrame});
        } else {
            EXPECT_TRUE(fired.empty());
        }
        // Takes the host along with its parent, and the frame after it lets the destruction finish
        // before the next case starts.
        engine::Destroy(parent);
        Frame();
    }
}

TEST_F(EngineUtilsTest, RunDelayDefaultsToHalfASecond) {
    Host& host = CreateObject("Host").AddComponent<Host>();
    bool fired = false;
    EngineUtils::RunDelay(host, [&fired] { fired = true; });
    // 29 frames, one short of the 30 that make half a second; the single Frame() below is the
    // 30th.
    core.Advance(29.0 / 60);
    EXPECT_FALSE(fired);
    Frame();
    EXPECT_TRUE(fired);
}

TEST_F(EngineUtilsTest, CloneOfAnObjectWithoutParentStandsNextToItActiveAndReset) {
    SceneObject& row = MakeRow(nullptr);
    SceneObject& copy = EngineUtils::Clone(row);
    EXPECT_NE(&copy, &row);
    EXPECT_EQ(copy.Parent(), nullptr);
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_EQ(copy.GetTransform().LocalPosition(), Vector3::Zero());
    EXPECT_EQ(copy.GetTransform().LocalScale(), Vector3::One());
    // Rotation is carried over from the source, while position and scale are reset.
    EXPECT_NEAR(copy.GetTransform().LocalEulerAngles().z, 30, 1e-3);
    EXPECT_FALSE(row.ActiveSelf());
    EXPECT_EQ(copy.SourceTemplate(), row.SourceTemplate());
}

TEST_F(EngineUtilsTest, CloneGoesUnderTheSourcesParentUnlessGivenOne) {
    SceneObject& list = CreateObject("List");
    // With the parent shifted, the row's local x of 5 becomes 105 in the world, so keeping the
    // local position and keeping the world position give different results.
    list.GetTransform().SetLocalPosition({100, 0, 0});
    SceneObject& other = CreateObject("Other");
    SceneObject& row = MakeRow(&list);

    SceneObject& sibling = EngineUtils::Clone(row);
    EXPECT_EQ(sibling.Parent(), &list);
    // The row was the first child at index 0, and the copy is added after it.
    EXPECT_EQ(sibling.SiblingIndex(), 1u);

    // Passing false keeps the source's place in the world instead of resetting it: the copy stands
    // at x 105 under a parent at the origin, still scaled by 2.
    SceneObject& kept = EngineUtils::Clone(row, &other, false);
    EXPECT_EQ(kept.Parent(), &other);
    const Vector3 world = kept.GetTransform().Position();
    const Vector3 source = row.GetTransform().Position();
    EXPECT_NEAR(world.x, source.x, 1e-3);
    EXPECT_NEAR(world.y, source.y, 1e-3);
    EXPECT_NEAR(kept.GetTransform().LossyScale().x, 2, 1e-4);
}

TEST_F(EngineUtilsTest, CloneOfAComponentIsPlacedBeforeItsHooksRun) {
    SceneObject& list = CreateObject("List");
    SceneObject& row = MakeRow(nullptr);
    Host& second = *row.GetComponents<Host>()[1];

    Host* copied = EngineUtils::Clone(second, &list);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, &second);
    // The returned component must sit at the same index in the copy as the source does in the row,
    // not merely have the right type.
    EXPECT_EQ(copied, copied->Object().GetComponents<Host>()[1]);
    EXPECT_EQ(copied->Object().Parent(), &list);
    EXPECT_TRUE(copied->Object().ActiveInHierarchy());
    // The single entry already names List and the origin, so parent and position were set before
    // OnCreate ran. Hooks that look at their parent depend on this order.
    EXPECT_EQ(Take(), (Journal{"created under List at 0.000000,0.000000"}));
}

TEST_F(EngineUtilsTest, CloneOfAnObjectNotBuiltFromATemplateIsRefused) {
    SceneObject& made = CreateObject("Made in code");
    Host& host = made.AddComponent<Host>();
    // Taken before the refused calls: throwing must not leave a half-made object behind.
    const size_t objects = core.ObjectCount();
    EXPECT_THROW(EngineUtils::Clone(made), krvo::Error);
    EXPECT_THROW(EngineUtils::Clone(host), krvo::Error);
    EXPECT_EQ(core.ObjectCount(), objects);
}

TEST_F(EngineUtilsTest, SpawnResourcesFindsOnlyTemplatesWithTheAskedComponent) {
    engine::Resources::Register("Popups/Hosted",
                                [](SceneObject& root) { root.AddComponent<Host>(); });
    engine::Resources::Register("Popups/Bare", [](SceneObject&) {});
    struct Case {
        const char* path;
        bool found;
    };
    for (const Case test : {Case{"Popups/Hosted", true}, Case{"Popups/Bare", false},
                            Case{"Popups/Missing", false}, Case{"../Popups/Hosted", false}}) {
        SCOPED_TRACE(test.path);
        // The count has to be the same after the case, so a template that lacks the component may
        // not leave its object in the scene when null is returned.
        const size_t objects = core.ObjectCount();
        Host* spawned = EngineUtils::SpawnResources<Host>(test.path);
        EXPECT_EQ(spawned != nullptr, test.found);
        if (spawned) {
            EXPECT_EQ(spawned->Object().Parent(), nullptr);
            engine::Destroy(spawned->Object());
        }
        Frame();
        EXPECT_EQ(core.ObjectCount(), objects);
    }
    // The form without a component type accepts the bare template, and the object is named after
    // the last part of the path.
    SceneObject* bare = EngineUtils::SpawnResources("Popups/Bare");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->Name(), "Bare");
    EXPECT_EQ(EngineUtils::SpawnResources("Popups/Missing"), nullptr);

    engine::Resources::RegisterSprite("Avatar/body/1");
    EXPECT_EQ(EngineUtils::SpriteResources("Avatar/body/1"), engine::Sprite{"Avatar/body/1"});
    EXPECT_EQ(EngineUtils::SpriteResources("Avatar/body/2"), std::nullopt);
}

TEST_F(EngineUtilsTest, ClearChildTransformDestroysEveryChildAndKeepsTheParent) {
    SceneObject& list = CreateObject("List");
    for (int i = 0; i < 3; ++i) {
        CreateObject("Row" + std::to_string(i), &list);
    }
    EngineUtils::ClearChildTransform(list.GetTransform());
    // The children are counted after a full frame, which gives their destruction time to complete.
    Frame();
    EXPECT_EQ(list.ChildCount(), 0u);
    EXPECT_FALSE(list.IsDestroyed());
}

TEST_F(EngineUtilsTest, MonoAliveIsFalseOnceTheComponentOrAnyOwnerIsDestroyed) {
    struct Case {
        const char* name;
        std::function<void(Host&)> act;
        bool alive;
    };
    const Case cases[] = {
        {"untouched", [](Host&) {}, true},
        {"object switched off", [](Host& h) { h.Object().SetActive(false); }, true},
        {"component destroyed", [](Host& h) { engine::Destroy(h); }, false},
        {"object destroyed", [](Host& h) { engine::Destroy(h.Object()); }, false},
        {"parent destroyed", [](Host& h) { engine::Destroy(*h.Object().Parent()); }, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SceneObject& parent = CreateObject("Parent");
        Host& host = CreateObject("Host", &parent).AddComponent<Host>();
        // Ref can still be asked after its target is destroyed, whereas the plain references host
        // and parent must not be used once the frame has ended.
        const engine::Ref<Host> ref(host);
        const engine::Ref<SceneObject> parentRef(parent);
        test.act(host);
        EXPECT_EQ(EngineUtils::MonoAlive(ref), test.alive);  // at once, before the frame ends
        Frame();
        EXPECT_EQ(EngineUtils::MonoAlive(ref), test.alive);
        // In the last case the parent is already gone; in the others it is still there and has to
        // be cleared away before the next round.
        if (parentRef) {
            engine::Destroy(*parentRef);
        }
        Frame();
    }
}

TEST_F(EngineUtilsTest, ScreenshotArrivesAtTheEndOfTheFrame) {
    std::vector<platform::Texture> shots;
    EngineUtils::CaptureScreenshot([&shots](platform::Texture t) { shots.push_back(t); });
    // The callback may not run inside the call: the picture exists once the frame has been
    // completed.
    EXPECT_TRUE(shots.empty());
    Frame();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].width, platform::HeadlessScreenCapture::DEFAULT_WIDTH);
    EXPECT_EQ(shots[0].height, platform::HeadlessScreenCapture::DEFAULT_HEIGHT);
    // Two more frames show that one request yields one picture and does not go on capturing.
    Frames(2);
    EXPECT_EQ(shots.size(), 1u);
}

TEST_F(EngineUtilsTest, CopyToClipboardPutsTheTextOnIt) {
    // The last two bytes are a single letter in UTF-8, so the text has to pass through unchanged
    // byte for byte.
    EngineUtils::CopyToClipboard("ID: 1024 \xC3\xA1");
    EXPECT_EQ(platform::Services::Clipboard().GetText(), "ID: 1024 \xC3\xA1");
}

// Sits on each item template, so GetObject can find it there, while Host is on none of them and
// serves as the type that is not found.
class Gift : public engine::Component {};

class InstantiateManagerTest : public FrameFixture {
protected:
    // Without a name the template gets no InstantiateItem at all, which is different from having
    // one with an empty name.
    static void Item(const std::string& path, std::optional<std::string> name) {
        // The name is captured by value because the builder runs when the template is
        // instantiated, after Item has returned.
        engine::Resources::Register(path, [name](SceneObject& root) {
            if (name) {
                root.AddComponent<krvo::InstantiateItem>().NameItem = *name;
            }
            root.AddComponent<Gift>();
        });
    }

    // Its fields set while switched off, as a builder does.
    krvo::InstantiateManager& MakeManager() {
        Item("Items/Gift", "gift");
        Item("Items/Bonus", "bonus");
        Item("Items/GiftAgain", "gift");
        Item("Items/Unnamed", std::nullopt);
        SceneObject& object = CreateObject("Instantiate");
        object.SetActive(false);
        // A child of the manager's object, so the held copies stay with it when another scene is
        // loaded.
        place = &CreateObject("Place", &object);
        auto& manager = object.AddComponent<krvo::InstantiateManager>();
        for (const char* path : {"Items/Gift", "Items/Bonus", "Items/GiftAgain", "Items/Unnamed"}) {
            manager.BaseInstantiateItems.push_back(*engine::Resources::Load(path));
        }
        manager.InstantiatePlace = place;
        // Switched on last, so the manager starts with its four templates and its place already
        // set.
        object.SetActive(true);
        return manager;
    }

    SceneObject* place = nullptr;
};

TEST_F(InstantiateManagerTest, HoldsOneCopyPerNameUnderItsPlace) {
    engine::LogCapture log;
    krvo::InstantiateManager& manager = MakeManager();
    Frame();
    EXPECT_EQ(krvo::InstantiateManager::Instance(), &manager);
    EXPECT_TRUE(manager.Object().IsPersistent());
    ASSERT_EQ(manager.InstantiateItems.size(), 2u);
    // "Items/GiftAgain" uses the same name but comes later in the list, so the first template
    // keeps it.
    EXPECT_EQ(manager.InstantiateItems.at("gift")->SourceTemplate()->Path(), "Items/Gift");
    EXPECT_EQ(manager.InstantiateItems.at("bonus")->Parent(), place);
    EXPECT_EQ(place->ChildCount(), 2u);  // the duplicate and the unnamed copy are gone
    // One message for the repeated name and one for the unnamed item; the capture was opened
    // before the manager was built in order to catch both.
    EXPECT_EQ(log.Count("InstantiateManager: "), 2u);
}

TEST_F(InstantiateManagerTest, GetObjectCopiesTheHeldCopyAtTheRoot) {
    krvo::InstantiateManager& manager = MakeManager();
    // No frame has passed since the manager was switched on, so its copies must be ready at once.
    Gift* copy = manager.GetObject<Gift>("bonus");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Object().Parent(), nullptr);
    // The caller receives a fresh object and the held one stays with the manager for further
    // requests.
    EXPECT_NE(&copy->Object(), manager.InstantiateItems.at("bonus").Get());
    EXPECT_EQ(manager.GetObject<Gift>("missing"), nullptr);
    EXPECT_EQ(manager.GetObject<Host>("bonus"), nullptr);

    engine::Scenes::Register("Next", [] {});
    engine::Scenes::Load("Next");
    Frame();
    EXPECT_EQ(krvo::InstantiateManager::Instance(), &manager);
    // Works after the scene change only if the held copy survived along with the manager.
    EXPECT_NE(manager.GetObject<Gift>("gift"), nullptr);
}

}  // namespace
}  // namespace foundationtest
