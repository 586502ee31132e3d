#include "platform/audio/flac_length.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "platform/core/bounded_read.h"

namespace aj {

std::optional<double> parseFlacLength(std::span<const uint8_t> head, std::string& error) {
    static constexpr uint8_t kMarker[] = {'f', 'L', 'a', 'C'};
    if (head.size() < 4 || !std::equal(std::begin(kMarker), std::end(kMarker), head.begin())) {
        error = "not a FLAC file";
        return std::nullopt;
    }
    if (head.size() < kFlacHeadSize) {
        error = "damaged FLAC file (cut short)";
        return std::nullopt;
    }
    // Block header: last-block flag and 7-bit type, then a 24-bit length. The format puts
    // STREAMINFO (type 0, 34 bytes) first.
    const uint8_t* block = head.data() + 4;
    const uint32_t blockLength = uint32_t{block[1]} << 16 | uint32_t{block[2]} << 8 | block[3];
    if ((block[0] & 0x7f) != 0) {
        error = "FLAC file without STREAMINFO";
        return std::nullopt;
    }
    if (blockLength != 34) {
        error = "damaged FLAC file (STREAMINFO of " + std::to_string(blockLength) + " bytes)";
        return std::nullopt;
    }
    // STREAMINFO from byte 10: 20 bits of sample rate, 3 of channels, 5 of sample size, 36 of
    // samples per channel.
    const uint8_t* info = block + 4;
    const uint32_t rate = uint32_t{info[10]} << 12 | uint32_t{info[11]} << 4 | info[12] >> 4;
    const uint64_t samples = uint64_t{info[13] & 0x0fu} << 32 | uint64_t{info[14]} << 24 | uint64_t{info[15]} << 16 |
                             uint64_t{info[16]} << 8 | info[17];
    if (rate == 0) {
        error = "FLAC file with a sample rate of 0";
        return std::nullopt;
    }
    if (samples == 0) {  // 0 also stands for "not known", which gives no length either
        error = "FLAC file without a sample count";
        return std::nullopt;
    }
    return static_cast<double>(samples) / rate;
}

std::optional<double> readFlacLength(const std::filesystem::path& file, std::string& error) {
    if (auto refusal = refuseToOpen(file, read_cap::kSound)) {
        error = *refusal;
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open file";
        return std::nullopt;
    }
    std::vector<uint8_t> head(kFlacHeadSize);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    return parseFlacLength(head, error);
}

}  // namespace aj
