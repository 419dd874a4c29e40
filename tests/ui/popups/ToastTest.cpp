/*
 * Tests short messages that appear one by one, slide in, stay and slide out again. The fixture
 * registers a toast template, wires a view to an inactive-built copy of it and reads the visible
 * toasts from the view's children. A message only joins a list; a check every half second turns
 * one entry into a toast, so tests move the clock before looking. One view serves the program, and
 * it outlives scene loads.
 */
#include <gtest/gtest.h>

#include "platform/engine/Resources.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/ui/Text.h"
#include "ui/WidgetTestSupport.h"
#include "ui/popups/GameMessage.h"

namespace uitest {
namespace {

using krvo::GameMessage;
using krvo::GameMessageItem;

class Toasts : public WidgetTest {
protected:
    void SetUp() override {
        engine::Resources::Register("Toast", [](engine::SceneObject& root) {
            root.AddComponent<engine::RectTransform>();
            auto& item = root.AddComponent<GameMessageItem>();
            engine::RectTransform& label = engine::CreateUiObject("Text", &root);
            item.SetMessageText(&label.Object().AddComponent<engine::Text>());
        });
        toasts = Make("Toasts");
    }
    // The base item becomes a child of the view it serves, so code that walks the children meets
    // it along with the toasts.
    GameMessage* Make(std::string name) {
        // Switched off while it is wired, as a template would be, so its creation sees the item.
        engine::SceneObject& object = Ui(std::move(name));
        object.SetActive(false);
        auto& base = *engine::Instantiate(*engine::Resources::Load("Toast"), &object)
                          .GetComponent<GameMessageItem>();
        auto& message = object.AddComponent<GameMessage>();
        message.SetBaseItem(&base);
        object.SetActive(true);
        return &message;
    }
    // The toasts on screen, oldest first, and their texts.
    std::vector<GameMessageItem*> Shown() const {
        std::vector<GameMessageItem*> shown;
        for (engine::SceneObject* child : toasts->Object().Children()) {
            // Leaves out the inactive base item, and also toasts already destroyed but still
            // listed as children until the frame ends.
            if (child->ActiveSelf() && !child->IsDestroyed()) {
                shown.push_back(child->GetComponent<GameMessageItem>());
            }
        }
        return shown;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (GameMessageItem* item : Shown()) {
            texts.push_back(item->MessageText()->GetText());
        }
        return texts;
    }

    GameMessage* toasts = nullptr;
};

// The texts appear at 0.5, 1.0 and 1.5 s and, with 3.5 s of life, leave at 4.0, 4.5 and 5.0 s.
TEST_F(Toasts, ThreeTextsAppearHalfASecondApartAndEachLivesThreeAndAHalfSeconds) {
    Frame();
    toasts->AddMessage("one");
    toasts->AddMessage("two");
    toasts->AddMessage("three");
    EXPECT_TRUE(Shown().empty()) << "nothing at once";
    core.Advance(0.45);
    EXPECT_TRUE(Shown().empty());
    core.Advance(0.1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"one"}));
    core.Advance(0.5);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"one", "two"}));
    core.Advance(0.5);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"one", "two", "three"}));
    core.Advance(2.45);  // 4.05 s: the first went at 4.0
    EXPECT_EQ(Texts(), (std::vector<std::string>{"two", "three"}));
    core.Advance(1.0);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(toasts->PendingCount(), 0u);
}

TEST_F(Toasts, AToastSlidesDownStaysAndSlidesBackUp) {
    Frame();
    toasts->AddMessage("copied");
    core.Advance(0.51);
    ASSERT_EQ(Shown().size(), 1u);
    // The reference stays usable to the end of the test, which stops about 3.33 s after the toast
    // appeared, before its 3.5 s are over.
    engine::RectTransform& rect = *Shown()[0]->Rect();
    EXPECT_GT(rect.AnchoredPosition().y, 50.0f) << "starts above its place";
    core.Advance(0.32);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 0.0f);
    core.Advance(2.6);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 0.0f);
    // By now the toast has left its resting place at 0 and is back at 100, above it.
    core.Advance(0.4);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 100.0f);
}

TEST_F(Toasts, ASecondToastViewDestroysItselfAndTextsFlowThroughTheFirst) {
    engine::Scenes::Register("Next", [] {});
    engine::Scenes::Load("Next");
    Frame();
    GameMessage* second = Make("MoreToasts");
    // The second view gives way while it is being created, so Make returns a component whose
    // object is already marked destroyed; it can still be read because no frame has ended since.
    EXPECT_TRUE(second->Object().IsDestroyed());
    EXPECT_EQ(GameMessage::Instance(), toasts);
    GameMessage::Instance()->AddMessage("still here");
    core.Advance(0.6);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"still here"}));
    core.Advance(3.5);
}

TEST_F(Toasts, AnEmptyListMakesEachCheckDoNothing) {
    // Long enough for about ten checks, none of which may create a toast.
    core.Advance(5.0);
    EXPECT_TRUE(Shown().empty());
}

}  // namespace
}  // namespace uitest
