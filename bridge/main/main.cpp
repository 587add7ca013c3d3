#include "bridge/app/WinBLEServerApplication.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/settings/ProgramIdentity.h"

int main(int argc, char* argv[])
{
    SetApplicationShortName(ProgramIdentity::SettingsName);
    WinBLEServerApplication application(argc, argv);
    if (!application.IsServing())
        return 1;
    return application.exec();
}
