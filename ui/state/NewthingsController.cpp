/*
 * Maps each feature kind to a storage key and keeps its flag there, with no copy in memory. Both
 * setters save before they raise UpdateNewthingsHandler, so a listener that calls IsUnview reads
 * the new value.
 */
#include "ui/state/NewthingsController.h"

#include "foundation/StorageManager.h"
#include "platform/engine/RunScope.h"

namespace krvo {

std::string_view NewthingsTypeName(NewthingsType type) {
    // These names are part of the storage keys: renaming one loses the stored flag, and the
    // feature counts as new again.
    switch (type) {
        case NewthingsType::Referrals:
            return "Referrals";
        case NewthingsType::SelectStyleCardPopup:
            return "SelectStyleCardPopup";
        case NewthingsType::UpdateLanguagePopup:
            return "UpdateLanguagePopup";
        case NewthingsType::RatingButton:
            return "RatingButton";
        case NewthingsType::GiftCodeButton:
            return "GiftCodeButton";
        case NewthingsType::NewGameMode:
            return "NewGameMode";
        case NewthingsType::StoreView:
            return "StoreView";
        case NewthingsType::CheckIn:
            return "CheckIn";
    }
    return "";
}

NewthingsController& NewthingsController::Instance() {
    static engine::RunLocal<NewthingsController> instance;
    return instance.Get();
}

// NewthingsType::CheckIn gives "NewthingsController.CheckIn".
std::string NewthingsController::Key(NewthingsType type) {
    return std::string(PREFIX) + std::string(NewthingsTypeName(type));
}

bool NewthingsController::IsUnview(NewthingsType type) const {
    // The default of true makes a feature without a stored flag new.
    return StorageManager::LoadBool(Key(type), true);
}

void NewthingsController::SetView(NewthingsType type) {
    StorageManager::Save(Key(type), false);
    UpdateNewthingsHandler.Raise(type, false);
}

void NewthingsController::SetUnview(NewthingsType type) {
    StorageManager::Save(Key(type), true);
    UpdateNewthingsHandler.Raise(type, true);
}

}  // namespace krvo
