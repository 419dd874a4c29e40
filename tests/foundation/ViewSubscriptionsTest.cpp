// The lifecycle bases end what a view subscribed in OnAddEvent when it is switched off or
// destroyed, so that it hears nothing then and exactly once again after it is switched on.

#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "foundation/BaseComponent.h"
#include "foundation/BaseView.h"
#include "platform/engine/Event.h"

namespace foundationtest {
namespace {

using engine::CreateObject;
using engine::SceneObject;

engine::Event<int> Announcements;

template <class Base>
class Listener : public Base {
public:
    explicit Listener(int* heard) : _heard(heard) {}

protected:
    void OnAddEvent() override {
        Base::OnAddEvent();
        // Captures a raw pointer on purpose: a call after the view is freed would be caught.
        this->_subscriptions.Add(Announcements.Subscribe([this](int n) { *_heard += n; }));
    }

private:
    int* _heard;
};

template <class Base>
class ViewSubscriptionsTest : public FrameFixture {};

using Bases = testing::Types<krvo::BaseView, krvo::BaseComponent>;
TYPED_TEST_SUITE(ViewSubscriptionsTest, Bases);

TYPED_TEST(ViewSubscriptionsTest, SwitchedOffOrDestroyedViewHearsNothing) {
    int heard = 0;
    SceneObject& object = CreateObject("listener");
    object.AddComponent<Listener<TypeParam>>(&heard);
    this->Frames(3);  // a BaseComponent starts a frame after its first one
    Announcements.Raise(1);
    EXPECT_EQ(heard, 1);

    object.SetActive(false);
    Announcements.Raise(10);
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(Announcements.HasSubscribers());

    object.SetActive(true);
    Announcements.Raise(100);
    EXPECT_EQ(heard, 101);
    EXPECT_EQ(Announcements.Count(), 1u);

    engine::Destroy(object);
    this->Frames(1);
    Announcements.Raise(1000);
    EXPECT_EQ(heard, 101);
    EXPECT_FALSE(Announcements.HasSubscribers());
}

}  // namespace
}  // namespace foundationtest
