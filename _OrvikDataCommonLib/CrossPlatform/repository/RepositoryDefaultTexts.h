#pragma once
#include "framework/constants/TextLookup.h"

namespace ZData {
class IRepository;
}

// Hands the repository the language's default texts that it passes on to other classes: the preview
// run's name, the pattern of run names, the time measurements' names and symbol, the frequency
// measurement's name and the names of calculations' models and sets and of model ranges. The time and
// frequency names are the catalog's, the others come from the text table. Start-up calls it once the
// text table and the catalog are loaded. Main thread.
void SetRepositoryDefaultTexts(ZData::IRepository& repository, const TextLookup& lookup);
