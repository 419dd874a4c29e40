// Templates: building, configuration time, copies of instances, resource names.
#include "EngineTestSupport.h"
#include "platform/engine/Resources.h"

namespace enginetest {
namespace {

using engine::CreateObject;
using engine::Instantiate;
using engine::Resources;
using engine::SceneObject;
using ResourcesTest = EngineTest;

// Creation hooks may rely on the whole tree being built and configured. The builder therefore runs
// to its end first, then Configure visits root and child, and only then do Create and Enable run,
// object by object.
TEST_F(ResourcesTest, ConfigureRunsOnTheWholeTreeBeforeAnyCreationHook) {
    Resources::Register("Popups/ConfirmPopup", [this](SceneObject& root) {
        AddProbe(root, "Root");
        AddProbe(CreateObject("button", &root), "Button");
        journal.push_back("built");
    });
    auto popup = Resources::Load("Popups/ConfirmPopup");
    ASSERT_TRUE(popup);
    SceneObject& copy = Instantiate(*popup);
    // The instance is named after the last part of the template's path.
    EXPECT_EQ(copy.Name(), "ConfirmPopup");
    EXPECT_EQ(Take(), (Journal{"built", "Root.Configure", "Button.Configure", "Root.Create",
                               "Root.Enable", "Button.Create", "Button.Enable"}));
    ASSERT_TRUE(copy.SourceTemplate());
    EXPECT_EQ(copy.SourceTemplate()->Path(), "Popups/ConfirmPopup");
}

// The inner Instantiate runs inside the outer builder, so the badge is configured at once, before
// the shop. Its Create and Enable wait until the outer tree is complete, and its Configure doesn't
// run a second time with that tree.
TEST_F(ResourcesTest, NestedTemplateIsConfiguredOnceAndCreatedWithItsOuterTree) {
    Resources::Register("Widgets/Badge", [this](SceneObject& root) { AddProbe(root, "Badge"); });
    Resources::Register("Popups/Shop", [this](SceneObject& root) {
        AddProbe(root, "Shop");
        Instantiate(*Resources::Load("Widgets/Badge"), &root);
    });
    Instantiate(*Resources::Load("Popups/Shop"));
    EXPECT_EQ(Take(), (Journal{"Badge.Configure", "Shop.Configure", "Shop.Create", "Shop.Enable",
                               "Badge.Create", "Badge.Enable"}));
}

// Configure runs even on an inactive tree, but Create and Enable are held back until the first
// activation. A builder can thus hand out a row that is hidden from the start.
TEST_F(ResourcesTest, TemplateBuiltInactiveStaysQuietUntilActivated) {
    Resources::Register("Rows/Row", [this](SceneObject& root) {
        AddProbe(root, "Row");
        root.SetActive(false);
    });
    SceneObject& parent = CreateObject("list");
    SceneObject& row = Instantiate(*Resources::Load("Rows/Row"), &parent);
    EXPECT_EQ(row.Parent(), &parent);
    EXPECT_EQ(Take(), (Journal{"Row.Configure"}));
    row.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"Row.Create", "Row.Enable"}));
}

// Instantiating the source template runs the builder again and copies nothing from the live
// instance. The count reaches 2, and the second chip has a child called "icon" although the first
// one's was renamed.
TEST_F(ResourcesTest, CopyOfAnInstanceComesFromItsTemplate) {
    int built = 0;
    Resources::Register("Items/Chip", [&](SceneObject& root) {
        ++built;
        CreateObject("icon", &root);
    });
    SceneObject& first = Instantiate(*Resources::Load("Items/Chip"));
    first.FindChild("icon")->SetName("changed");
    SceneObject& second = Instantiate(*first.SourceTemplate());
    EXPECT_EQ(built, 2);
    EXPECT_NE(second.FindChild("icon"), nullptr);
}

// The half-built tree is removed when the builder throws, and the exception still reaches the
// caller. The empty journal shows that the probe already added got no hook at all, neither
// Configure nor a destroy hook.
TEST_F(ResourcesTest, ThrowingBuilderLeavesNothingBehind) {
    Resources::Register("Broken", [this](SceneObject& root) {
        AddProbe(root, "B");
        throw std::runtime_error("bad template");
    });
    EXPECT_THROW(Instantiate(*Resources::Load("Broken")), std::runtime_error);
    EXPECT_EQ(core.ObjectCount(), 0u);
    EXPECT_TRUE(journal.empty());
}

// Loading a missing or unsafe name gives an empty result, and the unsafe one is also logged.
// Registering is stricter: a name already taken or one starting with a slash throws.
TEST_F(ResourcesTest, UnknownAndUnsafeNamesGiveNothing) {
    engine::LogCapture log;
    Resources::Register("Avatar/body/1", [](SceneObject&) {});
    EXPECT_TRUE(Resources::Exists("Avatar/body/1"));
    EXPECT_FALSE(Resources::Load("Avatar/body/2"));
    EXPECT_FALSE(Resources::Load("Avatar/../body/1"));
    EXPECT_TRUE(log.Contains("unsafe"));
    EXPECT_THROW(Resources::Register("Avatar/body/1", [](SceneObject&) {}), engine::Error);
    EXPECT_THROW(Resources::Register("/abs", [](SceneObject&) {}), engine::Error);
}

TEST_F(ResourcesTest, SpritesAreRegisteredNames) {
    Resources::RegisterSprite("Items/CHIP");
    ASSERT_TRUE(Resources::LoadSprite("Items/CHIP"));
    EXPECT_EQ(Resources::LoadSprite("Items/CHIP")->name, "Items/CHIP");
    EXPECT_FALSE(Resources::LoadSprite("Items/GEM"));
}

struct NameCase {
    std::string name;
    bool safe;
    // Makes gtest print the name in failure messages instead of the raw bytes of the struct.
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
};

class ResourceNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ResourceNameTest, OutsideNamesAreChecked) {
    EXPECT_EQ(Resources::IsSafeName(GetParam().name), GetParam().safe) << GetParam().name;
}

// Names are relative, use forward slashes and have no parent steps. The last case passes its
// length, 8, explicitly: without it the string would end at the embedded null and hold just
// "Avatar", so the null would go untested.
INSTANTIATE_TEST_SUITE_P(
    Names, ResourceNameTest,
    ::testing::Values(NameCase{"Popups/ConfirmPopup", true}, NameCase{"Avatar/body/12", true},
                      NameCase{"Items/CHIP", true}, NameCase{"", false},
                      NameCase{"/etc/passwd", false}, NameCase{"Avatar\\body", false},
                      NameCase{"Avatar/../../secret", false}, NameCase{"..", false},
                      NameCase{std::string("Avatar\0x", 8), false}));

}  // namespace
}  // namespace enginetest
