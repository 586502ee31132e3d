#include "shell/presentation/presentation_types.h"

namespace aj {

void registerPresentationTypes(Registry&) {}

}  // namespace aj
