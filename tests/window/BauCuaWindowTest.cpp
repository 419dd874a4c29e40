// The dice game's screens as the app builds them, drawn in a real window: the dice lobby's two
// buttons, the table mid-round (seats around, bowl and plate top centre, the faces in their
// grid, the picker bottom right, the toolbar top left) and the history popup.
#include <gtest/gtest.h>

#include <string>

#include "WindowFixture.h"
#include "backend/AccountManager.h"
#include "minigames/BauCuaHistoryPopup.h"
#include "minigames/BauCuaLook.h"
#include "minigames/BauCuaScenes.h"
#include "minigames/BauCua_GameController.h"
#include "minigames/RealtimeRoomController.h"
#include "platform/TempFolder.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/realtime/ParamArray.h"
#include "platform/realtime/ParamObject.h"
#include "ui/popups/CommonPopupTemplates.h"

namespace windowtest {
namespace {

using engine::Vector2;
using platform::ParamArray;
using platform::ParamObject;

platform::Rgba Pixel(engine::Color c) {
    const auto channel = [](float v) {
        return static_cast<uint8_t>(v * 255.0f + 0.5f);
    };
    return {channel(c.r), channel(c.g), channel(c.b), 255};
}

class BauCuaWindow : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        platform::PreferenceStore::UseFile(_folder.Path() / "prefs.sqlite");
        krvo::RegisterCommonPopupTemplates();
        krvo::RegisterBauCuaTemplates();
    }

    // The table of a chip room of seven with the player at seat 2 and two others.
    void BuildTable() {
        krvo::AccountManager::Instance().MyAccount.id = "me";
        rooms = &engine::CreateObject("Rooms").AddComponent<krvo::RealtimeRoomController>();
        platform::Room room;
        room.name = "room-1";
        room.maxUsers = 7;
        room.variables = {{"gameType", platform::ParamValue(std::string("baucua"))},
                          {"tableType", platform::ParamValue(std::string("chip"))}};
        rooms->OnRoomJoin(room);
        krvo::BuildBauCuaInGameScene(*canvas);
        for (int i = 0; i < 3; ++i) {
            engineLoop->Step();
        }
        ParamArray seats;
        for (int32_t seat : {0, 2, 5}) {
            seats.AddParamObject(
                ParamObject()
                    .PutInt("playerId", seat)
                    .PutUtfString("id", seat == 2 ? "me" : "p" + std::to_string(seat))
                    .PutUtfString("name", "P")
                    .PutLong("chip", 250000)
                    .PutLong("gem", 3));
        }
        rooms->OnRoomCommand(1, ParamObject().PutParamArray("seats", std::move(seats)));
        game = krvo::BauCua_GameController::Instance();
        // The dice of the last round, shown as the player comes in (the plate stays square).
        game->OnRoundCommand(1, ParamObject().PutIntArray("betResults", {3, 3, 1}));
        for (int i = 0; i < 60; ++i) {
            engineLoop->Step();
        }
    }

    platform::Rgba AtCanvas(Vector2 canvasPoint) const {
        const Vector2 s = Screen(canvasPoint);
        return At(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    int Ink(Vector2 canvasPoint, int halfWidth, int halfHeight, platform::Rgba like) const {
        const Vector2 s = Screen(canvasPoint);
        return CountUnlike(static_cast<int>(s.x) - halfWidth, static_cast<int>(s.y) - halfHeight,
                           static_cast<int>(s.x) + halfWidth, static_cast<int>(s.y) + halfHeight,
                           like);
    }

    krvo::RealtimeRoomController* rooms = nullptr;
    krvo::BauCua_GameController* game = nullptr;

private:
    testing_support::TempFolder _folder;
};

TEST_F(BauCuaWindow, TheDiceLobbyShowsItsTwoQuickJoinButtonsOnTheFelt) {
    krvo::BuildBauCuaHomeScene(*canvas);
    engineLoop->Step();
    Draw();
    const platform::Rgba felt = Pixel(krvo::baucua_look::FELT);
    EXPECT_TRUE(Near(AtCanvas({0, -250}), felt)) << "the felt is drawn";
    for (Vector2 button : {Vector2{-180, -40}, Vector2{180, -40}}) {
        EXPECT_GT(Ink(button, 90, 30, felt), 5000) << button.x;
    }
    EXPECT_GT(Ink({0, 200}, 150, 30, felt), 200) << "the title is written";
}

TEST_F(BauCuaWindow, TheTableShowsSeatsBowlPlateFacesPickerAndToolbarWhereTheyBelong) {
    BuildTable();
    Draw();
    using namespace krvo::baucua_look;
    const platform::Rgba felt = Pixel(FELT);
    EXPECT_TRUE(Near(AtCanvas({-330, -180}), felt)) << "the felt between the parts";
    // Top centre: the plate with its dice, and the bowl lifted off to its right.
    EXPECT_TRUE(Near(AtCanvas({krvo::BAUCUA_PLATE_POSITION.x, krvo::BAUCUA_PLATE_POSITION.y + 60}),
                     Pixel(PLATE)));
    // Each die lies turned at random: look within its inscribed circle, off its name.
    EXPECT_TRUE(Near(AtCanvas({-80, krvo::BAUCUA_PLATE_POSITION.y - 22}), Pixel(FACE_COLOURS[3])))
        << "the first die shows the fish";
    EXPECT_TRUE(Near(AtCanvas({80, krvo::BAUCUA_PLATE_POSITION.y - 22}), Pixel(FACE_COLOURS[1])))
        << "the last die shows the calabash";
    EXPECT_TRUE(Near(AtCanvas({265 + 100, krvo::BAUCUA_PLATE_POSITION.y + 10 + 50}), Pixel(BOWL)))
        << "the bowl is open";
    // Mid-table: the six faces in a 3x2 grid, each in its colour.
    for (int32_t face = 0; face < 6; ++face) {
        const Vector2 at = krvo::BAUCUA_FACE_POSITIONS[static_cast<size_t>(face)];
        EXPECT_TRUE(Near(AtCanvas({at.x - 65, at.y + 45}), Pixel(FACE_COLOURS[face])))
            << "face " << face;
    }
    // The seats: the player's bottom centre and the others around, each a panel; an empty
    // seat shows its lighter place.
    for (size_t seat : {size_t{0}, size_t{3}, size_t{5}}) {
        const Vector2 at = krvo::BAUCUA_SEAT_POSITIONS[seat];
        EXPECT_FALSE(Near(AtCanvas({at.x + 60, at.y + 40}), felt, 10)) << "seat " << seat;
    }
    const platform::Rgba occupied =
        AtCanvas({krvo::BAUCUA_SEAT_POSITIONS[0].x + 60, krvo::BAUCUA_SEAT_POSITIONS[0].y + 40});
    const platform::Rgba empty =
        AtCanvas({krvo::BAUCUA_SEAT_POSITIONS[1].x + 60, krvo::BAUCUA_SEAT_POSITIONS[1].y + 40});
    EXPECT_FALSE(Near(occupied, empty, 6)) << "an empty place is drawn apart from a player";
    EXPECT_GT(Ink({krvo::BAUCUA_SEAT_POSITIONS[0].x + 30, krvo::BAUCUA_SEAT_POSITIONS[0].y - 15},
                  45, 12, occupied),
              20)
        << "the player's chips are written";
    // Bottom right: the picker and its three amounts; top left: the toolbar's buttons.
    const Vector2 picker = krvo::BAUCUA_PICKER_POSITION;
    EXPECT_FALSE(Near(AtCanvas({picker.x - 190, picker.y + 30}), felt, 10));
    EXPECT_GT(Ink({picker.x, picker.y}, 30, 15, AtCanvas({picker.x, picker.y + 24})), 20);
    for (int i = 0; i < 5; ++i) {
        const Vector2 at{krvo::BAUCUA_TOOLBAR_FIRST.x + krvo::BAUCUA_TOOLBAR_STEP * i,
                         krvo::BAUCUA_TOOLBAR_FIRST.y};
        EXPECT_GT(Ink(at, 30, 25, felt), 1000) << "toolbar button " << i;
    }
}

TEST_F(BauCuaWindow, TheHistoryPopupShowsItsRowsAndTheFaceCounts) {
    BuildTable();
    for (int32_t i = 0; i < 4; ++i) {
        ParamArray none;
        game->OnRoundCommand(7, ParamObject()
                                    .PutIntArray("betResults", {i, 4, 4})
                                    .PutParamArray("results", std::move(none)));
    }
    krvo::BauCuaHistoryPopup::ShowPopup();
    for (int i = 0; i < 90; ++i) {
        engineLoop->Step();
    }
    Draw();
    krvo::BauCuaHistoryPopup* popup = engine::FindObjectOfType<krvo::BauCuaHistoryPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Rows().size(), 4u);
    // The newest row on top: its first die is the fish (face 3), then crab, crab.
    engine::SceneObject& top = *popup->Rows().back()->Object().FindChild("Die0");
    auto& rect = dynamic_cast<engine::RectTransform&>(top.GetTransform());
    engine::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    const int cx = static_cast<int>((corners[0].x + corners[2].x) / 2);
    const int cy = static_cast<int>((corners[0].y + corners[2].y) / 2);
    EXPECT_TRUE(Near(At(cx - 18, cy + 12), Pixel(krvo::baucua_look::FACE_COLOURS[3]), 10));
    // Every row below it is drawn too.
    const platform::Rgba row = At(cx + 160, cy + 16);
    EXPECT_GT(CountUnlike(cx + 120, cy - 14, cx + 400, cy + 14, row), 30) << "its date";
    // The count of face 4 (eight dice) is written under its picture.
    EXPECT_EQ(popup->CountItem(4)->Value(), 8);
}

}  // namespace
}  // namespace windowtest
