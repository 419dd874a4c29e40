/*
 * Feeds accounts to avatar boxes, lets the pictures download from a loopback server, and checks
 * what the boxes show and how many users the shared texture cache counts. The Avatars constructor
 * registers the scene templates and points the picture helper at the server, so it has to run
 * before MakeAvatar loads a template. Downloads finish on another thread in real time, so tests
 * wait for them with Until and use Frames only to let settled work run. Profiles builds on the
 * same set-up and wires a name label, a button and a profile box around one avatar.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/AccountManager.h"
#include "foundation/FacebookAvatarHelper.h"
#include "foundation/StorageTextureHelper.h"
#include "platform/LoopbackFileServer.h"
#include "platform/TestPictures.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "screens/ProfilePopup.h"
#include "screens/ProfilePopupTemplates.h"
#include "ui/WidgetTestSupport.h"
#include "ui/boxes/AvatarBox.h"
#include "ui/boxes/BorderBox.h"
#include "ui/boxes/ProfileBox.h"
#include "ui/boxes/SkinBox.h"
#include "ui/popups/PopupController.h"

namespace uitest {
namespace {

using krvo::Account;
using krvo::AvatarBox;

// The server looks pictures up by this whole string, query included, so it must match the request
// the helper sends. Id "1001" gives "/1001/picture?type=normal".
std::string PicturePath(const std::string& facebookId) {
    return "/" + facebookId + "/picture?type=normal";
}

// The parts of one avatar built from a template, as a screen would hold them.
struct Avatar {
    // These pointers refer to objects of one instantiated template and own nothing, so they must
    // not be used once that avatar is destroyed.
    AvatarBox* box = nullptr;
    engine::SceneObject* skin = nullptr;
    krvo::SkinBox* skinBox = nullptr;
    engine::SceneObject* borderPlace = nullptr;
    engine::RawImage* picture = nullptr;
    engine::SceneObject* vip = nullptr;

    // Reads the border from the scene, as the name of the first object under the place, so
    // "border_3" means that template was really instantiated there. An empty place gives an empty
    // string.
    [[nodiscard]] std::string Border() const {
        return borderPlace->ChildCount() == 0 ? "" : borderPlace->GetChild(0)->Name();
    }
};

// Each test gets its own fixture and so its own server, which is why a test may compare Served()
// with an exact number.
class Avatars : public WidgetTest {
protected:
    // The server answers only for the listed ids. Id "3003" is left out on purpose: the failed
    // download test depends on it having no picture.
    Avatars()
        : server({{PicturePath("1001"), testing_support::TinyPng()},
                  {PicturePath("1002"), testing_support::TinyPng()},
                  {PicturePath("1003"), testing_support::TinyPng()},
                  {PicturePath("1004"), testing_support::TinyPng()},
                  {PicturePath("2002"), testing_support::TinyPng()},
                  // A few kilobytes that would decode to 32 MB.
                  {PicturePath("4004"), testing_support::FlatPng(4096, 2048)}}) {
        // The borders are empty objects because the tests tell them apart by name alone. A test
        // that sets another borderId needs that name added here.
        for (const char* name : {"border_default", "border_3"}) {
            engine::Resources::Register(
                std::string("Borders/") + name,
                [](engine::SceneObject& root) { root.AddComponent<engine::RectTransform>(); });
        }
        // The builder captures nothing, so it does not depend on this fixture still being alive
        // when it runs. The names given to the children are the ones MakeAvatar searches for, so
        // rename them in both places.
        engine::Resources::Register("Test/Avatar", [](engine::SceneObject& root) {
            root.AddComponent<engine::RectTransform>();
            auto& skin =
                engine::CreateUiObject("Skin", &root).Object().AddComponent<krvo::SkinBox>();
            // The four skin images hang under Parts, not directly under Skin, and the image helper
            // holds a reference to Parts, so Parts has to exist first.
            engine::SceneObject& parts = engine::CreateUiObject("Parts", &skin.Object()).Object();
            auto image = [&parts](const char* name) {
                return &engine::CreateUiObject(name, &parts).Object().AddComponent<engine::Image>();
            };
            skin.SetParts(&parts, image("Body"), image("Face"), image("Hair"), image("Kit"));
            auto& border =
                engine::CreateUiObject("Border", &root).Object().AddComponent<krvo::BorderBox>();
            engine::RectTransform& place = engine::CreateUiObject("Place", &border.Object());
            border.SetBorderPlace(&place);
            auto& picture =
                engine::CreateUiObject("Picture", &root).Object().AddComponent<engine::RawImage>();
            engine::SceneObject& vip = engine::CreateUiObject("Vip", &root).Object();
            root.AddComponent<AvatarBox>().SetParts(&skin, &border, &picture, &vip);
        });
        // The server is a member and is therefore already constructed when the body runs, so its
        // address is known here. Without this call the helper would not ask the loopback server.
        krvo::FacebookAvatarHelper::Instance()->SetGraphUrl(server.Url());
    }

    // Looks the parts up in the new instance, not in the template, so two avatars in one test
    // never share objects. No frame runs here: a test that needs the box to have started must call
    // Frame itself.
    Avatar MakeAvatar() {
        engine::SceneObject& root = engine::Instantiate(*engine::Resources::Load("Test/Avatar"));
        Avatar avatar;
        avatar.box = root.GetComponent<AvatarBox>();
        avatar.skinBox = root.FindChild("Skin")->GetComponent<krvo::SkinBox>();
        avatar.skin = root.FindChild("Skin");
        avatar.borderPlace = root.FindChild("Border/Place");
        avatar.picture = root.FindChild("Picture")->GetComponent<engine::RawImage>();
        avatar.vip = root.FindChild("Vip");
        return avatar;
    }

    // An empty facebookId makes an account that is shown by its skin. The body is set explicitly
    // so that a test can recognise this skin in the skin box.
    static Account Player(const std::string& id, const std::string& facebookId = {}) {
        Account account;
        account.id = id;
        account.name = "Player " + id;
        account.externalIds.FB = facebookId;
        account.skin.body = "body_2";
        return account;
    }

    // Null means that the cache has no picture under this id. The tests rely on this both to see
    // that a download has landed and to prove that a refused one left nothing behind.
    static krvo::StorageTextureHelper::TextureItem* Cached(const std::string& facebookId) {
        return krvo::StorageTextureHelper::Instance()->GetTextureItem(facebookId);
    }

    // Frames until the condition holds or 5 s of real time pass (downloads run on their own
    // thread).
    bool Until(const std::function<bool()>& condition) {
        // The limit uses the real clock because the engine's clock is manual and says nothing
        // about how far a download thread has come.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!condition() && std::chrono::steady_clock::now() < end) {
            Frame();
            // Gives the download thread time to run instead of spinning through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asks once more, so a condition met by the very last frame still counts. The condition
        // can thus run again after it has held and must not change anything.
        return condition();
    }

    testing_support::LoopbackFileServer server;
};

// One frame is needed before the checks, and no data is given to the box: the hidden parts and the
// default border come from its own start.
TEST_F(Avatars, ABoxCreatedWithoutAPlayerShowsNothingButTheDefaultBorder) {
    Avatar avatar = MakeAvatar();
    Frame();
    EXPECT_EQ(avatar.box->AccountId(), "");
    EXPECT_FALSE(avatar.skin->ActiveSelf());
    EXPECT_FALSE(avatar.picture->Object().ActiveSelf());
    EXPECT_FALSE(avatar.vip->ActiveSelf());
    EXPECT_EQ(avatar.Border(), "border_default");
}

// Covers both stages: after one frame the box shows the placeholder, with the VIP mark and border
// already in place, and the picture follows later. The texture name then changes from the
// placeholder to the Facebook id.
TEST_F(Avatars, AFacebookAccountShowsThePlaceholderThenItsPicture) {
    Avatar avatar = MakeAvatar();
    Account player = Player("acc-1", "1001");
    player.vipLevel = 2;
    player.borderId = "border_3";
    avatar.box->UpdateData(player);
    Frame();
    EXPECT_FALSE(avatar.skin->ActiveSelf());
    EXPECT_TRUE(avatar.picture->Object().ActiveSelf());
    EXPECT_EQ(avatar.picture->Texture(), krvo::FacebookAvatarHelper::DEFAULT_TEXTURE);
    EXPECT_TRUE(avatar.vip->ActiveSelf());
    EXPECT_EQ(avatar.Border(), "border_3");

    ASSERT_TRUE(Until([&] { return avatar.box->ShownTexture() != nullptr; }));
    EXPECT_EQ(avatar.picture->Texture(), "1001");
    EXPECT_EQ(avatar.box->ShownTexture()->width, 2);
    // One box shows the picture, so the cache must count exactly one user.
    EXPECT_EQ(Cached("1001")->UserCount(), 1u) << "the cache keeps the picture for the box";
}

// No frame runs between the update and the checks, so the skin has to be applied within the call.
// The VIP mark stays hidden because Player leaves vipLevel at its default.
TEST_F(Avatars, AnOtherAccountShowsItsSkinAndNoVipMark) {
    Avatar avatar = MakeAvatar();
    avatar.box->UpdateData(Player("acc-2"));
    EXPECT_TRUE(avatar.skin->ActiveSelf());
    EXPECT_FALSE(avatar.picture->Object().ActiveSelf());
    EXPECT_FALSE(avatar.vip->ActiveSelf());
    ASSERT_TRUE(avatar.skinBox->Skin().has_value());
    EXPECT_EQ(avatar.skinBox->Skin()->body, "body_2");
}

// Two updates in a row, with no frame between them, leave the first picture still on its way when
// the box already belongs to acc-B. The two cases use different first ids because the cache is
// shared between the rounds, and a picture left by the first round would be found at once in the
// second.
TEST_F(Avatars, APictureArrivingAfterTheBoxMovedOnIsDropped) {
    const struct {
        const char* what;
        const char* first;
        const char* secondFacebook;
    } cases[] = {{"to a skin account", "1002", ""},
                 {"to another Facebook account", "1003", "2002"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Avatar avatar = MakeAvatar();
        avatar.box->UpdateData(Player("acc-A", c.first));
        avatar.box->UpdateData(Player("acc-B", c.secondFacebook));
        const bool secondIsFacebook = *c.secondFacebook != '\0';
        // Waits until A's picture is in the cache, which proves that it did arrive late, and for a
        // Facebook account also until B's own picture is shown. Waiting for B alone could end the
        // test before A's answer came.
        ASSERT_TRUE(Until(
            [&] { return Cached(c.first) && (!secondIsFacebook || avatar.box->ShownTexture()); }));
        Frames(3);
        EXPECT_EQ(avatar.box->AccountId(), "acc-B");
        EXPECT_EQ(Cached(c.first)->UserCount(), 0u) << "the box never took A's picture";
        EXPECT_EQ(avatar.skin->ActiveSelf(), !secondIsFacebook);
        EXPECT_EQ(avatar.picture->Object().ActiveSelf(), secondIsFacebook);
        if (secondIsFacebook) {
            EXPECT_EQ(avatar.picture->Texture(), c.secondFacebook);
        } else {
            EXPECT_EQ(avatar.box->ShownTexture(), nullptr);
        }
    }
}

// The capture starts before the update so that the message cannot be missed. After the failure the
// picture object stays active but its texture name is empty, so the placeholder does not remain
// either.
TEST_F(Avatars, AFailedDownloadLeavesThePictureWithoutTexture) {
    Avatar avatar = MakeAvatar();
    engine::LogCapture log;
    avatar.box->UpdateData(Player("acc-3", "3003"));
    ASSERT_TRUE(Until([&] { return log.Contains("did not load"); }));
    Frame();
    EXPECT_TRUE(avatar.picture->Object().ActiveSelf());
    EXPECT_EQ(avatar.picture->Texture(), "");
    EXPECT_EQ(avatar.box->ShownTexture(), nullptr);
    EXPECT_EQ(Cached("3003"), nullptr);
}

// The picture has 4096 x 2048 pixels, which at 4 bytes each is 33,554,432 bytes once decoded,
// although the file itself is small. The log must name the budget, to tell this refusal from an
// ordinary failed download.
TEST_F(Avatars, APictureOverTheAvatarBudgetIsRefusedFromItsHeader) {
    Avatar avatar = MakeAvatar();
    engine::LogCapture log;
    avatar.box->UpdateData(Player("acc-4", "4004"));
    ASSERT_TRUE(Until([&] { return log.Contains("did not load"); }));
    EXPECT_TRUE(log.Contains("budget"));
    EXPECT_EQ(avatar.box->ShownTexture(), nullptr);
    EXPECT_EQ(Cached("4004"), nullptr);
}

// The slashes and the question mark would change the request path if the id were joined into it.
// The unchanged Served() count shows that no request for it was answered.
TEST_F(Avatars, AFacebookIdThatIsNotANumberIsNeverFetched) {
    Avatar avatar = MakeAvatar();
    const int served = server.Served();
    avatar.box->UpdateData(Player("acc-4", "../../admin?x=1"));
    Frames(3);
    EXPECT_EQ(avatar.picture->Texture(), "");
    EXPECT_EQ(server.Served(), served);
}

// The box is destroyed while its download is under way. The picture still reaches the cache, but
// with no user, since the box that asked for it is gone.
TEST_F(Avatars, ABoxGoneBeforeItsPictureArrivesIsLeftAlone) {
    Avatar avatar = MakeAvatar();
    avatar.box->UpdateData(Player("acc-5", "1004"));
    engine::Destroy(avatar.box->Object());
    ASSERT_TRUE(Until([&] { return Cached("1004") != nullptr; }));
    Frames(2);
    EXPECT_EQ(Cached("1004")->UserCount(), 0u);
}

// The second box is checked before any frame runs, so its picture must come straight from the
// cache. Both boxes point to the same texture, giving two users, and the server count does not
// move.
TEST_F(Avatars, ACachedPictureIsShownWithinTheCall) {
    Avatar first = MakeAvatar();
    first.box->UpdateData(Player("acc-6", "1001"));
    ASSERT_TRUE(Until([&] { return first.box->ShownTexture() != nullptr; }));
    const int served = server.Served();
    Avatar second = MakeAvatar();
    second.box->UpdateData(Player("acc-6", "1001"));
    EXPECT_EQ(second.box->ShownTexture(), first.box->ShownTexture());
    EXPECT_EQ(Cached("1001")->UserCount(), 2u);
    Frames(2);
    EXPECT_EQ(server.Served(), served);
}

// Both requests go out before a frame runs, so neither finds a cached picture and the server
// answers twice. Whichever download is stored first wins, and both callbacks receive that same
// item.
TEST_F(Avatars, TwoPicturesOfOneIdAskedAtOnceDownloadTwiceAndBothGetTheFirst) {
    krvo::FacebookAvatarHelper& helper = *krvo::FacebookAvatarHelper::Instance();
    std::vector<krvo::StorageTextureHelper::TextureItem*> answers;
    for (int i = 0; i < 2; ++i) {
        helper.GetAvatar("1004", [&](krvo::StorageTextureHelper::TextureItem* item) {
            answers.push_back(item);
        });
    }
    ASSERT_TRUE(Until([&] { return answers.size() == 2; }));
    EXPECT_EQ(server.Served(), 2) << "neither asked the cache too late to see the other";
    ASSERT_NE(answers[0], nullptr);
    EXPECT_EQ(answers[1], answers[0]) << "the second picture is dropped, the first kept";
    EXPECT_EQ(Cached("1004"), answers[0]);
}

// The box first gets a VIP Facebook account with its own border, so every part has something to be
// reset. Bot number 7 becomes the account id "bot_7", and the picture still on its way for "1001"
// must not replace the bot's skin.
TEST_F(Avatars, BotDataShowsANewDefaultSkin) {
    Avatar avatar = MakeAvatar();
    Account vip = Player("acc-7", "1001");
    vip.vipLevel = 1;
    vip.borderId = "border_3";
    avatar.box->UpdateData(vip);
    avatar.box->UpdateBotData(7);
    Frame();
    EXPECT_EQ(avatar.box->AccountId(), "bot_7");
    EXPECT_TRUE(avatar.skin->ActiveSelf());
    EXPECT_FALSE(avatar.picture->Object().ActiveSelf());
    EXPECT_FALSE(avatar.vip->ActiveSelf());
    EXPECT_EQ(avatar.Border(), "border_default");
    ASSERT_TRUE(avatar.skinBox->Skin().has_value());
    EXPECT_EQ(avatar.skinBox->Skin()->body, Account::Skin{}.body);
    Frames(30);
    EXPECT_EQ(avatar.box->ShownTexture(), nullptr) << "the Facebook picture came too late";
}

// Keeps the widgets of the last MakeProfile call in members so that the tests can reach them.
class Profiles : public Avatars {
protected:
    Profiles() { krvo::RegisterProfilePopupTemplates(); }
    // The account manager is a singleton, so a player left signed in here would still be there for
    // the next test.
    void TearDown() override {
        Me() = Account{};
        Avatars::TearDown();
    }
    static Account& Me() { return krvo::AccountManager::Instance().MyAccount; }

    // The profile box gets its parts before any frame runs, so tests call Frames afterwards to let
    // it start. The local avatar hides the member of the same name, hence the explicit this.
    krvo::ProfileBox& MakeProfile() {
        Avatar avatar = MakeAvatar();
        auto& name = Add<engine::Text>("Name");
        button = &Add<engine::Button>("ProfileButton");
        auto& profile = Add<krvo::ProfileBox>("Profile");
        profile.SetParts(&name, button, avatar.box);
        nameText = &name;
        this->avatar = avatar;
        return profile;
    }
    // Calls the button's handler directly with a default event, so no pointer position or hit test
    // is involved.
    void ClickProfile() {
        engine::PointerEventData event;
        button->OnPointerClick(event);
    }

    engine::Text* nameText = nullptr;
    engine::Button* button = nullptr;
    Avatar avatar;
};

// The long name has 18 characters. Its first ten end in a space, and the expected text has no
// space before the dots. A name of three characters stays whole, while the empty name of a
// signed-out player gives the dots alone.
TEST_F(Profiles, TheNameIsCutToTenCharactersAndFollowsTheAccount) {
    MakeProfile();
    Frames(2);
    EXPECT_EQ(nameText->GetText(), "...") << "nobody signed in";
    Account me = Player("acc-me");
    me.name = "Alexander Hamilton";
    Me() = me;
    krvo::AccountManager::Instance().UpdateMyAccountHandler.Raise(me);
    EXPECT_EQ(nameText->GetText(), "Alexander...");
    EXPECT_EQ(avatar.box->AccountId(), "acc-me");
    // Only the raised copy is changed this time, not the manager's account, so the label must take
    // the name from the event's argument.
    me.name = "Lan";
    krvo::AccountManager::Instance().UpdateMyAccountHandler.Raise(me);
    EXPECT_EQ(nameText->GetText(), "Lan");
}

// The same button is clicked twice. The account is set between the clicks without raising the
// update event, so the second click works only if the account is read at the moment of the click.
TEST_F(Profiles, TheProfileButtonOpensTheSignedInPlayersProfile) {
    MakeProfile();
    Frames(2);
    ClickProfile();
    Frames(2);
    EXPECT_EQ(krvo::PopupController::Instance()->GetLastPopup(), nullptr)
        << "no profile without a signed-in player";
    Account me = Player("acc-me");
    me.name = "Lan";
    Me() = me;
    ClickProfile();
    Frames(3);
    // The cast gives null both when no popup is open and when the last one is of another type, so
    // the one assertion covers both.
    auto* popup =
        dynamic_cast<krvo::ProfilePopup*>(krvo::PopupController::Instance()->GetLastPopup());
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->ShownAccount().has_value());
    EXPECT_EQ(popup->ShownAccount()->Id(), "acc-me");
}

}  // namespace
}  // namespace uitest
