/*
 * The order of the calls decides which trial gets which run: each SetCurrentTrial comes before the
 * runs meant for that trial, so moving a CreateParameterRun past one regroups the runs.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include <QString>

// Trial 1 with runs 1 and 2, trial 2 with run 3; trial 2 is current afterwards.
inline void MakeTwoTrialsOfThreeRuns(ZDataRepository& repository)
{
    repository.CreateTrial(1, QStringLiteral("Trial 1"));
    repository.CreateTrial(2, QStringLiteral("Trial 2"));
    repository.SetCurrentTrial(1);
    repository.CreateParameterRun(0, 1, QStringLiteral("Run 1"));
    repository.CreateParameterRun(0, 2, QStringLiteral("Run 2"));
    repository.SetCurrentTrial(2);
    repository.CreateParameterRun(0, 3, QStringLiteral("Run 3"));
}
