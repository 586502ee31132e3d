#include "platform/audio/ogg_length.h"

#include <cstdio>

#include <vorbis/vorbisfile.h>

#include "platform/core/bounded_read.h"

namespace aj {

std::optional<double> readOggLength(const std::filesystem::path& file, std::string& error) {
    if (auto refusal = refuseToOpen(file, read_cap::kSound)) {
        error = *refusal;
        return std::nullopt;
    }
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        error = "cannot open file";
        return std::nullopt;
    }
    OggVorbis_File vf;
    if (ov_open(f, &vf, nullptr, 0) != 0) {
        std::fclose(f);  // ov_open owns the file only when it succeeds
        error = "not an Ogg Vorbis file";
        return std::nullopt;
    }
    const double seconds = ov_time_total(&vf, -1);
    ov_clear(&vf);
    if (seconds < 0) {  // OV_EINVAL: the stream cannot be measured (cut short, unseekable)
        error = "damaged Ogg Vorbis file";
        return std::nullopt;
    }
    return seconds;
}

}  // namespace aj
