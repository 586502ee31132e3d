/*
 * Fills the more-games panel through a chain of routines, each started by the one before: start
 * runs Probe, Probe runs CheckMoreGames once the marker is found, and that runs ImageDownloader.
 * They share obj, uiObjects and uiObjectsIndex, so the entries must be built before the icons are
 * fetched. Two positions run side by side, one in obj.games and one in uiObjects; the second falls
 * behind whenever gameID is skipped. OpenLink runs on a tap and reads the catalog position from
 * the selected object's name.
 */
#include "online/more_games_checker.h"

#include <nlohmann/json.hpp>

#include "online/display_name.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/net/link_opener.h"
#include "platform/net/web_address.h"
#include "platform/net/web_client.h"
#include "platform/render/image_header.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"

namespace aj {

namespace {

RawImage* iconOf(GameObject& entry) {
    GameObject* frame = entry.child(0);
    GameObject* icon = frame ? frame->child(0) : nullptr;
    return icon ? icon->get<RawImage>() : nullptr;
}

Text* labelOf(GameObject& entry) {
    GameObject* label = entry.child(1);
    return label ? label->get<Text>() : nullptr;
}

bool isSuccessStatus(int status) { return status >= 200 && status <= 298; }

/// The first `n` UTF-8 characters of `text`: a character is its lead byte with the continuation
/// bytes after it.
std::string firstCharacters(std::string_view text, size_t n) {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // The cut falls at the lead byte after the nth character, so the last character kept is
        // whole. With n = 2 and the bytes 61 C3 A9 62 ("aéb"), the third lead is at i = 3 and the
        // first three bytes are returned.
        const bool lead = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (lead && characters++ == n) return std::string(text.substr(0, i));
    }
    return std::string(text);
}

}  // namespace

void MoreGamesChecker::start() {
    // Hidden before anything else, so the button stays hidden when the settings are incomplete or
    // the probe ends early.
    if (moreButton) moreButton->setActive(false);
    settings_ = OnlineSettings::read(world());
    if (!settings_.complete()) return;  // no service set: nothing touches the network
    startRoutine(Probe());
}

std::shared_ptr<WebRequest> MoreGamesChecker::GetHtmlFromUri(const std::string& resource) {
    // A UTF-8 character takes up to four bytes.
    return world().system<WebClient>().get(resource, {.keepFirstBytes = kProbeChars * 4});
}

std::string MoreGamesChecker::probeText(const WebRequest& page) {
    if (!page.succeeded() || !isSuccessStatus(page.status())) return {};
    // The request keeps up to 320 bytes, which can be 320 ASCII characters, so the text is cut
    // again to 80 characters here.
    return firstCharacters(page.body(), kProbeChars);
}

Routine MoreGamesChecker::Probe() {
    auto page = GetHtmlFromUri(settings_.probe);
    co_await waitFor(*page);
    const std::string html = probeText(*page);
    // A failed download also arrives as an empty text, so an unreachable page and a page without
    // the marker end the chain in the same place.
    if (html.empty() || html.find(settings_.marker) == std::string::npos) {
        log().info("more games: no network (probe page unreachable or without its marker)");
        co_return;
    }
    networkFound_ = true;
    if (moreButton) moreButton->setActive(true);
    coroutine = "CheckMoreGames";
    startRoutine(CheckMoreGames());
}

std::shared_ptr<WebRequest> MoreGamesChecker::requestCatalog() {
    return world().system<WebClient>().get(settings_.catalogAddress(), {.maxBytes = kCatalogMaxBytes});
}

std::optional<Catalog> MoreGamesChecker::catalogFrom(const WebRequest& download) {
    if (!download.succeeded() || !isSuccessStatus(download.status())) {
        log().info("more games: catalog not downloaded (status " + std::to_string(download.status()) + ")");
        return std::nullopt;
    }
    std::string why;
    auto catalog = readCatalog(download.body(), why);
    // A capped or cut-short catalog is still returned with the games read so far; only the log
    // tells the difference. The two flags exclude each other, since each one ends the reading
    // loop.
    if (!catalog) log().warning("more games: not a catalog: " + why);
    else if (catalog->capped)
        log().warning("more games: the catalog holds more than " + std::to_string(kCatalogMaxGames) +
                      " games; the cap was reached and only the first " + std::to_string(kCatalogMaxGames) +
                      " are read");
    else if (catalog->cutShort) log().warning("more games: catalog read up to an unusable element");
    return catalog;
}

// Leaves out gameID and stops after `entries` ids, so games beyond the built entries do not affect
// the comparison. For the ids 5, 28, 9 and two entries the result is 5, 9.
std::vector<int> MoreGamesChecker::shownIds(const Catalog& c, size_t entries) {
    std::vector<int> ids;
    for (const CatalogGame& g : c.games) {
        if (ids.size() == entries) break;
        if (g.id != gameID) ids.push_back(g.id);
    }
    return ids;
}

void MoreGamesChecker::fillEntry(GameObject& entry, const CatalogGame& game) {
    // The listener reaches OpenLink by name on this object, so the name here must match the one
    // registered in describe.
    if (auto* button = entry.get<Button>()) button->addListener({&gameObject(), "OpenLink", {}});
    if (RawImage* icon = iconOf(entry); icon && defImage) icon->texture = defImage->texture;
    if (Text* label = labelOf(entry)) label->text = displayName(game.name);
}

Routine MoreGamesChecker::CheckMoreGames() {
    auto download = requestCatalog();
    co_await waitFor(*download);
    auto catalog = catalogFrom(*download);
    if (!catalog) co_return;
    obj = std::move(*catalog);
    const size_t n = obj.games.size();
    if (n > 0) {
        log().debug("more games: " + std::to_string(n) + " in the catalog");
        for (size_t i = 0; i < n; ++i) {
            const CatalogGame& game = obj.games[i];
            log().debug("more games: id " + std::to_string(game.id));
            if (game.id == gameID) continue;
            // Starts from -1, so the first game shown gets entry 0. Entries already in uiObjects
            // are filled first, and a new one is created only when the index reaches the end of
            // the list.
            ++uiObjectsIndex;
            if (static_cast<size_t>(uiObjectsIndex) == uiObjects.size()) {
                if (!uiPrefab || !uiPanel) break;
                GameObject& entry = world().instantiate(*uiPrefab, uiPanel);
                // The name is the position in obj.games, not in uiObjects, because OpenLink looks
                // the game up by it. With this game's own id at position 1, the entries created
                // around it are named "0" and "2".
                entry.setName(std::to_string(i));
                entry.setActive(true);
                uiObjects.push_back(&entry);
            }
            if (GameObject* entry = uiObjects[static_cast<size_t>(uiObjectsIndex)]) fillEntry(*entry, game);
        }
    }
    // With no game shown the index is still -1 and this gives 0.
    entriesBuilt_ = static_cast<size_t>(uiObjectsIndex + 1);
    coroutine = "ImageDownloader";
    startRoutine(ImageDownloader());
}

Routine MoreGamesChecker::ImageDownloader() {
    auto download = requestCatalog();
    co_await waitFor(*download);
    // The icons follow the second download only when it shows the same games; otherwise the
    // entries, their links and their icons keep the first.
    if (auto second = catalogFrom(*download)) {
        if (shownIds(*second, entriesBuilt_) == shownIds(obj, entriesBuilt_)) obj = std::move(*second);
        else log().warning("more games: the catalog changed between downloads; keeping the first");
    }
    if (obj.games.empty()) co_return;
    // Restarts the count so that the loop below pairs games with entries in the same order as
    // CheckMoreGames did, skipping gameID in the same way.
    uiObjectsIndex = -1;
    for (const CatalogGame& game : obj.games) {
        if (game.id == gameID) continue;
        ++uiObjectsIndex;
        // The second bound matters when CheckMoreGames stopped for want of uiPrefab or uiPanel:
        // the index had already moved on, so entriesBuilt_ is one more than the entries that
        // exist.
        if (static_cast<size_t>(uiObjectsIndex) >= entriesBuilt_ ||
            static_cast<size_t>(uiObjectsIndex) >= uiObjects.size())
            break;
        // The index has already advanced, so a refused address costs only this entry its icon and
        // the next game still meets its own entry.
        if (!isWebAddress(game.icon)) {
            log().warning("more games: icon address refused for id " + std::to_string(game.id));
            continue;
        }
        auto picture = world().system<WebClient>().get(game.icon, {.maxBytes = kIconMaxBytes});
        // Waiting inside the loop keeps one icon download running at a time.
        co_await waitFor(*picture);
        GameObject* entry = uiObjects[static_cast<size_t>(uiObjectsIndex)];
        RawImage* icon = entry ? iconOf(*entry) : nullptr;
        if (!icon || !picture->succeeded() || !isSuccessStatus(picture->status())) continue;
        // The size is read from the header before loadImage decodes anything, since a file within
        // kIconMaxBytes can still unpack to a very large picture. A side of 1024 passes; 0 or 1025
        // is refused.
        const auto size = pictureSizeFromHeader(picture->bytes());
        if (!size || size->width == 0 || size->height == 0 || size->width > kIconMaxSide ||
            size->height > kIconMaxSide) {
            log().warning("more games: icon of id " + std::to_string(game.id) + " is no picture of at most 1024x1024");
            continue;
        }
        icon->loadImage(picture->bytes());  // the placeholder stays when it does not decode
    }
}

void MoreGamesChecker::OpenLink() {
    GameObject* selected = eventSystem ? eventSystem->currentSelectedGameObject() : nullptr;
    const std::string name = selected ? selected->name() : std::string{};
    log().debug("more games: tapped " + name);
    // With nothing selected the name is empty, which readCatalogId rejects, so that case ends in
    // the warning below. The range check also covers names such as "-1", which do read as numbers.
    const auto index = readCatalogId(name);
    if (!index || *index < 0 || static_cast<size_t>(*index) >= obj.games.size()) {
        log().warning("more games: no catalog entry for the tapped control \"" + name + "\"");
        return;
    }
    const std::string& link = obj.games[static_cast<size_t>(*index)].android;
    // Dumping the link as JSON puts it in quotes and escapes control characters, so the log entry
    // stays on one line.
    log().debug("Game Link ANDROID: " + nlohmann::json(link).dump());
    world().system<LinkOpener>().open(link);
}

}  // namespace aj
