/*
 * Turns a downloaded JSON body into a list of games. readCatalog checks the size, the syntax and
 * the array shape in that order, then takes each element's id through idOf and its texts through
 * textMember. An element without a usable id ends the reading instead of being skipped, so a
 * game's position in the list stays its position in the array.
 */
#include "online/catalog.h"

#include <charconv>

#include <nlohmann/json.hpp>

namespace aj {

namespace {

std::string textMember(const nlohmann::json& element, const char* name) {
    // A missing or non-text member gives an empty string, so only the id decides whether an
    // element is usable.
    auto it = element.find(name);
    return it != element.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

std::optional<int> idOf(const nlohmann::json& element) {
    auto it = element.find("id");
    if (it == element.end()) return std::nullopt;
    if (it->is_string()) return readCatalogId(it->get_ref<const std::string&>());
    if (it->is_number_integer()) {
        const auto v = it->get<long long>();
        if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int>(v);
    }
    return std::nullopt;
}

}  // namespace

// The whole text must be the number: "007" gives 7, while "12a", " 7", "+7" and values too large
// for int give none. A minus sign is accepted, so a caller that needs an index must check the
// range.
std::optional<int> readCatalogId(std::string_view text) {
    int value = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || p != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<Catalog> readCatalog(std::string_view body, std::string& why) {
    if (body.size() > kCatalogMaxBytes) {
        why = "catalog larger than " + std::to_string(kCatalogMaxBytes) + " bytes";
        return std::nullopt;
    }
    const nlohmann::json root = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_array()) {
        why = root.is_discarded() ? "not JSON" : "not a JSON array";
        return std::nullopt;
    }
    Catalog catalog;
    for (const auto& element : root) {
        // Tested before the element is read, so exactly 100 games do not count as capped; a 101st
        // element does.
        if (catalog.games.size() == kCatalogMaxGames) {
            catalog.capped = true;
            break;
        }
        const auto id = element.is_object() ? idOf(element) : std::nullopt;
        if (!id) {
            catalog.cutShort = true;
            break;
        }
        catalog.games.push_back(
            {*id, textMember(element, "name"), textMember(element, "icon"), textMember(element, "android")});
    }
    return catalog;
}

}  // namespace aj
