#include "hardware/transports/ble/BridgeLinkSettings.h"

#include "bridge/link/LinkConstants.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/transports/ble/BridgeProcess.h"

BridgeLinkSettings BridgeLinkSettings::ForProgram()
{
    BridgeLinkSettings settings;
    settings.mMainProgramPort = BleLink::DefaultMainProgramPort;
    settings.mBridgePort = BleLink::DefaultBridgePort;
    settings.mResourceFolder = GetCommonResourcePath();
    settings.mLanguageAbbreviation = ZLocaleSettings::GetLanguageAbbreviation();
    settings.mMakeLauncher = [] { return std::make_unique<BridgeProcess>(); };
    return settings;
}
