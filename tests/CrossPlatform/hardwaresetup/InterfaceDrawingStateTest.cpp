/*
 * Checks that the interface drawing ignores clicks while the controller is monitoring and answers
 * them again once it is idle. A hand-filled record points at the simulated interface, the widget
 * draws from that record, and the test reads what the presses asked of the scripted menu answers
 * and left on the stack. The widget holds the record by raw pointer, so the record has to outlive
 * it.
 */
#include "tests/CrossPlatform/hardwaresetup/HardwareRowsFixture.h"

#include "CrossPlatform/hardwaresetup/ExpansionPortManager.h"
#include "CrossPlatform/hardwaresetup/InterfaceDrawingWidget.h"
#include "CrossPlatform/sensorsetup/SetupInterfaceInfo.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"

#include <QImage>
#include <QTest>

namespace {

// The drawing of a simulated RQ940 under the real controller.
class InterfaceDrawingStateTest : public HardwareRowsFixture
{
protected:
    void TearDown() override
    {
        // The drawing goes before the record it points to. The port manager is a singleton that
        // outlives the test, so its panels are removed by hand.
        mDrawing.reset();
        ExpansionPortManager::Instance().DeleteAllPanels();
        mRecord.reset();
        HardwareRowsFixture::TearDown();
    }

    // The returned reference is good until the next call or TearDown.
    InterfaceDrawingWidget& Draw(OrvikInterface* iface)
    {
        mRecord = std::make_unique<SetupInterfaceInfo>();
        mRecord->mInterface = iface;
        mRecord->mInterfaceType = RQ940Type;
        mRecord->mImage = QImage(190, 104, QImage::Format_ARGB32);
        mRecord->mImage.fill(Qt::gray);
        mDrawing = std::make_unique<InterfaceDrawingWidget>(mRecord.get());
        mDrawing->Relayout();
        mDrawing->resize(mDrawing->sizeHint());
        return *mDrawing;
    }

    std::unique_ptr<SetupInterfaceInfo> mRecord;
    std::unique_ptr<InterfaceDrawingWidget> mDrawing;
};

TEST_F(InterfaceDrawingStateTest, ClicksAreIgnoredWhileTheControllerMonitors)
{
    OrvikInterface* rq940 = PlugRQ940({ 1 });
    ASSERT_NE(rq940, nullptr);
    InterfaceDrawingWidget& drawing = Draw(rq940);
    // Two pixels in from the picture's corner on both axes, well within its 190 by 104 pixels.
    const QPoint picture = mRecord->mImageOffset + QPoint(2, 2);
    ASSERT_TRUE(mControl->StartMonitoring());
    ASSERT_EQ(mControl->GetState(), ExperimentControls::Monitoring);
    // An unscripted menu would fail the test: none is asked for.
    QTest::mousePress(&drawing, Qt::RightButton, Qt::NoModifier, picture);
    EXPECT_TRUE(mAsker->Requests().isEmpty());
    EXPECT_EQ(Stack()->count(), 0);

    // Idle again: the same click opens the interface's menu.
    mControl->Stop();
    ASSERT_EQ(mControl->GetState(), ExperimentControls::Idle);
    // The answer has to be in place before the press. It returns nullptr, so the menu is asked for
    // but nothing is chosen.
    mAsker->AnswerMenu(QStringLiteral("InterfaceMenu"), [](QMenu&) { return nullptr; });
    QTest::mousePress(&drawing, Qt::RightButton, Qt::NoModifier, picture);
    EXPECT_EQ(mAsker->RequestsOf(QStringLiteral("InterfaceMenu")).size(), 1);
}

} // namespace
