// Picture headers that claim more than the file can hold are refused before anything is
// allocated for them: a 22-byte file must not cost a gigabyte.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/render/image_decode.h"
#include "platform/render/sdl_qoi.h"

namespace aj {
namespace {

void putBe32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

/// A QOI file of `w`x`h` whose body is `runs` full-length runs (62 pixels each).
std::vector<uint8_t> qoi(uint32_t w, uint32_t h, size_t runs) {
    std::vector<uint8_t> b(14, 0);
    std::memcpy(b.data(), "qoif", 4);
    putBe32(b, 4, w);
    putBe32(b, 8, h);
    b[12] = 4;
    b.insert(b.end(), runs, 0xFD);  // the longest run: 62 pixels
    b.insert(b.end(), {0, 0, 0, 0, 0, 0, 0, 1});
    return b;
}

TEST(PictureLimits, QoiSizesAreCheckedAgainstTheSideCapAndTheFileLength) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool decodes;
    };
    const Case cases[] = {
        {"16384 on a side in 22 bytes", qoi(16384, 16384, 0), false},
        {"8192 on a side in 22 bytes", qoi(8192, 8192, 0), false},
        {"wider than 8192 even with the runs to fill it", qoi(8193, 1, 133), false},
        {"one pixel more than its runs can paint", qoi(62 * 3 + 1, 1, 3), false},
        {"exactly what its runs paint", qoi(62 * 3, 1, 3), true},
        {"8192 wide in one row of runs", qoi(8192, 1, 133), true},
    };
    for (const Case& c : cases) {
        std::string error;
        const QoiPicture q = decodeQoi(c.bytes, error);
        EXPECT_EQ(q.surface != nullptr, c.decodes) << c.what << ": " << error;
        if (q.surface) SDL_FreeSurface(q.surface);
        else EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(PictureLimits, APngClaimingMoreThan8192OnASideIsRefusedFromItsHeader) {
    // Signature and IHDR only: a decoder would allocate before finding the data missing.
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    png.resize(33, 0);
    putBe32(png, 16, 100000);
    putBe32(png, 20, 100000);
    png[24] = 8;
    png[25] = 6;
    std::string error;
    EXPECT_FALSE(decodeImage(png, error).has_value());
    EXPECT_NE(error.find("8192"), std::string::npos) << error;
}

TEST(PictureLimits, PngChunksTheDecoderWouldMishandleAreRefusedFirst) {
    // What the icon fuzzer found: a 2x2 picture whose second data chunk claims 2 GiB (the decoder
    // allocated it), and a data chunk of no bytes first (copied into a buffer not yet made), whole
    // or cut after its type.
    const std::vector<uint8_t> claims2GiB = {
        0x89, 'P',  'N',  'G',  0x0D, 0x0A, 0x1A, 0x0A, 0,    0,   0,    0x0D, 'I',  'H',  'D',  'R',  0,   0,    0,
        2,    0,    0,    0,    2,    8,    6,    0,    0,    0,   0x72, 0xB6, 0x0D, 0x24, 0,    0,    0,   0x11, 'I',
        'D',  'A',  'T',  0x78, 0x9C, 0x6B, 0xF8, 0xDF, 0x4A, 0,   2,    0,    0,    0,    2,    8,    6,   0,    0,
        0,    0x72, 0xB6, 0x0D, 0x24, 0x7A, 0,    0,    0x11, 'I', 'D',  'A',  'T',  0x78, 0x9C, 0x63, 0x82};
    std::vector<uint8_t> emptyData(claims2GiB.begin(), claims2GiB.begin() + 33);
    emptyData.insert(emptyData.end(), {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0xAE, 0x42, 0x60, 0x82});
    const std::vector<uint8_t> cutAfterType(emptyData.begin(), emptyData.end() - 4);  // the same, its CRC cut off
    for (const auto& [png, says] : {std::pair{claims2GiB, "runs past the end"}, std::pair{emptyData, "empty"},
                                    std::pair{cutAfterType, "runs past the end"}}) {
        std::string error;
        EXPECT_FALSE(decodeImage(png, error).has_value()) << says;
        EXPECT_NE(error.find(says), std::string::npos) << error;
    }
}

TEST(PictureLimits, GifsAreRefusedBeforeTheSystemDecoderSeesThem) {
    // A 16x16 screen, no colour table, then a frame descriptor of 65535x65535.
    const std::vector<uint8_t> gif = {'G', 'I', 'F', '8',  '9',  'a',  16,   0, 16, 0, 0,    0, 0, 0x2C, 0,
                                      0,   0,   0,   0xFF, 0xFF, 0xFF, 0xFF, 0, 2,  2, 0x4C, 1, 0, 0x3B};
    std::string error;
    EXPECT_FALSE(decodeImage(gif, error).has_value());
    EXPECT_NE(error.find("GIF"), std::string::npos) << error;
}

}  // namespace
}  // namespace aj
