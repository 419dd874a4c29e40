/*
 * Keeps two maps in step: _tasks sorted by due time for RunDue, and _dueOf to find a task's key
 * from its id for Cancel.
 */
#include "devserver/realtime/TableScheduler.h"

namespace devserver {

TableScheduler::TaskId TableScheduler::After(int64_t delayMs, std::function<void()> work) {
    const TaskId id = _nextId++;
    const int64_t due = _clock() + (delayMs > 0 ? delayMs : 0);
    _tasks.emplace(std::make_pair(due, id), std::move(work));
    _dueOf.emplace(id, due);
    return id;
}

void TableScheduler::Cancel(TaskId id) {
    auto it = _dueOf.find(id);
    if (it == _dueOf.end()) {
        return;
    }
    _tasks.erase({it->second, id});
    _dueOf.erase(it);
}

void TableScheduler::RunDue() {
    for (;;) {
        auto first = _tasks.begin();
        if (first == _tasks.end() || first->first.first > _clock()) {
            return;
        }
        // Moved out and erased from both maps before it runs, so the work may schedule or cancel
        // freely.
        std::function<void()> work = std::move(first->second);
        _dueOf.erase(first->first.second);
        _tasks.erase(first);
        work();
    }
}

}  // namespace devserver
