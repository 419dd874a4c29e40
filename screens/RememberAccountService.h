// The three remembered user-name logins kept on the device, and the login popup's last typed
// login. User names live in the preference store; every password is kept only in the sealed
// form of the platform's credential store, and a clear password found in older data is sealed
// and stored again as soon as it is read. Single instance made on first use in each engine run
// (its making moves the login popup's last login into an empty first slot). Main thread only;
// records are returned by value.
#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "backend/BaseServiceManager.h"
#include "platform/engine/RunScope.h"

namespace krvo {

class RememberAccountService : public BaseServiceManager {
public:
    enum class RememberId { remember_1 = 0, remember_2 = 1, remember_3 = 2 };
    static constexpr std::array<RememberId, 3> ALL_IDS{
        RememberId::remember_1, RememberId::remember_2, RememberId::remember_3};
    // The login popup's last login typed with its remember switch on.
    static constexpr const char* LOGIN_USERNAME = "LoginUserPopup_username";
    static constexpr const char* LOGIN_PASSWORD = "LoginUserPopup_password";

    class RememberUserData {
    public:
        std::string id;  // the slot's name, its storage key
        std::string username;
        std::string password;

        [[nodiscard]] bool NeedsResave() const { return _passwordWasClear; }

    private:
        friend void from_json(const nlohmann::ordered_json& json, RememberUserData& record);
        bool _passwordWasClear = false;
    };

    [[nodiscard]] static RememberAccountService& Instance();
    // "remember_1" and so on.
    [[nodiscard]] static std::string Name(RememberId id);
    // The slot of that name; none for another name.
    [[nodiscard]] static std::optional<RememberId> IdOf(std::string_view name);

    [[nodiscard]] RememberUserData GetRememberAccount(RememberId id) const;
    [[nodiscard]] static bool CheckEmpty(const RememberUserData& data);
    // Stores the record under its id; a record whose id names no slot is refused (logged).
    void SaveRememberAccount(const RememberUserData& data);
    [[nodiscard]] std::optional<RememberUserData> FindEmpty() const;
    // Exact match, letter case included.
    [[nodiscard]] std::optional<RememberUserData> FindByUsername(const std::string& username) const;
    // Into the slot of that user name, else the first empty one; nothing when all three hold
    // other user names.
    void SaveAuto(const std::string& username, const std::string& password);
    void SaveToEmpty(const std::string& username, const std::string& password);
    // Empties every slot holding this user name (a deleted account must not stay offered).
    void ForgetUsername(const std::string& username);

    // The login popup's last login; an empty password when none or when it cannot be opened.
    [[nodiscard]] static std::string LoadLoginUsername();
    [[nodiscard]] static std::string LoadLoginPassword();
    static void SaveLoginUser(const std::string& username, const std::string& password);

private:
    friend class engine::RunLocal<RememberAccountService>;
    RememberAccountService();
};

// The password is sealed on the way out and never written in clear (left out, logged, when it
// cannot be sealed); on the way in a clear one is taken and marked for resaving, a sealed one
// that does not open is dropped with an error in the log.
void to_json(nlohmann::ordered_json& json, const RememberAccountService::RememberUserData& record);
void from_json(const nlohmann::ordered_json& json,
               RememberAccountService::RememberUserData& record);

}  // namespace krvo
