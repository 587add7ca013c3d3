#pragma once
#include "framework/core/platform/VersionNumber.h"

// The program's own version, read from its file version before main; printed by the version
// switch and written into the log banner as "%1.%2.%3.%4". Read-only; any thread.
extern const VersionNumber ProgramVersion;
