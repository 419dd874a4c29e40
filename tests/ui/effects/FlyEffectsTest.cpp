/*
 * Sends reward icons from a start point to a target and checks how many fly, when they move and
 * when they are gone. Requests go through static GameEffect calls to the one live layer, which
 * copies a template or a named resource once per icon. The target is either passed in or taken
 * from the newest live marker, and a request without a target or a layer is dropped. Layer,
 * markers and sound sink are shared through statics, so the fixture sets them up anew and detaches
 * its sink afterwards. Start times are random within a second, so the time checks use bounds.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/Image.h"
#include "ui/WidgetTestSupport.h"
#include "ui/effects/ExperiencePlaceEffect.h"
#include "ui/effects/GameEffect.h"
#include "ui/effects/ReceiveGenIcon.h"
#include "ui/effects/ReceiveLuckyTicketPlace.h"
#include "ui/effects/ReceiveMainChipIcon.h"
#include "ui/sound/UiSoundCall.h"

namespace uitest {
namespace {

using engine::Vector3;
using krvo::GameEffect;
using krvo::ReceiveChipItemEffect;

void BuildIcon(engine::SceneObject& root) {
    root.AddComponent<engine::RectTransform>();
    auto& image = root.AddComponent<engine::Image>();
    root.AddComponent<ReceiveChipItemEffect>().SetImage(&image);
}

// Chips: one icon per full thousand of the magnitude, from 1 to 10, so 1'999 gives 1 and -3'000
// gives 3. Gems: the amount itself held between 1 and 20, so negatives give 1. Items: the same
// upper limit, but none for zero or less. The last row matters because the smallest int64 has no
// positive counterpart, so its magnitude cannot come from plain negation.
TEST(FlyEffectCounts, IconCounts) {
    const struct {
        int64_t amount;
        int32_t chips, gems, items;
    } cases[] = {
        {0, 1, 1, 0},
        {1, 1, 1, 1},
        {-1, 1, 1, 0},
        {7, 1, 7, 7},
        {50, 1, 20, 20},
        {999, 1, 20, 20},
        {1'999, 1, 20, 20},
        {5'400, 5, 20, 20},
        {-3'000, 3, 1, 0},
        {25'000, 10, 20, 20},
        {1'000'000, 10, 20, 20},
        {std::numeric_limits<int64_t>::min(), 10, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameEffect::ChipIconCount(c.amount), c.chips) << c.amount;
        EXPECT_EQ(GameEffect::GemIconCount(c.amount), c.gems) << c.amount;
        EXPECT_EQ(GameEffect::ItemIconCount(c.amount), c.items) << c.amount;
    }
}

class FlyEffects : public WidgetTest {
protected:
    void SetUp() override {
        // A fixed seed makes the random start times and scatter the same on every run.
        engine::Random::Seed(7);
        engine::Resources::Register("Icons/Chip", BuildIcon);
        engine::Resources::Register("Icons/Gem", BuildIcon);
        engine::Resources::Register("Icons/Experience", [](engine::SceneObject& root) {
            root.AddComponent<engine::RectTransform>();
            auto& image = root.AddComponent<engine::Image>();
            root.AddComponent<krvo::ExperienceItemEffect>().SetImage(&image);
        });
        engine::Resources::Register("Effects/LUCKY_TICKET", BuildIcon);
        layerObject = &Ui("EffectLayer");
        layer = &layerObject->AddComponent<GameEffect>();
        // The templates become children of the layer, beside the icons copied from them, which is
        // why Flying() filters by the active state.
        auto base = [&](const char* path) -> engine::SceneObject& {
            return engine::Instantiate(*engine::Resources::Load(path), layerObject, false);
        };
        layer->SetTemplates(base("Icons/Chip").GetComponent<ReceiveChipItemEffect>(),
                            base("Icons/Gem").GetComponent<ReceiveChipItemEffect>(),
                            base("Icons/Experience").GetComponent<krvo::ExperienceItemEffect>());
        krvo::UiSoundCall::SetGameSoundSink(
            [this](int32_t id, float, bool) { sounds.push_back(id); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture and is stored statically, so it must be
        // replaced before the fixture goes away.
        krvo::UiSoundCall::SetGameSoundSink({});
        WidgetTest::TearDown();
    }

    // The icons in flight (the inactive templates are not counted).
    std::vector<engine::SceneObject*> Flying() const {
        std::vector<engine::SceneObject*> icons;
        for (engine::SceneObject* child : layerObject->Children()) {
            // A destroyed child can stay in the list until the frame ends, so being active is not
            // enough to count as flying.
            if (child->ActiveSelf() && !child->IsDestroyed()) {
                icons.push_back(child);
            }
        }
        return icons;
    }
    engine::SceneObject& Marker(const char* name, Vector3 at) {
        engine::SceneObject& object = Ui(name);
        object.GetTransform().SetPosition(at);
        return object;
    }

    engine::SceneObject* layerObject = nullptr;
    GameEffect* layer = nullptr;
    std::vector<int32_t> sounds;
};

TEST_F(FlyEffects, ChipsFlyToTheNewestMarkerAndFallBackWhenItGoes) {
    engine::SceneObject& older = Marker("OldHeader", {500, 900, 0});
    older.AddComponent<krvo::ReceiveMainChipIcon>();
    engine::SceneObject& newer = Marker("NewHeader", {100, 900, 0});
    newer.AddComponent<krvo::ReceiveMainChipIcon>();
    EXPECT_EQ(GameEffect::PlaceChipItemEffect.Get(), &newer.GetTransform());
    engine::Destroy(newer);
    Frame();
    EXPECT_EQ(GameEffect::PlaceChipItemEffect.Get(), &older.GetTransform());
    // The amount of 5'400 gives five icons, and their target is destroyed while they are on the
    // way; the frames that follow must cope with that.
    GameEffect::AddChipEffect(5'400, {0, 0, 0}, 0.0f);
    EXPECT_EQ(Flying().size(), 5u);
    engine::Destroy(older);
    Frame();
    EXPECT_FALSE(GameEffect::PlaceChipItemEffect);
    // Longer than the latest possible end of a flight without delay, 1 s of random start plus 2 s,
    // so the next count starts from zero.
    core.Advance(3.0);
    GameEffect::AddChipEffect(5'400, {0, 0, 0}, 0.0f);
    EXPECT_TRUE(Flying().empty()) << "no target: dropped";
    GameEffect::AddChipEffect(999, {0, 0, 0}, {1, 1, 0}, 0.0f);
    EXPECT_EQ(Flying().size(), 1u) << "an explicit target needs no marker";
    core.Advance(3.0);
}

TEST_F(FlyEffects, OneIconPopsScattersJumpsWithAClinkFadesAndGoes) {
    Marker("Header", {300, 800, 0}).AddComponent<krvo::ReceiveMainChipIcon>();
    // Ten chips are below a thousand and give a single icon, so its stages can be followed one by
    // one.
    GameEffect::AddChipEffect(10, {10, 20, 0}, 0.5f);
    ASSERT_EQ(Flying().size(), 1u);
    engine::Ref<engine::SceneObject> icon(Flying()[0]);
    EXPECT_EQ(icon->GetTransform().Position(), (Vector3{10, 20, 0}));
    // The icon exists from the call on but has no size until its pop, so nothing is seen during
    // the wait.
    EXPECT_EQ(icon->GetTransform().LocalScale(), (Vector3{0, 0, 1}));
    core.Advance(0.49);
    EXPECT_EQ(icon->GetTransform().LocalScale(), (Vector3{0, 0, 1})) << "waits at least the delay";
    core.Advance(1.2);  // past delay + random start (at most 1 s) + the 0.1 s pop
    EXPECT_FLOAT_EQ(icon->GetTransform().LocalScale().x, 1.0f);
    core.Advance(1.0);
    // One entry means that the clink came once for the icon, and with the chip id.
    EXPECT_EQ(sounds, (std::vector<int32_t>{krvo::UiSoundCall::CHIP}));
    core.RunUntil([&] { return !icon; }, 2.0);
    EXPECT_FALSE(icon);
    EXPECT_LE(engine::Time::GameTime(), 0.5 + 1.0 + 2.0 + 0.05) << "delay + spread + 2 s";
}

TEST_F(FlyEffects, AnIconReachesItsTargetAtTheEndOfItsJump) {
    GameEffect::AddChipEffect(1, {0, 0, 0}, {300, 400, 0}, 0.0f);
    engine::Ref<engine::SceneObject> icon(Flying()[0]);
    double landedAt = -1;
    core.RunUntil(
        [&] {
            // The reference is tested before use because the icon may already be gone, and only
            // the first arrival is stored. The limit just under 400 allows for rounding in the
            // last step.
            if (landedAt < 0 && icon && icon->GetTransform().Position().y > 399.99f) {
                landedAt = engine::Time::GameTime();
            }
            return !icon;
        },
        4.0);
    ASSERT_GE(landedAt, 0.0);
    // The flight takes 1.5 s after a random start of 0 to 1 s. The 0.02 s of slack is a little
    // more than one frame of 1/60 s.
    EXPECT_GE(landedAt, 1.5 - 0.02);
    EXPECT_LE(landedAt, 2.5 + 0.02);
}

TEST_F(FlyEffects, WithADelayOfOneEveryIconStartsBetweenOneAndTwoSeconds) {
    GameEffect::AddGemEffect(20, {0, 0, 0}, {10, 10, 0}, 1.0f);
    const std::vector<engine::SceneObject*> icons = Flying();
    ASSERT_EQ(icons.size(), 20u);
    // Just under the delay, so an icon that counted its random part from zero would already show.
    core.Advance(0.99);
    for (engine::SceneObject* icon : icons) {
        EXPECT_FLOAT_EQ(icon->GetTransform().LocalScale().x, 0.0f);
    }
    // 2.11 s in total: delay 1, latest random start 1 and the 0.1 s pop, with a little to spare.
    core.Advance(1.12);
    for (engine::SceneObject* icon : icons) {
        EXPECT_GT(icon->GetTransform().LocalScale().x, 0.0f);
    }
    core.Advance(3.0);
    EXPECT_TRUE(Flying().empty());
}

TEST_F(FlyEffects, GemsAndExperienceNeedTheirOwnTargets) {
    GameEffect::AddGenEffect(3, {0, 0, 0}, 0.0f);
    GameEffect::AddExperienceEffect(3, {0, 0, 0}, 0.0f);
    EXPECT_TRUE(Flying().empty());
    Marker("Gems", {1, 1, 0}).AddComponent<krvo::ReceiveGenIcon>();
    Marker("Level", {2, 2, 0}).AddComponent<krvo::ExperiencePlaceEffect>();
    GameEffect::AddGenEffect(3, {0, 0, 0}, 0.0f);
    EXPECT_EQ(Flying().size(), 3u);
    // An amount of 0 still sends one experience icon, which makes 3 + 1 = 4 in the air.
    GameEffect::AddExperienceEffect(0, {0, 0, 0}, 0.0f);
    EXPECT_EQ(Flying().size(), 4u);
    // All sounds have been played by 2.2 s even for the latest start; the further second lets the
    // last icons finish.
    core.Advance(2.2);
    EXPECT_EQ(sounds.size(), 4u);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), krvo::UiSoundCall::EXPERIENCE), 1);
    core.Advance(1.0);
}

TEST_F(FlyEffects, ItemIconsComeFromTheirEffectResource) {
    // There is no ticket marker here, so the place is the origin, and the icons fly all the same.
    GameEffect::AddEffect("LUCKY_TICKET", 3, {0, 0, 0}, krvo::ReceiveLuckyTicketPlace::Place(),
                          0.0f);
    EXPECT_EQ(Flying().size(), 3u);
    engine::LogCapture log;
    GameEffect::AddEffect("NO_SUCH_ITEM", 3, {0, 0, 0}, {0, 0, 0}, 0.0f);
    // A name that leads out of the Effects folder sends nothing, and neither does the amount of 0
    // on the next line. No time passes in between, so the count of 3 can only be the first
    // request's icons.
    GameEffect::AddEffect("../Popups/ConfirmPopup", 3, {0, 0, 0}, {0, 0, 0}, 0.0f);
    GameEffect::AddEffect("LUCKY_TICKET", 0, {0, 0, 0}, {0, 0, 0}, 0.0f);
    EXPECT_EQ(Flying().size(), 3u);
    EXPECT_TRUE(log.Contains("Effects/NO_SUCH_ITEM"));
    core.Advance(3.1);
}

TEST_F(FlyEffects, WithoutTheEffectLayerRequestsAreDropped) {
    engine::Destroy(*layerObject);
    // The frame completes the destruction, so the requests below meet no layer at all and must
    // return without touching one.
    Frame();
    Marker("Header", {1, 1, 0}).AddComponent<krvo::ReceiveMainChipIcon>();
    GameEffect::AddChipEffect(5'000, {0, 0, 0}, 0.0f);
    GameEffect::AddGemEffect(5, {0, 0, 0}, {1, 1, 0}, 0.0f);
    GameEffect::AddEffect("LUCKY_TICKET", 3, {0, 0, 0}, {0, 0, 0}, 0.0f);
    EXPECT_EQ(GameEffect::Instance(), nullptr);
}

TEST_F(FlyEffects, ALaterLayerCopyDestroysItself) {
    engine::SceneObject& copy = Ui("SecondLayer");
    copy.AddComponent<GameEffect>();
    // The copy is marked destroyed while the component is being added, without a frame in between,
    // and the first layer stays registered.
    EXPECT_TRUE(copy.IsDestroyed());
    EXPECT_EQ(GameEffect::Instance(), layer);
}

TEST_F(FlyEffects, PackagesFlyByTheirType) {
    Marker("Chips", {1, 1, 0}).AddComponent<krvo::ReceiveMainChipIcon>();
    Marker("Gems", {2, 2, 0}).AddComponent<krvo::ReceiveGenIcon>();
    const std::vector<krvo::PackageData> packages{
        {3'000, "CHIP", ""}, {4, "GEM", ""}, {1, "BORDER", "border_7"}, {9, "chip", ""}};
    GameEffect::AddPackage(packages, engine::Vector2{50, 60}, 0.0f);
    ASSERT_EQ(Flying().size(), 7u) << "3 chips and 4 gems; other types fly nothing";
    for (engine::SceneObject* icon : Flying()) {
        EXPECT_EQ(icon->GetTransform().Position(), (Vector3{50, 60, 0}));
    }
    // Positions are matched to packages by index. Only the first package has one, so three chips
    // join the seven still in the air.
    GameEffect::AddPackage(packages, std::vector<engine::Vector2>{{1, 1}}, 0.0f);
    EXPECT_EQ(Flying().size(), 10u) << "packages without a position fly nothing";
    core.Advance(3.1);
}

TEST_F(FlyEffects, TheTicketPlaceIsTheNewestLiveMarkerOrTheOrigin) {
    EXPECT_EQ(krvo::ReceiveLuckyTicketPlace::Place(), (Vector3{0, 0, 0}));
    engine::SceneObject& first = Marker("T1", {5, 6, 0});
    first.AddComponent<krvo::ReceiveLuckyTicketPlace>();
    engine::SceneObject& second = Marker("T2", {7, 8, 0});
    second.AddComponent<krvo::ReceiveLuckyTicketPlace>();
    EXPECT_EQ(krvo::ReceiveLuckyTicketPlace::Place(), (Vector3{7, 8, 0}));
    engine::Destroy(second);
    // Read before a frame has run: a marker that is destroyed but not yet removed must already be
    // passed over.
    EXPECT_EQ(krvo::ReceiveLuckyTicketPlace::Place(), (Vector3{5, 6, 0}));
    engine::Destroy(first);
    Frame();
    EXPECT_EQ(krvo::ReceiveLuckyTicketPlace::Place(), (Vector3{0, 0, 0}));
}

}  // namespace
}  // namespace uitest
