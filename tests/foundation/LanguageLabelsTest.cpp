/*
 * Checks how scene components show the texts and objects of the current language. A test sets the
 * language on the shared LanguageManager, builds objects with a label or chooser, and runs a frame
 * so that the components start. They read the language when activated, so a later change shows
 * only after the object is switched off and on. Tests that depend on a language set it themselves,
 * because the manager is reached through one shared instance.
 */
#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "foundation/LanguageManager.h"
#include "foundation/LanguageObject.h"
#include "foundation/LanguageStyledTextLabel.h"
#include "foundation/LanguageTextLabel.h"
#include "platform/TempFolder.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/RichText.h"
#include "platform/prefs/PreferenceStore.h"

using engine::CreateObject;
using engine::SceneObject;
using krvo::LanguageManager;

namespace {

class LanguageLabelsTest : public foundationtest::FrameFixture {
protected:
    // Members are built before this body runs, so the folder already exists when the preference
    // file is placed in it.
    LanguageLabelsTest() { platform::PreferenceStore::UseFile(folder / "prefs.sqlite"); }
    void SetLanguage(int32_t language) { LanguageManager::Instance().Setlanguage(language); }

    testing_support::TempFolder folder;
};

TEST_F(LanguageLabelsTest, ALabelShowsItsTextAtEachActivationOnly) {
    SetLanguage(39);
    SceneObject& object = CreateObject("label");
    engine::Text& text = object.AddComponent<engine::Text>();
    object.AddComponent<krvo::LanguageTextLabel>("CLOSE");
    Frame();
    EXPECT_EQ(text.GetText(), "Đóng");
    SetLanguage(10);
    Frames(2);
    EXPECT_EQ(text.GetText(), "Đóng") << "labels do not follow a change until reactivated";
    // Switching the object off and on is enough: the new text is expected at once, without another
    // frame.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(text.GetText(), "Close");
}

TEST_F(LanguageLabelsTest, AMissingKeyShowsTheKey) {
    SceneObject& object = CreateObject("label");
    engine::Text& text = object.AddComponent<engine::Text>();
    object.AddComponent<krvo::LanguageTextLabel>("no_such_key");
    Frame();
    EXPECT_EQ(text.GetText(), "no_such_key");
}

// Passes if starting the label neither throws nor crashes when there is no text to write to.
TEST_F(LanguageLabelsTest, ALabelWithoutATextComponentDoesNothing) {
    SceneObject& object = CreateObject("label");
    object.AddComponent<krvo::LanguageTextLabel>("CLOSE");
    Frame();
    SUCCEED();
}

TEST_F(LanguageLabelsTest, TheStyledLabelKeepsTheMarkup) {
    SetLanguage(10);
    SceneObject& object = CreateObject("label");
    engine::RichText& text = object.AddComponent<engine::RichText>();
    object.AddComponent<krvo::LanguageStyledTextLabel>("REFERRALS_POPUP_INVITE_CODE");
    Frame();
    // The component keeps the tags for drawing, while the displayed text drops them. The [CODE]
    // placeholder stays in both, as the label doesn't fill it in.
    EXPECT_EQ(text.GetText(), "Your referral code: <b><color=#008CD2>[CODE]</color></b>");
    EXPECT_EQ(text.DisplayedText(), "Your referral code: [CODE]");
}

TEST_F(LanguageLabelsTest, OnlyTheObjectsOfTheCurrentLanguageShow) {
    SceneObject& root = CreateObject("flags");
    SceneObject& vietnamese = CreateObject("vn", &root);
    SceneObject& english = CreateObject("en", &root);
    SceneObject& other = CreateObject("other", &root);
    auto& chooser = root.AddComponent<krvo::LanguageObject>();
    // The item for 0 can't be chosen after Setlanguage, which turns 0 into 10; that is why "other"
    // stays hidden in both halves of the test.
    chooser.items = {{39, &vietnamese}, {10, &english}, {0, &other}};
    SetLanguage(39);
    Frame();
    EXPECT_TRUE(vietnamese.ActiveSelf());
    EXPECT_FALSE(english.ActiveSelf());
    EXPECT_FALSE(other.ActiveSelf());
    SetLanguage(0);  // reads as English
    root.SetActive(false);
    root.SetActive(true);
    EXPECT_FALSE(vietnamese.ActiveSelf());
    EXPECT_TRUE(english.ActiveSelf());
    EXPECT_FALSE(other.ActiveSelf());
}

TEST_F(LanguageLabelsTest, AnItemWhoseObjectIsGoneIsSkipped) {
    SceneObject& root = CreateObject("flags");
    SceneObject& english = CreateObject("en", &root);
    auto& chooser = root.AddComponent<krvo::LanguageObject>();
    // The empty reference comes first, so the chooser has to get past it to reach the English
    // item.
    chooser.items = {{39, engine::Ref<SceneObject>()}, {10, &english}};
    SetLanguage(10);
    // Switched off beforehand, so that finding it active proves the chooser turned it on.
    english.SetActive(false);
    Frame();
    EXPECT_TRUE(english.ActiveSelf());
}

}  // namespace
