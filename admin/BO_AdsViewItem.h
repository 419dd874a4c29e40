// One house ad of the console's list: its type, short code, name, links and click count; it
// follows the service's update events for its own short code, and its button opens the ad's
// editor on the same record. Main thread only; the list owns the row's object.
#pragma once

#include <memory>

#include "economy/AdsService.h"
#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class BO_AdsViewItem : public BaseComponent {
public:
    struct Parts {
        engine::Text* type = nullptr;
        engine::Text* shortCode = nullptr;
        engine::Text* name = nullptr;
        engine::Text* link = nullptr;
        engine::Text* imageLink = nullptr;
        engine::Text* clicked = nullptr;
        engine::Button* open = nullptr;
    };

    // The row shares the record with the editor it opens.
    void SetData(std::shared_ptr<AdsService::Ads> ads);
    [[nodiscard]] const std::shared_ptr<AdsService::Ads>& Data() const { return _adsData; }

    // What the template sets.
    void SetParts(const Parts& parts);

protected:
    void OnAddEvent() override;

private:
    void Show();

    engine::Ref<engine::Text> _typeText;
    engine::Ref<engine::Text> _shortCodeText;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Text> _linkText;
    engine::Ref<engine::Text> _imageLinkText;
    engine::Ref<engine::Text> _clickedText;
    engine::Ref<engine::Button> _openButton;
    std::shared_ptr<AdsService::Ads> _adsData;
};

}  // namespace krvo
