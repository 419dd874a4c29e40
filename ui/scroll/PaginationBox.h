// A pager: first, previous, next and last buttons and a label "page/pages". Raises the new
// 0-based page after each button. Main thread only; the object owns it.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/BaseComponent.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class PaginationBox : public BaseComponent {
public:
    engine::Event<int32_t> OnUpdatePageHandler;

    // The page shown (0-based), the number of items (a negative count reads as none) and the
    // items per page. Throws Error for a limit below 1.
    void SetData(int32_t page, int32_t total, int32_t limit);

    [[nodiscard]] int32_t Page() const { return _page; }
    [[nodiscard]] int32_t TotalPage() const { return _totalPage; }

    // What the template sets.
    void SetButtons(engine::Button* first, engine::Button* prev, engine::Button* next,
                    engine::Button* end) {
        _firstButton = first;
        _prevButton = prev;
        _nextButton = next;
        _endButton = end;
    }
    void SetStatusText(engine::RichText* text) { _statusText = text; }
    void SetFormatStatus(std::string format) { _formatStatus = std::move(format); }

protected:
    void OnCreate() override;
    void OnAddEvent() override;

private:
    void OnClickFirst();
    void OnClickPrev();
    void OnClickNext();
    void OnClickEnd();
    void PageChanged();
    void UpdateStatus();
    void UpdateButtons();
    void ShowStatus(const std::string& page, const std::string& total);

    std::string _formatStatus = "{0}/{1}";
    engine::Ref<engine::Button> _prevButton;
    engine::Ref<engine::Button> _nextButton;
    engine::Ref<engine::Button> _firstButton;
    engine::Ref<engine::Button> _endButton;
    engine::Ref<engine::RichText> _statusText;
    int32_t _page = 0;
    int32_t _totalPage = 0;
};

}  // namespace krvo
