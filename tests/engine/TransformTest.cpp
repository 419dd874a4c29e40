// Local and world placement through parents, and reparenting that keeps the world placement.
#include <cmath>

#include "EngineTestSupport.h"

namespace enginetest {
namespace {

using engine::CreateObject;
using engine::SceneObject;
using engine::Vector3;
using TransformTest = EngineTest;

// Angles are compared as plain numbers, so 360 would not pass for 0. The tolerance takes up float
// rounding from the rotations.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << "y";
    EXPECT_NEAR(actual.z, expected.z, 1e-4) << "z";
}

TEST_F(TransformTest, WorldPositionComposesScaleRotationAndTranslation) {
    SceneObject& parent = CreateObject("parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale({2, 2, 1});
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
    SceneObject& child = CreateObject("child", &parent);
    child.GetTransform().SetLocalPosition({1, 0, 0});
    // (1, 0, 0) is scaled to (2, 0, 0), turned 90 degrees about z to (0, 2, 0), then moved by 10
    // in x.
    ExpectNear(child.GetTransform().Position(), {10, 2, 0});
    ExpectNear(child.GetTransform().EulerAngles(), {0, 0, 90});
    ExpectNear(child.GetTransform().LossyScale(), {2, 2, 1});
    ExpectNear(parent.GetTransform().InverseTransformPoint({10, 2, 0}), {1, 0, 0});
    // Backwards: (10, -4, 0) less the parent's (10, 0, 0) is (0, -4, 0); turned back by 90 degrees
    // it is (-4, 0, 0), and halved (-2, 0, 0).
    child.GetTransform().SetPosition({10, -4, 0});
    ExpectNear(child.GetTransform().LocalPosition(), {-2, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementUnlessAskedNotTo) {
    SceneObject& a = CreateObject("a");
    a.GetTransform().SetLocalPosition({5, 5, 0});
    a.GetTransform().SetLocalScale({2, 2, 2});
    SceneObject& b = CreateObject("b");
    b.GetTransform().SetLocalPosition({7, 9, 0});
    b.GetTransform().SetLocalEulerAngles({0, 0, 30});
    b.SetParent(&a);
    ExpectNear(b.GetTransform().Position(), {7, 9, 0});
    // a sits at (5, 5) with scale 2, so the offset (2, 4) becomes (1, 2), and a local scale of 0.5
    // cancels the parent's 2.
    ExpectNear(b.GetTransform().LocalPosition(), {1, 2, 0});
    ExpectNear(b.GetTransform().LocalScale(), {0.5f, 0.5f, 0.5f});
    ExpectNear(b.GetTransform().EulerAngles(), {0, 0, 30});

    SceneObject& c = CreateObject("c");
    c.GetTransform().SetLocalPosition({1, 1, 0});
    // With false the local values are kept and the object moves in the world: (1, 1) times 2 plus
    // (5, 5) is (7, 7).
    c.SetParent(&a, false);
    ExpectNear(c.GetTransform().LocalPosition(), {1, 1, 0});
    ExpectNear(c.GetTransform().Position(), {7, 7, 0});
}

TEST_F(TransformTest, ResetLocalRestoresUnitScaleAndOrigin) {
    SceneObject& o = CreateObject("o");
    o.GetTransform().SetLocalPosition({3, 4, 5});
    o.GetTransform().SetLocalScale({0, 2, 3});
    o.GetTransform().ResetLocal();
    EXPECT_EQ(o.GetTransform().LocalPosition(), Vector3::Zero());
    EXPECT_EQ(o.GetTransform().LocalScale(), Vector3::One());
}

TEST_F(TransformTest, ZeroScaleParentDoesNotProduceNonFiniteValues) {
    SceneObject& flat = CreateObject("flat");
    flat.GetTransform().SetLocalScale({0, 1, 1});
    SceneObject& o = CreateObject("o");
    o.GetTransform().SetLocalPosition({3, 3, 0});
    o.SetParent(&flat);
    // No local x can give world x 3 under a zero scale, and dividing by it would give infinity or
    // NaN. The test therefore asks just for finite numbers, not for a certain position.
    const Vector3 local = o.GetTransform().LocalPosition();
    EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y));
    EXPECT_TRUE(std::isfinite(o.GetTransform().LocalScale().x));
}

}  // namespace
}  // namespace enginetest
