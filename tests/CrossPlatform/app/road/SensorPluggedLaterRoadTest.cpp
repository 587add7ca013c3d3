// A worksheet of a voltage probe opened before the probe is plugged in, as a pupil does it: the probe
// takes its place in the opened set-up once it comes, and Record Data records it.
#include "tests/CrossPlatform/app/road/RoadProbeFixture.h"

#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/workbook/EntryButtonIds.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QFile>
#include <QTest>
#include <QToolButton>

namespace {

// Carries one probe across two runs of the program. The first run records the probe's long name
// and saves the worksheet; the second opens that file with the interface unplugged, and only then
// plugs the probe in. The name is the link between the runs: the test finds the reopened
// measurement by it and counts the new samples there.
class SensorPluggedLaterRoadTest : public RoadProbeFixture
{
protected:
    static ZDataMeasurement* RepositoryMeasurementOf(OrvikSensor* sensor)
    {
        // A null sensor, or one without measurements, gives null here, since value(0) falls back
        // to a null pointer instead of reading past the end.
        OrvikMeasurement* measurement = sensor ? sensor->GetMeasurements(false).value(0) : nullptr;
        return measurement ? dynamic_cast<ZDataMeasurement*>(
                   ZDataRepository::Instance()->GetDataSource(measurement->GetEUID()))
                           : nullptr;
    }
};

TEST_F(SensorPluggedLaterRoadTest, AProbePluggedInAfterTheWorksheetOpenedIsRecorded)
{
    Window()->show();
    ASSERT_NO_FATAL_FAILURE(PlugTheProbe());
    ASSERT_NO_FATAL_FAILURE(ClickEntryButton(EntryButtonID::ContinuousSensor));
    QToolButton* record = CurrentPage()->GetControlBar()->GetButton(RecordButton);
    ASSERT_TRUE(WaitOnTheClock([record] { return record->isEnabled(); })) << "Record Data is greyed";
    ZDataMeasurement* before = RepositoryMeasurementOf(Probe());
    ASSERT_NE(before, nullptr);
    // Kept as text because the measurement pointer belongs to the first run and is not used after
    // the restart.
    const QString probe = before->GetLongName();
    const QString saved = mFolder.filePath(QStringLiteral("Probe.vlm"));
    SaveByKeys(saved);
    ASSERT_TRUE(QTest::qWaitFor([&saved] { return QFile::exists(saved); }, 5000)) << "Ctrl+S saved nothing";

    // The interface taken away; the program ended and started again, the worksheet opened.
    mBus.Unplug(mSimulated);
    ASSERT_NO_FATAL_FAILURE(QuitAndStartAgain());
    Window()->show();
    OpenThroughTheFileMenu(saved);
    ASSERT_TRUE(Window()->windowTitle().startsWith(QStringLiteral("Probe.vlm")))
        << qPrintable(Window()->windowTitle());
    // Fetched again, as the earlier button belonged to the window of the run that has ended.
    record = CurrentPage()->GetControlBar()->GetButton(RecordButton);
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->isEnabled()) << "Record Data is offered with no sensor";

    // The probe comes: Record Data is offered and records it.
    ASSERT_NO_FATAL_FAILURE(PlugTheProbe());
    ASSERT_TRUE(WaitOnTheClock([record] { return record->isEnabled(); }))
        << "Record Data stays greyed after the probe came";
    SaveScreenshot(QStringLiteral("road-probe-plugged-later"));
    ZDataMeasurement* voltage = MeasurementNamed(probe);
    ASSERT_NE(voltage, nullptr) << "the worksheet's probe measurement is gone";
    QTest::mouseClick(record, Qt::LeftButton, Qt::NoModifier, record->rect().center());
    ZExperimentControl* control = ZExperimentControl::Instance();
    ASSERT_FALSE(control->IsIdle()) << "Record Data did not start";
    // The last data set is looked up at each call, so polling can begin before the run exists;
    // until then the count is 0.
    const auto samples = [voltage] {
        ZDataSet* run = voltage->GetDataSet(voltage->GetLastOwnDataSetId());
        return run ? int(run->GetCount()) : 0;
    };
    // An expectation, not an assertion: with fewer than 20 samples the test still goes on to the
    // click that stops the recording.
    EXPECT_TRUE(WaitOnTheClock([&] { return samples() >= 20; })) << samples() << " samples arrived";
    QTest::mouseClick(record, Qt::LeftButton, Qt::NoModifier, record->rect().center());
    EXPECT_TRUE(WaitOnTheClock([control] { return control->IsIdle(); })) << "Stop did not stop";
}

} // namespace
