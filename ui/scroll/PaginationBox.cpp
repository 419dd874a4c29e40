/*
 * Keeps a 0-based current page and the index of the last page, and shows them in a label and in
 * which buttons can be pressed. SetData derives the last page from an item count and redraws
 * without raising the event; a click moves the page within the bounds, then PageChanged redraws
 * and tells the subscribers. Widgets that are not set are skipped, so a pager can do with some of
 * the buttons.
 */
#include "ui/scroll/PaginationBox.h"

#include <algorithm>
#include <string>

#include "foundation/Error.h"

namespace krvo {
namespace {

// Fills "{0}" and "{1}" in one pass, so a page text never gets read as a placeholder.
std::string FormatTwo(const std::string& format, const std::string& a, const std::string& b) {
    std::string result;
    result.reserve(format.size() + a.size() + b.size());
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' &&
            (format[i + 1] == '0' || format[i + 1] == '1')) {
            result += format[i + 1] == '0' ? a : b;
            // With the loop's own step this passes all three characters: "{0}/{1}" with "3" and
            // "10" gives "3/10", while something like "{2}" is copied as it stands.
            i += 2;
            continue;
        }
        result += format[i];
    }
    return result;
}

}  // namespace

void PaginationBox::OnCreate() {
    ShowStatus("-", "-");
}

// Buttons have to be assigned before this hook runs; one set afterwards gets no click handler from
// here.
void PaginationBox::OnAddEvent() {
    BaseComponent::OnAddEvent();
    if (engine::Button* button = _endButton.Get()) {
        _subscriptions.Add(button->OnClick.Subscribe([this] { OnClickEnd(); }));
    }
    if (engine::Button* button = _nextButton.Get()) {
        _subscriptions.Add(button->OnClick.Subscribe([this] { OnClickNext(); }));
    }
    if (engine::Button* button = _prevButton.Get()) {
        _subscriptions.Add(button->OnClick.Subscribe([this] { OnClickPrev(); }));
    }
    if (engine::Button* button = _firstButton.Get()) {
        _subscriptions.Add(button->OnClick.Subscribe([this] { OnClickFirst(); }));
    }
}

void PaginationBox::OnClickFirst() {
    _page = 0;
    PageChanged();
}

void PaginationBox::OnClickPrev() {
    _page = std::max(0, _page - 1);
    PageChanged();
}

void PaginationBox::OnClickNext() {
    _page = std::min(_totalPage, _page + 1);
    PageChanged();
}

void PaginationBox::OnClickEnd() {
    _page = _totalPage;
    PageChanged();
}

void PaginationBox::PageChanged() {
    UpdateStatus();
    OnUpdatePageHandler.Raise(_page);
    UpdateButtons();
}

void PaginationBox::SetData(int32_t page, int32_t total, int32_t limit) {
    if (limit < 1) {
        throw Error("PaginationBox: " + std::to_string(limit) + " items per page");
    }
    total = std::max(0, total);
    _page = page;
    // Rounds up without adding to total first, which could overflow: 25 items at 10 a page give 2
    // + 1 = 3 pages, so _totalPage, the last 0-based index, becomes 2. No items give 0, the same
    // as a single page.
    const int32_t pages = total / limit + (total % limit != 0 ? 1 : 0);
    _totalPage = pages > 0 ? pages - 1 : 0;
    UpdateStatus();
    UpdateButtons();
}

void PaginationBox::UpdateStatus() {
    ShowStatus(std::to_string(_page + 1), std::to_string(_totalPage + 1));
}

void PaginationBox::ShowStatus(const std::string& page, const std::string& total) {
    if (engine::RichText* text = _statusText.Get()) {
        text->SetText(FormatTwo(_formatStatus, page, total));
    }
}

void PaginationBox::UpdateButtons() {
    if (engine::Button* button = _firstButton.Get()) {
        button->SetInteractable(_page != 0);
    }
    if (engine::Button* button = _endButton.Get()) {
        button->SetInteractable(_page != _totalPage);
    }
    if (engine::Button* button = _prevButton.Get()) {
        button->SetInteractable(_page > 0);
    }
    if (engine::Button* button = _nextButton.Get()) {
        button->SetInteractable(_page < _totalPage);
    }
}

}  // namespace krvo
