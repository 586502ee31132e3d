// The Ogg length reader for the browser build, where there is no libvorbis: stb_vorbis reads
// the last page's position without decoding the stream.
#include <cstdio>

#include "platform/audio/ogg_length.h"

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#include <stb/stb_vorbis.h>
#pragma clang diagnostic pop

namespace aj {

std::optional<double> readOggLength(const std::filesystem::path& file, std::string& error) {
    int code = 0;
    stb_vorbis* v = stb_vorbis_open_filename(file.c_str(), &code, nullptr);
    if (!v) {
        std::FILE* f = std::fopen(file.c_str(), "rb");
        error = f ? "not an Ogg Vorbis file" : "cannot open file";
        if (f) std::fclose(f);
        return std::nullopt;
    }
    const float seconds = stb_vorbis_stream_length_in_seconds(v);
    stb_vorbis_close(v);
    if (seconds <= 0) {
        error = "damaged Ogg Vorbis file";
        return std::nullopt;
    }
    return seconds;
}

}  // namespace aj
