#pragma once
#include "CrossPlatform/app/RecoveryCopyKeeper.h"
#include "CrossPlatform/app/RecoveryStore.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QStringList>
#include <QTest>
#include <QVector>
#include <QWidget>

#include <limits>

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

// The time of a measurement's last recorded row, as its table lists it; NaN without one.
inline double LastRunEnd(ZDataMeasurement* measurement)
{
    ZDataSet* run = measurement ? measurement->GetDataSet(measurement->GetLastOwnDataSetId()) : nullptr;
    ZDataValue time;
    if (!run || run->GetCount() == 0 || run->GetIndependentValue(run->GetCount() - 1, time) != ZData::NoError)
        return std::numeric_limits<double>::quiet_NaN();
    return time.GetValue();
}

// What the shown page's control bar timer shows, "01:02.34" read as 62.34 s; NaN for another text.
inline double TimerSeconds(Workbook& pages)
{
    constexpr int TimeLabel = 2;
    PageControlBar* bar = pages.GetActivePage() ? pages.GetActivePage()->GetControlBar() : nullptr;
    QLabel* label = bar ? bar->GetLabel(TimeLabel) : nullptr;
    if (!label)
        return std::numeric_limits<double>::quiet_NaN();
    double seconds = 0;
    for (const QString& part : label->text().split(QLatin1Char(':'))) {
        bool number = false;
        seconds = seconds * 60 + QLocale::c().toDouble(part, &number);
        if (!number)
            return std::numeric_limits<double>::quiet_NaN();
    }
    return seconds;
}

// Shows the window and lets its start-up timer run the start-up questions on the test clock: true once
// the program keeps its recovery copy.
template <typename Clock, typename App> bool RunTheStartUpQuestions(QWidget& window, Clock& clock, App& app)
{
    window.show();
    return QTest::qWaitFor(
        [&] {
            clock.AdvanceMs(100);
            QCoreApplication::processEvents();
            return app->GetRecoveryKeeper() && app->GetRecoveryKeeper()->IsStarted();
        },
        10000);
}

// The store of the program's own per-user folder.
inline RecoveryStore UserStore()
{
    return RecoveryStore(RecoveryStore::DefaultFolder());
}

} // namespace RoadRecovery
