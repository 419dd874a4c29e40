// The names of the app's scenes. Compile-time constants; any thread.
#pragma once

namespace krvo {

// Gives each scene name one shared spelling, for code that passes scenes by name as strings. The
// text is what identifies the scene, and it need not follow the constant: IN_GAME is "InGame_2"
// and SETUP is "SetupNewPlayer". When a scene is renamed, its value here has to change with it,
// while code using the constant can stay as it is.
struct SceneConfig {
    static constexpr const char* HOME = "Home";
    static constexpr const char* IN_GAME = "InGame_2";
    static constexpr const char* LOBBY = "Lobby";
    static constexpr const char* CONFIG = "Config";
    static constexpr const char* DAILY_WHEEL = "DailyWheel";
    static constexpr const char* LEADERBOARD = "Leaderboard";
    static constexpr const char* LOGIN = "Login";
    static constexpr const char* MESSAGE = "Message";
    static constexpr const char* POLICY = "Policy";
    static constexpr const char* FRIEND = "Friend";
    static constexpr const char* LANGUAGE = "Language";
    static constexpr const char* SETUP = "SetupNewPlayer";
    static constexpr const char* CHAT = "Chat";
    static constexpr const char* BORDER_SHOP = "BorderShop";
    static constexpr const char* LUCKY_TICKET = "LuckyTicket";
    static constexpr const char* BAU_CUA_HOME = "BauCuaHome";
    static constexpr const char* BAU_CUA_INGAME = "BauCuaInGame";
    static constexpr const char* LEVEL = "Level";
    static constexpr const char* VIP = "VIP";
    static constexpr const char* AGENCY = "Agency";
};

}  // namespace krvo
