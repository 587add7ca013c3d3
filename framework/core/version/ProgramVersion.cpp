#include "framework/core/version/ProgramVersion.h"

#include "framework/core/platform/PlatformUtilities.h"

// Reads no other global, so the order of initialisation does not matter.
const VersionNumber ProgramVersion = ParseVersionText(GetExecutableFileVersion());
