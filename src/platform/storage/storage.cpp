#include "platform/storage/storage.h"

namespace aj {

void Storage::open(const std::filesystem::path& dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    dataDir_ = dataDir;
    settings_ = Settings(dataDir / "settings.txt");
}

}  // namespace aj
