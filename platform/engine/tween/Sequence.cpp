/*
 * Plays a sorted list of child tweens and callbacks by moving one playhead over it. The base class
 * turns time into a cycle and a position and calls Apply, which first plays out any cycles passed
 * since the last call and then has PlayTo move the playhead to its new place. PlayTo compares the
 * old playhead, _local, with the new one to decide which callbacks are due and which children to
 * move. Items can be added only until the sequence starts.
 */
#include "platform/engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Error.h"
#include "platform/engine/tween/TweenManager.h"

namespace engine {
namespace {

// More cycles than this in one step are skipped rather than played one by one.
constexpr int64_t MAX_REPLAYED_CYCLES = 1000;

}  // namespace

Sequence::Sequence(TweenManager& manager) : Tween(0.0f), _manager(manager) {
    // Eases warp the sequence's own clock, so the default curve would distort the timing of all
    // children.
    SetEase(Ease::Linear);
}

Sequence::~Sequence() = default;

Sequence& Sequence::Append(Tween& tween) {
    Place(_length, tween);
    return *this;
}

Sequence& Sequence::Join(Tween& tween) {
    // Only placing a tween moves _lastStart. After a 2 s Append and a 1 s interval, Join still
    // starts at 0, beside that tween.
    Place(_lastStart, tween);
    return *this;
}

Sequence& Sequence::Insert(float at, Tween& tween) {
    Place(std::isfinite(at) ? std::max(0.0f, at) : 0.0f, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (IsStarted()) {
        throw Error("Sequence: nothing can be added once it has started");
    }
    if (std::isfinite(seconds) && seconds > 0.0f) {
        _length += seconds;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(_length, std::move(callback));
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (IsStarted()) {
        throw Error("Sequence: nothing can be added once it has started");
    }
    const float time = std::isfinite(at) ? std::max(0.0f, at) : 0.0f;
    AddItem(Item{time, nullptr, std::move(callback)});
    // A callback past the end lengthens the sequence, so the playhead can reach it.
    _length = std::max(_length, time);
    return *this;
}

void Sequence::Place(double at, Tween& tween) {
    if (IsStarted()) {
        throw Error("Sequence: nothing can be added once it has started");
    }
    if (IsNested()) {
        throw Error("Sequence: a sequence inside another one cannot take more tweens");
    }
    if (&tween == this) {
        throw Error("Sequence: a sequence cannot hold itself");
    }
    if (tween.IsKilled()) {
        throw Error("Sequence: the tween was already killed or completed");
    }
    if (tween.IsNested()) {
        throw Error("Sequence: the tween already belongs to a sequence");
    }
    if (tween.Loops() == ENDLESS) {
        throw Error("Sequence: a tween inside a sequence cannot loop endlessly");
    }
    // The checks come before this because Release takes the tween out of its manager.
    std::unique_ptr<Tween> owned = _manager.Release(tween);
    if (!owned) {
        throw Error("Sequence: the tween belongs to another tween manager");
    }
    owned->_parent = this;
    // Includes the delay and all loops: placed at 3, a 1 s tween with a 0.5 s delay and two loops
    // ends at 5.5. It must be read before owned is moved away.
    const double length = at + owned->TotalLength();
    _lastStart = at;
    AddItem(Item{at, std::move(owned), nullptr});
    _length = std::max(_length, static_cast<float>(length));
}

void Sequence::AddItem(Item item) {
    // upper_bound places the new item after those with the same time, so they run in the order
    // they were added.
    auto after = std::upper_bound(_items.begin(), _items.end(), item.at,
                                  [](double at, const Item& other) { return at < other.at; });
    _items.insert(after, std::move(item));
}

void Sequence::Apply(int64_t cycle, double position) {
    const double length = Duration();
    const bool yoyo = GetLoopType() == LoopType::Yoyo;
    // Turns a cycle and position into a playhead. In a 4 s Yoyo sequence with a linear ease,
    // position 1 of cycle 1 gives 3.
    const auto localOf = [&](int64_t c, double p) {
        double fraction = length > 0.0 ? p / length : 1.0;
        if (yoyo && c % 2 == 1) {
            fraction = 1.0 - fraction;
        }
        return length * static_cast<double>(GetEase()(static_cast<float>(fraction)));
    };
    const auto endOf = [&](int64_t c) {
        return yoyo && c % 2 == 1 ? 0.0 : length;
    };

    if (cycle < _playedCycle) {  // only a parent sequence playing backwards goes back a cycle
        if (!yoyo) {
            RewindChildren();
        }
        _playedCycle = cycle;
    }
    if (cycle > _playedCycle) {
        // Finishes the old cycle first, or items between the playhead and its end would be missed.
        PlayTo(endOf(_playedCycle));
        if (cycle - _playedCycle > MAX_REPLAYED_CYCLES) {
            // A jump from cycle 0 to 5000 continues at 4999, so the loop only has to enter the
            // last cycle.
            _playedCycle = cycle - 1;
        }
        while (_playedCycle < cycle && !IsKilled()) {
            ++_playedCycle;
            // A Yoyo cycle starts where the previous one ended, so only the other kind goes back
            // to the start.
            if (!yoyo) {
                RewindChildren();
            }
            if (_playedCycle < cycle) {
                PlayTo(endOf(_playedCycle));
            }
        }
    }
    if (!IsKilled()) {
        PlayTo(localOf(cycle, position));
    }
}

void Sequence::PlayTo(double local) {
    if (local >= _local) {
        for (size_t i = 0; i < _items.size() && !IsKilled(); ++i) {
            Item& item = _items[i];
            if (item.at > local) {
                break;
            }
            if (!item.tween) {
                // Strictly less, so a callback the playhead already rests on does not run twice;
                // the initial -1 still lets one at 0 run.
                if (_local < item.at && item.callback) {
                    item.callback();
                }
                continue;
            }
            Tween& tween = *item.tween;
            // A finished child the playhead had already passed is left alone, so its OnUpdate does
            // not keep running.
            if (tween.IsComplete() && _local >= item.at + tween.TotalLength()) {
                continue;
            }
            tween.Goto(local - item.at);
        }
    } else {
        // Backwards, later items are undone first, so where two tweens drive one value the earlier
        // one has the last word.
        for (size_t i = _items.size(); i-- > 0 && !IsKilled();) {
            Item& item = _items[i];
            if (item.at > _local) {
                continue;
            }
            if (!item.tween) {
                // The old playhead is excluded, so a callback at the turning point of a Yoyo runs
                // once, not again on the way back.
                if (local <= item.at && item.at < _local && item.callback) {
                    item.callback();
                }
                continue;
            }
            if (item.tween->IsStarted()) {
                item.tween->Goto(local - item.at);
            }
        }
    }
    _local = local;
}

void Sequence::RewindChildren() {
    for (size_t i = _items.size(); i-- > 0;) {
        if (_items[i].tween) {
            _items[i].tween->Rewind();
        }
    }
    // Before the beginning, so that callbacks at 0 run again.
    _local = -1.0;
}

void Sequence::Rewind() {
    RewindChildren();
    _playedCycle = 0;
    _time = 0.0;
    _cycle = 0;
    _complete = false;
}

void Sequence::ResetPlayback() {
    RewindChildren();
    _playedCycle = 0;
}

void Sequence::MarkKilled() {
    // Children are marked too, which empties their handles, but they stay in _items because a
    // callback may have led here from within PlayTo's loop.
    Tween::MarkKilled();
    for (Item& item : _items) {
        if (item.tween) {
            item.tween->MarkKilled();
        }
    }
}

}  // namespace engine
