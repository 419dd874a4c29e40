/*
 * Shows the service's stored draw and keeps it current. Redraws go through UpdateView, which reads
 * LuckyTicketResultData and not the value a callback delivers. OnInit calls it once for data
 * already there, sends a first request and starts the routine that repeats it; after that the
 * service's event triggers the redraws.
 */
#include "minigames/LuckyTicketResultBox.h"

#include "foundation/DateTimeHelper.h"

namespace krvo {

void LuckyTicketResultBox::SetParts(const Parts& parts) {
    _noDataObject = parts.noDataObject;
    _hasDataObject = parts.hasDataObject;
    _loadingObject = parts.loadingObject;
    // Copied one by one because the raw pointers have to become Refs.
    for (size_t i = 0; i < parts.numberBoxs.size(); ++i) {
        _numberBoxs[i] = parts.numberBoxs[i];
    }
    _chipBox = parts.chipBox;
    _dateText = parts.dateText;
}

void LuckyTicketResultBox::OnCreate() {
    BaseView::OnCreate();
    for (engine::SceneObject* object :
         {_noDataObject.Get(), _hasDataObject.Get(), _loadingObject.Get()}) {
        if (object != nullptr) {
            object->SetActive(false);
        }
    }
}

void LuckyTicketResultBox::OnInit() {
    BaseView::OnInit();
    UpdateView();
    // Turned on before the request, so that even an immediate answer can turn it off again.
    if (engine::SceneObject* loading = _loadingObject.Get()) {
        loading->SetActive(true);
    }
    // The answer may come after the box is gone, hence the Ref. Any answer, even an empty one,
    // hides the loading object.
    engine::Ref<LuckyTicketResultBox> self(this);
    LuckyTicketService::Instance().GetLuckyTicketResult(
        [self](const std::optional<LuckyTicketService::LuckyTicketResult>&) {
            if (LuckyTicketResultBox* alive = self.Get()) {
                if (engine::SceneObject* loading = alive->_loadingObject.Get()) {
                    loading->SetActive(false);
                }
            }
        },
        {});
    StartRoutine(Refresh());
}

void LuckyTicketResultBox::OnAddEvent() {
    BaseView::OnAddEvent();
    _subscriptions.Add(LuckyTicketService::Instance().OnUpdateLuckyTicketResultHandler.Subscribe(
        [this](const std::optional<LuckyTicketService::LuckyTicketResult>&) { UpdateView(); }));
}

engine::Routine LuckyTicketResultBox::Refresh() {
    while (true) {
        // Waits first because OnInit has just asked. The empty callbacks are enough, as the event
        // does the redraw.
        co_await engine::Wait::Seconds(REFRESH_TIME);
        LuckyTicketService::Instance().GetLuckyTicketResult({}, {});
    }
}

void LuckyTicketResultBox::UpdateView() {
    const auto& result = LuckyTicketService::Instance().LuckyTicketResultData;
    if (engine::SceneObject* none = _noDataObject.Get()) {
        none->SetActive(!result.has_value());
    }
    if (engine::SceneObject* has = _hasDataObject.Get()) {
        has->SetActive(result.has_value());
    }
    if (!result) {
        return;
    }
    for (size_t i = 0; i < _numberBoxs.size() && i < result->ticketNumbers.size(); ++i) {
        if (LuckyTicketNumberBox* box = _numberBoxs[i].Get()) {
            box->SetData(result->ticketNumbers[i]);
        }
    }
    if (LuckyTicketChipValue* pot = _chipBox.Get()) {
        if (_firstTime) {
            _firstTime = false;
            // The counter shows its first value at once, so this call sets the start and the next
            // one counts: a pot of 50,000 shows 49,000, then rises for 60 seconds. It relies on
            // the counter having had no value before.
            pot->SetData(result->chip - FIRST_COUNT);
            pot->SetData(result->chip, RISE_TIME);
        } else {
            // Compares with the last target, not with the amount on screen, which may still be on
            // its way there.
            pot->SetData(result->chip, result->chip < _chip ? DROP_TIME : RISE_TIME);
        }
        _chip = result->chip;
    }
    if (engine::Text* date = _dateText.Get()) {
        date->SetText(DateTimeHelper::FromMillisecondsLocal(result->time).Format("dd/MM/yyyy"));
    }
}

}  // namespace krvo
