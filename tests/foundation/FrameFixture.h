// A fixture that owns a manual-clock Engine and a journal that test components write their
// hooks into, frame by frame; at the end it checks that nothing is left alive.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace foundationtest {

using Journal = std::vector<std::string>;

class FrameFixture : public ::testing::Test {
protected:
    FrameFixture() : _frames0(engine::Routine::LiveFrames()) { engine::Log::SetEcho(false); }

    void TearDown() override {
        core.Quit();
        EXPECT_EQ(core.ObjectCount(), 0u) << "objects left alive";
        EXPECT_EQ(core.RoutineCount(), 0u) << "routines left alive";
        EXPECT_EQ(engine::Routine::LiveFrames(), _frames0) << "coroutine frames left alive";
        engine::Log::SetEcho(true);
    }

    // One frame of 1/60 s, with a marker "--<frame number>" written first.
    void Frame() {
        journal.push_back("--" + std::to_string(engine::Time::FrameCount() + 1));
        core.Step();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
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

}  // namespace foundationtest
