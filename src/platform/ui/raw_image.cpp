/*
 * Decodes picture bytes, adds the result to the world's SpriteCatalog and points the texture at
 * the new entry, touching it only after decoding has succeeded.
 */
#include "platform/ui/raw_image.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/image_decode.h"

namespace aj {

bool RawImage::loadImage(std::span<const uint8_t> bytes) {
    std::string error;
    auto image = decodeImage(bytes, error);
    if (!image) {
        log().warning(gameObject().path() + ": the picture could not be read (" + error + ")");
        return false;
    }
    texture = world().system<SpriteCatalog>().addImage(std::move(*image));
    return true;
}

}  // namespace aj
