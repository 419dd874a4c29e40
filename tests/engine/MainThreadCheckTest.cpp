// Debug builds stop a main-thread operation called from another thread, naming the call.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/Event.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace {

using engine::Event;
using engine::Ref;
using engine::SceneObject;

// The join comes before the return, so a call that captures the caller's locals by reference can't
// outlive them, and its effects are visible to the checks that follow.
void OnAnotherThread(const std::function<void()>& call) {
    std::thread other(call);
    other.join();
}

class MainThreadCheck : public testing::Test {
protected:
    void SetUp() override {
#ifdef NDEBUG
        // A skip raised in SetUp also keeps the test body from running, so no death check is tried
        // where the call would simply succeed.
        GTEST_SKIP() << "the check is compiled out of release builds";
#endif
        // The threadsafe style starts the test program afresh for each death check and reruns the
        // test up to that statement, which suits statements that start threads of their own.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(MainThreadCheck, OffTheMainThreadAbortsNamingTheCall) {
    engine::Engine engine;
    SceneObject& object = engine::CreateObject("Target");
    Ref<SceneObject> ref(object);
    Event<int> event;
    const engine::Subscription id = event.Add([](int) {});

    struct Case {
        const char* name;
        std::function<void()> call;
        const char* pattern;
    };
    // The caller's own line where the operation can take it; the engine's file otherwise.
    const char* here =
        "Main-thread operation called from thread .* at .*MainThreadCheckTest\\.cpp:";
    const Case cases[] = {
        {"Ref::Get", [&] { (void)ref.Get(); }, here},
        {"Ref::operator->", [&] { (void)ref->Name(); }, "Main-thread operation .* at .*Ref\\.h:"},
        {"Event::Raise", [&] { event.Raise(1); }, here},
        {"Event::Add", [&] { event.Add([](int) {}); }, here},
        {"Event::Remove", [&] { event.Remove(id); }, here},
        {"Engine::Step", [&] { engine.Step(); }, here},
        {"Destroy", [&] { engine::Destroy(object); },
         "Main-thread operation .* at .*SceneObject\\.cpp:"},
        {"CreateObject", [] { engine::CreateObject("Other"); },
         "Main-thread operation .* at .*SceneObject\\.cpp:"},
        {"MainThread::Drain", [] { engine::MainThread::Drain(); },
         "Main-thread operation .* at .*MainThread\\.cpp:"},
    };
    // EXPECT_DEATH runs the call in a child process and matches the pattern against its error
    // output. The abort and any change the call made stay there, so the engine, object and event
    // are still usable below.
    for (const Case& c : cases) {
        EXPECT_DEATH(OnAnotherThread(c.call), c.pattern) << c.name;
    }

    // The same calls on the main thread pass.
    int raised = 0;
    event.Add([&](int value) { raised += value; });
    event.Raise(2);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(ref.Get(), &object);
    engine.Step();
}

TEST_F(MainThreadCheck, AnEngineMadeOnAnotherThreadMakesItTheMainThread) {
    OnAnotherThread([] {
        engine::Engine engine;
        Ref<SceneObject> ref(engine::CreateObject("Worker's"));
        Event<> event;
        int raised = 0;
        event.Add([&] { ++raised; });
        event.Raise();
        engine.Step();
        EXPECT_EQ(raised, 1);
        EXPECT_NE(ref.Get(), nullptr);
    });
    // The engine built on the worker moved the main-thread role to a thread that has now ended.
    // Binding here gives it back, or later main-thread calls in this process would abort.
    engine::MainThread::BindToCurrentThread();
}

}  // namespace
