/*
 * Downloads an XML list of games and turns each child element into an entry that fetches its own
 * picture. Both downloads are routines on TimerManager that wait for an HTTP result and then lock
 * a weak pointer, so they end quietly if their owner has gone. The list lives in a shared block
 * that the download fills, so it stays empty until the reply has been parsed, and a picture may
 * arrive later than its entry.
 */
#include "foundation/MoreGame.h"

#include <algorithm>
#include <utility>

#include "foundation/TimerManager.h"
#include "foundation/XmlParser.h"
#include "platform/engine/Random.h"
#include "platform/engine/RunScope.h"
#include "platform/net/HttpClient.h"
#include "platform/services/ImageDecoder.h"

namespace krvo {

namespace {

constexpr std::chrono::milliseconds FETCH_LIMIT{10000};
constexpr size_t MAX_LIST_BYTES = 1024 * 1024;
constexpr size_t MAX_PICTURE_BYTES = 8 * 1024 * 1024;
// A promotion picture is an icon or a banner; larger ones are refused from the header.
constexpr uint64_t MAX_PICTURE_PIXELS = 2048 * 2048;

std::string Attribute(const XmlNode& node, const std::string& name) {
    // Names and values are paired by position, so the loop stops at the shorter list. If a name
    // occurs twice, the first one wins.
    for (size_t i = 0; i < node.attrName.size() && i < node.attrValue.size(); ++i) {
        if (node.attrName[i] == name) {
            return node.attrValue[i];
        }
    }
    return {};
}

// The body of a successful GET, or none.
struct Fetch {
    std::optional<platform::HttpResult> result;
};

std::shared_ptr<Fetch> Get(const std::string& url, size_t maxBytes) {
    auto fetch = std::make_shared<Fetch>();
    platform::HttpRequest request;
    request.url = url;
    request.timeout = FETCH_LIMIT;
    request.maxBodyBytes = maxBytes;
    // The callback holds its own share of the fetch, so a late reply still has somewhere to go
    // after the waiting routine has ended.
    platform::HttpClient::Send(std::move(request), [fetch](const platform::HttpResult& result) {
        fetch->result = result;
    });
    return fetch;
}

engine::WaitAwaiter Arrived(const Fetch& fetch) {
    // The condition keeps a plain pointer, so the caller must hold the fetch until the wait is
    // over; both routines do so with a local.
    return engine::Wait::Until([pending = &fetch] { return pending->result.has_value(); });
}

bool Succeeded(const platform::HttpResult& result) {
    // Status 204 passes, while 304 and 404 count as failures.
    return result.ok && result.status >= 200 && result.status < 300;
}

}  // namespace

MoreGameItemData::MoreGameItemData(PassKey, std::string id, std::string name, std::string linkImage,
                                   std::string linkAndroidPackage)
    : Id(std::move(id)),
      Name(std::move(name)),
      LinkAndroid(std::move(linkAndroidPackage)),
      _linkImage(std::move(linkImage)) {}

std::shared_ptr<MoreGameItemData> MoreGameItemData::Create(std::string id, std::string name,
                                                           std::string linkImage,
                                                           std::string linkAndroidPackage) {
    auto item =
        std::make_shared<MoreGameItemData>(PassKey{}, std::move(id), std::move(name),
                                           std::move(linkImage), std::move(linkAndroidPackage));
    // The routine gets a weak pointer and its own copy of the link, so a pending download does not
    // keep the entry alive.
    TimerManager::RunThread(LoadImage(item, item->_linkImage));
    return item;
}

std::shared_ptr<MoreGameItemData> MoreGameItemData::Parse(const XmlNode& node) {
    return Create(Attribute(node, "id"), Attribute(node, "name"), Attribute(node, "linkImage"),
                  Attribute(node, "linkAndroid"));
}

engine::Routine MoreGameItemData::LoadImage(std::weak_ptr<MoreGameItemData> item, std::string url) {
    auto fetch = Get(url, MAX_PICTURE_BYTES);
    auto arrived = Arrived(*fetch);
    co_await arrived;
    // Locked only after the wait; from here the entry stays alive until the picture is stored.
    std::shared_ptr<MoreGameItemData> alive = item.lock();
    if (!alive || !Succeeded(*fetch->result)) {
        co_return;
    }
    if (std::optional<platform::Texture> picture =
            platform::ImageDecoder::Decode(fetch->result->body, nullptr, MAX_PICTURE_PIXELS)) {
        // Set before the picture is moved into the entry, so readers of Texture never see it
        // without clamping.
        picture->wrapMode = platform::TextureWrapMode::Clamp;
        alive->Texture = std::move(picture);
    }
}

MoreGame& MoreGame::Instance() {
    static engine::RunLocal<MoreGame> instance;
    return instance.Get([] { return std::make_unique<MoreGame>(LIST_URL); });
}

MoreGame::MoreGame(std::string url) {
    LoadXml(url);
}

void MoreGame::LoadXml(const std::string& url) {
    TimerManager::RunThread(Download(_shared, url));
}

engine::Routine MoreGame::Download(std::weak_ptr<Shared> shared, std::string url) {
    auto fetch = Get(url, MAX_LIST_BYTES);
    auto arrived = Arrived(*fetch);
    co_await arrived;
    std::shared_ptr<Shared> alive = shared.lock();
    if (!alive || !Succeeded(*fetch->result)) {
        co_return;
    }
    XmlParser parser;
    const std::optional<XmlNode> root = parser.Parse(fetch->result->body);
    if (!root) {
        co_return;
    }
    for (const XmlNode& child : root->ChildNodes) {
        std::shared_ptr<MoreGameItemData> game = MoreGameItemData::Parse(child);
        // The id is compared after the wait, so an ExceptId() call made during the download still
        // counts. A skipped entry loses its last owner here, and its picture routine then finds
        // nothing to lock.
        if (game->Id != alive->exceptId) {
            alive->moreGames.push_back(std::move(game));
        }
    }
}

std::shared_ptr<MoreGameItemData> MoreGame::GetRandomGame() const {
    const auto& games = _shared->moreGames;
    if (games.empty()) {
        return nullptr;
    }
    // Relies on the upper bound being exclusive: with 3 games the index must be 0, 1 or 2.
    return games[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(games.size())))];
}

void MoreGame::ExceptId(const std::string& id) {
    // One id is remembered at a time, so a second call replaces the first for later downloads,
    // while games already erased stay out.
    _shared->exceptId = id;
    auto& games = _shared->moreGames;
    auto found = std::find_if(games.begin(), games.end(),
                              [&id](const auto& game) { return game->Id == id; });
    if (found != games.end()) {
        games.erase(found);
    }
}

std::vector<std::shared_ptr<MoreGameItemData>> MoreGame::Games() const {
    // Returns a copy of the list, so a download that appends later does not disturb a caller's
    // loop; the entries themselves are shared.
    return _shared->moreGames;
}

}  // namespace krvo
