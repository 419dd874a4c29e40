// The card table scene as the app builds it, drawn mid-game in a real window: the felt, the
// own hand at the bottom, the seat panels of the players around the table and the button bar.
#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "platform/TempFolder.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/realtime/ParamArray.h"
#include "platform/realtime/ParamObject.h"
#include "table/CardManager.h"
#include "table/GameManager.h"
#include "table/InGameScene.h"
#include "table/TableManager.h"
#include "table/TableTemplates.h"

namespace windowtest {
namespace {

using engine::Vector2;
using platform::ParamArray;
using platform::ParamObject;

class TableSceneWindow : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        platform::PreferenceStore::UseFile(_folder.Path() / "prefs.sqlite");
        krvo::RegisterTableTemplates();
        krvo::TableManager& table = krvo::TableManager::Instance();
        table.OnReponseExtension(
            krvo::TableManager::CMD_JOIN,
            ParamObject().PutInt("ti", 3).PutBoolArray("availableSeat", {true, true, true, true}));
        krvo::BuildInGameScene(*canvas);
        engineLoop->Step();
        engineLoop->Step();
        ParamArray records;
        for (int32_t seat : {0, 1, 3}) {
            records.AddParamObject(ParamObject()
                                       .PutInt("p", seat)
                                       .PutUtfString("i", "bot" + std::to_string(seat))
                                       .PutUtfString("n", "Bot " + std::to_string(seat))
                                       .PutLong("c", 50000)
                                       .PutBool("npc", true));
        }
        table.OnReponseExtension(krvo::TableManager::CMD_PLAYER_INIT,
                                 ParamObject().PutParamArray("ps", std::move(records)));
        table.OnReponseExtension(krvo::TableManager::CMD_PLAYER_JOIN, ParamObject()
                                                                          .PutInt("p", 2)
                                                                          .PutUtfString("i", "me")
                                                                          .PutUtfString("n", "Me")
                                                                          .PutLong("c", 80000)
                                                                          .PutBool("m", true));
        krvo::CardManager::Instance()->Snapshot(
            {13, 13, 13, 13},
            {"3S", "4D", "5C", "6H", "8S", "9S", "9C", "1D", "JD", "QS", "KH", "AH", "2S"}, {},
            krvo::HandCardType::None, -1);
        for (int i = 0; i < 60; ++i) {
            engineLoop->Step();
        }
    }

    int Ink(Vector2 canvasPoint, int halfWidth, int halfHeight, platform::Rgba like) const {
        const Vector2 s = Screen(canvasPoint);
        return CountUnlike(static_cast<int>(s.x) - halfWidth, static_cast<int>(s.y) - halfHeight,
                           static_cast<int>(s.x) + halfWidth, static_cast<int>(s.y) + halfHeight,
                           like);
    }
    platform::Rgba AtCanvas(Vector2 canvasPoint) const {
        const Vector2 s = Screen(canvasPoint);
        return At(static_cast<int>(s.x), static_cast<int>(s.y));
    }

private:
    testing_support::TempFolder _folder;
};

TEST_F(TableSceneWindow, MidGameShowsTheFeltTheHandAndTheSeats) {
    Draw();
    const platform::Rgba felt{26, 107, 56, 255};
    EXPECT_TRUE(Near(Background(), felt, 6)) << "the default background is drawn";
    // The own hand fanned at the bottom: white faces across the row.
    int faces = 0;
    for (int i = 0; i < 13; ++i) {
        const float x = 70.0f * static_cast<float>(i - 6) - 30.0f;
        faces += Ink({x, -250}, 10, 40, felt) > 400 ? 1 : 0;
    }
    EXPECT_EQ(faces, 13);
    // The seat panels: the own one at the bottom, the bots left and right, and the empty top
    // seat's invite box, each a dark panel on the felt.
    for (Vector2 seat :
         {Vector2{-535, -100}, Vector2{-535, 200}, Vector2{535, 200}, Vector2{-330, 270}}) {
        EXPECT_FALSE(Near(AtCanvas({seat.x + 60, seat.y - 40}), felt, 10))
            << "no panel at " << seat.x << "," << seat.y;
    }
    // A name is written in the left panel.
    EXPECT_GT(Ink({-500, 225}, 50, 12, AtCanvas({-475, 160})), 20);
}

}  // namespace
}  // namespace windowtest
