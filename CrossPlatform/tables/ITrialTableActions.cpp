/*
 * Holds the process-wide pointer through which trial tables reach the installed trial actions.
 */
#include "CrossPlatform/tables/ITrialTableActions.h"

namespace {
ITrialTableActions* gTrialTableActions = nullptr;
}

ITrialTableActions* ITrialTableActions::Instance()
{
    return gTrialTableActions;
}

void ITrialTableActions::Install(ITrialTableActions* actions)
{
    gTrialTableActions = actions;
}
