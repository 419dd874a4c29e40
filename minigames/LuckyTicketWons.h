// The lottery scene's feed of recent winners: five rows on their anchors (0 the newest), a new
// row every two seconds from the queue entering at the begin place and pushing the oldest out
// to the end place, and the best win of the current draw in its own place. It asks for the
// rows newer than the newest it holds at start and every twenty seconds, without waiting for
// the previous answer; rows are known by id, so two answers in flight never queue one twice.
// Main thread only; the object owns the row copies; the parts are the template's.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/BaseView.h"
#include "minigames/LuckyTicketService.h"
#include "minigames/LuckyTicketWonItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace krvo {

class LuckyTicketWons : public BaseView {
public:
    static constexpr size_t ROW_COUNT = 5;
    static constexpr float POLL_TIME = 20.0f;
    static constexpr float STREAM_TIME = 2.0f;
    static constexpr float SLIDE_TIME = 0.5f;
    using Ticket = LuckyTicketService::LuckyTicket;

    struct Parts {
        engine::SceneObject* loadingObject = nullptr;
        engine::Transform* beginPlace = nullptr;
        engine::Transform* bestPlace = nullptr;
        engine::Transform* endPlace = nullptr;
        std::array<engine::Transform*, ROW_COUNT> places{};
        LuckyTicketWonItem* baseLuckyTicketWonItem = nullptr;  // built from a registered template
    };
    // What the template sets.
    void SetParts(const Parts& parts);

    // The rows shown, newest first, and those waiting.
    [[nodiscard]] std::vector<LuckyTicketWonItem*> Rows() const;
    [[nodiscard]] const std::deque<Ticket>& Queue() const { return _tickets; }
    [[nodiscard]] LuckyTicketWonItem* Best() const { return _best.Get(); }
    [[nodiscard]] int64_t LastTime() const { return _lastTime; }

protected:
    void OnCreate() override;
    void OnInit() override;

private:
    void OnFirstAnswer(const std::vector<Ticket>& wons, const std::optional<Ticket>& best);
    void OnAnswer(const std::vector<Ticket>& wons, const std::optional<Ticket>& best);
    // Keeps the rows not yet known, oldest first.
    std::vector<Ticket> NewRows(const std::vector<Ticket>& wons);
    void SetLastTime(const std::vector<Ticket>& wons);
    void SetBest(const std::optional<Ticket>& best);
    LuckyTicketWonItem* MakeRow(const Ticket& ticket, engine::Transform& parent);
    void StreamOne();
    void Ask(bool first);
    engine::Routine Poll();
    engine::Routine Stream();

    engine::Ref<engine::SceneObject> _loadingObject;
    engine::Ref<engine::Transform> _beginPlace;
    engine::Ref<engine::Transform> _bestPlace;
    engine::Ref<engine::Transform> _endPlace;
    std::array<engine::Ref<engine::Transform>, ROW_COUNT> _places;
    engine::Ref<LuckyTicketWonItem> _baseLuckyTicketWonItem;
    std::vector<engine::Ref<LuckyTicketWonItem>> _wons;
    std::deque<Ticket> _tickets;
    engine::Ref<LuckyTicketWonItem> _best;
    int64_t _lastTime = 0;
    std::set<std::string> _known;
    bool _firstAnswered = false;
};

}  // namespace krvo
