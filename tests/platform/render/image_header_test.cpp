// Declared picture sizes, read before decoding, from the fuzz corpus' real headers.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/render/image_header.h"

namespace aj {
namespace {

// A file that cannot be opened gives an empty vector, not an error, so the caller has to check for
// that before it uses the bytes.
std::vector<uint8_t> corpusFile(const std::string& name) {
    std::ifstream in(std::string(AJ_TEST_FIXTURES_DIR) + "/../../fuzz/corpus/icon/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ImageHeaderTest, SizesOfEachKindAndNoneForTheRest) {
    for (const char* name : {"tiny.png", "jpeg_header.jpg", "gif_header.gif"}) {
        const auto bytes = corpusFile(name);
        ASSERT_FALSE(bytes.empty()) << name;
        const auto size = pictureSizeFromHeader(bytes);
        ASSERT_TRUE(size) << name;
        EXPECT_EQ(size->width, 2u) << name;
        EXPECT_EQ(size->height, 2u) << name;
        // Eight bytes are a PNG's whole signature, or a GIF's signature and width without its
        // height, so neither has both sizes yet and the answer must be none, not half a size.
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + 8);
        EXPECT_FALSE(pictureSizeFromHeader(cut)) << name << " cut short";
    }
    const std::string text = "not a picture at all";
    EXPECT_FALSE(pictureSizeFromHeader({reinterpret_cast<const uint8_t*>(text.data()), text.size()}));
}

}  // namespace
}  // namespace aj
