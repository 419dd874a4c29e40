// Shared pieces of the engine tests: a fixture that owns a manual-clock Engine and checks that
// nothing is left alive, and a probe component that writes every hook into a journal.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace enginetest {

using Journal = std::vector<std::string>;

// Records "<tag>.<Hook>" for every hook, and runs optional actions inside some of them.
class Probe : public engine::Component {
public:
    Probe(Journal& journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {}

    std::function<void(Probe&)> onCreate, onEnable, onFirstFrame, onFrame, onDisable, onDestroy;
    bool verbose = false;  // also record fixed steps and late updates

protected:
    void OnCreate() override { Hook("Create", onCreate); }
    void OnEnable() override { Hook("Enable", onEnable); }
    void OnFirstFrame() override { Hook("FirstFrame", onFirstFrame); }
    void OnFrame() override { Hook("Frame", onFrame); }
    void OnFixedStep() override {
        if (verbose) {
            _journal.push_back(_tag + ".Fixed");
        }
    }
    void OnLateFrame() override {
        if (verbose) {
            _journal.push_back(_tag + ".Late");
        }
    }
    void OnDisable() override { Hook("Disable", onDisable); }
    void OnDestroy() override { Hook("Destroy", onDestroy); }
    void OnApplicationPause(bool paused) override {
        _journal.push_back(_tag + (paused ? ".Pause" : ".Resume"));
    }
    void OnApplicationQuit() override { _journal.push_back(_tag + ".Quit"); }
    void OnConfigure() override { _journal.push_back(_tag + ".Configure"); }

private:
    void Hook(const char* name, const std::function<void(Probe&)>& action) {
        _journal.push_back(_tag + "." + name);
        if (action) {
            action(*this);
        }
    }

    Journal& _journal;
    std::string _tag;
};

// A component with no hooks of its own, for lookups.
class Plain : public engine::Component {};

class EngineTest : public ::testing::Test {
protected:
    EngineTest() : _frames0(engine::Routine::LiveFrames()) { engine::Log::SetEcho(false); }

    void TearDown() override {
        core.Quit();
        EXPECT_EQ(core.ObjectCount(), 0u) << "objects left alive";
        EXPECT_EQ(core.RoutineCount(), 0u) << "routines left alive";
        EXPECT_EQ(engine::Routine::LiveFrames(), _frames0) << "coroutine frames left alive";
        engine::Log::SetEcho(true);
    }

    // Steps one frame and writes a marker first, so journals read frame by frame.
    void Frame() {
        journal.push_back("--" + std::to_string(engine::Time::FrameCount() + 1));
        core.Step();
    }

    Probe& AddProbe(engine::SceneObject& object, std::string tag) {
        return object.AddComponent<Probe>(journal, std::move(tag));
    }

    // The journal since the last call.
    Journal Take() {
        Journal taken;
        taken.swap(journal);
        return taken;
    }

    engine::Engine core{engine::ClockKind::Manual};
    Journal journal;

private:
    size_t _frames0;
};

}  // namespace enginetest
