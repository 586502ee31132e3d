#pragma once
// The maker's catalog of games: a JSON array of objects with the text members "id", "name",
// "icon" and "android" (other members ignored), in display order. Read as sent: escapes are the
// JSON reader's to decode, once.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace aj {

struct CatalogGame {
    int id = 0;
    std::string name;
    std::string icon;     ///< address of the icon picture
    std::string android;  ///< address opened when the entry is tapped
};

struct Catalog {
    /// Element i of the array is games[i]; reading stops before the first unusable element.
    std::vector<CatalogGame> games;
    bool cutShort = false;  ///< an element could not be read
    bool capped = false;    ///< the array held more than kCatalogMaxGames; the rest is unread
};

/// Largest catalog body read, and most games built from one.
inline constexpr size_t kCatalogMaxBytes = 256 * 1024;
inline constexpr size_t kCatalogMaxGames = 100;

/// The catalog in `body`, or none (with the reason in `why`) when it is not a JSON array.
std::optional<Catalog> readCatalog(std::string_view body, std::string& why);

/// Reads a catalog id: decimal digits (leading zeros allowed), or a whole JSON number.
std::optional<int> readCatalogId(std::string_view text);

}  // namespace aj
