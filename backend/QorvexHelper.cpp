/*
 * Answers common questions about replies, the live client's mode and JSON members. The mode
 * queries have fixed answers when no client exists, so they can be called before start-up.
 */
#include "backend/QorvexHelper.h"

#include <cctype>

#include "backend/Qorvex.h"
#include "platform/engine/Log.h"

namespace krvo {

// Logs the error as a side effect, so calling it twice on one failed response logs twice.
bool QorvexHelper::IsOke(const QorvexResponse& response) {
    if (!response.HasErrors())
        return true;
    engine::Log::Error(response.error()->LogText());
    return false;
}

bool QorvexHelper::IsPreview() {
    Qorvex* live = Qorvex::Instance();
    return live ? live->IsPreview() : true;
}

bool QorvexHelper::IsLocal() {
    Qorvex* live = Qorvex::Instance();
    return live ? live->IsLocal() : false;
}

const Json* QorvexHelper::FindMember(const Json& object, std::string_view name) {
    if (!object.is_object())
        return nullptr;
    // An exact name wins; only then are names compared without case, and the first match in
    // iteration order is returned. "NewsId" thus finds "newsid" if no exact member exists.
    if (auto it = object.find(name); it != object.end())
        return &*it;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        if (key.size() != name.size())
            continue;
        bool same = true;
        for (size_t i = 0; i < key.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(key[i])) ==
                   std::tolower(static_cast<unsigned char>(name[i]));
        if (same)
            return &*it;
    }
    return nullptr;
}

}  // namespace krvo
