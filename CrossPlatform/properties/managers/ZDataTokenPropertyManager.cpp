#include "CrossPlatform/properties/managers/ZDataTokenPropertyManager.h"
#include "CrossPlatform/properties/ZDataTokenProperty.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/constants/PanelToolConstants.h"
#include "framework/core/format/LabelTexts.h"

QString ZDataTokenPropertyManager::valueText(const QtProperty* property) const
{
    const QVariant value = Value(property);
    if (!value.canConvert<ZDataTokenProperty>())
        return PropertyNoneChoice;
    const ZDataTokenProperty token = value.value<ZDataTokenProperty>();
    if (token == ZDataTokenProperty(ZDataToken::Null()))
        return PropertyNoneChoice;
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source = repository ? repository->FindDataSource(token.GetEUID()) : nullptr;
    if (!source)
        return QString();
    return BuildMeasurementLabel(source->GetDisplayLongName(), source->GetUnitName(), false, false);
}
