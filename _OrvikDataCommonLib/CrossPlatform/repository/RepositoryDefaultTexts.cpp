#include "_OrvikDataCommonLib/CrossPlatform/repository/RepositoryDefaultTexts.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepository.h"
#include "framework/constants/CalculatorConstants.h"
#include "framework/constants/DataModelNames.h"
#include "hardware/catalog/ZHWResourceInfo.h"

void SetRepositoryDefaultTexts(ZData::IRepository& repository, const TextLookup& lookup)
{
    const ZHWResourceInfo& catalog = ZHWResourceInfo::Instance();
    const QString time = catalog.TranslateMeasurementString(QStringLiteral("Time"));
    repository.SetTimeAutoText(lookup(DataModelNames::AutoRunNameTextId));
    repository.SetUserEnteredRunNameText(lookup(CalculationPlaceholderNames::UserEnteredRunNameTextId));
    repository.SetTimeText2(time);
    repository.SetTimeText4(time);
    repository.SetTimeText3(time);
    repository.SetTimeText1(time);
    repository.SetTimeSymbolText(catalog.TranslateSymbolString(QStringLiteral("t")));
    repository.SetFrequencyText(catalog.TranslateMeasurementString(QStringLiteral("Frequency")));
    repository.SetModelText(lookup(CalculationPlaceholderNames::CalculationModelNameTextId));
    repository.SetSetText(lookup(CalculationPlaceholderNames::CalculationSetNameTextId));
    repository.SetRangeText(lookup(CalculationPlaceholderNames::ModelRangeNameTextId));
}
