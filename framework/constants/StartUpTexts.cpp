#include "framework/constants/StartUpTexts.h"

#include "framework/constants/CalculatorConstants.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/constants/DataModelNames.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/constants/ImportJournalConstants.h"
#include "framework/constants/PanelToolConstants.h"
#include "framework/constants/RepositoryConstants.h"
#include "framework/constants/VideoConstants.h"

void FillStartUpTexts(const TextLookup& lookup)
{
    FillRepositoryTexts(lookup);
    FillBuiltInParameterNames(lookup);
    FillDataModelTexts(lookup);
    FillCalculationPlaceholderNames(lookup);
    FillDisplayTexts(lookup);
    FillPropertyFrameworkTexts(lookup);
    FillVideoPlayerTexts(lookup);
    FillImportTexts(lookup);
}
