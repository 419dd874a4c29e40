// The app's two-state colour theme: whether the dark skin is on, kept in storage under
// "BWSkinIsDarkKey" (dark when missing), and the event every skinned graphic and camera
// follows. Main thread only; Instance() owns the one manager, loaded on first use.
#pragma once

#include <string_view>

#include "platform/engine/Event.h"

namespace krvo {

class DarkLightSkinManager {
public:
    static constexpr std::string_view IS_DARK_KEY = "BWSkinIsDarkKey";

    DarkLightSkinManager();
    virtual ~DarkLightSkinManager() = default;
    static DarkLightSkinManager& Instance();

    // true = dark
    engine::Event<bool> UpdateSkinHandler;

    [[nodiscard]] bool IsDark() const { return _isDark; }
    void SetIsDark(bool isDark) { _isDark = isDark; }

    void SetDarkSkin();
    void SetLightSkin();
    void SaveLocal();
    virtual void OnUpdateSkin(bool isDark);

private:
    bool _isDark = true;
};

}  // namespace krvo
