// A teacher's German worksheet made before any run, as a lesson is prepared: a text box over a graph of
// the sound with a sine fit, a digits display dropped on the graph and a picture on the digits; on a
// second page a calculation of the sound's power with its table and graph; a stop after 5 s set in
// Recording Conditions, by the dialog's OK, undone and done again by the Edit menu, and left alone by
// its Cancel. Saved, the program ended; a pupil opens the sheet under another HOME, at the first start
// there, with the teacher's folder gone, records a run on each page and saves; the teacher opens the
// pupil's file again under the first HOME and records a third run, deletes it in Experiment Data and
// brings it back by the first Undo. Every click on a display selects it with its frame and handles
// only, a double click on the fit box opens its editor, and every run stops at its 5 s on whichever
// page it is recorded.
#include "tests/CrossPlatform/app/road/RoadCalculatorFixture.h"
#include "tests/CrossPlatform/app/road/RoadGerman.h"
#include "tests/CrossPlatform/app/road/RoadGraphToolFixture.h"
#include "tests/CrossPlatform/app/road/RoadRunsFixture.h"

#include "CrossPlatform/graphtools/VNCurveFitEditor.h"
#include "CrossPlatform/meters/VNDataDigits.h"
#include "CrossPlatform/movie/VNImageAnalysis.h"
#include "CrossPlatform/pages/VNTextEdit.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "CrossPlatform/workbook/WorkbookItemEditor.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataHeaderTable.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNImageLabel.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/settings/ZSettings.h"

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace {

constexpr double StopSeconds = 5.0;
const char* const HomeVariables[][2] = { { "HOME", "home" }, { "XDG_CONFIG_HOME", "config" },
    { "XDG_DATA_HOME", "data" }, { "XDG_CACHE_HOME", "cache" }, { "XDG_STATE_HOME", "state" } };

using WorksheetRoad = RoadInGerman<RoadCalculator<RoadGraphTools<RoadRunsFixture>>>;

class WorksheetStoryRoadTest : public WorksheetRoad
{
protected:
    void TearDown() override
    {
        // Whatever happened, the next cases find the profile's own HOME.
        if (!mProfileHome.isEmpty())
            UseTheHome(mProfileHome);
        WorksheetRoad::TearDown();
    }

    // The program's HOME and its folders moved to root, where a first start finds nothing of an earlier
    // one but the switch that keeps update checks off (no test reaches the maker's server).
    void UseTheHome(const QString& root)
    {
        if (mProfileHome.isEmpty())
            mProfileHome = QFileInfo(QDir::homePath()).absolutePath();
        for (const auto& variable : HomeVariables) {
            const QString path = root + QLatin1Char('/') + QLatin1String(variable[1]);
            ASSERT_TRUE(QDir().mkpath(path));
            qputenv(variable[0], QFile::encodeName(path));
        }
        UseUserSettingsFolder(root + QStringLiteral("/config"));
        ZSettings settings;
        if (!settings.contains(QStringLiteral("AutoCheckForUpdates")))
            settings.setValue(QStringLiteral("AutoCheckForUpdates"), false);
    }
    template <typename Display> WorkbookItem* ItemOf() const
    {
        for (WorkbookItem* item : Items()) {
            if (qobject_cast<Display*>(item->GetContentWidget()))
                return item;
        }
        return nullptr;
    }
    template <typename Display> Display* DisplayOf() const
    {
        WorkbookItem* item = ItemOf<Display>();
        return item ? qobject_cast<Display*>(item->GetContentWidget()) : nullptr;
    }
    // The selection frames the page draws now.
    QList<QGraphicsItem*> SelectionFrames() const
    {
        QList<QGraphicsItem*> frames;
        for (QGraphicsItem* item : CurrentPage()->GetContentScene()->items()) {
            if (item->type() == WorkbookItemEditor::Type && item->isVisible())
                frames << item;
        }
        return frames;
    }
    // A click into the display where a press reaches it: it is selected, and its frame with the handles
    // hugs it and covers none of its neighbours.
    void ExpectAClickSelectsJustTheFrame(WorkbookItem& item, const char* display)
    {
        SCOPED_TRACE(display);
        QPointF at = FrameOf(item);
        if (at.isNull())
            at = PointReaching(item);
        ASSERT_FALSE(at.isNull()) << "no place of the display takes a click";
        ClickOnPage(at);
        ASSERT_TRUE(QTest::qWaitFor([&item] { return item.isSelected(); }, 2000))
            << "the click selected nothing";
        const QList<QGraphicsItem*> frames = SelectionFrames();
        ASSERT_EQ(frames.size(), 1);
        const QRectF frame = frames.first()->sceneBoundingRect();
        const QRectF place = item.sceneBoundingRect();
        // The band is a few screen pixels wide at the page's zoom.
        const double band = 12.0 / PageView()->transform().m11();
        EXPECT_TRUE(frame.contains(place)) << "the frame does not go round the display";
        EXPECT_TRUE(place.adjusted(-band, -band, band, band).contains(frame))
            << "the frame " << frame.width() << "x" << frame.height() << " at " << frame.x() << ","
            << frame.y() << " covers more than the display " << place.width() << "x" << place.height()
            << " at " << place.x() << "," << place.y();
        for (WorkbookItem* other : Items()) {
            if (other != &item)
                EXPECT_FALSE(Overlap(*other, item)) << "the display lies over another";
        }
    }
    // A point of the item where a press reaches it or a part of it other than a button or a measurement's
    // name, which open menus of their own; the null point when there is none.
    QPointF PointReaching(const QGraphicsItem& item) const
    {
        const QRectF place = item.sceneBoundingRect();
        for (int row = 1; row < 16; ++row) {
            for (int column = 1; column < 16; ++column) {
                const QPointF at(
                    place.left() + place.width() * column / 16, place.top() + place.height() * row / 16);
                const QGraphicsItem* taker = FirstPressTaker(at);
                if (!taker || (taker != &item && !item.isAncestorOf(taker)))
                    continue;
                bool control = false;
                for (const QGraphicsItem* up = taker; up && up != &item; up = up->parentItem())
                    control = control || dynamic_cast<const ZDataSelectorGraphicsItem*>(up)
                        || dynamic_cast<const ZTextButton*>(up);
                if (!control)
                    return at;
            }
        }
        return QPointF();
    }
    // The stop of each page's settings: its time when it is on, 0 when it is off.
    QList<double> StopsOfThePages() const
    {
        QList<double> stops;
        for (int page = 0; page < Pages().count(); ++page) {
            ExperimentControls::IExperimentSettings* settings = Pages().GetPage(page)->GetPageSettings();
            ZStopCondition* stop = settings ? &settings->GetStopCondition() : nullptr;
            stops << (stop && stop->GetActive() ? stop->GetThreshold().GetValue() : 0.0);
        }
        return stops;
    }
    // Recording Conditions on the control bar: Time chosen and the seconds typed into Stop After, then
    // the dialog left by Escape, which takes back what was typed.
    void TypeAStopAfterAndCancel(const QString& seconds)
    {
        const StopAfterTexts texts = GermanStopAfterTexts();
        QToolButton* conditions = CurrentPage()->GetControlBar()->GetButton(ConditionsButton);
        ASSERT_TRUE(conditions && conditions->isVisible());
        bool typed = false;
        mAsker->AnswerDialog(QStringLiteral("PropertyDialog"), [&](QDialog& dialog) {
            dialog.show();
            QCoreApplication::processEvents();
            auto* delay = EditorOfDialogRow<QAbstractSpinBox>(dialog, texts.mGroup, texts.mStopAfter);
            QLineEdit* field = delay ? delay->findChild<QLineEdit*>() : nullptr;
            EXPECT_NE(field, nullptr) << "no Stop After field";
            if (field) {
                DoubleClick(field, field->rect().center());
                QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(field, seconds);
                QTest::keyClick(field, Qt::Key_Return);
                typed = true;
            }
            QTest::keyClick(&dialog, Qt::Key_Escape);
            return dialog.result();
        });
        QTest::mouseClick(conditions, Qt::LeftButton, Qt::NoModifier, conditions->rect().center());
        ASSERT_TRUE(typed);
    }
    // The run's end on the page shown: Record Data, and the run ends by itself at the stop.
    void RecordARunThatStopsAtItsTime(const char* where)
    {
        SCOPED_TRACE(where);
        const int before = RunsOf(*mSound).size();
        ASSERT_TRUE(RecordUntilTheRunEndsItself(int(4 * StopSeconds * 1000)))
            << "the run went on past its stop";
        const QList<ZData::IDataInfo*> runs = RunsOf(*mSound);
        ASSERT_EQ(runs.size(), before + 1);
        const RecordedRun run = RecordedRun::Read(*mSound, runs.last()->GetID());
        ASSERT_GE(run.mTimes.size(), 2);
        EXPECT_NEAR(run.mTimes.last(), StopSeconds, mSoundSensor->GetSamplePeriod(true) + 1e-9)
            << run.mValues.size() << " samples, the last at " << run.mTimes.last() << " s";
    }
    // Whether the picture display draws a picture.
    static bool ShowsAPicture(OrvikVideo::VNImageAnalysis& picture)
    {
        VNImageLabel* label = picture.GetImageLabel();
        return label && label->isVisible() && !label->GetPixmap().isNull();
    }
    // The calculation's values of the newest run, once it has all its rows, against 0.5 times the square
    // of the sound's.
    void ExpectThePowerOfTheNewestRun(const QString& power)
    {
        ZDataMeasurement* calculated = MeasurementNamed(power);
        ASSERT_NE(calculated, nullptr) << "no calculation " << qPrintable(power);
        const RecordedRun sound = RecordedRun::Read(*mSound, RunsOf(*mSound).last()->GetID());
        RecordedRun computed;
        ASSERT_TRUE(SettleUntil(
            [&] {
                const QList<ZData::IDataInfo*> runs = RunsOf(*calculated);
                if (runs.size() != RunsOf(*mSound).size())
                    return false;
                computed = RecordedRun::Read(*calculated, runs.last()->GetID());
                return computed.mValues.size() == sound.mValues.size();
            },
            10000))
            << computed.mValues.size() << " of " << sound.mValues.size() << " rows computed";
        for (int row : { 0, int(sound.mValues.size() / 2), int(sound.mValues.size()) - 1 }) {
            const double expected = 0.5 * sound.mValues[row] * sound.mValues[row];
            EXPECT_NEAR(computed.mValues[row], expected, 1e-12 + 1e-9 * std::abs(expected)) << "row " << row;
        }
    }

    QString mProfileHome;
};

TEST_F(WorksheetStoryRoadTest, TheGermanWorksheetKeepsItsConditionsAndItsDisplaysAcrossTwoHomesAndThreeRuns)
{
    Window()->resize(1400, 900);
    Window()->show();
    const QString teacherHome = QFileInfo(QDir::homePath()).absolutePath();

    // The teacher's page 1: a text box over a graph, the sound switched on and shown on the graph, a
    // title and the instructions typed into the box, a sine fit prepared.
    ASSERT_NO_FATAL_FAILURE(ChooseTheLayout(IsTextOverGraph, 2));
    ASSERT_NO_FATAL_FAILURE(SwitchOnTheSound());
    const QString wave = mSound->GetLongName();
    ASSERT_EQ(wave, QStringLiteral("Schallwelle"));
    WorkbookItem* graphItem = ItemOf<VNLineGraph>();
    WorkbookItem* textItem = ItemOf<VNTextEdit>();
    ASSERT_TRUE(graphItem && textItem) << "the layout made no text box over a graph";
    VNPlotArea* plotArea = qobject_cast<VNLineGraph*>(graphItem->GetContentWidget())->GetPlotAreas().value(0);
    ChooseFromTheAxisMenu(*qobject_cast<VNLinearAxis*>(plotArea->GetLeftAxes().value(0)), wave);
    const QString title = QStringLiteral("Schwingungen einer Stimmgabel");
    ClickOnPage(textItem->sceneBoundingRect().center());
    QTest::keyClicks(PageView()->viewport(), title);
    QTest::keyClick(PageView()->viewport(), Qt::Key_Return);
    QTest::keyClicks(PageView()->viewport(), QStringLiteral("Nehmt den Ton 5 s lang auf."));
    ASSERT_NO_FATAL_FAILURE(ExpectAClickSelectsJustTheFrame(*graphItem, "graph before the fit"));
    ASSERT_NO_FATAL_FAILURE(TickCurveFitOnTheToolBar(*graphItem, QStringLiteral("Sinus")));

    // The digits dropped on the graph, the picture on the digits, each once the page has settled.
    ASSERT_NO_FATAL_FAILURE(DragFromThePalette(DisplayClassNames::DataDigitsClass,
        graphItem->sceneBoundingRect().center() + QPointF(graphItem->sceneBoundingRect().width() / 4, 0)));
    WorkbookItem* digitsItem = ItemOf<VNDataDigits>();
    ASSERT_NE(digitsItem, nullptr) << "the drop made no digits display";
    ASSERT_TRUE(SettleUntil([&] {
        return !Overlap(*graphItem, *digitsItem) && digitsItem->opacity() == 1.0;
    })) << "the graph keeps the digits' place";
    ChooseFromTheMenu(DisplayOf<VNDataDigits>()->GetMeasurementSelector(), wave);
    ASSERT_NO_FATAL_FAILURE(
        DragFromThePalette(DisplayClassNames::ImageAnalysisClass, digitsItem->sceneBoundingRect().center()));
    WorkbookItem* pictureItem = ItemOf<OrvikVideo::VNImageAnalysis>();
    ASSERT_NE(pictureItem, nullptr) << "the drop made no picture display";
    ASSERT_TRUE(SettleUntil([&] {
        return !Overlap(*pictureItem, *digitsItem) && pictureItem->opacity() == 1.0;
    })) << "the digits keep the picture's place";
    QImage fork(80, 60, QImage::Format_RGB32);
    fork.fill(QColor(20, 90, 200));
    const QString forkFile = mFolder.filePath(QStringLiteral("Stimmgabel.png"));
    ASSERT_TRUE(fork.save(forkFile));
    mAsker->AnswerFile(QStringLiteral("OpenVideoImage"), forkFile);
    ZTextButton* choose = nullptr;
    for (QGraphicsItem* child : DisplayOf<OrvikVideo::VNImageAnalysis>()->GetStartContainer()->childItems()) {
        auto* button = dynamic_cast<ZTextButton*>(child);
        if (button && button->objectName() == QLatin1String("Open_Image_Label") && button->isVisible())
            choose = button;
    }
    ASSERT_NE(choose, nullptr) << "the empty picture display offers no Bild wählen";
    ClickOnPage(choose->sceneBoundingRect().center());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ShowsAPicture(*DisplayOf<OrvikVideo::VNImageAnalysis>()); }, 2000))
        << "the chosen picture does not show";
    SaveScreenshot(QStringLiteral("worksheet-teacher-page-1"));

    ASSERT_NO_FATAL_FAILURE(ExpectAClickSelectsJustTheFrame(*graphItem, "graph"));
    SaveScreenshot(QStringLiteral("worksheet-graph-selected"));
    ASSERT_NO_FATAL_FAILURE(ExpectAClickSelectsJustTheFrame(*digitsItem, "digits"));
    SaveScreenshot(QStringLiteral("worksheet-digits-selected"));
    ASSERT_NO_FATAL_FAILURE(ExpectAClickSelectsJustTheFrame(*pictureItem, "picture"));

    // Page 2: the calculation of the sound's power, its table and its graph.
    CalculatorWidget* calculator = OpenTheCalculator();
    ASSERT_NE(calculator, nullptr);
    const QString power = QStringLiteral("Leistung");
    EnterACalculation(*calculator, QStringLiteral("Leistung = 0,5*[Schallwelle]^2"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return MeasurementNamed(power) != nullptr; }, 3000)) << "no Leistung";
    TheWindowActiveAgain();
    ASSERT_NO_FATAL_FAILURE(CloseTheCalculator());
    ASSERT_TRUE(ChooseMenuEntry(*Window(), MenuEntry(WorkbookMenuText, 10900)));
    ASSERT_EQ(Pages().count(), 2) << "no page was added";
    WorkbookItem* tableItem = DisplayFromThePalette(DisplayClassNames::DataTableClass);
    auto* table = tableItem ? qobject_cast<VNDataTable*>(tableItem->GetContentWidget()) : nullptr;
    ASSERT_NE(table, nullptr) << "the palette made no table";
    ChooseFromTheMenu(table->GetHeaderTable()->GetMeasurementSelector(1), power);
    WorkbookItem* powerGraphItem = DisplayFromThePalette(DisplayClassNames::LineGraphClass);
    auto* powerGraph
        = powerGraphItem ? qobject_cast<VNLineGraph*>(powerGraphItem->GetContentWidget()) : nullptr;
    ASSERT_NE(powerGraph, nullptr) << "the palette made no graph";
    ChooseFromTheMenu(powerGraph->GetPlotAreas().value(0)->GetLeftAxes().value(0)->GetDataSelector(), power);
    SaveScreenshot(QStringLiteral("worksheet-teacher-page-2"));

    // The stop after 5 s set on page 2 by the dialog's OK is one step for both pages; Edit > Undo takes
    // it from both, Edit > Redo gives it to both again, and the dialog left by Cancel changes nothing.
    ASSERT_EQ(StopsOfThePages(), (QList<double> { 0.0, 0.0 }));
    ZUndoStack* undo = ZUndoStack::Instance();
    const int stepBefore = undo->ActiveIndex();
    ASSERT_NO_FATAL_FAILURE(TypeAStopAfter(QStringLiteral("5"), GermanStopAfterTexts()));
    EXPECT_EQ(StopsOfThePages(), (QList<double> { StopSeconds, StopSeconds }));
    EXPECT_EQ(undo->ActiveIndex(), stepBefore + 1) << "the conditions are not one undo step";
    SaveScreenshot(QStringLiteral("worksheet-conditions-set"));
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionUndo")));
    EXPECT_EQ(StopsOfThePages(), (QList<double> { 0.0, 0.0 })) << "Undo left a stop";
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionRedo")));
    EXPECT_EQ(StopsOfThePages(), (QList<double> { StopSeconds, StopSeconds })) << "Redo gave no stop back";
    ASSERT_NO_FATAL_FAILURE(TypeAStopAfterAndCancel(QStringLiteral("3")));
    EXPECT_EQ(StopsOfThePages(), (QList<double> { StopSeconds, StopSeconds })) << "Cancel changed a stop";
    EXPECT_EQ(undo->ActiveIndex(), stepBefore + 1) << "Cancel left an undo step";
    EXPECT_FALSE(undo->CanRedo()) << "Cancel left a step to redo";

    // Saved in the teacher's folder; the program ended.
    ASSERT_NO_FATAL_FAILURE(ShowPageByItsTab(0));
    const QString teacherFolder = mFolder.filePath(QStringLiteral("Lehrer"));
    ASSERT_TRUE(QDir().mkpath(teacherFolder));
    const QString teacherFile = teacherFolder + QStringLiteral("/Arbeitsblatt.vlm");
    SaveAsThroughTheFileMenu(teacherFile);
    ASSERT_TRUE(QFile::exists(teacherFile)) << "the worksheet was not saved";

    // The pupil's HOME, where the program starts for the first time; the sheet copied there and the
    // teacher's folder gone.
    const QString pupilFolder = mFolder.filePath(QStringLiteral("Schueler"));
    ASSERT_TRUE(QDir().mkpath(pupilFolder));
    const QString pupilFile = pupilFolder + QStringLiteral("/Arbeitsblatt.vlm");
    ASSERT_TRUE(QFile::copy(teacherFile, pupilFile));
    ASSERT_TRUE(QDir(teacherFolder).removeRecursively());
    ASSERT_NO_FATAL_FAILURE(UseTheHome(mFolder.filePath(QStringLiteral("pupil-home"))));
    ZSettings().setValue(ApplicationSettingsKeys::Language, QStringLiteral("dex"));
    ASSERT_NO_FATAL_FAILURE(QuitAndStartAgain());
    bool welcomed = false;
    mAsker->AnswerDialog(QStringLiteral("OpenSourceLicenseDialog"), [&welcomed](QDialog& page) {
        page.show();
        QCoreApplication::processEvents();
        auto* ok = page.findChild<QPushButton*>();
        EXPECT_NE(ok, nullptr) << "the what's-new page has no OK";
        if (ok)
            QTest::mouseClick(ok, Qt::LeftButton, Qt::NoModifier, ok->rect().center());
        welcomed = true;
        return page.result();
    });
    Window()->resize(1400, 900);
    Window()->show();
    ASSERT_TRUE(SettleUntil([&welcomed] { return welcomed; })) << "the first start shows no what's new";
    ASSERT_NE(ComputerInterface(), nullptr);
    // Ctrl+O in the window the page left.
    mAsker->AnswerFile(QStringLiteral("OpenExperiment"), pupilFile);
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    QTest::keyClick(
        QApplication::focusWidget() ? QApplication::focusWidget() : Window(), Qt::Key_O, Qt::ControlModifier);
    const auto sheetShown
        = [this] { return Window()->windowTitle().startsWith(QStringLiteral("Arbeitsblatt")); };
    ASSERT_TRUE(SettleUntil(sheetShown)) << "Ctrl+O opened nothing: " << qPrintable(Window()->windowTitle());
    ASSERT_EQ(Pages().count(), 2);
    ASSERT_EQ(Pages().currentIndex(), 0);
    mSound = MeasurementNamed(wave);
    ASSERT_NE(mSound, nullptr) << "the sound did not come back";
    mSoundSensor = SoundSensorOf(*ComputerInterface());
    ASSERT_NE(mSoundSensor, nullptr);
    ASSERT_NE(MeasurementNamed(power), nullptr) << "the calculation did not come back";
    EXPECT_EQ(StopsOfThePages(), (QList<double> { StopSeconds, StopSeconds }));
    auto* text = DisplayOf<VNTextEdit>();
    ASSERT_NE(text, nullptr) << "the text box did not come back";
    const QString typed = text->TextCursor().document()->toPlainText();
    EXPECT_TRUE(typed.startsWith(title)) << qPrintable(typed);
    auto* picture = DisplayOf<OrvikVideo::VNImageAnalysis>();
    ASSERT_NE(picture, nullptr) << "the picture display did not come back";
    EXPECT_TRUE(QTest::qWaitFor([&] { return ShowsAPicture(*picture); }, 2000))
        << "the picture stayed in the teacher's folder";
    SaveScreenshot(QStringLiteral("worksheet-pupil-opened"));

    // A run on page 1, then one on page 2: each ends at the stop.
    ASSERT_NO_FATAL_FAILURE(RecordARunThatStopsAtItsTime("page 1"));
    graphItem = ItemOf<VNLineGraph>();
    ASSERT_NE(graphItem, nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectAClickSelectsJustTheFrame(*graphItem, "the pupil's graph"));
    const QList<VNCurveFitAnnotationToolWidget*> boxes = ShownFitBoxes();
    ASSERT_FALSE(boxes.isEmpty()) << "the prepared sine fit shows no box";
    const QPointF grip = PointReaching(*boxes.first());
    ASSERT_FALSE(grip.isNull()) << "the fit's box is covered";
    PressOnPage(grip);
    ReleaseOnPage(grip);
    MouseOnPage(QEvent::MouseButtonDblClick, grip, Qt::LeftButton, Qt::LeftButton);
    ReleaseOnPage(grip);
    // The editor opens in the shown page's tool palette, on the box's fit.
    EXPECT_TRUE(SettleUntil([this] {
        auto* editor
            = qobject_cast<VNCurveFitEditor*>(CurrentPage()->GetToolPalette()->GetCurveFitEditorWidget());
        return editor && editor->isVisible() && editor->GetParameterRows()
            && !editor->visibleRegion().isEmpty();
    })) << "the double click on the fit box opened no editor";
    EXPECT_TRUE(ToolPaletteAtRest());
    EXPECT_LE(SelectionFrames().size(), 1);
    SaveScreenshot(QStringLiteral("worksheet-pupil-fit-editor"));
    ASSERT_NO_FATAL_FAILURE(ShowPageByItsTab(1));
    ASSERT_NO_FATAL_FAILURE(RecordARunThatStopsAtItsTime("page 2"));
    ASSERT_NO_FATAL_FAILURE(ExpectThePowerOfTheNewestRun(power));
    SaveScreenshot(QStringLiteral("worksheet-pupil-page-2"));
    ASSERT_NO_FATAL_FAILURE(ShowPageByItsTab(0));
    const QDateTime opened = QFileInfo(pupilFile).lastModified();
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    QTest::keyClick(Window(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(SettleUntil([&] { return QFileInfo(pupilFile).lastModified() != opened; }))
        << "Ctrl+S saved nothing";

    // The teacher's HOME again: the pupil's file opened, a third run recorded.
    ASSERT_NO_FATAL_FAILURE(UseTheHome(teacherHome));
    ASSERT_NO_FATAL_FAILURE(QuitAndStartAgain());
    Window()->resize(1400, 900);
    ASSERT_NE(ComputerInterface(), nullptr);
    OpenThroughTheFileMenu(pupilFile);
    ASSERT_EQ(Pages().count(), 2);
    mSound = MeasurementNamed(wave);
    ASSERT_NE(mSound, nullptr);
    mSoundSensor = SoundSensorOf(*ComputerInterface());
    ASSERT_EQ(RunsOf(*mSound).size(), 2) << "the pupil's runs did not come back";
    EXPECT_EQ(StopsOfThePages(), (QList<double> { StopSeconds, StopSeconds }));
    Window()->activateWindow();
    ASSERT_NO_FATAL_FAILURE(RecordARunThatStopsAtItsTime("the teacher's third run"));
    SaveScreenshot(QStringLiteral("worksheet-teacher-third-run"));

    // The third run deleted by its bin in Experiment Data and the panel closed by its button: the
    // first Edit > Undo brings the run back, for showing and hiding the panel was no edit.
    ExperimentDataSensors* data = OpenExperimentData();
    ASSERT_NE(data, nullptr);
    const QList<ZData::IDataInfo*> runs = RunsOf(*mSound);
    ASSERT_EQ(runs.size(), 3);
    mAsker->Answer(QStringLiteral("DeleteRun"), ZAskButton::Yes);
    ASSERT_NO_FATAL_FAILURE(ClickRunDelete(*data, runs.last()));
    ASSERT_TRUE(SettleUntil([this] { return RunsOf(*mSound).size() == 2; })) << "the bin deleted no run";
    SaveScreenshot(QStringLiteral("worksheet-teacher-run-deleted"));
    QWidget* panel = PageToolManager::Instance()->GetExperimentDataView();
    ASSERT_NO_FATAL_FAILURE(CloseThePageTool(ExperimentDataToolIndex, panel));
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionUndo")));
    EXPECT_TRUE(SettleUntil([this] { return RunsOf(*mSound).size() == 3; }))
        << "the first Undo did not bring the run back";
    EXPECT_FALSE(panel->isVisible()) << "Undo opened the panel again";
    SaveScreenshot(QStringLiteral("worksheet-teacher-run-undone"));
}

} // namespace
