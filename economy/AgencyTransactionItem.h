// One line of the agency's history: when (local time), the balance after, the signed change
// ("+" only before a positive one), the description, and the chip or gem icon by the line's
// type (neither for another type). Main thread only; its widgets are the template's.
#pragma once

#include <string>

#include "economy/AgencyService.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

struct AgencyTransactionItemParts {
    engine::Text* dateText = nullptr;
    engine::Text* currecyText = nullptr;
    engine::Text* currecyChangeText = nullptr;
    engine::Text* logText = nullptr;
    engine::SceneObject* chipIconObj = nullptr;
    engine::SceneObject* gemIconObj = nullptr;
};

class AgencyTransactionItem : public engine::Component {
public:
    void SetData(const AgencyService::TransactionData& data);

    // "dd/MM/yyyy HH:mm:ss" in local time.
    [[nodiscard]] static std::string DateText(int64_t whenMs);
    // The amount in "N0" with "+" in front when positive.
    [[nodiscard]] static std::string ChangeText(int64_t change);

    void SetParts(const AgencyTransactionItemParts& parts);

private:
    engine::Ref<engine::Text> _dateText;
    engine::Ref<engine::Text> _currecyText;
    engine::Ref<engine::Text> _currecyChangeText;
    engine::Ref<engine::Text> _logText;
    engine::Ref<engine::SceneObject> _chipIconObj;
    engine::Ref<engine::SceneObject> _gemIconObj;
};

}  // namespace krvo
