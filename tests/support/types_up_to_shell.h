#pragma once
// The component types of the runtime and the shell, which every test program above the runtime
// registers before its own layer's.
#include "platform/platform_types.h"
#include "shell/presentation/presentation_types.h"
#include "shell/shell_types.h"

namespace aj::test {

inline void registerTypesUpToShell(Registry& r) {
    registerPlatformTypes(r);
    registerShellTypes(r);
    registerPresentationTypes(r);
}

}  // namespace aj::test
