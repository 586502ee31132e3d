// Any bytes as a settings file: defaults or values, never a crash.
#include <cstdint>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/core/log.h"
#include "platform/storage/settings.h"

// Writes the input to a per-process temp file, builds a Settings object on it and asks for one
// number with a fallback of 1.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto file =
        std::filesystem::temp_directory_path() / ("aj-fuzz-settings-" + std::to_string(::getpid()));
    aj::log().setEcho(false);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    aj::Settings s(file);
    (void)s.getInt("Music", 1);
    // The log outlives each call, so its lines are dropped here rather than piling up over many
    // inputs.
    aj::log().clearLines();
    return 0;
}
