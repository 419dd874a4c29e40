/*
 * Checks how canvases, cameras and orientation adapt to the screen. The tests set a simulated
 * resolution, density or orientation, create the components in a given order, and read back the
 * scaler, camera or screen state. Some components act as soon as they become active and others in
 * a later step, so the place of each step matters as much as the values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include "engine/EngineTestSupport.h"

#include "foundation/Error.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/layout/CameraCanvas.h"
#include "ui/layout/CameraScaler.h"
#include "ui/layout/CanvasConvert.h"
#include "ui/layout/DeviceDetect.h"

namespace krvo {
namespace {

class ScreenAdaptation : public enginetest::EngineTest {
protected:
    // The screen state is static and would outlast the test, so a resolution or density set in one
    // test would otherwise reach the next.
    ~ScreenAdaptation() override { engine::Screen::Reset(); }

    // Registers a builder for the shared settings, from which canvases without sizes of their own
    // take their reference size. Tests call it themselves because one of them needs the lookup to
    // fail.
    void RegisterSettings() {
        engine::Resources::Register(
            CanvasConvertSetting::SETTING_PATH,
            [](engine::SceneObject& root) { root.AddComponent<CanvasConvertSetting>(); });
    }
    // The object is active, so CanvasConvert does its work on being added, without a step. The
    // canvas and its scaler are therefore put on the object first.
    engine::Canvas& AdaptedCanvas() {
        engine::RectTransform& root = engine::CreateUiObject("canvas");
        engine::Canvas& canvas = root.Object().AddComponent<engine::Canvas>();
        root.Object().AddComponent<engine::CanvasScaler>();
        root.Object().AddComponent<CanvasConvert>();
        return canvas;
    }
};

// The test divides the long side by the short one, so turning the device changes nothing, and up
// to 1.5 counts as a tablet. Expand takes the smaller of the two side ratios: 1536x2048 gives 1536
// / 1000 = 1.536, and 1080x1920 gives 1080 / 750 = 1.44. At 1501 / 1000 = 1.501 the limit is just
// passed.
TEST_F(ScreenAdaptation, TabletTestAndReferenceSizeByAspect) {
    struct Case {
        int width, height;
        bool tablet;
        float reference;
        float scale;
    };
    const Case cases[] = {
        {1536, 2048, true, 1000, 1.536f},  // 4:3
        {2048, 1536, true, 1000, 1.536f},  // 4:3 lying down
        {1080, 1920, false, 750, 1.44f},   // 16:9
        {1000, 1000, true, 1000, 1.0f},    // square
        {1000, 1500, true, 1000, 1.0f},    // 3:2, the limit
        {1000, 1501, false, 750, 1000.0f / 750.0f},
    };
    RegisterSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::SetResolution(c.width, c.height);
        // Created anew for each case, so an aspect line logged by an earlier case cannot satisfy
        // the check.
        engine::LogCapture log;
        EXPECT_EQ(DeviceDetect::IsTabletResolution(), c.tablet);
        EXPECT_TRUE(log.Contains("aspect: "));
        engine::Canvas& canvas = AdaptedCanvas();
        auto* scaler = canvas.Object().GetComponent<engine::CanvasScaler>();
        EXPECT_EQ(scaler->UiScaleMode(), engine::ScaleMode::ScaleWithScreenSize);
        EXPECT_EQ(scaler->MatchMode(), engine::ScreenMatchMode::Expand);
        EXPECT_EQ(scaler->ReferenceResolution(), (engine::Vector2{c.reference, c.reference}));
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f);
        engine::Destroy(canvas.Object());
        core.Step();
    }
}

TEST_F(ScreenAdaptation, AspectIsLoggedAsTheShortestFloat) {
    engine::Screen::SetResolution(1536, 2048);
    engine::LogCapture log;
    (void)DeviceDetect::IsTabletResolution();
    // The float nearest to 4/3 is about 1.33333337, and 1.3333334 is the shortest decimal that
    // reads back as that float. Six-digit formatting would print 1.33333 and fail.
    EXPECT_TRUE(log.Contains("aspect: 1.3333334"));
}

TEST_F(ScreenAdaptation, OwnSizesReplaceTheSharedOnes) {
    RegisterSettings();
    engine::Screen::SetResolution(1080, 1920);
    engine::RectTransform& root = engine::CreateUiObject("canvas");
    // Kept inactive until the sizes are set, since CanvasConvert would otherwise convert with the
    // shared ones as soon as it is added.
    root.Object().SetActive(false);
    root.Object().AddComponent<engine::Canvas>();
    auto& scaler = root.Object().AddComponent<engine::CanvasScaler>();
    auto& convert = root.Object().AddComponent<CanvasConvert>();
    convert.SetUseOwnerSetting(true);
    // 1920 / 1080 is about 1.78, above the tablet limit, so the second of the two sizes is the one
    // expected.
    convert.SetOwnerSizes({1200, 1200}, {640, 960});
    root.Object().SetActive(true);
    EXPECT_EQ(scaler.ReferenceResolution(), (engine::Vector2{640, 960}));
}

TEST_F(ScreenAdaptation, MissingSettingsAssetIsAClearError) {
    try {
        (void)CanvasConvertSetting::Instance();
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "CanvasConvertSetting not found!!!");
    }
}

TEST_F(ScreenAdaptation, DiagonalUsesTheAssetDensityWhenTheScreenHasNone) {
    RegisterSettings();
    engine::Screen::SetResolution(1080, 1920);
    CanvasConvert& convert = *AdaptedCanvas().Object().GetComponent<CanvasConvert>();
    engine::LogCapture log;
    // The diagonal is sqrt(1080² + 1920²), about 2202.9 pixels; divided by the density of 160 from
    // the settings, that is 13.768 inches.
    EXPECT_NEAR(convert.DeviceDiagonalSizeInInches(), 13.7681f, 1e-3f);
    EXPECT_TRUE(log.Contains("160Getting device inches: 13.768"));
    // A density reported by the screen takes precedence. 480 is three times 160, so the same
    // pixels measure a third as many inches.
    engine::Screen::SetDpi(480);
    EXPECT_NEAR(convert.DeviceDiagonalSizeInInches(), 13.7681f / 3, 1e-3f);
}

// Adds a main camera and a scaler on a screen of aspect 0.5. There the visible width, 2 * size *
// 0.5, equals the orthographic size, so the two can be compared directly.
class CameraFit : public ScreenAdaptation {
protected:
    CameraFit() {
        engine::Screen::SetResolution(1000, 2000);  // aspect 0.5
        camera = &engine::CreateObject("Main Camera").AddComponent<engine::Camera>();
        camera->SetMain(true);
        scaler = &engine::CreateObject("fit").AddComponent<CameraScaler>();
    }
    engine::Camera* camera;
    CameraScaler* scaler;
};

TEST_F(CameraFit, ShowsTheWantedWidthThenHeight) {
    core.Advance(0.6);  // the pending default fit: 6 units across
    EXPECT_NEAR(CameraScaler::OrthographicBounds(*camera).size.x, 6.0f, 1e-3f);
    scaler->SetWidth(8);
    // Less than halfway into a second the camera is still between the old width of 6 and the new
    // one of 8, so the change is gradual and not a jump.
    core.Advance(0.25);
    const float halfway = camera->OrthographicSize();
    EXPECT_GT(halfway, 6.0f);
    EXPECT_LT(halfway, 8.0f);
    core.Advance(0.3);
    EXPECT_NEAR(CameraScaler::OrthographicBounds(*camera).size.x, 8.0f, 1e-3f);
    // Switches from width to height and stores 4 at once, while the camera gets there over time.
    // It ends at an orthographic size of 2, which is half the visible height.
    scaler->SetHeight(4);
    EXPECT_FALSE(scaler->UseWidth());
    EXPECT_FLOAT_EQ(scaler->SizeCamera(), 4.0f);
    core.Advance(0.6);
    EXPECT_NEAR(CameraScaler::OrthographicBounds(*camera).size.y, 4.0f, 1e-3f);
}

TEST_F(CameraFit, PerspectiveCameraIsLeftAlone) {
    camera->SetOrthographic(false);
    core.Advance(1.0);
    // 5 is the size the camera was created with. The fit pending since the scaler's creation is
    // dropped, not kept until the camera turns orthographic.
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5.0f);
    EXPECT_FALSE(scaler->IsUpdatePending());
}

TEST_F(ScreenAdaptation, SecondBackgroundLeavesAndHandsOverItsCamera) {
    // Wires the canvas and camera while the root is inactive, because Background settles which
    // instance stays once it wakes up.
    auto makeBackground = [](const char* name, engine::Camera* camera) -> Background& {
        engine::RectTransform& root = engine::CreateUiObject(name);
        root.Object().SetActive(false);
        engine::Canvas& canvas = root.Object().AddComponent<engine::Canvas>();
        canvas.SetWorldCamera(camera);
        Background& background = root.Object().AddComponent<Background>();
        background.SetCanvas(&canvas);
        root.Object().SetActive(true);
        return background;
    };
    engine::Camera& oldCamera = engine::CreateObject("old").AddComponent<engine::Camera>();
    engine::Camera& newCamera = engine::CreateObject("new").AddComponent<engine::Camera>();
    Background& kept = makeBackground("bg1", &oldCamera);
    EXPECT_EQ(Background::Instance(), &kept);
    EXPECT_TRUE(kept.Object().IsPersistent());
    // A plain reference would dangle after the step; the Ref turns false when its object is
    // destroyed.
    engine::Ref<engine::SceneObject> second(makeBackground("bg2", &newCamera).Object());
    core.Step();
    EXPECT_FALSE(second);
    // The first background stays, but its canvas now draws through the camera that came with the
    // second.
    EXPECT_EQ(kept.GetCanvas()->WorldCamera(), &newCamera);
}

TEST_F(ScreenAdaptation, CameraCanvasTakesTheMainCameraOnceOneExists) {
    engine::RectTransform& root = engine::CreateUiObject("canvas");
    engine::Canvas& canvas = root.Object().AddComponent<engine::Canvas>();
    root.Object().AddComponent<CameraCanvas>();
    // Without a main camera the component has to keep looking, as the camera created below is
    // picked up in the next step.
    core.Step();
    EXPECT_EQ(canvas.WorldCamera(), nullptr);
    engine::Camera& main = engine::CreateObject("cam").AddComponent<engine::Camera>();
    main.SetMain(true);
    core.Step();
    EXPECT_EQ(canvas.WorldCamera(), &main);
    EXPECT_EQ(canvas.GetRenderMode(), engine::RenderMode::ScreenSpaceCamera);
}

TEST_F(ScreenAdaptation, OrientationLimitsThenAutoRotates) {
    engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    engine::SceneObject& holder = engine::CreateObject("orientation");
    holder.SetActive(false);
    holder.AddComponent<OrientationDevice>();
    holder.SetActive(true);
    // Activation alone forces portrait and rules out landscape, before any step has run. Auto
    // rotation returns only in the following step, so the screen is upright first.
    EXPECT_EQ(engine::Screen::Orientation(), engine::ScreenOrientation::Portrait);
    EXPECT_TRUE(engine::Screen::AutorotateTo(engine::ScreenOrientation::PortraitUpsideDown));
    EXPECT_FALSE(engine::Screen::AutorotateTo(engine::ScreenOrientation::LandscapeRight));
    core.Step();
    EXPECT_EQ(engine::Screen::Orientation(), engine::ScreenOrientation::AutoRotation);
}

TEST_F(ScreenAdaptation, CameraColorPicksOneOfItsColours) {
    const std::vector<engine::Color> colors = {engine::Color::FromRgba(0x112233FF),
                                               engine::Color::FromRgba(0x445566FF),
                                               engine::Color::FromRgba(0x778899FF)};
    engine::Camera& main = engine::CreateObject("cam").AddComponent<engine::Camera>();
    main.SetMain(true);
    std::set<uint32_t> seen;
    // Fixed seeds give the same picks in every run. With fair draws, the chance that 30 of them
    // miss one of three colours is about 3 * (2/3)^30, or 0.00002.
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        engine::Random::Seed(seed);
        auto& color = engine::CreateObject("color").AddComponent<CameraColor>();
        color.SetColors(colors);
        core.Step();
        const engine::Color picked = main.BackgroundColor();
        const auto it = std::find(colors.begin(), colors.end(), picked);
        // Stops at a colour outside the list; otherwise the index of end(), 3, would enter the set
        // and could make up for a missing colour.
        ASSERT_NE(it, colors.end());
        seen.insert(static_cast<uint32_t>(it - colors.begin()));
        engine::Destroy(color.Object());
    }
    EXPECT_EQ(seen.size(), colors.size());
}

}  // namespace
}  // namespace krvo
