// ZDataMeasurement: the preferred colour and the symbols of the data sets.
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

void ZDataMeasurement::GiveColor(ZDataSet* dataSet, uint32_t color)
{
    // The symbol is changed on a copy, so the data set takes the colour only through SetSymbol,
    // and the rest of its symbol is handed back as it was.
    ZDataSymbol symbol = dataSet->GetSymbol();
    symbol.SetColor(color);
    dataSet->SetSymbol(symbol);
}

void ZDataMeasurement::SetPreferredColor(int32_t color)
{
    // The base call runs even while the preferred colour is switched off; in that case the data
    // sets keep the colours they have.
    ZDataSource::SetPreferredColor(color);
    if (!GetUsePreferredColor())
        return;
    const auto wanted = static_cast<uint32_t>(color);
    for (ZDataSet* dataSet : qAsConst(mDataSets)) {
        if (dataSet->GetSymbol().GetColor() != wanted)
            GiveColor(dataSet, wanted);
    }
}

void ZDataMeasurement::SetUsePreferredColor(bool use)
{
    // This test is more than a shortcut: switching off twice would otherwise draw a new automatic
    // colour for every data set.
    if (use == GetUsePreferredColor())
        return;
    // Switching off does not bring earlier colours back. NextAutomaticColor is called once per
    // data set.
    ZDataSource::SetUsePreferredColor(use);
    for (ZDataSet* dataSet : qAsConst(mDataSets))
        GiveColor(
            dataSet, use ? static_cast<uint32_t>(GetPreferredColor()) : ZDataSymbol::NextAutomaticColor());
}

void ZDataMeasurement::UsePreferredColorWith(int32_t color)
{
    // The base is called directly because the override would first paint every data set in the old
    // preferred colour. The flag must be on before SetPreferredColor, which otherwise returns
    // without recolouring.
    ZDataSource::SetUsePreferredColor(true);
    SetPreferredColor(color);
}

void ZDataMeasurement::SetDataSetSymbols(const QMap<QUuid, ZDataSymbol>& symbols)
{
    // Again the base directly: the override would give automatic colours to data sets that have no
    // entry in the map, and these keep their symbol.
    ZDataSource::SetUsePreferredColor(false);
    for (ZDataSet* dataSet : qAsConst(mDataSets)) {
        const auto found = symbols.constFind(dataSet->GetID());
        if (found != symbols.constEnd())
            dataSet->SetSymbol(*found);
    }
}

void ZDataMeasurement::NotifyPreferredColorChanged(const QUuid& dataSetId, int32_t color)
{
    ZDataSet* dataSet = LookupDataSet(dataSetId);
    const auto wanted = static_cast<uint32_t>(color);
    if (!dataSet || dataSet->GetSymbol().GetColor() == wanted)
        return;
    GiveColor(dataSet, wanted);
    ZDataRepository* repository = ZDataRepository::Instance();
    if (repository && repository->DataSourceColorChanged.HandlerCount() > 0) {
        ZData::ZDataSourceColorChangedEventArgs args(AsDataMeasurement(), dataSetId, color);
        repository->DataSourceColorChanged.Raise(*repository, args);
    }
}
