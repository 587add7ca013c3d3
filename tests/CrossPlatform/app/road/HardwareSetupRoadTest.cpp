// The set-up tool of the shipped sample, whose interface is not connected: each warning triangle says
// why it is there when the pointer rests on it.
#include "tests/CrossPlatform/app/road/RoadSoundFixture.h"

#include "CrossPlatform/hardwaresetup/InterfaceDrawingWidget.h"
#include "CrossPlatform/hardwaresetup/InterfaceTitleWidget.h"

#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>

namespace {

class HardwareSetupRoadTest : public RoadSoundFixture
{
protected:
    // The tip shown when the pointer rests at that place of the widget; empty when none shows.
    static QString TipAt(QWidget& widget, const QPoint& at)
    {
        QToolTip::hideText();
        QTest::mouseMove(&widget, at);
        QHelpEvent hover(QEvent::ToolTip, at, widget.mapToGlobal(at));
        QApplication::sendEvent(&widget, &hover);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
};

TEST_F(HardwareSetupRoadTest, EveryWarningTriangleOfTheSamplesSetUpGivesItsReason)
{
    Window()->resize(MainWindow::DefaultWidth, MainWindow::DefaultHeight);
    Window()->show();
    OpenThroughTheFileMenu(mSample);
    HardwareSetupMainWidget* setup = OpenTheSetupTool();
    ASSERT_NE(setup, nullptr);
    // The slide of the tool on the test clock.
    for (int step = 0; step < 40; ++step) {
        mClock->AdvanceMs(50);
        QCoreApplication::processEvents();
    }
    SaveScreenshot(QStringLiteral("road-hardware-setup-warnings"));
    // The triangle in the title of each interface that is not connected.
    int titleWarnings = 0;
    for (InterfaceTitleWidget* title : setup->findChildren<InterfaceTitleWidget*>()) {
        QLabel* icon = title->GetIconLabel();
        if (!icon || !icon->isVisible())
            continue;
        if (TipAt(*icon, icon->rect().center()).contains(QStringLiteral("is not connected")))
            ++titleWarnings;
    }
    EXPECT_GE(titleWarnings, 1) << "no interface title's triangle says that it is not connected";
    for (InterfaceDrawingWidget* drawing : setup->findChildren<InterfaceDrawingWidget*>()) {
        drawing->repaint();
        for (const QRect& warning : drawing->GetWarningRects()) {
            const QString tip = TipAt(*drawing, warning.center());
            EXPECT_FALSE(tip.isEmpty())
                << "a warning at " << warning.x() << "," << warning.y() << " has no tip";
        }
    }
    QToolTip::hideText();
}

} // namespace
