/*
 * Starts entry button tiles in a real workbook and checks when the page's listener connects a
 * display to a data source. A display tile waits for a sensor and takes its default measurement; a
 * video tile waits for two video analysis sources. The tests make those sources appear before or
 * after the tile starts, then read the listener's waiting flags and pending ids and the source
 * lists recorded by the test display. The fixture builds hub, repository and experiment control
 * before the workbook, and stops the workbook first when it takes them down.
 */
#include "tests/CrossPlatform/workbook/WorkbookFixture.h"
#include "tests/hardware/manager/HubRepositoryFixture.h"
#include "tests/support/hardware/RecordingInterface.h"
#include "tests/support/hardware/SamplingCatalog.h"
#include "tests/support/workbook/VNTestBox.h"

#include "CrossPlatform/app/DocumentServices.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/app/ZDocumentLoadEventArgs.h"
#include "CrossPlatform/hardwaresetup/HardwareSetupTool.h"
#include "CrossPlatform/pages/VNEntryButtonListener.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Ids as the listener takes them: 7 opens the hardware setup when no sensor is there, 14 waits
// without opening it, and 12 waits for video sources. The tests also use 13, written VideoTile +
// 1, as a second video tile.
constexpr int GraphTile = 7;
constexpr int NoSetupTile = 14;
constexpr int VideoTile = 12;

// A shown workbook whose page holds one test display, over the real hub with a scripted interface
// on which the test places the catalog's probe when it wants a sensor.
class EntryButtonListenerHubTest : public HubRepositoryFixture, protected WorkbookHarness
{
protected:
    void SetUp() override
    {
        HubRepositoryFixture::SetUp();
        // A failed ASSERT in the base only leaves the base's SetUp, so its failure has to be
        // looked up here before going on.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(SamplingCatalog::Load());
        ZNumberedObjectID::ResetNumberBook();
        mHub = &CreateHardware();
        ZDataRepository::CreateInstance();
        ZExperimentControl::Instance()->Initialize();
        mInterface = AddInterface(QStringLiteral("A"), 4);
        // The interface is connected and has its channels before the workbook starts, so a test
        // only has to place a probe.
        mInterface->SetConnected(true);
        ASSERT_TRUE(mInterface->BuildChannels(SamplingCatalog::InterfaceId));
        ASSERT_NO_FATAL_FAILURE(Start());
        // AddDisplay gets nothing but the class name, so the box has to be registered before it is
        // called.
        VNTestBox::Register();
        WorkbookItem* item = Book().GetActivePage()->GetContentScene()->AddDisplay(VNTestBox::ClassName);
        ASSERT_NE(item, nullptr);
        mBox = dynamic_cast<VNTestBox*>(item->GetContent());
        ASSERT_NE(mBox, nullptr);
    }
    void TearDown() override
    {
        // The workbook goes first, while the experiment control and the hub it runs over are still
        // there.
        Stop();
        ZExperimentControl::Instance()->Cleanup();
        ZNumberedObjectID::ResetNumberBook();
        HubRepositoryFixture::TearDown();
    }
    // The probe on the channel, its volts the default measurement when asked; announced as ready.
    QString PlaceProbe(int channel, bool defaultVolts)
    {
        OrvikSensor* probe = mInterface->PlaceSensor(SamplingCatalog::SlowSensor, channel);
        // ASSERT macros need a void function. This one returns the id, so it records the failure
        // and leaves by hand with an empty text.
        EXPECT_NE(probe, nullptr);
        if (!probe)
            return QString();
        OrvikMeasurement* volts = probe->FindMeasurementById(SamplingCatalog::VoltsMeasurement);
        // Set before the announcement, because the listener looks for a default measurement as
        // soon as it hears of the sensor.
        volts->SetDefaultMeas(defaultVolts);
        probe->Announce();
        return volts->GetEUID().toString();
    }
    VNEntryButtonListener& Listener() { return *Book().GetEntryButtonListener(); }
    // Asks for the tool's own hidden flag, which doesn't depend on whether the widgets around it
    // are visible.
    bool SetupShown() { return !PageToolManager::Instance()->GetHardwareSetupTool()->isHidden(); }
    // Creates a measurement of generic type 6, the one that counts as a video source here, and
    // returns its id for comparing with the box's lists.
    QUuid VideoSource(const QString& name)
    {
        return ZDataRepository::Instance()
            ->CreateVideoAnalysisMeasurement(6, name, QStringLiteral("Ball"), 1, nullptr, nullptr)
            .GetEUID();
    }

    OrvikHardware* mHub = nullptr;
    RecordingInterface* mInterface = nullptr;
    VNTestBox* mBox = nullptr;
};

TEST_F(EntryButtonListenerHubTest, ADisplayTileConnectsAtOnceToASensorAlreadyThere)
{
    const QString volts = PlaceProbe(0, true);
    Book().StartEntryButtonConnection(GraphTile, nullptr);
    EXPECT_EQ(mBox->mVerticalSources, QStringList({ volts }));
    EXPECT_TRUE(mBox->mHorizontalSources.isEmpty());
    EXPECT_FALSE(Listener().IsWaitingForSensor());
    EXPECT_TRUE(Listener().GetPendingIds().isEmpty());
    EXPECT_FALSE(SetupShown());

    // Undo takes no source away and redo connects nothing a second time: the list keeps its one
    // entry throughout, and the setup stays closed.
    Undo();
    EXPECT_EQ(mBox->mVerticalSources, QStringList({ volts }));
    EXPECT_FALSE(SetupShown());
    Redo();
    EXPECT_EQ(mBox->mVerticalSources, QStringList({ volts }));
    EXPECT_FALSE(Listener().IsWaitingForSensor());
}

TEST_F(EntryButtonListenerHubTest, WithoutASensorTheSetupOpensAndTheFirstReadySensorIsConnectedOnce)
{
    Book().StartEntryButtonConnection(GraphTile, nullptr);
    EXPECT_TRUE(SetupShown());
    EXPECT_TRUE(Listener().IsWaitingForSensor());
    EXPECT_EQ(Listener().GetPendingIds(), QVector<int>({ GraphTile }));

    // Undoing the tile ends the wait and empties the pending ids at once, while the setup needs
    // time to close. Redo brings both the setup and the wait back, and it is this second wait that
    // the probe below ends.
    Undo();
    // The tool area hides its tool when its closing slide has ended.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !SetupShown(); }, 3000));
    EXPECT_FALSE(Listener().IsWaitingForSensor());
    EXPECT_TRUE(Listener().GetPendingIds().isEmpty());
    Redo();
    EXPECT_TRUE(SetupShown());
    EXPECT_TRUE(Listener().IsWaitingForSensor());

    const QString volts = PlaceProbe(0, true);
    EXPECT_EQ(mBox->mVerticalSources, QStringList({ volts }));
    EXPECT_FALSE(Listener().IsWaitingForSensor());
    EXPECT_TRUE(Listener().GetPendingIds().isEmpty());
    // A second probe that would qualify just as well adds nothing, as the first one used up the
    // wait.
    PlaceProbe(1, true);
    EXPECT_EQ(mBox->mVerticalSources, QStringList({ volts }));
}

TEST_F(EntryButtonListenerHubTest, TileFourteenWaitsWithoutOpeningTheSetup)
{
    Book().StartEntryButtonConnection(NoSetupTile, nullptr);
    EXPECT_FALSE(SetupShown());
    EXPECT_TRUE(Listener().IsWaitingForSensor());
    Undo();
    EXPECT_FALSE(Listener().IsWaitingForSensor());
}

TEST_F(EntryButtonListenerHubTest, ASensorWithoutADefaultMeasurementEndsTheWaitUnconnected)
{
    Book().StartEntryButtonConnection(GraphTile, nullptr);
    // The first sensor ends the wait even though it has no default measurement to connect. The
    // probe on channel 1 has one but comes too late, so the list stays empty.
    PlaceProbe(0, false);
    EXPECT_FALSE(Listener().IsWaitingForSensor());
    EXPECT_TRUE(mBox->mVerticalSources.isEmpty());
    PlaceProbe(1, true);
    EXPECT_TRUE(mBox->mVerticalSources.isEmpty());
}

TEST_F(EntryButtonListenerHubTest, APageWithoutDisplaysKeepsTheWaitGoing)
{
    Invoke("SlotAddNewPage");
    // Makes the new, empty page the active one. The box stays behind on page 0, so its empty list
    // at the end shows that displays of other pages aren't used.
    Book().setCurrentIndex(Book().count() - 1);
    ASSERT_NE(Book().GetActivePage(), Book().GetPage(0));
    Book().StartEntryButtonConnection(GraphTile, nullptr);
    PlaceProbe(0, true);
    EXPECT_TRUE(Listener().IsWaitingForSensor());
    // Called directly, the listener reports that no display took the source.
    EXPECT_FALSE(Listener().ConnectDisplays(QStringLiteral("{x}"), QString()));
    EXPECT_TRUE(mBox->mVerticalSources.isEmpty());
}

TEST_F(EntryButtonListenerHubTest, AFileOfADisplayTileWaitsWithoutLookingAtTheSensorsThere)
{
    QTemporaryDir staging;
    ASSERT_TRUE(staging.isValid());
    // The document works in the staging folder, which is declared first and so is removed only
    // after the document has gone.
    VelmarinDocument document(DefaultDocumentServices(), staging.path());
    // Files with these ids leave the listener idle: nothing pending and neither kind of wait.
    for (int id : { 0, 3, 11, 15 }) {
        ZDocumentLoadEventArgs other(false, id);
        Listener().OnDocumentLoaded(document, other);
    }
    EXPECT_TRUE(Listener().GetPendingIds().isEmpty());
    EXPECT_FALSE(Listener().IsWaitingForSensor());
    EXPECT_FALSE(Listener().IsWaitingForSources());

    // This probe is ready before the file is loaded. A tile started by hand would connect it at
    // once; a loaded file leaves it alone, keeps the setup closed and takes only the next probe,
    // on channel 1.
    const QString first = PlaceProbe(0, true);
    ZDocumentLoadEventArgs loaded(false, GraphTile);
    Listener().OnDocumentLoaded(document, loaded);
    EXPECT_TRUE(mBox->mVerticalSources.isEmpty());
    EXPECT_FALSE(SetupShown());
    const QString second = PlaceProbe(1, true);
    EXPECT_EQ(mBox->mVerticalSources, QStringList({ second }));
    EXPECT_NE(first, second);

    ZDocumentLoadEventArgs video(false, VideoTile);
    Listener().OnDocumentLoaded(document, video);
    EXPECT_TRUE(Listener().IsWaitingForSources());
}

TEST_F(EntryButtonListenerHubTest, VideoTilesTakeTheFirstTwoAnalysisSourcesSkippingDeletedOnes)
{
    Book().StartEntryButtonConnection(VideoTile, mBox);
    // The box passed with the tile is handed the listener as its advisee, and is released again
    // once OnVideoAnalysisCreated has connected it.
    EXPECT_EQ(mBox->mAdvisee, &Listener());
    EXPECT_TRUE(Listener().IsWaitingForSources());
    // Another generic type is no video-analysis position.
    ZDataRepository::Instance()->CreateVideoAnalysisMeasurement(4, "t", "Ball", 1, nullptr, nullptr);
    const QUuid x = VideoSource(QStringLiteral("X"));
    const QUuid y = VideoSource(QStringLiteral("Y"));
    // X alone isn't enough; Y, the second source of type 6, ends the wait. Had the type 4
    // measurement counted, "t" and X would have been the pair.
    EXPECT_FALSE(Listener().IsWaitingForSources());
    EXPECT_TRUE(Listener().GetPendingIds().isEmpty());
    VideoSource(QStringLiteral("Z"));

    Listener().OnVideoAnalysisCreated(mBox);
    // The first source goes to the horizontal list and the second to the vertical one. Z, created
    // third, goes to neither.
    EXPECT_EQ(mBox->mVerticalSources, QStringList({ y.toString() }));
    EXPECT_EQ(mBox->mHorizontalSources, QStringList({ x.toString() }));
    EXPECT_EQ(mBox->mAdvisee, nullptr);

    // A later video tile counts the same two sources; one of them gone is left out.
    Book().StartEntryButtonConnection(VideoTile + 1, mBox);
    ASSERT_TRUE(ZDataRepository::Instance()->DeleteDataSource(x, true));
    Listener().OnVideoAnalysisCreated(mBox);
    // The lists grow with each connection, so Y now stands there twice, once per tile. X still
    // counts as the first source though it is deleted: Y doesn't move up to the horizontal list,
    // and Z doesn't fill the gap.
    EXPECT_EQ(mBox->mVerticalSources, QStringList({ y.toString(), y.toString() }));
    EXPECT_EQ(mBox->mHorizontalSources, QStringList({ x.toString() }));
    // Gone for good: nothing of it is read any more.
    ASSERT_TRUE(ZDataRepository::Instance()->DeleteDataSource(y, false));
    Listener().OnVideoAnalysisCreated(mBox);
    // With both sources gone the call adds nothing: the sizes stay at 2 and 1 from the rounds
    // before, and Z is still not used instead.
    EXPECT_EQ(mBox->mVerticalSources.size(), 2);
    EXPECT_EQ(mBox->mHorizontalSources.size(), 1);
    Undo();
    EXPECT_FALSE(Listener().IsWaitingForSources());
}

} // namespace
