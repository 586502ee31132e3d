#include "shell/shell_types.h"

namespace aj {

void registerShellTypes(Registry&) {}

}  // namespace aj
