// The cross-promotion list: the maker's other games (name, picture, store link) read from a
// small XML document, each picture downloaded once, and a random pick that can leave one game
// out. The process-wide Instance downloads the list from LIST_URL when first used.
// Main thread only; downloads run as routines on TimerManager. Entries are shared with callers.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/XmlNode.h"
#include "platform/engine/Routine.h"
#include "platform/services/ScreenCapture.h"

namespace krvo {

class MoreGameItemData {
public:
    // Keeps the values and starts downloading the picture.
    static std::shared_ptr<MoreGameItemData> Create(std::string id, std::string name,
                                                    std::string linkImage,
                                                    std::string linkAndroidPackage);
    // An entry from the attributes "id", "name", "linkImage" and "linkAndroid" of the element
    // (a missing one reads as empty).
    static std::shared_ptr<MoreGameItemData> Parse(const XmlNode& node);

    std::string Id;
    std::string Name;
    std::string LinkAndroid;
    // Set once the picture has arrived, with clamped edges.
    std::optional<platform::Texture> Texture;
    [[nodiscard]] const std::string& LinkImage() const { return _linkImage; }

    struct PassKey {};
    MoreGameItemData(PassKey, std::string id, std::string name, std::string linkImage,
                     std::string linkAndroidPackage);

private:
    static engine::Routine LoadImage(std::weak_ptr<MoreGameItemData> item, std::string url);
    std::string _linkImage;
};

class MoreGame {
public:
    static constexpr const char* LIST_URL = "http://127.0.0.1:3000/moregame.xml";
    static constexpr const char* NO_EXCEPTION = "-1";

    [[nodiscard]] static MoreGame& Instance();
    // Starts downloading the list at url.
    explicit MoreGame(std::string url);

    // The download: fetch, parse, append every game but the one left out. A failed or
    // unreadable list leaves the list as it is.
    void LoadXml(const std::string& url);
    // One entry picked with equal chance (engine::Random), or null when the list is empty.
    [[nodiscard]] std::shared_ptr<MoreGameItemData> GetRandomGame() const;
    // Leaves the game out: the first entry with that id goes, later downloads skip it.
    void ExceptId(const std::string& id);
    [[nodiscard]] std::vector<std::shared_ptr<MoreGameItemData>> Games() const;

private:
    struct Shared {
        std::vector<std::shared_ptr<MoreGameItemData>> moreGames;
        std::string exceptId = NO_EXCEPTION;
    };
    static engine::Routine Download(std::weak_ptr<Shared> shared, std::string url);
    // Shared with the download routine, which may end after this object is gone.
    std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
};

}  // namespace krvo
