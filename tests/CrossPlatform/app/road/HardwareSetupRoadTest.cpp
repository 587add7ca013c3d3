// The set-up tool of the shipped sample, whose interface is not connected: each warning triangle says
// why it is there when the pointer rests on it.
#include "tests/CrossPlatform/app/road/RoadSoundFixture.h"

#include "CrossPlatform/hardwaresetup/InterfaceDrawingWidget.h"
#include "CrossPlatform/hardwaresetup/InterfaceTitleWidget.h"
#include "CrossPlatform/hardwaresetup/InterfaceWidgetContainer.h"

#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/sensorsetup/AddSensorDialog.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNonModalWizard.h"
#include "framework/core/language/ZResourceManager.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolTip>

namespace {

// The tests drive the real window and the set-up tool through the fixture, then wait for the
// result on the test clock. TipAt is static and keeps no state of its own; what it reads is the
// application's single tool tip.
class HardwareSetupRoadTest : public RoadSoundFixture
{
protected:
    // The tip shown when the pointer rests at that place of the widget; empty when none shows.
    static QString TipAt(QWidget& widget, const QPoint& at)
    {
        QToolTip::hideText();
        QTest::mouseMove(&widget, at);
        // The help event is sent straight to the widget, so no hover delay has to pass. It carries
        // the place in both widget and screen coordinates. sendEvent returns only after the widget
        // has handled it, so the tip can be read right after.
        QHelpEvent hover(QEvent::ToolTip, at, widget.mapToGlobal(at));
        QApplication::sendEvent(&widget, &hover);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
};

// Two kinds of triangle are checked. Titles are counted, and at least one must say that its
// interface is not connected; in the drawings, each warning rectangle must yield some tip,
// whatever its wording.
TEST_F(HardwareSetupRoadTest, EveryWarningTriangleOfTheSamplesSetUpGivesItsReason)
{
    Window()->resize(MainWindow::DefaultWidth, MainWindow::DefaultHeight);
    Window()->show();
    OpenThroughTheFileMenu(mSample);
    HardwareSetupMainWidget* setup = OpenTheSetupTool();
    ASSERT_NE(setup, nullptr);
    // The slide of the tool on the test clock.
    for (int step = 0; step < 40; ++step) {
        // Forty steps of 50 ms move the test clock on by 2000 ms. Events are handled after each
        // step, so the widgets take up one position before the next.
        mClock->AdvanceMs(50);
        QCoreApplication::processEvents();
    }
    SaveScreenshot(QStringLiteral("road-hardware-setup-warnings"));
    // The triangle in the title of each interface that is not connected.
    int titleWarnings = 0;
    for (InterfaceTitleWidget* title : setup->findChildren<InterfaceTitleWidget*>()) {
        QLabel* icon = title->GetIconLabel();
        // A title without a visible icon has nothing to explain and is passed over.
        if (!icon || !icon->isVisible())
            continue;
        if (TipAt(*icon, icon->rect().center()).contains(QStringLiteral("is not connected")))
            ++titleWarnings;
    }
    EXPECT_GE(titleWarnings, 1) << "no interface title's triangle says that it is not connected";
    for (InterfaceDrawingWidget* drawing : setup->findChildren<InterfaceDrawingWidget*>()) {
        // repaint() paints a visible widget at once instead of queueing an update, so the
        // rectangles are read after the drawing has been painted at its present size.
        drawing->repaint();
        for (const QRect& warning : drawing->GetWarningRects()) {
            const QString tip = TipAt(*drawing, warning.center());
            EXPECT_FALSE(tip.isEmpty())
                << "a warning at " << warning.x() << "," << warning.y() << " has no tip";
        }
    }
    // The tip belongs to the application, not to the window, and would otherwise outlast this
    // test.
    QToolTip::hideText();
}

// One photogate is followed through the whole chain: dialog, palette button, undo, redo and the
// opened tool. Each stage needs the one before, so most failures along the way stop the test.
TEST_F(HardwareSetupRoadTest, APhotogateAddedToTheSamplesInterfaceOffersTheTimerTool)
{
    constexpr int DigitalTimerToolIndex = 5;
    Window()->resize(MainWindow::DefaultWidth, MainWindow::DefaultHeight);
    Window()->show();
    OpenThroughTheFileMenu(mSample);
    HardwareSetupMainWidget* setup = OpenTheSetupTool();
    ASSERT_NE(setup, nullptr);
    auto* add = PageToolManager::Instance()->GetHardwareSetupTool()->findChild<QPushButton*>(
        QStringLiteral("addSensorButton"));
    ASSERT_NE(add, nullptr);
    // The condition moves the test clock itself while qWaitFor polls it for up to 5000 ms. An
    // empty visible region also covers a button that is shown but still clipped by its parents,
    // which isVisible() alone would accept.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            mClock->AdvanceMs(50);
            QCoreApplication::processEvents();
            return !add->visibleRegion().isEmpty();
        },
        5000))
        << "Add Sensor or Instrument never showed";
    // Add Sensor or Instrument: the category that lists the photogate, the photogate, OK.
    const QString photogate = QStringLiteral("Photogate (PG-1)");
    bool listed = false;
    // The answer is registered before the click that opens the dialog. It writes to the local flag
    // by reference, and the flag is read once the click has returned.
    mAsker->AnswerDialog(QStringLiteral("addSensorDialog"), [&](QDialog& shown) {
        auto& dialog = static_cast<AddSensorDialog&>(shown);
        // Shown: its list is clicked where it shows an entry.
        dialog.show();
        QComboBox* categories = dialog.GetSensorTypeCombo();
        for (int index = 0; index < categories->count() && !listed; ++index) {
            // A category that cannot be chosen ends the search; the flag stays false and the
            // dialog is rejected.
            if (!ChooseComboEntry(*categories, index))
                break;
            const QList<QListWidgetItem*> found
                = dialog.GetSensorList()->findItems(photogate, Qt::MatchExactly);
            if (!found.isEmpty()) {
                QListWidget* list = dialog.GetSensorList();
                // visualItemRect gives viewport coordinates, which is why the click goes to the
                // viewport and not to the list itself.
                const QRect place = list->visualItemRect(found.first());
                EXPECT_TRUE(list->viewport()->rect().contains(place.center())) << "the entry is out of sight";
                QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
                EXPECT_EQ(list->currentItem(), found.first()) << "the click did not choose the entry";
                listed = true;
            }
        }
        if (!listed)
            return int(QDialog::Rejected);
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        EXPECT_NE(buttons, nullptr);
        if (buttons)
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        // The dialog's own result is passed on, so the answer counts as accepted only if the click
        // on OK really accepted it.
        return dialog.result();
    });
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_TRUE(listed) << "no category lists " << photogate.toStdString();
    PageToolPalette* palette = CurrentPage()->GetToolPalette();
    // The palette finds buttons by position, so the tool's index is translated first;
    // GetToolWidget further down takes the index directly.
    QAbstractButton* timers = palette->GetButton(palette->PositionOfToolIndex(DigitalTimerToolIndex));
    ASSERT_NE(timers, nullptr);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            mClock->AdvanceMs(50);
            QCoreApplication::processEvents();
            return timers->isVisible() && !timers->visibleRegion().isEmpty();
        },
        5000))
        << "the palette offers no timer tool for the photogate";
    // Undo takes the photogate away, and the timer tool with it; redo brings both back.
    const auto shown = [&](bool wanted) {
        // Comparing with the wanted state lets one wait serve both directions: undo waits for the
        // button to go, redo for it to return.
        return QTest::qWaitFor(
            [&] {
                mClock->AdvanceMs(50);
                QCoreApplication::processEvents();
                return timers->isVisible() == wanted;
            },
            5000);
    };
    ASSERT_TRUE(Action("mActionUndo")->isEnabled());
    ChooseMenuEntry(*Window(), Action("mActionUndo"));
    EXPECT_TRUE(shown(false)) << "the timer tool stays without a timing sensor";
    ASSERT_TRUE(Action("mActionRedo")->isEnabled());
    ChooseMenuEntry(*Window(), Action("mActionRedo"));
    ASSERT_TRUE(shown(true)) << "the photogate's redo brings no timer tool";
    // The button slides open to its full height; a click on it opens the timer tool.
    EXPECT_TRUE(QTest::qWaitFor([timers] { return timers->height() >= timers->sizeHint().height(); }, 2000));
    ASSERT_TRUE(timers->isEnabled());
    QTest::mouseClick(timers, Qt::LeftButton);
    QWidget* tool = palette->GetToolWidget(DigitalTimerToolIndex);
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            mClock->AdvanceMs(50);
            QCoreApplication::processEvents();
            return tool->isVisible();
        },
        5000))
        << "the timer tool did not open";
    SaveScreenshot(QStringLiteral("road-photogate-timer-tool"));
    // Back, Apply Changes and Cancel show whole inside the window, clear of the control bar.
    auto* wizard = tool->findChild<ZNonModalWizard*>();
    ASSERT_NE(wizard, nullptr);
    QWidget* bar = CurrentPage()->GetControlBar();
    ASSERT_NE(bar, nullptr);
    // The bar and the buttons have different parents, so both are mapped to window coordinates
    // before they are compared.
    const QRect barPlace(bar->mapTo(Window(), QPoint()), bar->size());
    for (int kind :
        { ZNonModalWizard::BackButton, ZNonModalWizard::NextButton, ZNonModalWizard::CancelButton }) {
        QPushButton* button = wizard->Button(kind);
        ASSERT_NE(button, nullptr);
        SCOPED_TRACE(button->text().toStdString());
        ASSERT_TRUE(button->isVisible());
        const QRect place(button->mapTo(Window(), QPoint()), button->size());
        EXPECT_TRUE(Window()->rect().contains(place)) << "the button lies outside the window";
        EXPECT_FALSE(place.intersects(barPlace)) << "the control bar covers the button";
        // A button 80 wide and 24 high with its lowest 4 rows clipped has a visible region of 80
        // by 20, which differs from its rectangle and fails.
        EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect()) << "the button is cut off";
    }
}

// The computer's own sensors are never "not connected": with the microphone the sound server gives, the
// title of the built-in sensors shows no warning triangle, and no tip that asks to connect them.
TEST_F(HardwareSetupRoadTest, TheBuiltInSensorsTitleWarnsOnlyWhenTheComputerHasNoneOfThem)
{
    constexpr int NotConnectedTip = 16528;
    Window()->resize(MainWindow::DefaultWidth, MainWindow::DefaultHeight);
    Window()->show();
    OnBoardSensorInterface* computer = ComputerInterface();
    ASSERT_NE(computer, nullptr);
    // Without a microphone a warning could be justified, so the test stops here.
    ASSERT_NE(SoundSensorOf(*computer), nullptr) << "the computer's interface has no microphone";
    HardwareSetupMainWidget* setup = OpenTheSetupTool();
    ASSERT_NE(setup, nullptr);
    // The block is looked up by its interface, so the title checked is not that of another
    // interface.
    InterfaceWidgetContainer* block = setup->FindBlock(computer);
    ASSERT_NE(block, nullptr) << "the set-up tool shows no block of the built-in sensors";
    InterfaceTitleWidget* title = block->GetTitle();
    ASSERT_NE(title, nullptr);
    QLabel* icon = title->GetIconLabel();
    ASSERT_NE(icon, nullptr);
    // The icon must really be on screen first; a title not yet shown would prove nothing about its
    // warning.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            mClock->AdvanceMs(50);
            QCoreApplication::processEvents();
            return !icon->visibleRegion().isEmpty();
        },
        5000))
        << "the title never showed";
    EXPECT_FALSE(title->ShowsWarningIcon()) << "a warning beside built-in sensors the computer has";
    const QString tip = TipAt(*icon, icon->rect().center());
    // The whole text is compared, so a tip with other wording is accepted.
    EXPECT_NE(tip, ZResourceManager::GetString(NotConnectedTip)) << qPrintable(tip);
    QToolTip::hideText();
}

} // namespace
