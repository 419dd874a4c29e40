// A timeline of tweens and callbacks: Append places after everything so far, Join alongside
// the last placed tween, Insert at a given time, AppendInterval adds a pause, AppendCallback
// and InsertCallback run a function when the playhead reaches their time (a callback at 0
// runs at the sequence's first step, in the same frame). A nested tween reads its start value
// when the playhead reaches it. The sequence owns the tweens placed in it: they leave the
// manager and are moved, completed and killed only with their sequence. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/tween/Tween.h"

namespace engine {

class Sequence final : public Tween {
public:
    explicit Sequence(TweenManager& manager);
    ~Sequence() override;

    // Each takes a top-level tween of the same manager that is not this sequence or one that
    // holds it; anything else throws engine::Error.
    Sequence& Append(Tween& tween);
    Sequence& Join(Tween& tween);
    Sequence& Insert(float at, Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

    [[nodiscard]] float Duration() const override { return _length; }
    [[nodiscard]] size_t ItemCount() const { return _items.size(); }

protected:
    void Apply(int64_t cycle, double position) override;
    void Rewind() override;
    void ResetPlayback() override;
    void MarkKilled() override;

private:
    struct Item {
        double at;
        std::unique_ptr<Tween> tween;  // null for a callback
        std::function<void()> callback;
    };

    void Place(double at, Tween& tween);
    void AddItem(Item item);
    void PlayTo(double local);
    void RewindChildren();

    TweenManager& _manager;
    std::vector<Item> _items;  // ordered by start time, then by placement
    float _length = 0.0f;
    double _lastStart = 0.0;  // where Join places
    double _local = -1.0;     // playhead inside the current cycle; -1 = before the beginning
    int64_t _playedCycle = 0;
};

}  // namespace engine
