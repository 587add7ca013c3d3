/*
 * Checks the block that shows one interface: its title, its optional drawing with a collapse
 * button, and its sensor rows. Most tests build the block through a small owner that fills a
 * record from an interface and a set of flag bits, then act on the block and read back its child
 * widgets. The flags decide which parts exist or show. The record has to outlive the block, and
 * PrepareForRemoval comes before the block is destroyed.
 */
#include "tests/CrossPlatform/hardwaresetup/HardwareRowsFixture.h"
#include "tests/support/hardware/ScriptedInterface.h"

#include "CrossPlatform/hardwaresetup/CollapseImageWidget.h"
#include "CrossPlatform/hardwaresetup/InterfaceDrawingWidget.h"
#include "CrossPlatform/hardwaresetup/InterfaceTitleWidget.h"
#include "CrossPlatform/hardwaresetup/InterfaceWidgetContainer.h"
#include "CrossPlatform/hardwaresetup/SensorWidget.h"
#include "CrossPlatform/hardwaresetup/SensorWidgetContainer.h"
#include "CrossPlatform/sensorsetup/SetupInterfaceInfo.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"

#include <QLabel>
#include <QToolButton>

#include <memory>

namespace {

// A block as the panel makes one: the record, its title and the block around it.
struct BlockUnderTest
{
    // A null interface is allowed here and gives the record type 0. The record is filled before
    // the title and the block are made, because both receive a pointer to it in their
    // constructors.
    BlockUnderTest(Korvel::IInterface* iface, quint32 flags)
        : mRecord(std::make_unique<SetupInterfaceInfo>())
    {
        mRecord->mInterface = iface;
        mRecord->mInterfaceType = iface ? iface->GetType() : 0;
        mRecord->mFlags = flags;
        mBlock = std::make_unique<InterfaceWidgetContainer>(
            mRecord.get(), new InterfaceTitleWidget(mRecord.get()), nullptr);
    }
    // The block is told to let go first and is then deleted while the record still exists. Member
    // order alone would also delete the block before the record, but without the PrepareForRemoval
    // call.
    ~BlockUnderTest()
    {
        mBlock->PrepareForRemoval();
        mBlock.reset();
    }
    std::unique_ptr<SetupInterfaceInfo> mRecord;
    std::unique_ptr<InterfaceWidgetContainer> mBlock;
};

// QIcon has no comparison operator, so the icon is rendered at 16 by 16 and the images are
// compared pixel by pixel.
QImage IconImage(const ZToolButton& button)
{
    return button.icon().pixmap(16, 16).toImage();
}

} // namespace

using InterfaceBlockTest = HardwareRowsFixture;

// The last check breaks the link between rows and drawing on purpose: QObject::disconnect returns
// true only when that connection existed, which proves the link without having to send a
// selection.
TEST_F(InterfaceBlockTest, ADrawingBlockCollapsesItsDrawingAndLinksItsRowsToIt)
{
    OrvikInterface* rq940 = PlugRQ940({ 1, 2 });
    ASSERT_NE(rq940, nullptr);
    BlockUnderTest test(rq940, SetupInterfaceInfo::DrawingFlag);
    InterfaceWidgetContainer& block = *test.mBlock;
    block.show();
    ASSERT_NE(block.GetDrawing(), nullptr);
    ASSERT_NE(block.GetCollapseButton(), nullptr);
    EXPECT_EQ(block.GetCollapseButton()->objectName(), QStringLiteral("CollapseImageWidget"));
    EXPECT_EQ(block.GetDrawing()->contentsMargins(), QMargins(10, 0, 0, 0));
    ZToolButton* button = block.GetCollapseButton()->GetButton();
    EXPECT_EQ(button->objectName(), QStringLiteral("ImageExpanderButton"));
    EXPECT_TRUE(button->isChecked());
    // Taken while the drawing is open, as the reference for both later states: the icon has to
    // differ after the first click and match again after the second.
    const QImage expanded = IconImage(*button);

    button->click();
    // isHidden reads the widget's own hidden state, whereas isVisible would also depend on its
    // parents.
    EXPECT_TRUE(block.GetDrawing()->isHidden());
    EXPECT_FALSE(button->isChecked());
    EXPECT_NE(IconImage(*button), expanded);
    button->click();
    EXPECT_FALSE(block.GetDrawing()->isHidden());
    EXPECT_EQ(IconImage(*button), expanded);

    // The rows' port selection reaches the drawing.
    EXPECT_TRUE(QObject::disconnect(block.GetSensorContainer(), &SensorWidgetContainer::SensorSelected,
        block.GetDrawing(), &InterfaceDrawingWidget::SlotSensorSelected));
}

TEST_F(InterfaceBlockTest, ABlockWithoutTheDrawingBitHasNeitherDrawingNorButton)
{
    BLEInterface* cart = AddCart();
    ASSERT_NE(cart, nullptr);
    BlockUnderTest test(cart, 0);
    EXPECT_EQ(test.mBlock->GetDrawing(), nullptr);
    EXPECT_EQ(test.mBlock->GetCollapseButton(), nullptr);
    EXPECT_TRUE(test.mBlock->findChildren<InterfaceDrawingWidget*>().isEmpty());
    // Nothing is asserted after these four calls; the test only needs them to return on a block
    // that has no drawing.
    test.mBlock->UpdateDrawing();
    test.mBlock->UpdateExpansionPort();
    test.mBlock->ResetDrawing();
    test.mBlock->SlotCollapseDrawing();
}

TEST_F(InterfaceBlockTest, ConnectedShowsExactlyTheControlsOfTheRecordsBits)
{
    OrvikInterface* rq940 = PlugRQ940({ 1 });
    ASSERT_NE(rq940, nullptr);
    const struct
    {
        quint32 mFlags;
        bool mBattery, mDisconnect, mProperties, mRemoteLogging;
    } cases[] = { { 0, false, false, false, false },
        { SetupInterfaceInfo::BatteryFlag | SetupInterfaceInfo::PropertiesFlag, true, false, true, false },
        { SetupInterfaceInfo::DisconnectFlag | SetupInterfaceInfo::RemoteLoggingFlag, false, true, false,
            true },
        { 0x5F, true, true, true, true } };
    // Each round builds a new block, so no control keeps its visibility from the case before. The
    // trace prints the flags of a case that fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mFlags);
        BlockUnderTest test(rq940, c.mFlags);
        InterfaceTitleWidget* title = test.mBlock->GetTitle();
        // The block must be shown first, because isVisible is false for a child of a window that
        // is not shown, whatever its own state.
        test.mBlock->show();
        test.mBlock->SetConnected(true);
        EXPECT_FALSE(title->ShowsWarningIcon());
        EXPECT_EQ(title->GetBatteryLabel()->isVisible(), c.mBattery);
        EXPECT_EQ(title->GetDisconnectButton()->isVisible(), c.mDisconnect);
        EXPECT_EQ(title->GetPropertiesButton()->isVisible(), c.mProperties);
        EXPECT_EQ(title->GetRemoteLoggingButton()->isVisible(), c.mRemoteLogging);
        test.mBlock->SetConnected(false);
        EXPECT_TRUE(title->ShowsWarningIcon());
        // The casts give the list one element type; the label and the buttons have different
        // classes, and a braced list in a loop needs a single one.
        for (QWidget* control : { static_cast<QWidget*>(title->GetBatteryLabel()),
                 static_cast<QWidget*>(title->GetDisconnectButton()),
                 static_cast<QWidget*>(title->GetPropertiesButton()),
                 static_cast<QWidget*>(title->GetRemoteLoggingButton()) })
            EXPECT_FALSE(control->isVisible());
    }
}

TEST_F(InterfaceBlockTest, RowsComeAndGoAndASingleSensorBlockNamesItsSensorInstead)
{
    OrvikInterface* rq940 = PlugRQ940({ 1, 2 });
    ASSERT_NE(rq940, nullptr);
    BlockUnderTest test(rq940, SetupInterfaceInfo::DrawingFlag);
    OrvikSensor* first = SensorOn(rq940, 1);
    OrvikSensor* second = SensorOn(rq940, 2);
    test.mBlock->AddSensor(first);
    test.mBlock->AddSensor(second);
    EXPECT_TRUE(test.mBlock->HasSensorWidget(first));
    // The row counts as gone at once, before the deferred deletes below have run.
    test.mBlock->RemoveSensorWidget(first);
    EXPECT_FALSE(test.mBlock->HasSensorWidget(first));
    EXPECT_TRUE(test.mBlock->HasSensorWidget(second));
    RunDeferredDeletes();

    auto* voltage = new ScriptedInterface(1031);
    mHub->AppendInterface(voltage);
    voltage->Report(0, 20031);
    Korvel::ISensor* only = voltage->GetChannels().first()->GetSensor();
    ASSERT_NE(only, nullptr);
    only->SetName(QStringLiteral("Cell"));
    BlockUnderTest single(voltage, SetupInterfaceInfo::SingleSensorFlag);
    // With the single-sensor bit the sensor gets no row of its own; its name, here "Cell", appears
    // in the title instead.
    single.mBlock->AddSensor(only);
    EXPECT_FALSE(single.mBlock->HasSensorWidget(only));
    EXPECT_EQ(single.mBlock->GetTitle()->GetNameLabel()->text(), QStringLiteral("Cell"));
    // A null video sensor must leave the row container without a frame.
    single.mBlock->AddVideoSensorWidget(nullptr);
    EXPECT_TRUE(single.mBlock->GetSensorContainer()->findChildren<QFrame*>().isEmpty());
}

TEST_F(InterfaceBlockTest, ABlockGettingReadyToGoLeavesItsEventsAndItsRecord)
{
    auto* voltage = new ScriptedInterface(1031);
    mHub->AppendInterface(voltage);
    voltage->Report(0, 20031);
    Korvel::ISensor* only = voltage->GetChannels().first()->GetSensor();
    ASSERT_NE(only, nullptr);
    auto record = std::make_unique<SetupInterfaceInfo>();
    record->mInterface = voltage;
    record->mInterfaceType = voltage->GetType();
    record->mFlags = SetupInterfaceInfo::SingleSensorFlag | SetupInterfaceInfo::DrawingFlag;
    // Declared after the record, so the block is destroyed first when the test ends. It is not
    // wrapped in the owner used above because PrepareForRemoval is itself the step under test
    // here.
    InterfaceWidgetContainer block(record.get(), new InterfaceTitleWidget(record.get()), nullptr);
    only->SetName(QStringLiteral("Before"));
    EXPECT_EQ(block.GetTitle()->GetNameLabel()->text(), QStringLiteral("Before"));
    block.PrepareForRemoval();
    // The drawing widget still exists at this point but no longer refers to the record.
    EXPECT_EQ(block.GetDrawing()->GetRecord(), nullptr);
    only->SetName(QStringLiteral("After"));
    // The second rename does not reach the title, which shows that the block stopped listening to
    // the sensor.
    EXPECT_EQ(block.GetTitle()->GetNameLabel()->text(), QStringLiteral("Before"));
}

TEST_F(InterfaceBlockTest, ABlockWithTitleDrawingAndTwoRowsIsSavedForPeopleToSee)
{
    OrvikInterface* rq940 = PlugRQ940({ 1, 2 });
    ASSERT_NE(rq940, nullptr);
    BlockUnderTest test(rq940,
        SetupInterfaceInfo::DrawingFlag | SetupInterfaceInfo::DeviceIdFlag
            | SetupInterfaceInfo::PropertiesFlag | SetupInterfaceInfo::DisconnectFlag);
    // The picture is put into the record after the block was built, so the drawing has to be
    // refreshed with UpdateDrawing further down.
    test.mRecord->mImage = QImage(QSize(300, 160), QImage::Format_ARGB32);
    test.mRecord->mImage.fill(QColor(210, 210, 210));
    test.mBlock->AddSensor(SensorOn(rq940, 1));
    test.mBlock->AddSensor(SensorOn(rq940, 2));
    test.mBlock->SetConnected(true);
    test.mBlock->UpdateDrawing();
    test.mBlock->resize(420, test.mBlock->sizeHint().height());
    test.mBlock->show();
    // Lets pending layout and paint events run before the picture is taken.
    QCoreApplication::processEvents();
    EXPECT_EQ(test.mBlock->GetSensorContainer()->findChildren<SensorWidget*>().size(), 2);
    SaveShot(*test.mBlock, QStringLiteral("InterfaceBlock.png"));
}
