/*
 * Turns polled winner lists into a moving column of rows. OnInit sends the first request and
 * starts two independent loops: Poll asks for more, and Stream takes one queued ticket at a time
 * onto the screen. Answers pass through NewRows, which drops known ids and turns the order to
 * oldest first, so _tickets is filled at the back and emptied from the front. _wons runs the other
 * way, newest first, and an index in it is also the index of the row's anchor in _places.
 */
#include "minigames/LuckyTicketWons.h"

#include <algorithm>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/tween/Tweens.h"

namespace krvo {

void LuckyTicketWons::SetParts(const Parts& parts) {
    _loadingObject = parts.loadingObject;
    _beginPlace = parts.beginPlace;
    _bestPlace = parts.bestPlace;
    _endPlace = parts.endPlace;
    for (size_t i = 0; i < ROW_COUNT; ++i) {
        _places[i] = parts.places[i];
    }
    _baseLuckyTicketWonItem = parts.baseLuckyTicketWonItem;
}

// Destroyed rows are left out, so the result can be shorter than _wons, and an index in it need
// not match the row's anchor.
std::vector<LuckyTicketWonItem*> LuckyTicketWons::Rows() const {
    std::vector<LuckyTicketWonItem*> rows;
    for (const auto& row : _wons) {
        if (LuckyTicketWonItem* alive = row.Get()) {
            rows.push_back(alive);
        }
    }
    return rows;
}

void LuckyTicketWons::OnCreate() {
    BaseView::OnCreate();
    // The base row gives MakeRow its template and its wrong-number colour; it is not itself a row
    // of the feed.
    if (LuckyTicketWonItem* base = _baseLuckyTicketWonItem.Get()) {
        base->Object().SetActive(false);
    }
}

void LuckyTicketWons::OnInit() {
    BaseView::OnInit();
    if (engine::SceneObject* loading = _loadingObject.Get()) {
        loading->SetActive(true);
    }
    Ask(true);
    StartRoutine(Poll());
    StartRoutine(Stream());
}

void LuckyTicketWons::Ask(bool first) {
    // The answer may arrive after the view is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    engine::Ref<LuckyTicketWons> self(this);
    LuckyTicketService::Instance().GetWons(
        _lastTime,
        [self, first](const std::vector<Ticket>& wons, const std::optional<Ticket>& best) {
            LuckyTicketWons* alive = self.Get();
            if (alive == nullptr) {
                return;
            }
            if (first) {
                alive->OnFirstAnswer(wons, best);
            } else {
                alive->OnAnswer(wons, best);
            }
        },
        {});
}

engine::Routine LuckyTicketWons::Poll() {
    while (true) {
        // The wait comes before the request because OnInit has just sent the first one.
        co_await engine::Wait::Seconds(POLL_TIME);
        Ask(false);
    }
}

engine::Routine LuckyTicketWons::Stream() {
    while (true) {
        co_await engine::Wait::Seconds(STREAM_TIME);
        StreamOne();
    }
}

std::vector<LuckyTicketWons::Ticket> LuckyTicketWons::NewRows(const std::vector<Ticket>& wons) {
    std::vector<Ticket> fresh;
    // The front is taken as the newest, as in SetLastTime, so walking backwards gives oldest
    // first. The insert also fails for an id repeated within one answer: [c, b, a] with b known
    // gives [a, c].
    for (auto row = wons.rbegin(); row != wons.rend(); ++row) {
        if (_known.insert(row->id).second) {
            fresh.push_back(*row);
        }
    }
    return fresh;
}

void LuckyTicketWons::SetLastTime(const std::vector<Ticket>& wons) {
    // An answer that is older than what is held (a late one of two in flight) keeps the newer.
    if (!wons.empty()) {
        _lastTime = std::max(_lastTime, wons.front().time);
    }
}

void LuckyTicketWons::OnFirstAnswer(const std::vector<Ticket>& wons,
                                    const std::optional<Ticket>& best) {
    if (engine::SceneObject* loading = _loadingObject.Get()) {
        loading->SetActive(false);
    }
    // A second first answer must not fill the anchors again, so its rows go to the queue.
    if (_firstAnswered) {
        OnAnswer(wons, best);
        return;
    }
    _firstAnswered = true;
    std::vector<Ticket> rows = NewRows(wons);
    size_t next = 0;
    // With five or more new rows the column starts full; with fewer, they go to the queue and
    // stream in one by one. Of seven rows, rows 0 to 4 take anchors 4 to 0, and rows 5 and 6 wait.
    if (rows.size() > ROW_COUNT - 1) {
        // The five oldest go straight to their anchors, the oldest lowest.
        for (; next < ROW_COUNT; ++next) {
            engine::Transform* anchor = _places[ROW_COUNT - 1 - next].Get();
            if (anchor == nullptr) {
                continue;
            }
            if (LuckyTicketWonItem* row = MakeRow(rows[next], *anchor)) {
                row->GetTransform().ResetLocal();
                // Inserting at the front while going from old to new leaves _wons newest first,
                // the order StreamOne relies on.
                _wons.insert(_wons.begin(), engine::Ref<LuckyTicketWonItem>(row));
            }
        }
    }
    for (; next < rows.size(); ++next) {
        _tickets.push_back(rows[next]);
    }
    SetBest(best);
    SetLastTime(wons);
}

void LuckyTicketWons::OnAnswer(const std::vector<Ticket>& wons, const std::optional<Ticket>& best) {
    for (Ticket& row : NewRows(wons)) {
        _tickets.push_back(std::move(row));
    }
    SetLastTime(wons);
    SetBest(best);
}

void LuckyTicketWons::SetBest(const std::optional<Ticket>& best) {
    LuckyTicketWonItem* shown = _best.Get();
    // An answer without a best win keeps the row shown, and the same id keeps it too, so polling
    // does not rebuild it.
    if (shown != nullptr && best &&
        (!shown->LuckyTicketData || shown->LuckyTicketData->id != best->id)) {
        engine::Destroy(shown->Object());
        _best = nullptr;
        shown = nullptr;
    }
    engine::Transform* place = _bestPlace.Get();
    if (shown == nullptr && best && place != nullptr) {
        if (LuckyTicketWonItem* row = MakeRow(*best, *place)) {
            row->GetTransform().ResetLocal();
            _best = row;
        }
    }
}

LuckyTicketWonItem* LuckyTicketWons::MakeRow(const Ticket& ticket, engine::Transform& parent) {
    LuckyTicketWonItem* base = _baseLuckyTicketWonItem.Get();
    // The copy comes from the base's source template, not from the base object, which OnCreate has
    // switched off.
    if (base == nullptr || !base->Object().SourceTemplate()) {
        engine::Log::Error("LuckyTicketWons: the row template is missing");
        return nullptr;
    }
    engine::SceneObject& copy =
        engine::Instantiate(*base->Object().SourceTemplate(), &parent.Object(), true);
    LuckyTicketWonItem* row = copy.GetComponent<LuckyTicketWonItem>();
    if (row == nullptr) {
        engine::Destroy(copy);
        return nullptr;
    }
    // The colour goes in before SetData, so the row already has it when its data arrives.
    row->_wrongColor = base->_wrongColor;
    row->SetData(ticket);
    return row;
}

void LuckyTicketWons::StreamOne() {
    engine::Transform* begin = _beginPlace.Get();
    if (_tickets.empty() || begin == nullptr) {
        return;
    }
    const Ticket ticket = std::move(_tickets.front());
    _tickets.pop_front();
    LuckyTicketWonItem* row = MakeRow(ticket, *begin);
    if (row == nullptr) {
        return;
    }
    row->GetTransform().ResetLocal();
    _wons.insert(_wons.begin(), engine::Ref<LuckyTicketWonItem>(row));
    // The sixth row pushes out the last one, which is the oldest, before the anchors are handed
    // out again.
    if (_wons.size() > ROW_COUNT) {
        LuckyTicketWonItem* oldest = _wons.back().Get();
        _wons.pop_back();
        engine::Transform* end = _endPlace.Get();
        if (oldest != nullptr) {
            engine::Transform& t = oldest->GetTransform();
            if (end != nullptr) {
                oldest->Object().SetParent(&end->Object(), true);
                engine::Tweens::Kill(&t);
                engine::Tweens::Move(t, end->Position(), SLIDE_TIME);
            }
            // The delay equals the slide time, so the row lives until its move to the end place is
            // over.
            engine::Destroy(oldest->Object(), SLIDE_TIME);
        }
    }
    // The insert shifted the indexes by one: the row that was 0 is now 1 and slides from
    // _places[0] to _places[1], while the new one slides from the begin place to _places[0].
    for (size_t i = 0; i < _wons.size() && i < ROW_COUNT; ++i) {
        LuckyTicketWonItem* shown = _wons[i].Get();
        engine::Transform* anchor = _places[i].Get();
        if (shown == nullptr || anchor == nullptr) {
            continue;
        }
        engine::Transform& t = shown->GetTransform();
        shown->Object().SetParent(&anchor->Object(), true);
        // A slide still running is stopped first, so two moves do not pull at the same transform.
        engine::Tweens::Kill(&t);
        engine::Tweens::Move(t, anchor->Position(), SLIDE_TIME);
    }
}

}  // namespace krvo
