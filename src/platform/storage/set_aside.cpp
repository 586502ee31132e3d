/*
 * Gives a file a stamped name in its own folder, then prunes older ones sharing its prefix. The
 * result carries either the new name or an error, and nothing is pruned when the move or copy
 * fails.
 */
#include "platform/storage/set_aside.h"

#include <algorithm>
#include <ctime>
#include <vector>

namespace aj {

namespace {
std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}
}  // namespace

SetAside setAside(const std::filesystem::path& file, bool copy) {
    const std::filesystem::path folder = file.parent_path();
    const std::string prefix = file.filename().string() + kAsideMark;
    std::string name = prefix + utcStamp();
    std::error_code ec;
    // A name taken within the same second gets a counter from 2: "...Z", then "...Z-2".
    for (int n = 2; std::filesystem::exists(folder / name, ec); ++n)
        name = prefix + utcStamp() + "-" + std::to_string(n);
    if (copy) std::filesystem::copy_file(file, folder / name, ec);
    else std::filesystem::rename(file, folder / name, ec);
    if (ec) return {std::nullopt, ec.message()};

    std::vector<std::string> aside;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        if (n.starts_with(prefix)) aside.push_back(n);
    }
    // The stamps sort by time; a same-second suffix sorts after its plain stamp.
    std::sort(aside.begin(), aside.end(), std::greater<>());
    // The new file counts towards the limit: with three kept, a fourth pushes out the last in the
    // sorted order. A failed removal does not change the result.
    for (size_t i = kKeptAside; i < aside.size(); ++i) std::filesystem::remove(folder / aside[i], ec);
    return {name, {}};
}

}  // namespace aj
