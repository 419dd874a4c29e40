// A rich-text line (level titles, rank lines), and its three kinds: the level title, and the
// chip and gift rank lines shown for ranks 1 to 999. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/RichText.h"

namespace krvo {

class ContentBox : public BaseView {
public:
    // The text is markup: callers escape what came from outside.
    void SetData(const std::string& text);
    [[nodiscard]] engine::RichText* ContentText() const { return _contentText.Get(); }

    // What the template sets.
    void SetContentText(engine::RichText* text) { _contentText = text; }

protected:
    // Hidden for an empty text, else shown with it.
    void ShowOrHide(const std::string& text);
    // Hidden for a rank of 0 or less or above 999, else the localised line with "[RANK]".
    void ShowRank(int64_t rank, const char* key);

private:
    engine::Ref<engine::RichText> _contentText;
};

}  // namespace krvo
