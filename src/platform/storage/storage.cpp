#include "platform/storage/storage.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/log.h"
#include "platform/storage/atomic_file.h"

namespace aj {

Storage::~Storage() { settings_.flush(); }

void Storage::open(const std::filesystem::path& dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    dataDir_ = dataDir;
    // Known before the first save, so the grown-ups' corner can say so from the start.
    if (ec || ::access(dataDir.c_str(), W_OK | X_OK) != 0)
        saves_.failed(loggable(dataDir) + " cannot be written (" + (ec ? ec.message() : std::strerror(errno)) + ")");
    // Younger ones may belong to a save another running copy is making right now.
    if (const int n = removeStaleTemporaries(dataDir, std::chrono::minutes(1)))
        log().info("removed " + std::to_string(n) + " temporary file(s) of interrupted saves from " +
                   loggable(dataDir));
    settings_ = Settings(dataDir / "settings.txt", &saves_);
}

}  // namespace aj
