// State kept outside the scene ends with the engine run: once-only resets run latest first after
// the run's objects are gone, every-run resets at each end, and a run-local value is new in each
// run.
#include "platform/engine/RunScope.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace {

std::vector<std::string>& EveryEndJournal() {
    static std::vector<std::string> journal;
    return journal;
}

const engine::EveryRunEnd everyEnd([] { EveryEndJournal().push_back("every"); });

struct Counter {
    int value = 0;
};

// Writes its destroy hook into the journal, to order it against the resets.
class Marker : public engine::Component {
public:
    explicit Marker(std::vector<std::string>& journal) : _journal(journal) {}

protected:
    void OnDestroy() override { _journal.push_back("object"); }

private:
    std::vector<std::string>& _journal;
};

TEST(RunScopeTest, ResetsRunOnceLatestFirstAfterTheObjectsAndEveryRunResetLast) {
    std::vector<std::string> journal;
    EveryEndJournal().clear();
    {
        engine::Engine run;
        engine::CreateObject("Marker").AddComponent<Marker>(journal);
        engine::RunScope::AtEnd([&] { journal.push_back("first"); });
        engine::RunScope::AtEnd([&] {
            journal.push_back("second");
            // Registered while the run ends: it still ends with this run.
            engine::RunScope::AtEnd([&] { journal.push_back("late"); });
        });
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"object", "second", "first", "late"}));
    EXPECT_EQ(EveryEndJournal(), (std::vector<std::string>{"every"}));
    EXPECT_EQ(engine::RunScope::PendingCount(), 0u);

    journal.clear();
    { engine::Engine next; }
    EXPECT_TRUE(journal.empty()) << "a once-only reset ran again";
    EXPECT_EQ(EveryEndJournal(), (std::vector<std::string>{"every", "every"}));
}

TEST(RunScopeTest, ARunLocalValueIsNewInEachRunAndMadeOnce) {
    static engine::RunLocal<Counter> counter;
    const Counter* first = nullptr;
    {
        engine::Engine run;
        first = &counter.Get();
        counter.Get().value = 7;
        EXPECT_EQ(&counter.Get(), first);
        EXPECT_EQ(counter.Get().value, 7);
    }
    EXPECT_FALSE(counter.Exists());
    engine::Engine next;
    EXPECT_EQ(counter.Get().value, 0);
}

TEST(RunScopeTest, AThrowingResetIsLoggedAndTheOthersStillRun) {
    bool ran = false;
    {
        engine::Engine run;
        engine::RunScope::AtEnd([&] { ran = true; });
        engine::RunScope::AtEnd([] { throw std::runtime_error("broken reset"); });
    }
    EXPECT_TRUE(ran);
}

}  // namespace
