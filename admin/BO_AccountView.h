// The console's account tool: lists accounts in one of the backend's four orders, or finds
// them by id or by name, into its list box. Main thread only; the scene owns it.
#pragma once

#include <string>
#include <vector>

#include "admin/BO_ListAccountBox.h"
#include "backend/Account.h"
#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class BO_AccountView : public BaseComponent {
public:
    static constexpr const char* DATE = "DATE";
    static constexpr const char* GEM = "GEM";
    static constexpr const char* CHIP = "CHIP";
    static constexpr const char* PURCHASE = "PURCHASE";

    struct Parts {
        engine::SceneObject* loading = nullptr;
        BO_ListAccountBox* list = nullptr;
        engine::Button* refresh = nullptr;
        engine::Button* sortGem = nullptr;
        engine::Button* sortChip = nullptr;
        engine::Button* sortPurchase = nullptr;
        engine::InputField* name = nullptr;
        engine::Button* searchName = nullptr;
        engine::InputField* id = nullptr;
        engine::Button* searchId = nullptr;
    };
    // What the template sets.
    void SetParts(const Parts& parts);

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    void Load(const std::string& type);
    void SearchId();
    void SearchName();
    void ShowList(std::vector<Account> accounts);
    void SetLoading(bool on);

    engine::Ref<engine::SceneObject> _loadingObject;
    engine::Ref<BO_ListAccountBox> _listAccountBox;
    engine::Ref<engine::Button> _refreshButton;
    engine::Ref<engine::Button> _sortGemButton;
    engine::Ref<engine::Button> _sortChipButton;
    engine::Ref<engine::Button> _sortPurchaseButton;
    engine::Ref<engine::InputField> _nameInputField;
    engine::Ref<engine::Button> _seachNameButton;
    engine::Ref<engine::InputField> _idInputField;
    engine::Ref<engine::Button> _seachIdButton;
};

}  // namespace krvo
