#include "tests/CrossPlatform/hardwaresetup/HardwareRowsFixture.h"

#include "CrossPlatform/hardwaresetup/HardwareSetupMainWidget.h"
#include "CrossPlatform/hardwaresetup/InterfaceDrawingWidget.h"
#include "CrossPlatform/hardwaresetup/InterfaceWidgetContainer.h"
#include "CrossPlatform/sensorsetup/SetupChannelInfo.h"
#include "CrossPlatform/sensorsetup/SetupInterfaceInfo.h"
#include "tests/support/hardware/FixedCustomTimer.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMouseEvent>

#include <memory>

namespace {

constexpr int TimingProbe = 7001;

// The set-up panel over the rows' world with a simulated RQ940 whose ports 1 and 2 hold the sensors
// "P1" and "P2"; the drags of its drawing are played by the scripted asker.
class SensorDragTest : public HardwareRowsFixture
{
protected:
    void SetUp() override
    {
        HardwareRowsFixture::SetUp();
        if (HasFatalFailure())
            return;
        mPanel = std::make_unique<HardwareSetupMainWidget>(nullptr);
        mInterface = PlugRQ940({ 1, 2 });
        ASSERT_NE(mInterface, nullptr);
        InterfaceWidgetContainer* block = mPanel->FindBlock(mInterface);
        ASSERT_NE(block, nullptr);
        mDrawing = block->GetDrawing();
        ASSERT_NE(mDrawing, nullptr);
        mDrawing->resize(mDrawing->sizeHint());
        LayOut();
    }
    void TearDown() override
    {
        mPanel.reset();
        RunDeferredDeletes();
        HardwareRowsFixture::TearDown();
    }
    void LayOut()
    {
        QCoreApplication::processEvents();
        mDrawing->Relayout();
    }
    // The drawing's entry of the port; null when it has none.
    SetupChannelInfo* Entry(int port) const
    {
        for (SetupChannelInfo* entry : mDrawing->GetRecord()->mChannels) {
            if (entry && entry->mChannel == PortOf(mInterface, port))
                return entry;
        }
        return nullptr;
    }
    QString NameOn(int port) const
    {
        OrvikSensor* sensor = SensorOn(mInterface, port);
        return sensor ? sensor->GetName() : QStringLiteral("-");
    }
    QString Ports() const
    {
        QStringList names;
        for (int port = 1; port <= 4; ++port)
            names << NameOn(port) + QLatin1Char('/')
                    + QString::number(PortOf(mInterface, port)->GetProbeType());
        return names.join(QLatin1Char(' '));
    }
    // Presses the icon of the port, moves the mouse past the drag distance and lets the asker drop the
    // drag on the mark of the other port; whether the drawing took the drop.
    bool DragOnto(int fromPort, int toPort)
    {
        LayOut();
        SetupChannelInfo* from = Entry(fromPort);
        SetupChannelInfo* to = Entry(toPort);
        EXPECT_TRUE(from && to) << fromPort << " " << toPort;
        if (!from || !to)
            return false;
        const QPoint start = from->mIconRect.center();
        const QPoint target = to->mPortRect.center();
        bool dropped = false;
        int drags = 0;
        mAsker->PlayDrag(QStringLiteral("SetupSensorDrag"), [&](QDrag& drag) {
            ++drags;
            dropped = Drop(drag, target);
            return dropped ? Qt::MoveAction : Qt::IgnoreAction;
        });
        QMouseEvent press(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(mDrawing, &press);
        const QPoint away = start + QPoint(QApplication::startDragDistance() + 5, 0);
        QMouseEvent move(QEvent::MouseMove, away, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(mDrawing, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, away, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(mDrawing, &release);
        EXPECT_EQ(drags, 1) << "one drag through the asker";
        RunDeferredDeletes();
        return dropped;
    }
    // The drag's events as the platform sends them: a drop only where the move was taken.
    bool Drop(QDrag& drag, const QPoint& at)
    {
        QDragEnterEvent enter(at, Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(mDrawing, &enter);
        QDragMoveEvent move(at, Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(mDrawing, &move);
        if (!enter.isAccepted() || !move.isAccepted())
            return false;
        QDropEvent drop(QPointF(at), Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(mDrawing, &drop);
        return drop.isAccepted();
    }
    void Unplug()
    {
        mBus.Unplug(mSimulated);
        mHub->PollForConnections();
        RunDeferredDeletes();
    }

    std::unique_ptr<HardwareSetupMainWidget> mPanel;
    OrvikInterface* mInterface = nullptr;
    InterfaceDrawingWidget* mDrawing = nullptr;
    FixedCustomTimer mTimer;
};

} // namespace

TEST_F(SensorDragTest, ASensorDraggedOntoAFreePortMovesAsOneStepAndAnUnplugLeavesItNothingToUndo)
{
    ASSERT_EQ(Ports(), QStringLiteral("P1/0 P2/0 -/0 -/0"));
    mPanel->show();
    // Saved for people to look at; never compared.
    SaveShot(*mPanel, QStringLiteral("setup-before-drag.png"));
    ASSERT_TRUE(DragOnto(1, 3));
    EXPECT_EQ(Ports(), QStringLiteral("-/0 P2/0 P1/0 -/0"));
    ASSERT_EQ(Stack()->count(), 1);
    EXPECT_EQ(TopText(), ZResourceManager::GetString(11936).arg(QStringLiteral("P1")));
    LayOut();
    ASSERT_NE(Entry(3), nullptr);
    EXPECT_EQ(Entry(3)->mSensor, SensorOn(mInterface, 3)) << "the drawing shows it on its new port";
    SaveShot(*mPanel, QStringLiteral("setup-after-drag.png"));

    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(Ports(), QStringLiteral("P1/0 P2/0 -/0 -/0"));
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(Ports(), QStringLiteral("-/0 P2/0 P1/0 -/0"));

    // Back onto its own port, or onto one with user-built timers: the drawing takes no drop.
    EXPECT_FALSE(DragOnto(3, 3));
    PortOf(mInterface, 4)->AddCustomTimer(&mTimer);
    EXPECT_FALSE(DragOnto(3, 4));
    PortOf(mInterface, 4)->RemoveCustomTimer(&mTimer);
    EXPECT_EQ(Stack()->count(), 1);
    EXPECT_EQ(Ports(), QStringLiteral("-/0 P2/0 P1/0 -/0"));

    // Unplugged, the sensors leave their ports: the move has nothing to take back, and it leaves the
    // history without touching a port.
    Unplug();
    const QString unplugged = Ports();
    ASSERT_EQ(unplugged, QStringLiteral("-/0 -/0 -/0 -/0"));
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(Ports(), unplugged);
    EXPECT_EQ(Stack()->count(), 0);
    EXPECT_FALSE(Stack()->canRedo());
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(Ports(), unplugged);
}

TEST_F(SensorDragTest, AProbeAndItsTimersMoveTogetherAndComeBackWithOneUndo)
{
    PortOf(mInterface, 3)->StoreProbe(TimingProbe, QString());
    PortOf(mInterface, 3)->AddCustomTimer(&mTimer);
    ASSERT_TRUE(DragOnto(3, 4));
    EXPECT_EQ(Ports(), QStringLiteral("P1/0 P2/0 -/0 -/7001"));
    EXPECT_TRUE(PortOf(mInterface, 3)->GetCustomTimers().isEmpty());
    EXPECT_EQ(PortOf(mInterface, 4)->GetCustomTimers().size(), 1);
    ASSERT_EQ(Stack()->count(), 1);
    EXPECT_EQ(TopText(), ZResourceManager::GetString(11941));
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(Ports(), QStringLiteral("P1/0 P2/0 -/7001 -/0"));
    EXPECT_EQ(PortOf(mInterface, 3)->GetCustomTimers().size(), 1);
}
