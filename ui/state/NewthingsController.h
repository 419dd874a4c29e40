// The "new" flags of features the player has not opened yet, one per feature kind, kept in
// storage under "NewthingsController." + the kind's name (1 new, 0 viewed, new when missing)
// and read afresh on every query. Main thread only; Instance() owns the one controller, made on
// first use.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Event.h"

namespace krvo {

enum class NewthingsType {
    Referrals = 0,
    SelectStyleCardPopup = 1,
    UpdateLanguagePopup = 2,
    RatingButton = 3,
    GiftCodeButton = 4,
    NewGameMode = 5,
    StoreView = 6,
    CheckIn = 7,
};

// "CheckIn" for NewthingsType::CheckIn; "" for a value outside the enumeration.
[[nodiscard]] std::string_view NewthingsTypeName(NewthingsType type);

class NewthingsController {
public:
    static constexpr std::string_view PREFIX = "NewthingsController.";

    static NewthingsController& Instance();

    // (type, unviewed)
    engine::Event<NewthingsType, bool> UpdateNewthingsHandler;

    [[nodiscard]] bool IsUnview(NewthingsType type) const;
    void SetView(NewthingsType type);
    void SetUnview(NewthingsType type);

    [[nodiscard]] static std::string Key(NewthingsType type);
};

}  // namespace krvo
