#pragma once
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/data/TemporaryStaging.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include <QtGlobal>

// The data repository an export benchmark fills, in a staging folder of its own, with numbers and dates
// as the program formats them after its start-up from the shipped texts. The application is made first;
// the benchmark's target names the source folder.
inline ZDataRepository* BenchExportRepository()
{
    if (qEnvironmentVariableIsEmpty("VELMARIN_SOURCE_DIR"))
        qputenv("VELMARIN_SOURCE_DIR", VELMARIN_BENCH_SOURCE_DIR);
    UseEnglishNumberTexts();
    TemporaryStaging();
    ZDataRepository::CreateInstance();
    return ZDataRepository::Instance();
}
