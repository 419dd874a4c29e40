/*
 * Checks the object pool, the rising background items and the fly-up particles by running the
 * engine frame by frame. The pool tests pull and push 10 x 10 items directly on a 200 x 200 area;
 * the background tests reuse that template but let the effect pull, recycle and destroy the items
 * itself. The particle tests give an emitter an inactive base object and count the live children
 * it produces. Time passes only when a test steps or advances the core, so expected positions and
 * counts follow from the frames run so far.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiKitTestSupport.h"
#include "foundation/Error.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Image.h"
#include "ui/effects/BackgroundEffect.h"
#include "ui/effects/ParticleFlyUp.h"
#include "ui/scroll/PoolHelper.h"

namespace uitest {
namespace {

using krvo::BackgroundEffectItem;
using krvo::PoolHelper;

class Ambient : public UiKitTest {
protected:
    void SetUp() override {
        // The builder captures this and reads speed when it runs, so a test can change speed after
        // SetUp as long as it does so before the template is loaded.
        engine::Resources::Register("UiKit/Bubble", [this](engine::SceneObject& root) {
            root.AddComponent<engine::RectTransform>().SetSizeDelta({10, 10});
            engine::RectTransform& image = engine::CreateUiObject("Root", &root);
            auto& item = root.AddComponent<BackgroundEffectItem>();
            item.SetRootObject(&image.Object().AddComponent<engine::Image>());
            item.SetSprites({"Bubble/a", "Bubble/b", "Bubble/c"});
            // Giving the same value twice keeps the vertical velocity fixed, while sideways drift,
            // rotation, scale and sprite still vary from pull to pull.
            item.SetSpeeds(speed, speed);
        });
    }

    // An inactive template-built item, as screens keep their in-scene templates.
    BackgroundEffectItem& BaseItem(engine::SceneObject* parent) {
        return *engine::Instantiate(*engine::Resources::Load("UiKit/Bubble"), parent, false)
                    .GetComponent<BackgroundEffectItem>();
    }
    // Local positions inside the area run from -100 to 100 on both axes, with the origin at the
    // centre; the edge values in the tests depend on that.
    engine::SceneObject& Area(engine::Vector3 position = {}) {
        engine::SceneObject& area = Place([](engine::SceneObject& root) {
            UiKitTest::Rect(root).SetSizeDelta({200, 200});
        });
        area.GetTransform().SetLocalPosition(position);
        return area;
    }

    float speed = 0.1f;
};

TEST_F(Ambient, PullCopiesTheTemplateWhenNothingWaitsAndReusesTheOldestPushedOne) {
    engine::SceneObject& area = Area();
    BackgroundEffectItem& base = BaseItem(&area);
    PoolHelper pool;
    pool.Init(*area.GetComponent<engine::RectTransform>(), base);
    ASSERT_NE(pool.Holder(), nullptr);
    EXPECT_EQ(pool.Holder()->Name(), "Pool");
    EXPECT_FALSE(pool.Holder()->ActiveSelf());

    BackgroundEffectItem* first = pool.Pull<BackgroundEffectItem>();
    BackgroundEffectItem* second = pool.Pull<BackgroundEffectItem>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, &base);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Object().Parent(), pool.Holder());

    first->GetTransform().SetLocalPosition({7, 7, 0});
    pool.Push(*first);
    pool.Push(*second);
    EXPECT_EQ(pool.WaitingCount(), 2u);
    EXPECT_EQ(first->GetTransform().LocalPosition(), (engine::Vector3{0, 0, 0}));
    // Both objects wait at this point, so getting first back shows queue order; taking the newest
    // would return second.
    EXPECT_EQ(pool.Pull<BackgroundEffectItem>(), first);
    EXPECT_EQ(pool.WaitingCount(), 1u);
}

TEST_F(Ambient, ClearDestroysOnlyWaitingObjects) {
    engine::SceneObject& area = Area();
    BackgroundEffectItem& base = BaseItem(&area);
    PoolHelper pool;
    pool.Init(*area.GetComponent<engine::RectTransform>(), base);
    engine::Ref<engine::SceneObject> inUse = &pool.Pull();
    inUse->SetParent(&area, false);
    engine::Ref<engine::SceneObject> waiting = &pool.Pull();
    pool.Push(*waiting->GetComponent<BackgroundEffectItem>());
    pool.Clear();
    EXPECT_EQ(pool.WaitingCount(), 0u);
    EXPECT_FALSE(waiting);
    EXPECT_TRUE(inUse);
    EXPECT_TRUE(engine::Ref<engine::SceneObject>(&base.Object()));
}

TEST_F(Ambient, PoolRefusesAnObjectNotBuiltFromATemplateAndAPullBeforeInit) {
    engine::SceneObject& area = Area();
    engine::SceneObject& loose = engine::CreateObject("Loose", &area);
    auto& item = loose.AddComponent<BackgroundEffectItem>();
    PoolHelper pool;
    EXPECT_THROW(pool.Pull(), krvo::Error);
    EXPECT_THROW(pool.Init(*area.GetComponent<engine::RectTransform>(), item), krvo::Error);
}

TEST_F(Ambient, PooledItemPulledAgainGetsNewMotionSizeAndSprite) {
    engine::SceneObject& area = Area();
    PoolHelper pool;
    pool.Init(*area.GetComponent<engine::RectTransform>(), BaseItem(&area));
    auto* item = pool.Pull<BackgroundEffectItem>();
    item->Object().SetActive(true);  // still under the hidden holder: nothing runs yet
    EXPECT_EQ(item->Velocity(), (engine::Vector2{0, 0}));
    // Joining the active area makes the item active in the hierarchy, and that is when it gets its
    // motion.
    item->Object().SetParent(&area, false);
    const engine::Vector2 firstVelocity = item->Velocity();
    const float firstRotate = item->Rotate();
    auto* root = item->Object().FindChild("Root")->GetComponent<engine::Image>();
    const float firstScale = root->GetTransform().LocalScale().x;
    EXPECT_FLOAT_EQ(firstVelocity.y, 0.1f);
    EXPECT_LE(std::abs(firstVelocity.x), 0.01f);
    EXPECT_LE(std::abs(firstRotate), 0.5f);
    EXPECT_GE(firstScale, 0.5f);
    EXPECT_LE(firstScale, 1.0f);
    EXPECT_EQ(root->Sprite().rfind("Bubble/", 0), 0u);

    std::vector<std::string> sprites{root->Sprite()};
    bool changed = false;
    // A random value may repeat by chance, so it is enough that velocity, rotation and scale all
    // differ from the first ones in a single round out of eight.
    for (int round = 0; round < 8; ++round) {
        pool.Push(*item);
        ASSERT_EQ(pool.Pull<BackgroundEffectItem>(), item);
        item->Object().SetParent(&area, false);
        sprites.push_back(root->Sprite());
        changed =
            changed || (item->Velocity().x != firstVelocity.x && item->Rotate() != firstRotate &&
                        root->GetTransform().LocalScale().x != firstScale);
    }
    EXPECT_TRUE(changed);
    EXPECT_NE(std::count(sprites.begin(), sprites.end(), sprites[0]),
              static_cast<long>(sprites.size()));
}

class Background : public Ambient {
protected:
    krvo::BackgroundEffect& PlaceEffect(engine::Vector3 position = {}) {
        engine::SceneObject& area = Area(position);
        auto& effect = area.AddComponent<krvo::BackgroundEffect>();
        effect.SetBaseItem(&BaseItem(&area));
        return effect;
    }
};

TEST_F(Background, ItemStartsOnTheBottomEdgeAndRisesOneTenthPerFrame) {
    krvo::BackgroundEffect& effect = PlaceEffect();
    core.Step();
    ASSERT_EQ(effect.LiveCount(), 1u);
    BackgroundEffectItem* item = effect.Items()[0];
    const engine::Vector3 start = item->GetTransform().LocalPosition();
    EXPECT_GE(start.x, -100.0f);
    EXPECT_LE(start.x, 100.0f);
    // Placed on the bottom edge at the start, it already took its first step in that frame.
    EXPECT_NEAR(start.y, -99.9f, 1e-4f);
    Frames(10);
    EXPECT_NEAR(item->GetTransform().LocalPosition().y, -98.9f, 1e-3f);
    EXPECT_NEAR(item->GetTransform().LocalPosition().x, start.x + 10 * item->Velocity().x, 1e-3f);
}

// Checks fall at 2, 4 and 6 s, and the test looks at 1.9, 2.1 and 6.1 s, finding one, two and four
// items. At 0.1 per frame the oldest has risen less than 40 of the 205 units it needs to leave, so
// none is recycled.
TEST_F(Background, OneMoreItemEveryTwoSecondsWhileNoneHasLeft) {
    krvo::BackgroundEffect& effect = PlaceEffect();
    core.Step();
    core.Advance(1.9);
    EXPECT_EQ(effect.LiveCount(), 1u);
    core.Advance(0.2);
    EXPECT_EQ(effect.LiveCount(), 2u);
    core.Advance(4.0);
    EXPECT_EQ(effect.LiveCount(), 4u);
    EXPECT_EQ(effect.Pool().WaitingCount(), 0u);
}

TEST_F(Background, ItemIsRecycledAtTheFirstCheckAfterItFullyLeftTheArea) {
    speed = 5.0f;  // 205 units to leave: 41 frames, well before the first check at 2 s
    krvo::BackgroundEffect& effect = PlaceEffect();
    core.Step();
    engine::Ref<BackgroundEffectItem> first = effect.Items()[0];
    // The first step took the item from -100 to -95, and 40 more bring it to 105. Its lower edge,
    // 5 below that, lies exactly on the top edge at 100, which still counts as inside.
    Frames(40);
    EXPECT_FALSE(effect.IsOutside(*first));  // its lower edge still touches the top
    Frames(2);
    EXPECT_TRUE(effect.IsOutside(*first));
    // The 42 frames already run are subtracted, so this stops 1.9 s after the first frame: the
    // item is outside but no check has come yet. The next 0.2 s cross the 2 s mark.
    core.Advance(1.9 - 42.0 / 60);
    EXPECT_EQ(effect.Pool().WaitingCount(), 0u);
    core.Advance(0.2);
    EXPECT_EQ(effect.Pool().WaitingCount(), 1u);
    EXPECT_EQ(first->Object().Parent(), effect.Pool().Holder());
    ASSERT_EQ(effect.LiveCount(), 1u);  // the one added at the same check
    EXPECT_NE(effect.Items()[0], first.Get());
}

TEST_F(Background, AreaAwayFromTheOriginKeepsTheItemsInsideIt) {
    // If item positions were compared in a different space from the area's rectangle, the shift of
    // 300 would put them outside its 200 units, and the check at 2 s would recycle the first one.
    krvo::BackgroundEffect& effect = PlaceEffect({300, 300, 0});
    core.Step();
    core.Advance(2.1);
    EXPECT_EQ(effect.LiveCount(), 2u);
    EXPECT_EQ(effect.Pool().WaitingCount(), 0u);
}

TEST_F(Background, DestroyingTheEffectDestroysWaitingAndLiveItems) {
    speed = 5.0f;
    krvo::BackgroundEffect& effect = PlaceEffect();
    core.Step();
    core.Advance(2.1);
    ASSERT_EQ(effect.Pool().WaitingCount(), 1u);
    // One item waits in the pool, one is live and the base item is a child of the area; the count
    // of zero covers them together.
    engine::Destroy(effect.Object());
    core.Step();
    EXPECT_EQ(core.ObjectCount(), 0u);
}

class FlyUp : public UiKitTest {
protected:
    void SetUp() override {
        engine::Resources::Register("UiKit/Spark", [](engine::SceneObject& root) {
            root.AddComponent<engine::RectTransform>();
        });
        emitter = &Place([](engine::SceneObject&) {});
        // The base is an inactive child of the emitter, which is why Live filters by the active
        // flag: it would otherwise count the base as a particle.
        engine::SceneObject& base =
            engine::Instantiate(*engine::Resources::Load("UiKit/Spark"), emitter, false);
        particles = &emitter->AddComponent<krvo::ParticleFlyUp>();
        particles->SetBaseObject(&base);
    }
    std::vector<engine::SceneObject*> Live() const {
        std::vector<engine::SceneObject*> live;
        for (engine::SceneObject* child : emitter->Children()) {
            if (child->ActiveSelf() && !child->IsDestroyed()) {
                live.push_back(child);
            }
        }
        return live;
    }

    engine::SceneObject* emitter = nullptr;
    krvo::ParticleFlyUp* particles = nullptr;
};

TEST_F(FlyUp, OneParticlePerSecondRisingToItsHeightShrinkingAndGoneAtOneAndAHalf) {
    core.Advance(0.99);
    EXPECT_TRUE(Live().empty());
    core.Advance(0.02);
    ASSERT_EQ(Live().size(), 1u);
    engine::Transform& spark = Live()[0]->GetTransform();
    const engine::Vector3 start = spark.LocalPosition();
    EXPECT_LE(std::abs(start.x), 50.0f);
    EXPECT_LE(std::abs(start.y), 50.0f);
    EXPECT_FLOAT_EQ(start.z, 1.0f);
    core.Advance(0.55);
    EXPECT_FLOAT_EQ(spark.LocalScale().x, 1.0f);
    core.Advance(0.45);
    // The height of 100 is the end position itself, not a distance added to start.y, which may lie
    // anywhere from -50 to 50.
    EXPECT_NEAR(spark.LocalPosition().y, 100.0f, 1e-3f);
    EXPECT_FLOAT_EQ(spark.LocalPosition().x, start.x);
    EXPECT_LT(spark.LocalScale().x, 1.0f);
    EXPECT_EQ(Live().size(), 2u);
    core.Advance(0.5);
    EXPECT_EQ(Live().size(), 1u);  // the first is gone at 1.5 s, the second still flies
}

TEST_F(FlyUp, DeactivationStopsTheEmitterAndActivationRestartsItsWait) {
    core.Advance(0.5);
    emitter->SetActive(false);
    core.Advance(2.0);
    emitter->SetActive(true);
    // The emitter has been active for 1.4 s in total but only 0.9 s since the restart. A wait that
    // resumed where it stopped would have produced a particle by now.
    core.Advance(0.9);
    EXPECT_TRUE(Live().empty());
    particles->SetEnabled(false);
    particles->SetEnabled(true);  // one emitter only, restarted
    // Had the earlier loop survived the toggle, its wait would end 0.1 s into this stretch and
    // Live would not be empty.
    core.Advance(0.95);
    EXPECT_TRUE(Live().empty());
    core.Advance(0.1);
    EXPECT_EQ(Live().size(), 1u);
    core.Advance(1.0);
    EXPECT_EQ(Live().size(), 2u);
}

}  // namespace
}  // namespace uitest
