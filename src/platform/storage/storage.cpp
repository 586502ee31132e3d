#include "platform/storage/storage.h"

#include "platform/core/log.h"
#include "platform/storage/atomic_file.h"

namespace aj {

Storage::~Storage() { settings_.flush(); }

void Storage::open(const std::filesystem::path& dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    dataDir_ = dataDir;
    // Younger ones may belong to a save another running copy is making right now.
    if (const int n = removeStaleTemporaries(dataDir, std::chrono::minutes(1)))
        log().info("removed " + std::to_string(n) + " temporary file(s) of interrupted saves from " +
                   loggable(dataDir));
    settings_ = Settings(dataDir / "settings.txt");
}

}  // namespace aj
