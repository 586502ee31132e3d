#pragma once
// ID lives with the shell, which the level map needs it in; games include it from here.
#include "shell/flow/id.h"
