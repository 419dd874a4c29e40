#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/PackageData.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "ui/WidgetTestSupport.h"
#include "ui/boxes/BorderBox.h"
#include "ui/boxes/ItemBorderBox.h"
#include "ui/boxes/ListPackageBox.h"
#include "ui/boxes/PackageBox.h"
#include "ui/boxes/ValueBox.h"
#include "ui/effects/GameEffect.h"
#include "ui/effects/ReceiveChipItemEffect.h"
#include "ui/effects/ReceiveMainChipIcon.h"
#include "ui/sound/UiSoundCall.h"

namespace uitest {
namespace {

using krvo::ListPackageBox;
using krvo::PackageBox;
using krvo::PackageData;

// Builds the chip and gem fly icons. The image is added before the effect, which needs a pointer
// to it.
void BuildFlyIcon(engine::SceneObject& root) {
    root.AddComponent<engine::RectTransform>();
    auto& image = root.AddComponent<engine::Image>();
    root.AddComponent<krvo::ReceiveChipItemEffect>().SetImage(&image);
}

// A reward list built the way the screens build theirs: a hidden box template beside the
// list, the icon templates under "Items/", borders under "Borders/", and the fly layer.
class RewardList : public WidgetTest {
protected:
    void SetUp() override {
        // A fixed seed keeps random choices the same from run to run.
        engine::Random::Seed(3);
        for (const char* path :
             {"Items/CHIP", "Items/GEM", "Borders/border_default", "Borders/border_7"}) {
            engine::Resources::Register(path, [](engine::SceneObject& root) {
                root.AddComponent<engine::RectTransform>();
            });
        }
        // The border item carries a real BorderBox. Its "Place" object is the first child, which
        // is where the icon test looks for the border shown.
        engine::Resources::Register("Items/BORDER", [](engine::SceneObject& root) {
            root.AddComponent<engine::RectTransform>();
            engine::RectTransform& place = engine::CreateUiObject("Place", &root);
            auto& border = root.AddComponent<krvo::BorderBox>();
            border.SetBorderPlace(&place);
            root.AddComponent<krvo::ItemBorderBox>().SetBorderBox(&border);
        });
        // "Value" must be created before "Icons": the helpers below find them as child 0 and child
        // 1 of the box.
        engine::Resources::Register("Test/PackageBox", [](engine::SceneObject& root) {
            root.AddComponent<engine::RectTransform>();
            engine::RectTransform& value = engine::CreateUiObject("Value", &root);
            auto& label = value.Object().AddComponent<engine::Text>();
            auto& valueBox = value.Object().AddComponent<krvo::ValueBox>();
            valueBox.SetLabels(&label, nullptr);
            engine::RectTransform& icons = engine::CreateUiObject("Icons", &root);
            auto& box = root.AddComponent<PackageBox>();
            box.SetValueBox(&valueBox);
            box.SetPackageContainer(&icons);
        });
        engine::Resources::Register("Icons/Chip", BuildFlyIcon);
        engine::Resources::Register("Icons/Gem", BuildFlyIcon);
        engine::Resources::Register("Icons/Experience", [](engine::SceneObject& root) {
            root.AddComponent<engine::RectTransform>();
            auto& image = root.AddComponent<engine::Image>();
            root.AddComponent<krvo::ExperienceItemEffect>().SetImage(&image);
        });
        layerObject = &Ui("EffectLayer");
        auto& layer = layerObject->AddComponent<krvo::GameEffect>();
        // The fly templates are placed in the same layer as the icons that will fly. Flying()
        // counts active children, so these templates must be inactive for the count to start at
        // zero.
        auto base = [&](const char* path) -> engine::SceneObject& {
            return engine::Instantiate(*engine::Resources::Load(path), layerObject, false);
        };
        layer.SetTemplates(base("Icons/Chip").GetComponent<krvo::ReceiveChipItemEffect>(),
                           base("Icons/Gem").GetComponent<krvo::ReceiveChipItemEffect>(),
                           base("Icons/Experience").GetComponent<krvo::ExperienceItemEffect>());
        // Takes the game sounds and does nothing with them. It is set through a static call, so
        // TearDown clears it again.
        krvo::UiSoundCall::SetGameSoundSink([](int32_t, float, bool) {});

        listObject = &Ui("Rewards");
        // The list is put together while switched off. It is switched on and given a frame only
        // when its template box is set, so it never becomes active without one.
        listObject->SetActive(false);
        engine::SceneObject& templateBox =
            engine::Instantiate(*engine::Resources::Load("Test/PackageBox"), listObject);
        // The template is tilted so that a copy with no rotation proves the list resets the angles
        // rather than inheriting them.
        templateBox.GetTransform().SetLocalEulerAngles({0, 0, 30});
        list = &listObject->AddComponent<ListPackageBox>();
        list->SetBasePackageBox(templateBox.GetComponent<PackageBox>());
        baseBox = &templateBox;
        listObject->SetActive(true);
        Frame();
    }
    void TearDown() override {
        krvo::UiSoundCall::SetGameSoundSink({});
        WidgetTest::TearDown();
    }

    // Reads the types back from the boxes rather than from the input, in list order, so it shows
    // both which rewards were accepted and how they are arranged.
    std::vector<std::string> Types() const {
        std::vector<std::string> types;
        for (PackageBox* box : list->Packages()) {
            types.push_back(box->Package().type);
        }
        return types;
    }
    // The live icons under a box's container.
    static std::vector<engine::SceneObject*> Icons(const PackageBox& box) {
        std::vector<engine::SceneObject*> icons;
        // Child 1 is "Icons". An icon just replaced can still be listed here until the frame ends,
        // so destroyed ones are skipped.
        for (engine::SceneObject* child : box.Object().GetChild(1)->Children()) {
            if (!child->IsDestroyed()) {
                icons.push_back(child);
            }
        }
        return icons;
    }
    static engine::SceneObject& ValueObject(const PackageBox& box) {
        return *box.Object().GetChild(0);
    }
    static std::string ValueText(const PackageBox& box) {
        return ValueObject(box).GetComponent<engine::Text>()->GetText();
    }
    size_t Flying() const {
        size_t count = 0;
        for (engine::SceneObject* child : layerObject->Children()) {
            // Both conditions matter: inactive templates share this layer, and an icon that has
            // landed may be destroyed but not yet removed.
            count += child->ActiveSelf() && !child->IsDestroyed() ? 1 : 0;
        }
        return count;
    }

    engine::SceneObject* layerObject = nullptr;
    engine::SceneObject* listObject = nullptr;
    engine::SceneObject* baseBox = nullptr;
    ListPackageBox* list = nullptr;
};

// A type must match exactly, so "chip", "Gem" and an empty type give no box. Skipped rewards leave
// no gap, and two GEM entries stay two boxes instead of being added together.
TEST_F(RewardList, OnlyChipGemAndBorderRewardsGetABox) {
    const struct {
        const char* name;
        std::vector<PackageData> packages;
        std::vector<std::string> types;
    } cases[] = {
        {"none", {}, {}},
        {"an unlisted type between two listed ones",
         {{100, "CHIP", ""}, {1, "LUCKY_TICKET", ""}, {1, "BORDER", "border_7"}},
         {"CHIP", "BORDER"}},
        {"types are matched exactly", {{5, "chip", ""}, {5, "Gem", ""}, {5, "", ""}}, {}},
        {"order and repeats are kept",
         {{2, "GEM", ""}, {3, "GEM", ""}, {4, "CHIP", ""}},
         {"GEM", "GEM", "CHIP"}},
    };
    // One list takes all the cases, so each SetData must also clear what the case before left
    // behind.
    for (const auto& c : cases) {
        list->SetData(c.packages);
        EXPECT_EQ(Types(), c.types) << c.name;
        for (PackageBox* box : list->Packages()) {
            EXPECT_TRUE(box->Object().ActiveSelf()) << c.name;
            // The copies share their parent with the template, and the template itself must stay
            // hidden even when the list is empty.
            EXPECT_EQ(box->Object().Parent(), listObject) << c.name << ": beside the template";
            EXPECT_EQ(box->Object().GetTransform().LocalEulerAngles(), (engine::Vector3{0, 0, 0}))
                << c.name;
        }
        EXPECT_FALSE(baseBox->ActiveSelf()) << c.name;
        Frame();
    }
}

TEST_F(RewardList, NewDataAndClearDestroyTheBoxesMadeBefore) {
    list->SetData({{100, "CHIP", ""}, {2, "GEM", ""}});
    const std::vector<PackageBox*> first = list->Packages();
    ASSERT_EQ(first.size(), 2u);
    // A Ref reads as null once its object is destroyed, whereas the raw pointers in the vector
    // would dangle. That makes it the way to see that the first box is really gone.
    engine::Ref<PackageBox> kept = first[0];
    list->SetData({{7, "GEM", ""}});
    EXPECT_EQ(Types(), std::vector<std::string>{"GEM"});
    Frame();
    EXPECT_EQ(kept.Get(), nullptr);
    list->Clear();
    Frame();
    EXPECT_TRUE(list->Packages().empty());
    EXPECT_EQ(listObject->ChildCount(), 1u) << "only the template is left";
    list->Clear();  // twice is harmless
}

// Chips and gems show their amount, with a comma between thousands. A border hides the amount and
// shows the border named by the id, or border_default when that id has no template.
TEST_F(RewardList, EachBoxShowsItsRewardIcon) {
    const struct {
        PackageData package;
        bool valueShown;
        std::string value;
        std::string border;  // the border object shown, for a border
    } cases[] = {
        {{1'500, "CHIP", ""}, true, "1,500", ""},
        {{25, "GEM", ""}, true, "25", ""},
        {{1, "BORDER", "border_7"}, false, "", "border_7"},
        {{1, "BORDER", "border_missing"}, false, "", "border_default"},
    };
    for (const auto& c : cases) {
        const std::string name = c.package.type + " " + c.package.id;
        // A single reward each time, so the first box and its single icon belong to this case.
        list->SetData({c.package});
        ASSERT_EQ(list->Packages().size(), 1u) << name;
        const PackageBox& box = *list->Packages()[0];
        const std::vector<engine::SceneObject*> icons = Icons(box);
        ASSERT_EQ(icons.size(), 1u) << name;
        EXPECT_EQ(ValueObject(box).ActiveSelf(), c.valueShown) << name;
        if (c.valueShown) {
            EXPECT_EQ(ValueText(box), c.value) << name << ": the first value shows at once";
        }
        if (!c.border.empty()) {
            engine::SceneObject* place = icons[0]->GetChild(0);
            ASSERT_EQ(place->ChildCount(), 1u) << name;
            // Compares only the start of the name, so a suffix added to the copied object's name
            // does not matter.
            EXPECT_EQ(place->GetChild(0)->Name().rfind(c.border, 0), 0u)
                << name << ": " << place->GetChild(0)->Name();
        }
        Frame();
    }
}

TEST_F(RewardList, ABoxGivenNewDataReplacesItsIconAndCountsToTheNewValue) {
    list->SetData({{100, "CHIP", ""}});
    PackageBox& box = *list->Packages()[0];
    Frame();
    // The box already shows 100, so this second value is counted to over time instead of appearing
    // at once. After 0.6 seconds it must have reached 300.
    box.SetData({300, "GEM", ""});
    Frame();
    EXPECT_EQ(Icons(box).size(), 1u);
    EXPECT_EQ(box.Package().type, "GEM");
    core.Advance(0.6);
    EXPECT_EQ(ValueText(box), "300");
}

TEST_F(RewardList, ATypeWithoutAnItemTemplateGivesNoIcon) {
    list->SetData({{100, "CHIP", ""}});
    PackageBox& box = *list->Packages()[0];
    // Without a template under "Items/", CreatePackage returns null, and the caller must be ready
    // for that.
    EXPECT_EQ(box.CreatePackage("NO_SUCH_ITEM"), nullptr);
    engine::Resources::Register("Items/SPARE", [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>();
    });
    // Given straight to the box, because the list itself would skip a type other than CHIP, GEM or
    // BORDER. The box has no such limit and uses any registered template.
    box.SetData({9, "SPARE", ""});
    Frame();
    EXPECT_EQ(Icons(box).size(), 1u) << "a template of its own is used";
    // The old icon goes even though no new one can be made, so the container ends up empty. The
    // text stays at 100.
    box.SetData({9, "NO_SUCH_ITEM", ""});
    Frame();
    EXPECT_TRUE(Icons(box).empty());
    EXPECT_EQ(ValueText(box), "100") << "nothing more happens without an icon";
}

TEST_F(RewardList, ClaimingFliesChipsAndGemsAfterAFifthOfASecond) {
    Ui("ChipHeader").AddComponent<krvo::ReceiveMainChipIcon>();
    // 3,000 chips give three flying icons. The border in the same claim adds none, so the total
    // stays at three.
    list->SetData({{3'000, "CHIP", ""}, {1, "BORDER", "border_7"}});
    list->Packages()[0]->Object().GetTransform().SetPosition({40, 50, 0});
    list->EffectClaim();
    // The flight starts 0.2 seconds after the claim, so the checks lie on either side of that:
    // none at 0.1 and three at 0.25.
    core.Advance(0.1);
    EXPECT_EQ(Flying(), 0u);
    core.Advance(0.15);
    EXPECT_EQ(Flying(), 3u) << "three chip icons; the border flies nothing";
    // Lets the flights play on while the list, the layer and the header still exist.
    core.Advance(3.0);
}

}  // namespace
}  // namespace uitest
