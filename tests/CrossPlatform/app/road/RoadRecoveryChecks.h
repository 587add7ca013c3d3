#pragma once
#include "CrossPlatform/app/RecoveryStore.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"

#include <QStringList>
#include <QVector>

// What the recovery road cases read as a person does: the page tabs' names and a run's values.
namespace RoadRecovery {

inline const QString OfferId = QString::fromLatin1(RecoveryStore::OfferQuestionId);

inline QStringList PageNames(Workbook& pages)
{
    QStringList names;
    for (int index = 0; index < pages.count(); ++index)
        names << pages.GetPage(index)->GetPageName();
    return names;
}

// The values of a measurement's last recorded run, as its table lists them.
inline QVector<double> LastRunValues(ZDataMeasurement* measurement)
{
    QVector<double> values;
    ZDataSet* run = measurement ? measurement->GetDataSet(measurement->GetLastOwnDataSetId()) : nullptr;
    if (!run)
        return values;
    for (uint32_t row = 0; row < run->GetCount(); ++row) {
        ZDataValue value;
        run->GetValue(row, value);
        values << value.GetValue();
    }
    return values;
}

// The store of the program's own per-user folder.
inline RecoveryStore UserStore()
{
    return RecoveryStore(RecoveryStore::DefaultFolder());
}

} // namespace RoadRecovery
