/*
 * Pins down how the picture cache sheds entries: while it holds more than fifty, one picture
 * without users goes every three seconds. Pictures are added under an id, and asking an item for
 * its texture on behalf of a component makes that component a user. A picture stays as long as one
 * of its users exists, and destroying the users' scene object ends their claim. Time moves only
 * when a test steps or advances the engine, so the counts are exact.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FrameFixture.h"
#include "foundation/ImageMemoryCacheHelper.h"
#include "foundation/StorageTextureHelper.h"
#include "platform/engine/SceneObject.h"

namespace {

using krvo::StorageTextureHelper;

// The width doubles as a mark that tells one picture from another, as in the test that adds widths
// 3 and 7 under one id.
std::unique_ptr<platform::Texture> Picture(int32_t width) {
    auto texture = std::make_unique<platform::Texture>();
    texture->width = width;
    texture->height = 1;
    // Four bytes for each pixel of the single row, so the buffer agrees with width and height.
    texture->rgba.assign(static_cast<size_t>(width) * 4, 0);
    return texture;
}

class Avatar : public engine::Component {};

class TextureCacheTest : public foundationtest::FrameFixture {
protected:
    StorageTextureHelper& Cache() { return *StorageTextureHelper::Instance(); }
    void Fill(int count) {
        for (int i = 0; i < count; ++i) {
            Cache().AddTextureItem("id" + std::to_string(i), Picture(1));
        }
    }
};

// With 53 cached, 2.9 s frees nothing, 3.1 s frees one (52), 6.1 s two (51) and 9.1 s three (50);
// after 30 s it is still 50.
struct PruneCase {
    int cached;
    double seconds;
    size_t left;
};

TEST(TextureCachePruneTest, UnusedPicturesAreFreedOneEveryThreeSecondsDownToFifty) {
    const PruneCase cases[] = {
        {50, 30.0, 50}, {51, 3.1, 50}, {53, 2.9, 53},  {53, 3.1, 52},
        {53, 6.1, 51},  {53, 9.1, 50}, {53, 30.0, 50},
    };
    engine::Log::SetEcho(false);
    for (const PruneCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.cached) + " after " + std::to_string(c.seconds));
        // Each row needs an engine and a cache of its own: the ids repeat from row to row, and
        // leftovers would falsify the counts.
        engine::Engine core(engine::ClockKind::Manual);
        StorageTextureHelper& cache = *StorageTextureHelper::Instance();
        for (int i = 0; i < c.cached; ++i) {
            cache.AddTextureItem("id" + std::to_string(i), Picture(1));
        }
        core.Step();
        core.Advance(c.seconds);
        EXPECT_EQ(cache.Count(), c.left);
    }
    // The echo setting outlives the engines made above, so it is switched back for the tests that
    // follow.
    engine::Log::SetEcho(true);
}

TEST_F(TextureCacheTest, APictureInUseIsNeverFreedAndOneWhoseAvatarsAreGoneIsFreedInItsTurn) {
    // Three above the fifty that may stay, so there is still something to free after the first
    // removal.
    Fill(53);
    engine::SceneObject& shown = engine::CreateObject("shown");
    engine::SceneObject& gone = engine::CreateObject("gone");
    // The first entry stays on screen; the second had two avatars that both went away.
    ASSERT_NE(Cache().GetTextureItem("id0")->GetTexture(shown.AddComponent<Avatar>()), nullptr);
    Cache().GetTextureItem("id1")->GetTexture(gone.AddComponent<Avatar>());
    Cache().GetTextureItem("id1")->GetTexture(gone.AddComponent<Avatar>());
    engine::Destroy(gone);
    core.Step();
    core.Advance(3.1);
    // 3.1 s is enough for one removal. It passes over id0, which is in use, and takes id1, the
    // first entry without users.
    EXPECT_EQ(Cache().Count(), 52u);
    EXPECT_NE(Cache().GetTextureItem("id0"), nullptr);
    EXPECT_EQ(Cache().GetTextureItem("id1"), nullptr);
    // A minute would allow twenty removals, but they end at fifty, with the oldest entry still
    // there because of its user.
    core.Advance(60);
    EXPECT_EQ(Cache().Count(), 50u);
    EXPECT_NE(Cache().GetTextureItem("id0"), nullptr);
    EXPECT_EQ(Cache().GetTextureItem("id0")->UserCount(), 1u);
}

TEST_F(TextureCacheTest, ASecondPictureUnderACachedIdIsDroppedAndTheFirstKept) {
    Cache().AddTextureItem("a", Picture(3));
    Cache().AddTextureItem("a", Picture(7));
    engine::SceneObject& avatar = engine::CreateObject("avatar");
    EXPECT_EQ(Cache().Count(), 1u);
    // Width 3 shows that the first picture was kept; the count alone would not tell which one
    // survived.
    EXPECT_EQ(Cache().GetTextureItem("a")->GetTexture(avatar.AddComponent<Avatar>())->width, 3);
    EXPECT_EQ(Cache().GetTextureItem("b"), nullptr);
}

TEST_F(TextureCacheTest, CheckDisposeFreesOnlyWhenNoUserIsLeft) {
    // Built outside the cache, so the pruning cannot free it and only the calls below decide.
    StorageTextureHelper::TextureItem item("x", Picture(1));
    engine::SceneObject& first = engine::CreateObject("first");
    engine::SceneObject& second = engine::CreateObject("second");
    item.GetTexture(first.AddComponent<Avatar>());
    item.GetTexture(second.AddComponent<Avatar>());
    EXPECT_FALSE(item.CheckDispose());
    engine::Destroy(first);
    EXPECT_FALSE(item.CheckDispose());
    EXPECT_EQ(item.UserCount(), 1u);
    engine::Destroy(second);
    EXPECT_TRUE(item.CheckDispose());
    EXPECT_TRUE(item.CheckDispose());  // freed already
}

TEST_F(TextureCacheTest, TheSecondCacheStaysEmpty) {
    EXPECT_EQ(krvo::ImageMemoryCacheHelper::Instance()->Count(), 0u);
}

}  // namespace
