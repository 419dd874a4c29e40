/*
 * Builds one JSON chat line, stores it in front of the older ones and sends that same object to
 * the members, the sender too if joined.
 */
#include "devserver/webservice/WorldChatRoom.h"

#include "devserver/webservice/WebServiceServer.h"

namespace devserver {

Json WorldChatRoom::Post(WebServiceServer& server, const std::string& fromId,
                         const std::string& who, const std::string& text, int64_t nowMs) {
    Json line = Json::object();
    line["id"] = "chat-" + std::to_string(++_nextId);
    line["fromId"] = fromId;
    line["message"] = text;
    line["when"] = nowMs;
    line["who"] = who;
    lines.push_front(line);
    // Each call adds one line, so one removal is enough: the 31st drops the oldest.
    if (lines.size() > KEPT_LINES)
        lines.pop_back();
    for (const auto& member : members)
        server.Push(member, "global_chat_receviced_msg", line);
    return line;
}

}  // namespace devserver
