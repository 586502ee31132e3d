#include "app/game_types.h"

#include "platform/platform_types.h"

namespace aj {

void registerGameTypes(Registry& r) { registerPlatformTypes(r); }

}  // namespace aj
