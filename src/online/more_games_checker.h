#pragma once
// The grown-ups' more-games panel: when the menu starts, a probe page tells whether the network
// is there; if so the more-games button shows, the maker's catalog is read into one entry per
// game (name in capitals, placeholder icon), and the icons follow one at a time. Tapping an entry
// opens that game's page. Every download is awaited across frames; nothing waits in a frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "online/catalog.h"
#include "online/online_settings.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/ui/event_system.h"
#include "platform/ui/raw_image.h"

namespace aj {

class WebRequest;

class MoreGamesChecker : public Component {
public:
    static constexpr int32_t gameID = 28;      ///< this game's catalog id: never shown
    static constexpr size_t kProbeChars = 80;  ///< the marker must lie within these
    static constexpr size_t kIconMaxBytes = 1 << 20;
    static constexpr uint32_t kIconMaxSide = 1024;

    GameObject* uiPrefab = nullptr;      ///< one entry: button; child 0 / child 0 the icon, child 1 the name
    GameObject* uiPanel = nullptr;       ///< parent of the entries
    std::vector<GameObject*> uiObjects;  ///< the entries in display order
    int32_t uiObjectsIndex = -1;         ///< entry filled last
    RawImage* defImage = nullptr;        ///< its texture is the placeholder icon
    std::string coroutine;               ///< the sequence started last
    EventSystem* eventSystem = nullptr;  ///< knows the tapped entry
    Catalog obj;                         ///< the catalog as the entries show it
    GameObject* moreButton = nullptr;

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("uiPrefab", &Self::uiPrefab)
            .field("uiPanel", &Self::uiPanel)
            .field("uiObjects", &Self::uiObjects)
            .field("defImage", &Self::defImage)
            .field("eventSystem", &Self::eventSystem)
            .field("moreButton", &Self::moreButton)
            .method("CheckMoreGames", &Self::CheckMoreGames)
            .method("ImageDownloader", &Self::ImageDownloader)
            .method("OpenLink", &Self::OpenLink);
    }

    void start() override;

    /// Starts the probe of `resource`: the first 80 characters are gathered across frames.
    std::shared_ptr<WebRequest> GetHtmlFromUri(const std::string& resource);
    /// What a finished probe read: up to 80 characters on a status 200..298, otherwise empty.
    static std::string probeText(const WebRequest& page);

    /// The probe found its marker in this scene: the ways into the panel may show.
    bool networkFound() const { return networkFound_; }

    Routine CheckMoreGames();
    Routine ImageDownloader();
    void OpenLink();

private:
    Routine Probe();
    /// Downloads and reads the catalog; none (logged) when it cannot be had.
    std::shared_ptr<WebRequest> requestCatalog();
    static std::optional<Catalog> catalogFrom(const WebRequest& download);
    void fillEntry(GameObject& entry, const CatalogGame& game);
    /// The ids the entries show, in order.
    static std::vector<int> shownIds(const Catalog& c, size_t entries);

    OnlineSettings settings_;
    size_t entriesBuilt_ = 0;
    bool networkFound_ = false;
};

}  // namespace aj
