// The console's house-ad editor: in add mode a new ad from the fields; in edit mode the list's
// own record, updated or deleted; the link can be tried in the browser. Main thread only; the
// popup controller owns it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "economy/AdsService.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class BO_AddAdsPopup : public BasePopup {
public:
    static constexpr std::string_view NAME_POPUP = "BO_AddAdsPopup";
    static constexpr const char* BIG = "BIG";
    static constexpr const char* SMALL = "SMALL";

    // Edit mode on that record.
    static BO_AddAdsPopup* ShowPopup(std::shared_ptr<AdsService::Ads> ads);
    // Add mode.
    static BO_AddAdsPopup* ShowPopup();
    static void HidePopup();

    struct Parts {
        engine::Text* title = nullptr;
        engine::Dropdown* type = nullptr;
        engine::InputField* shortCode = nullptr;
        engine::InputField* name = nullptr;
        engine::InputField* link = nullptr;
        engine::InputField* imageLink = nullptr;
        engine::Text* clicked = nullptr;
        engine::Button* test = nullptr;
        engine::Button* reload = nullptr;
        engine::Button* add = nullptr;
        engine::Button* update = nullptr;
        engine::Button* remove = nullptr;
        engine::SceneObject* bigImage = nullptr;
        engine::SceneObject* smallImage = nullptr;
    };
    // What the template sets.
    void SetParts(const Parts& parts);

protected:
    void OnShow(const PopupData& data) override;
    void OnHide() override;
    void OnAddEvent() override;

private:
    [[nodiscard]] bool IsBig() const;
    [[nodiscard]] std::string TypeCaption() const;
    [[nodiscard]] std::string Field(const engine::Ref<engine::InputField>& field) const;
    void ShowPictureView();
    void Test();
    void Reload();
    void Add();
    void Update();
    void Delete();
    // The first empty field of the record, in the order the editor asks, as its message.
    [[nodiscard]] static std::string Missing(const AdsService::Ads& ads, bool withShortCode);

    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Dropdown> _typeDropdown;
    engine::Ref<engine::InputField> _shortCodeInputField;
    engine::Ref<engine::InputField> _nameInputField;
    engine::Ref<engine::InputField> _linkInputField;
    engine::Ref<engine::InputField> _imageLinkInputField;
    engine::Ref<engine::Text> _clickedText;
    engine::Ref<engine::Button> _testButton;
    engine::Ref<engine::Button> _reloadButton;
    engine::Ref<engine::Button> _addButton;
    engine::Ref<engine::Button> _updateButton;
    engine::Ref<engine::Button> _deleteButton;
    engine::Ref<engine::SceneObject> _bigImage;
    engine::Ref<engine::SceneObject> _smallImage;
    std::shared_ptr<AdsService::Ads> _ads;
};

}  // namespace krvo
