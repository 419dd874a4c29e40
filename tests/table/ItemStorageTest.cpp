// The reward item icons: a template copied under its parent with its transform reset, and
// item ids from outside that name no template or are no safe name.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "table/ItemStorage.h"

namespace {

TEST(ItemStorage, AnItemIsACopyOfItsTemplateUnderTheParentWithItsTransformReset) {
    engine::Engine loop(engine::ClockKind::Manual);
    engine::Resources::Register("Items/chip", [](engine::SceneObject& root) {
        root.GetTransform().SetLocalPosition({40, 50, 0});
        root.GetTransform().SetLocalScale({3, 3, 1});
    });
    engine::SceneObject& row = engine::CreateObject("Row");
    engine::SceneObject* item = krvo::ItemStorage::LoadItem("chip", &row);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Parent(), &row);
    EXPECT_EQ(item->GetTransform().LocalPosition().x, 0);
    EXPECT_EQ(item->GetTransform().LocalScale().x, 1);
    EXPECT_NE(krvo::ItemStorage::LoadItem("chip", &row), item);

    engine::LogCapture log;
    for (const char* id : {"gem", "../chip", "chip/../chip", ""}) {
        EXPECT_EQ(krvo::ItemStorage::LoadItem(id, &row), nullptr) << id;
    }
    EXPECT_TRUE(log.Contains("refused the item id"));
    EXPECT_TRUE(log.Contains("no item template for gem"));
}

}  // namespace
