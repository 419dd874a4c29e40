// The engine tests' manual-clock fixture (a journal written frame by frame, and the check at the
// end that nothing is left alive), with a step of several frames at once.
#pragma once

#include "engine/EngineTestSupport.h"

namespace foundationtest {

using Journal = enginetest::Journal;

class FrameFixture : public enginetest::EngineTest {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
};

}  // namespace foundationtest
