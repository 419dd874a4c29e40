// One transaction's signed amount: "+" and the add colour for a gain, the sub colour otherwise,
// with the chip or gem icon of its currency. Main thread only; the row's object owns it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class BO_TransactionCurrencyBox : public engine::Component {
public:
    void SetData(const std::string& type, int64_t amount);
    [[nodiscard]] static std::string AmountText(int64_t amount);

    // What the template sets.
    void SetParts(engine::Color add, engine::Color sub, engine::SceneObject* chip,
                  engine::SceneObject* gem, engine::Text* currency) {
        _addColor = add;
        _subColor = sub;
        _chipNode = chip;
        _gemNode = gem;
        _currencyText = currency;
    }

private:
    engine::Color _addColor;
    engine::Color _subColor;
    engine::Ref<engine::SceneObject> _chipNode;
    engine::Ref<engine::SceneObject> _gemNode;
    engine::Ref<engine::Text> _currencyText;
};

}  // namespace krvo
