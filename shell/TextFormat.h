// The shell's placeholder formatter is the one the widgets use, so both fill
// translated texts the same tolerant way; this header keeps the shell's
// include path.
#pragma once

#include "shell/widgets/TextFormat.h"
