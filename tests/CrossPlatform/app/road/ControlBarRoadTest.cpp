// The control bar as a teacher uses it: a new experiment from the start screen's "Collect Sensor Data"
// with a voltage probe on a universal interface, Record Data and Stop clicked at the same place.
#include "tests/CrossPlatform/app/road/RoadInput.h"
#include "tests/CrossPlatform/app/road/RoadProbeFixture.h"
#include "tests/support/QtPrinters.h"

#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/workbook/ESEntryButtonItem.h"
#include "CrossPlatform/workbook/EntryButtonIds.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "CrossPlatform/workbook/WorkbookPageEmptyStartup.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"

#include <QGraphicsView>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QWidgetAction>

namespace {

constexpr int SensorSelectorButton = 7;
constexpr int TimeLabel = 2;
constexpr int RateLabel = 3;
constexpr int DeleteRunButton = 5;
constexpr int ConditionsButton = 4;
constexpr int SamplingModesButton = 3;

class ControlBarRoadTest : public RoadProbeFixture
{
protected:
    void SetUp() override
    {
        RoadProbeFixture::SetUp();
        if (HasFatalFailure())
            return;
        PlugTheProbe();
    }
    // What a person sees of the bar: each widget's place in the window, for the shown ones.
    static bool Shown(QWidget* widget) { return widget && widget->isVisible() && widget->width() > 0; }
    QPoint PlaceInWindow(QWidget* widget) const { return widget->mapTo(Window(), QPoint()); }

    // A press at the left of the delete button, away from its arrow.
    static void ClickDeleteLastRun(PageControlBar& bar)
    {
        QToolButton* button = bar.GetButton(DeleteRunButton);
        ASSERT_TRUE(Shown(button) && button->isEnabled()) << "Delete Last Run is not there to click";
        QTest::mouseClick(
            button, Qt::LeftButton, Qt::NoModifier, QPoint(button->width() / 3, button->height() / 2));
    }
    QString UndoText() const { return Action("mActionUndo") ? Action("mActionUndo")->text() : QString(); }
};

TEST_F(ControlBarRoadTest, CollectSensorDataKeepsTheClockAndRateAndStopTakesRecordDatasPlace)
{
    ASSERT_NO_FATAL_FAILURE(ClickEntryButton(EntryButtonID::ContinuousSensor));
    PageControlBar* bar = CurrentPage()->GetControlBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(WaitOnTheClock([bar] { return bar->isVisible(); }));
    QToolButton* record = bar->GetButton(RecordButton);
    ASSERT_TRUE(Shown(record));
    const auto fields = [bar] {
        return std::vector<QWidget*> { bar->GetLabel(TimeLabel), bar->GetButton(SensorSelectorButton),
            bar->GetLabel(RateLabel) };
    };
    for (QWidget* field : fields())
        EXPECT_TRUE(Shown(field)) << "after Collect Sensor Data: " << field->objectName().toStdString();
    SaveScreenshot(QStringLiteral("control-bar-collect"));

    ASSERT_TRUE(WaitOnTheClock([record] { return record->isEnabled(); })) << "Record Data stays greyed";
    const QPoint place = PlaceInWindow(record);
    const QPoint aim = record->rect().center();
    const QString recordText = record->text();
    QTest::mouseClick(record, Qt::LeftButton, Qt::NoModifier, aim);
    ZExperimentControl* control = ZExperimentControl::Instance();
    ASSERT_FALSE(control->IsIdle()) << "Record Data did not start";
    ASSERT_TRUE(WaitOnTheClock([&] { return bar->GetLabel(TimeLabel)->text() != QLatin1String("0.0"); }));
    QCoreApplication::processEvents();
    SaveScreenshot(QStringLiteral("control-bar-recording"));
    // One button, in its place, now with Stop's face.
    EXPECT_EQ(bar->GetButton(RecordButton), record);
    EXPECT_TRUE(Shown(record));
    EXPECT_EQ(PlaceInWindow(record), place) << "the button moved as the run started";
    EXPECT_NE(record->text(), recordText);
    EXPECT_EQ(record->text(), ZResourceManager::GetString(12138)) << record->text().toStdString();
    for (QWidget* field : fields())
        EXPECT_TRUE(Shown(field)) << "while recording: " << field->objectName().toStdString();

    // The second click where the pointer still is stops the run.
    QWidget* under = Window()->childAt(place + aim);
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under, record) << "under the pointer: " << under->objectName().toStdString();
    QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(Window(), place + aim));
    EXPECT_TRUE(WaitOnTheClock([control] { return control->IsIdle(); })) << "the click in place did not stop";
    EXPECT_EQ(PlaceInWindow(record), place);
    EXPECT_EQ(record->text(), recordText);
}

// After Collect Sensor Data the bar keeps its Continuous mode button, Recording Conditions and Delete Last
// Run; its eye menu ticks exactly the items the bar shows, and left by Escape changes nothing.
TEST_F(ControlBarRoadTest, CollectSensorDataKeepsTheModeConditionsAndDeleteButtonsAndTheEyeMenuChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(ClickEntryButton(EntryButtonID::ContinuousSensor));
    PageControlBar* bar = CurrentPage()->GetControlBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(WaitOnTheClock([bar] { return bar->isVisible(); }));
    EXPECT_TRUE(Shown(bar->GetButton(ConditionsButton))) << "Recording Conditions left the bar";
    EXPECT_TRUE(Shown(bar->GetButton(DeleteRunButton))) << "Delete Last Run left the bar";
    EXPECT_TRUE(Shown(bar->GetButton(SamplingModesButton))) << "the Continuous mode button left the bar";
    SaveScreenshot(QStringLiteral("control-bar-after-collect"));

    // The eye menu, opened by a click on its button.
    QMap<QString, bool> ticked;
    QString shots = qEnvironmentVariable("VELMARIN_SCREENSHOT_DIR");
    mAsker->AnswerMenu(QStringLiteral("QMenu"), [&ticked, &shots](QMenu& menu) -> QAction* {
        auto* wrapper = qobject_cast<QWidgetAction*>(menu.actions().value(0));
        auto* entries = wrapper ? qobject_cast<QMenu*>(wrapper->defaultWidget()) : nullptr;
        if (!entries)
            return nullptr;
        for (QAction* entry : entries->actions()) {
            ticked[entry->text()] = entry->isCheckable() && entry->isChecked();
            // The style draws an entry's icon in place of its check mark: the icon itself shows it.
            const QIcon icon = entry->icon();
            EXPECT_TRUE(icon.isNull()
                || icon.pixmap(16, QIcon::Normal, QIcon::On).toImage()
                    != icon.pixmap(16, QIcon::Normal, QIcon::Off).toImage())
                << "the entry's look does not say whether it is ticked: " << entry->text().toStdString();
        }
        // Shown where the program shows it, looked at, and left by Escape.
        menu.popup(QPoint(100, 100));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&menu, 2000)) << "the eye menu did not show";
        if (!shots.isEmpty())
            menu.grab().save(shots + QStringLiteral("/control-bar-eye-menu.png"));
        QTest::keyClick(
            QApplication::activePopupWidget() ? QApplication::activePopupWidget() : &menu, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&menu] { return !menu.isVisible(); }, 2000)) << "Escape left it open";
        return nullptr;
    });
    auto* eye = bar->findChild<QToolButton*>(QStringLiteral("VisibilityButton"));
    ASSERT_TRUE(Shown(eye)) << "the bar shows no eye button";
    QTest::mouseClick(eye, Qt::LeftButton, Qt::NoModifier, eye->rect().center());
    ASSERT_FALSE(ticked.isEmpty()) << "the eye menu did not open";
    QStringList tickedItems;
    for (int i = 0; i < bar->GetConfigurableObjectCount(); ++i) {
        auto* item = qobject_cast<QAction*>(bar->GetConfigurableObject(i));
        const QString name = bar->GetConfigurableObjectName(i);
        ASSERT_TRUE(item && ticked.contains(name)) << name.toStdString();
        EXPECT_EQ(ticked.value(name), item->isVisible()) << name.toStdString();
        if (ticked.value(name))
            tickedItems << item->objectName();
    }
    EXPECT_TRUE(tickedItems.contains(QStringLiteral("RecordingConditions")))
        << qPrintable(tickedItems.join(' '));
    EXPECT_TRUE(tickedItems.contains(QStringLiteral("DeleteLastRun"))) << qPrintable(tickedItems.join(' '));
    // The menu left without a choice changed nothing the bar shows.
    QCoreApplication::processEvents();
    EXPECT_TRUE(Shown(bar->GetButton(ConditionsButton))) << "Recording Conditions left the bar";
    EXPECT_TRUE(Shown(bar->GetButton(DeleteRunButton))) << "Delete Last Run left the bar";
    EXPECT_TRUE(Shown(bar->GetButton(SamplingModesButton))) << "the Continuous mode button left the bar";
}

TEST_F(ControlBarRoadTest, OnTheSampleEveryDeleteLastRunAsksNamingTheRunAlsoForRunsNoDisplayShows)
{
    OpenThroughTheFileMenu(mSample);
    ZExperimentControl* control = ZExperimentControl::Instance();
    // The sample's trial "Hot" holds two runs without values after the recorded Run 1; no display
    // shows them.
    ASSERT_EQ(control->GetRunNumbers(), (QList<int> { 1, 2, 3 }));
    ASSERT_FALSE(ZDataRepository::Instance()->HasRecordedDataInGroup(1, 3));
    PageControlBar* bar = CurrentPage()->GetControlBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(WaitOnTheClock([bar] { return Shown(bar->GetButton(DeleteRunButton)); }));
    const auto questions = [this] { return mAsker->RequestsOf(QStringLiteral("DeleteLastRun")); };

    // Declined, the run stays and the Edit menu reads as before.
    const QString undoBefore = UndoText();
    const int stepBefore = ZUndoStack::Instance()->ActiveIndex();
    mAsker->Answer(QStringLiteral("DeleteLastRun"), ZAskButton::No);
    ASSERT_NO_FATAL_FAILURE(ClickDeleteLastRun(*bar));
    ASSERT_EQ(questions().size(), 1) << "Run 3 went without a question";
    EXPECT_EQ(questions().last().mText, QStringLiteral("Are you sure you want to delete Run 3?"));
    EXPECT_EQ(control->GetRunNumbers(), (QList<int> { 1, 2, 3 }));
    EXPECT_EQ(UndoText(), undoBefore);
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), stepBefore);

    // Confirmed, each click takes the last run as one step, Run 3, Run 2, then the recorded Run 1.
    const QList<QList<int>> left { { 1, 2 }, { 1 }, {} };
    for (int click = 0; click < 3; ++click) {
        const int run = 3 - click;
        SCOPED_TRACE(run);
        mAsker->Answer(QStringLiteral("DeleteLastRun"), ZAskButton::Yes);
        ASSERT_NO_FATAL_FAILURE(ClickDeleteLastRun(*bar));
        ASSERT_EQ(questions().size(), click + 2) << "Run " << run << " went without a question";
        EXPECT_EQ(
            questions().last().mText, QStringLiteral("Are you sure you want to delete Run %1?").arg(run));
        EXPECT_EQ(control->GetRunNumbers(), left[click]);
        EXPECT_EQ(UndoText(), QStringLiteral("Undo Delete Run %1").arg(run));
        EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), stepBefore + click + 1);
    }
    EXPECT_FALSE(ZDataRepository::Instance()->HasRecordedDataInGroup(1, 1));
    // Ctrl+Z takes the recorded run back with its values.
    UndoByTheKeyboard();
    EXPECT_EQ(control->GetRunNumbers(), QList<int> { 1 });
    EXPECT_TRUE(ZDataRepository::Instance()->HasRecordedDataInGroup(1, 1));
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Delete Run 2"));
}

} // namespace
