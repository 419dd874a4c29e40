// Owns the stack of open popups and the canvas they live on. Popups are opened by template name
// ("Popups/" + name), stacked in opening order (the last is on top) and closed by name, by
// reference or all at once. Found or made on first use and kept across scene loads, so open
// popups stay open until a flow closes them. Main thread only; the returned popup belongs to
// the controller's object (hold it through engine::Ref beyond one call).
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class PopupController : public Singleton<PopupController> {
public:
    static constexpr std::string_view RESOURCE_FOLDER = "Popups/";
    static constexpr float DEFAULT_DELAY = 0.3f;
    static constexpr int SORTING_ORDER = 10;

    // Raised after every show and hide.
    engine::Event<> OnUpdatePopupHandler;

    // Throws krvo::Error "not found: <name>" when no popup template has that name; the stack is
    // then unchanged and no event is raised. The popup's OnShow runs one frame later.
    BasePopup* ShowPopup(const std::string& popupName, PopupData data = {},
                         float delay = DEFAULT_DELAY);
    // The newest open popup with that name; nothing when none is open.
    void HidePopup(std::string_view popupName);
    // Nothing when the popup is not open (a second hide is harmless).
    void HidePopup(BasePopup& popup);
    // Every popup open when the call starts, newest first; a popup that a close handler opens
    // meanwhile stays open. Raises OnUpdatePopupHandler once.
    void HideAnyPopup();

    [[nodiscard]] bool IsActive(std::string_view popupName) const;
    [[nodiscard]] bool HasActivePopup() const;
    [[nodiscard]] BasePopup* GetLastPopup() const;
    // The open popups, oldest first.
    [[nodiscard]] std::vector<BasePopup*> ActivePopups() const;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    engine::Routine StartUp();
    // Removes the popup from the stack; false when it was not on it.
    bool Remove(const BasePopup& popup);
    static void RunCloseSteps(BasePopup& popup);

    std::vector<engine::Ref<BasePopup>> _activePopups;
    // Re-entrant: a close handler may open or close another popup.
    std::recursive_mutex _lock;
};

}  // namespace krvo
