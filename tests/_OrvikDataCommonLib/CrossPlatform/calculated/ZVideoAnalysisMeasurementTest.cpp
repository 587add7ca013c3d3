/*
 * Checks a measurement computed from video analysis: how its shown name is built, how a run's
 * times are stored, and what a save and load bring back. Each test gets a new repository holding
 * run 3, which is destroyed again afterwards. The first test has the repository make the
 * measurement and finds it by the token's id, while the others build measurements directly on the
 * stack. Data sets are made for a run number and from then on addressed by the id that the
 * creating call hands back.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/storage/StagingFolderTest.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/data/KeepValueFiles.h"
#include "tests/support/measurements/FakeSensorHardware.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZVideoAnalysisMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSegment.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZOneArgDelegate.h"

#include <QDomDocument>

#include <memory>

namespace {
class TextChangeCount : public ZEventHandlerHost
{
public:
    void OnChanged(ZData::IDataSource&) { ++mCount; }
    int mCount = 0;
};

// Run 3 is the one run set up here, so tests that need a valid run use 3 and any other number
// stands for a run that does not exist. The repository pointer is borrowed: it is valid from SetUp
// until TearDown destroys the instance.
class ZVideoAnalysisMeasurementTest : public StagingFolderTest
{
protected:
    void SetUp() override
    {
        StagingFolderTest::SetUp();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        mRepository->CreateParameterRun(0, 3, QStringLiteral("Run 3"));
    }
    void TearDown() override { ZDataRepository::DestroyInstance(); }

    // Writes the settings into a new root element and returns it. An XML document has a single
    // root, so pass a fresh document for each call. The caller owns the document.
    static QDomElement Saved(ZVideoAnalysisMeasurement& measurement, QDomDocument& document)
    {
        QDomElement element = document.createElement(QStringLiteral("DataSource"));
        document.appendChild(element);
        measurement.SaveSourceSettings(element);
        return element;
    }

    ZDataRepository* mRepository = nullptr;
};
} // namespace

TEST_F(ZVideoAnalysisMeasurementTest, NamesTakeTheObjectNameAndARenameIsAnnouncedOnce)
{
    FakeSensorHardware hardware;
    FakeSensorHardware::FakeVideoSensor& camera = hardware.AddVideoSensor();
    // Only the address matters: the measurement must hand back the same pointer, and the int's
    // value is not read here.
    int object = 0;
    // The %1 in the name is the place for the object name, so "Position (%1)" with "Ball 2" is
    // shown as "Position (Ball 2)", while GetMeasurementName still returns the pattern. Keeping
    // the pattern is what lets a later rename rebuild the text.
    const ZDataToken token = mRepository->CreateVideoAnalysisMeasurement(
        6, QStringLiteral("Position (%1)"), QStringLiteral("Ball 2"), 1, camera.Handle(), &object);
    auto* measurement
        = dynamic_cast<ZVideoAnalysisMeasurement*>(mRepository->FindMeasurement(token.GetEUID()));
    ASSERT_NE(measurement, nullptr);
    EXPECT_EQ(measurement->GetDisplayLongName(), "Position (Ball 2)");
    EXPECT_EQ(measurement->GetMeasurementName(), "Position (%1)");
    EXPECT_EQ(measurement->GetAnalysisObject(), &object);
    EXPECT_EQ(measurement->GetGenericType(), 6);
    EXPECT_EQ(mRepository->GetVideoAnalysisMeasurement(token.GetEUID()), measurement);

    TextChangeCount changes;
    // Attached after creation, so the first naming is not counted.
    measurement->DisplayTextChanged.AddHandler(ZOneArgDelegate(&changes, &TextChangeCount::OnChanged));
    // Setting the name it already has must not raise the event. The count stays 0 here and becomes
    // 1 with "Cart".
    measurement->SetObjectName(QStringLiteral("Ball 2"));
    EXPECT_EQ(changes.mCount, 0);
    measurement->SetObjectName(QStringLiteral("Cart"));
    EXPECT_EQ(changes.mCount, 1);
    EXPECT_EQ(measurement->GetDisplayLongName(), "Position (Cart)");
    // A custom unit is ignored by this kind of measurement, so none is reported afterwards.
    measurement->SetCustomUnitString(QStringLiteral("furlongs"), 0);
    EXPECT_FALSE(measurement->HasCustomUnitString());
}

TEST_F(ZVideoAnalysisMeasurementTest, RunDataSetsKeepTimesAsAnIntervalOrOneByOne)
{
    ZVideoAnalysisMeasurement measurement(QUuid::createUuid(), 6, 1);
    // CreateRunDataSet takes the run number but returns the run's row id, so the expected id is
    // fetched from the parameter manager.
    const QUuid run3 = ZDataRepository::GetDataParameterManager()->GetRunRowId(3);
    struct Case
    {
        double mPeriod;
        int mStorageType;
    };
    // A period of 0.04 is a fixed step, so the times can be kept as an interval. A period of 0.0
    // means there is no fixed step, and each time is stored as a number of its own.
    for (const Case& test :
        { Case { 0.04, IDataStorage::IntervalCache }, Case { 0.0, IDataStorage::NumberCache } }) {
        // Both cases run through the same checks, so the period is added to a failure message to
        // tell them apart.
        SCOPED_TRACE(test.mPeriod);
        QUuid id;
        measurement.CreateRunDataSet(id, 3, test.mPeriod);
        ASSERT_EQ(id, run3);
        ZDataSet* dataSet = measurement.LookupDataSet(id);
        ASSERT_NE(dataSet, nullptr);
        ASSERT_EQ(dataSet->AppendValue(
                      ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(1.5), ZDataSet::EditPolicy::Forced),
            ZData::NoError);
        // The independent storage holds the times, which is where the two cases differ.
        ZDataSegment* segment = dataSet->FindSegment(0);
        ASSERT_NE(segment, nullptr);
        EXPECT_EQ(int(segment->GetIndependentStorage()->GetStorageType()), test.mStorageType);
        EXPECT_EQ(measurement.IsDataSetFixedInterval(id), test.mPeriod != 0.0);
        // Removing the data set lets the next case create one for the same run from nothing, and
        // it is also why the count at the end can be 0.
        measurement.DeleteRunDataSet(id, false);
        EXPECT_EQ(measurement.LookupDataSet(id), nullptr);
    }
    // A run that does not exist gives the null id and no data set.
    QUuid none = QUuid::createUuid();
    // The id starts out as a real one, so finding it null proves that the call overwrote it.
    measurement.CreateRunDataSet(none, 9, 0.0);
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(measurement.CountDataSets(ZData::IDataMeasurement::SelectAll), 0);
}

TEST_F(ZVideoAnalysisMeasurementTest, TheSensorLinkSurvivesASaveAndAMissingSensorLeavesTheData)
{
    // With no sensor set, the attribute is left out altogether instead of being written empty.
    QDomDocument withoutSensor;
    {
        ZVideoAnalysisMeasurement plain(QUuid::createUuid(), 6, 2);
        EXPECT_FALSE(Saved(plain, withoutSensor).hasAttribute(QStringLiteral("VideoAnalysisSensorEUID")));
    }
    // Held by pointer so that the hardware can be destroyed midway, while the saved element lives
    // on.
    auto hardware = std::make_unique<FakeSensorHardware>();
    // An extra sensor ahead of the tracked one: a load that simply took the first sensor, without
    // matching the id, would fail.
    hardware->AddVideoSensor();
    FakeSensorHardware::FakeVideoSensor& camera = hardware->AddVideoSensor();
    QDomDocument document;
    // Declared outside the block because the element is loaded twice after the tracked measurement
    // is gone.
    QDomElement element;
    {
        ZVideoAnalysisMeasurement tracked(QUuid::createUuid(), 6, 2);
        tracked.SetVideoSensor(camera.Handle());
        tracked.SetObjectName(QStringLiteral("Ball"));
        QUuid id;
        tracked.CreateRunDataSet(id, 3, 0.0);
        ZDataSet* dataSet = tracked.LookupDataSet(id);
        ASSERT_NE(dataSet, nullptr);
        ASSERT_EQ(dataSet->AppendValue(
                      ZDataValue::MakeSet(0.5), ZDataValue::MakeSet(2.0), ZDataSet::EditPolicy::Forced),
            ZData::NoError);
        KeepValueFiles(*dataSet);
        element = Saved(tracked, document);
    }
    EXPECT_EQ(element.attribute(QStringLiteral("VideoAnalysisSensorEUID")), camera.mId.toString());
    {
        // Built without arguments, so the sensor, the object name and the type 2 checked below can
        // only have come from the element.
        ZVideoAnalysisMeasurement loaded;
        loaded.LoadSourceSettings(element);
        EXPECT_EQ(loaded.GetVideoSensor(), camera.Handle());
        EXPECT_EQ(loaded.GetObjectName(), "Ball");
        EXPECT_EQ(loaded.GetIndependentVariableType(), 2);
        ZDataSet* dataSet = loaded.FindDataSet(1, 3);
        ASSERT_NE(dataSet, nullptr);
        KeepValueFiles(*dataSet);
    }
    // The same element is now loaded with its sensor gone. The link comes back null, yet the run's
    // data set is still found with its one value.
    hardware.reset();
    ZVideoAnalysisMeasurement orphan;
    orphan.LoadSourceSettings(element);
    EXPECT_EQ(orphan.GetVideoSensor(), nullptr);
    ZDataSet* kept = orphan.FindDataSet(1, 3);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetCount(), 1u);
    KeepValueFiles(*kept);
}
