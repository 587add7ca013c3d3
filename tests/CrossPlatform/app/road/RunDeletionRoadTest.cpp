// Run 1 of the sample deleted as a teacher does it, from the arrow menu of the control bar's delete
// button, then Ctrl+Z and Ctrl+Shift+Z: the table with its statistics rows and its column's heading, the
// digits, the bar meters, the meters and both graphs let the run go with it and show it again with the
// undo. With a class's thirty runs every entry of that menu asks first, naming the run or counting the
// runs.
#include "tests/CrossPlatform/app/road/RoadFixture.h"
#include "tests/CrossPlatform/app/road/RoadInput.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/recording/RecordedRun.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/meters/VNBarMeter.h"
#include "CrossPlatform/meters/VNDataDigits.h"
#include "CrossPlatform/meters/VNDataMeter.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZDataBarMeterColumn.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZMeter.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataHeaderTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataStatsTable.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <memory>

namespace {

constexpr int DeleteRunButton = 5;
// The sample's pages of the run's displays: the table, digits and graph; the two bar meters; the four
// meters; the graph.
constexpr int TablePage = 0;
constexpr int BarMeterPage = 1;
constexpr int MeterPage = 2;
constexpr int GraphPage = 4;

// The figures of a column that the table's statistics rows show: minimum, maximum, mean and the
// standard deviation of a sample, worked out by a plain loop.
QVector<double> Figures(const QVector<double>& values)
{
    double low = values.first();
    double high = values.first();
    double sum = 0.0;
    for (double value : values) {
        low = std::min(low, value);
        high = std::max(high, value);
        sum += value;
    }
    const double mean = sum / values.size();
    double squares = 0.0;
    for (double value : values)
        squares += (value - mean) * (value - mean);
    return { low, high, mean, std::sqrt(squares / (values.size() - 1)) };
}

class RunDeletionRoadTest : public RoadFixture
{
protected:
    // Waits while the program's clock runs on, as the displays align their rows on its timer.
    bool WaitOnTheClock(const std::function<bool()>& done)
    {
        return QTest::qWaitFor(
            [&] {
                mClock->AdvanceMs(50);
                QCoreApplication::processEvents();
                return done();
            },
            5000);
    }
    template <class Content> QList<Content*> DisplaysOfPage(int page) const
    {
        QList<Content*> found;
        for (WorkbookItem* item : Pages().GetPage(page)->GetContentScene()->GetItems()) {
            if (auto* content = qobject_cast<Content*>(item->GetContentWidget()))
                found << content;
        }
        return found;
    }
    // The entry of the run in the menu of the delete button's arrow, clicked where the menu shows it;
    // the window with the open menu is kept as the screenshot of that name.
    void DeleteFromTheButtonsMenu(const QString& entry, const QString& screenshot = QString())
    {
        PageControlBar* bar = CurrentPage()->GetControlBar();
        ASSERT_NE(bar, nullptr);
        QToolButton* button = bar->GetButton(DeleteRunButton);
        ASSERT_TRUE(button && button->isVisible() && button->isEnabled()) << "no delete button to press";
        auto chosen = std::make_shared<bool>(false);
        // The arrow's menu runs its own loop: the click in it is made from there.
        QTimer::singleShot(0, button, [this, entry, chosen, screenshot] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            for (QAction* action : menu ? menu->actions() : QList<QAction*>()) {
                if (action->text() == entry && action->isEnabled()) {
                    if (!screenshot.isEmpty())
                        SaveWindowWithMenu(*menu, screenshot);
                    const QPoint at = menu->actionGeometry(action).center();
                    QTest::mouseMove(menu, at);
                    *chosen = true;
                    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
                    return;
                }
            }
            if (menu)
                menu->close();
        });
        QStyleOptionToolButton option;
        option.initFrom(button);
        option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
        option.features = QStyleOptionToolButton::MenuButtonPopup;
        const QRect arrow = button->style()->subControlRect(
            QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, button);
        ASSERT_TRUE(arrow.isValid()) << "the delete button has no arrow";
        QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, arrow.center());
        QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, arrow.center());
        QCoreApplication::processEvents();
        ASSERT_TRUE(*chosen) << "the menu did not open, or offers no " << qPrintable(entry);
    }
    // The window as a person sees it with the menu open over it, as NAME.png in the folder
    // VELMARIN_SCREENSHOT_DIR names.
    void SaveWindowWithMenu(QMenu& menu, const QString& name) const
    {
        const QString folder = qEnvironmentVariable("VELMARIN_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        QImage picture = Window()->grab().toImage();
        QPainter painter(&picture);
        painter.drawPixmap(Window()->mapFromGlobal(menu.mapToGlobal(QPoint())), menu.grab());
        painter.end();
        EXPECT_TRUE(picture.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    }
    // Ctrl+Z or Ctrl+Shift+Z once the closed menu has given the window its keys back.
    void PressInTheWindow(QKeySequence::StandardKey key)
    {
        Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == Window(); }, 2000));
        PressShortcut(key);
    }

    // What each display of the run reads: the run's values, or none of them. The pages are not switched
    // to (each switch would be an undo step of its own); their displays follow all the same.
    void ExpectTheDisplays(bool shown, const char* when)
    {
        SCOPED_TRACE(when);
        const int rows = shown ? mRun.mValues.size() : 0;
        QList<VNDataTable*> tables = DisplaysOfPage<VNDataTable>(TablePage);
        ASSERT_EQ(tables.size(), 1);
        ZDataContentTable* content = tables.first()->GetContentTable();
        ZData::IDataBundlenD* bundle = tables.first()->GetDataBundle();
        ZDataStatsTable* statistics = tables.first()->GetStatsTable();
        ASSERT_TRUE(content && bundle && statistics);
        EXPECT_TRUE(WaitOnTheClock([&] { return content->GetUsedRowCount() == rows; }))
            << content->GetUsedRowCount() << " table rows";
        ASSERT_EQ(statistics->GetRowCount(), 4) << "the sample's table shows four statistics";
        // The run's column is headed by its name and symbol, or by no run at all.
        ZDataSelectorGraphicsItem* heading = tables.first()->GetHeaderTable()->GetRunSelector(1);
        ASSERT_NE(heading, nullptr);
        EXPECT_TRUE(WaitOnTheClock([&] { return (heading->GetText() == QLatin1String("Run 1")) == shown; }))
            << "the column is headed " << heading->GetText().toStdString();
        if (!shown)
            EXPECT_EQ(heading->GetText(), QStringLiteral("No Data"));
        EXPECT_EQ(SymbolPixels(*heading) > 0, shown) << "the heading shows the run's symbol: " << !shown;
        for (int column = 0; column < 2; ++column) {
            const QVector<double>& values = column == 0 ? mRun.mTimes : mRun.mValues;
            ZNumberFormatter format
                = bundle->GetInputNumberFormatter(content->GetColumnInfo(column).inputIndex);
            for (int row : { 0, rows / 2, rows - 1 }) {
                if (shown)
                    EXPECT_EQ(content->GetCellText(row, column), format.FormatValue(values[row]))
                        << "row " << row << " column " << column;
            }
            const QVector<double> figures = Figures(values);
            for (int row = 0; row < 4; ++row) {
                const QString expected = shown ? format.FormatValue(figures[row]) : QStringLiteral("--");
                EXPECT_TRUE(WaitOnTheClock([&] { return statistics->GetCellText(row, column) == expected; }))
                    << "statistics row " << row << " column " << column << ": "
                    << statistics->GetCellText(row, column).toStdString() << " instead of "
                    << expected.toStdString();
            }
        }
        QList<VNDataDigits*> digits = DisplaysOfPage<VNDataDigits>(TablePage);
        ASSERT_EQ(digits.size(), 1);
        const QString last
            = digits.first()->GetDataBundle()->GetInputNumberFormatter(0).FormatValue(mRun.mValues.last());
        const QString reading = shown ? last : digits.first()->GetPlaceholder();
        EXPECT_TRUE(WaitOnTheClock([&] { return digits.first()->GetValueLabel()->GetText() == reading; }))
            << "the digits read " << digits.first()->GetValueLabel()->GetText().toStdString()
            << " instead of " << reading.toStdString();

        QList<VNBarMeter*> bars = DisplaysOfPage<VNBarMeter>(BarMeterPage);
        ASSERT_EQ(bars.size(), 2);
        for (VNBarMeter* bar : bars) {
            ASSERT_EQ(bar->GetColumnCount(), 1);
            // The bar's read-out, empty without the run.
            const auto readout = [bar] {
                ZDataValue value;
                QString text;
                bar->GetColumn(0)->ReadLatestValue(value, text);
                return text;
            };
            const QString expected = shown ? last : QString();
            EXPECT_TRUE(WaitOnTheClock([&] { return readout() == expected; }))
                << "a bar meter reads " << readout().toStdString() << " instead of "
                << expected.toStdString();
        }

        QList<VNDataMeter*> meters = DisplaysOfPage<VNDataMeter>(MeterPage);
        ASSERT_EQ(meters.size(), 4);
        for (VNDataMeter* meter : meters) {
            ASSERT_NE(meter->GetMeter(), nullptr);
            // Without the run the needle rests grey at zero, which the sample's scales hold.
            const double needle = shown ? mRun.mValues.last() : 0.0;
            EXPECT_TRUE(WaitOnTheClock([&] {
                return std::fabs(meter->GetMeter()->GetValue() - needle) < 1e-9;
            })) << "a meter's needle at "
                << meter->GetMeter()->GetValue() << " instead of " << needle;
        }

        for (int page : { TablePage, GraphPage }) {
            QList<VNLineGraph*> graphs = DisplaysOfPage<VNLineGraph>(page);
            ASSERT_EQ(graphs.size(), 1) << "page " << page + 1;
            VNPlotArea* plotArea = graphs.first()->GetPlotAreas().value(0);
            ASSERT_TRUE(plotArea && plotArea->GetRenderSet(0));
            // The curve of a deleted run goes from the plot; the undo brings it back.
            const auto curveOf = [plotArea]() -> ZData::IDataBundle2D* {
                const auto renderers = plotArea->GetRenderSet(0)->GetRenderers();
                return renderers.size() == 1 ? renderers.first()->GetBundle() : nullptr;
            };
            EXPECT_TRUE(WaitOnTheClock([&] {
                ZData::IDataBundle2D* shownCurve = curveOf();
                return shown ? shownCurve && shownCurve->GetNumberOfRows() == rows
                             : !shownCurve || shownCurve->GetNumberOfRows() == 0;
            })) << "the curve on page "
                << page + 1 << " has " << (curveOf() ? curveOf()->GetNumberOfRows() : -1) << " rows";
            ZData::IDataBundle2D* curve = curveOf();
            for (int row : { 0, rows / 2, rows - 1 }) {
                ZDataValue x;
                ZDataValue y;
                if (!shown || !curve)
                    continue;
                ASSERT_EQ(curve->GetRawDataAtIndex2D(row, x, y), 0) << "row " << row;
                EXPECT_DOUBLE_EQ(x.GetValue(), mRun.mTimes[row]) << "page " << page + 1 << " row " << row;
                EXPECT_DOUBLE_EQ(y.GetValue(), mRun.mValues[row]) << "page " << page + 1 << " row " << row;
            }
        }
    }

    // The pixels of the run's colour (its symbol's) in the heading as the page draws it.
    int SymbolPixels(ZDataSelectorGraphicsItem& heading) const
    {
        const QRectF place = heading.sceneBoundingRect();
        QImage picture(place.size().toSize(), QImage::Format_ARGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        heading.scene()->render(&painter, QRectF(picture.rect()), place);
        painter.end();
        int found = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                found += QColor(picture.pixel(x, y)) == mRunColour ? 1 : 0;
        return found;
    }

    RecordedRun mRun;
    QColor mRunColour;
};

TEST_F(RunDeletionRoadTest, EveryDisplayOfTheSampleFollowsDeleteRunItsUndoAndItsRedo)
{
    Window()->resize(1400, 900);
    OpenThroughTheFileMenu(mSample);
    ZDataMeasurement* voltage = MeasurementNamed(QStringLiteral("Voltage"));
    ASSERT_NE(voltage, nullptr) << "the sample did not open";
    QList<QUuid> runs;
    voltage->GetDataSetIdsOfGroup(runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
    ASSERT_EQ(runs.size(), 1);
    mRun = RecordedRun::Read(*voltage, runs.first());
    mRunColour = QColor(QRgb(voltage->GetDataSet(runs.first())->GetColor()));
    mRunColour.setAlpha(255);
    ASSERT_EQ(mRun.mValues.size(), 37);
    ZExperimentControl* control = ZExperimentControl::Instance();
    ASSERT_EQ(control->GetRunNumbers(), (QList<int> { 1, 2, 3 }));
    ASSERT_NO_FATAL_FAILURE(ExpectTheDisplays(true, "opened"));

    const int step = ZUndoStack::Instance()->ActiveIndex();
    mAsker->Answer(QStringLiteral("DeleteRun"), ZAskButton::Yes);
    ASSERT_NO_FATAL_FAILURE(DeleteFromTheButtonsMenu(QStringLiteral("Delete Run 1")));
    EXPECT_EQ(control->GetRunNumbers(), (QList<int> { 2, 3 }));
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), step + 1) << "the deletion is not one undo step";
    EXPECT_EQ(Action("mActionUndo")->text(), QStringLiteral("Undo Delete Run 1"));
    ASSERT_NO_FATAL_FAILURE(ExpectTheDisplays(false, "deleted"));

    ASSERT_NO_FATAL_FAILURE(PressInTheWindow(QKeySequence::Undo));
    EXPECT_EQ(control->GetRunNumbers(), (QList<int> { 1, 2, 3 }));
    ASSERT_NO_FATAL_FAILURE(ExpectTheDisplays(true, "undone"));

    ASSERT_NO_FATAL_FAILURE(PressInTheWindow(QKeySequence::Redo));
    EXPECT_EQ(control->GetRunNumbers(), (QList<int> { 2, 3 }));
    ASSERT_NO_FATAL_FAILURE(ExpectTheDisplays(false, "redone"));

    ASSERT_NO_FATAL_FAILURE(PressInTheWindow(QKeySequence::Undo));
    EXPECT_EQ(control->GetRunNumbers(), (QList<int> { 1, 2, 3 }));
    ASSERT_NO_FATAL_FAILURE(ExpectTheDisplays(true, "undone again"));
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), step);
}

// A class's thirty runs: the sample's three and the rest of the class's. Each entry of the delete
// button's arrow menu asks before anything goes, as the button's face does: Delete All Runs says how
// many runs go, Delete Run N names its run; No keeps every run, Yes deletes as one undo step.
TEST_F(RunDeletionRoadTest, EveryDeletionFromTheDeleteButtonsMenuAsksFirstWithAClassOfThirtyRuns)
{
    Window()->resize(1400, 900);
    OpenThroughTheFileMenu(mSample);
    ZExperimentControl* control = ZExperimentControl::Instance();
    ASSERT_EQ(control->GetRunNumbers(), (QList<int> { 1, 2, 3 }));
    while (control->GetRunNumbers().size() < 30)
        control->CreateEmptyRun(); // road: set-up
    QList<int> all;
    for (int run = 1; run <= 30; ++run)
        all << run;
    ASSERT_EQ(control->GetRunNumbers(), all);
    // The sample's recorded Run 1, which the displays show until it goes.
    ZDataMeasurement* voltage = MeasurementNamed(QStringLiteral("Voltage"));
    ASSERT_NE(voltage, nullptr);
    QList<QUuid> runs;
    voltage->GetDataSetIdsOfGroup(runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
    ASSERT_EQ(runs.size(), 1);
    mRun = RecordedRun::Read(*voltage, runs.first());
    mRunColour = QColor(QRgb(voltage->GetDataSet(runs.first())->GetColor()));
    mRunColour.setAlpha(255);
    const auto asked = [this](const char* id) { return mAsker->RequestsOf(QString::fromLatin1(id)); };
    const int step = ZUndoStack::Instance()->ActiveIndex();

    mAsker->Answer(QStringLiteral("DeleteAllRuns"), ZAskButton::No);
    ASSERT_NO_FATAL_FAILURE(
        DeleteFromTheButtonsMenu(QStringLiteral("Delete All Runs"), QStringLiteral("road-delete-runs-menu")));
    ASSERT_EQ(asked("DeleteAllRuns").size(), 1) << "Delete All Runs went without a question";
    EXPECT_EQ(
        asked("DeleteAllRuns").last().mText, QStringLiteral("Are you sure you want to delete all 30 runs?"));
    EXPECT_EQ(control->GetRunNumbers(), all) << "a declined Delete All Runs deleted";
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), step);

    mAsker->Answer(QStringLiteral("DeleteRun"), ZAskButton::No);
    ASSERT_NO_FATAL_FAILURE(DeleteFromTheButtonsMenu(QStringLiteral("Delete Run 17")));
    ASSERT_EQ(asked("DeleteRun").size(), 1) << "Run 17 went without a question";
    EXPECT_EQ(asked("DeleteRun").last().mText, QStringLiteral("Are you sure you want to delete Run 17?"));
    EXPECT_EQ(control->GetRunNumbers(), all) << "a declined Delete Run 17 deleted";
    mAsker->Answer(QStringLiteral("DeleteRun"), ZAskButton::Yes);
    ASSERT_NO_FATAL_FAILURE(DeleteFromTheButtonsMenu(QStringLiteral("Delete Run 17")));
    ASSERT_EQ(asked("DeleteRun").size(), 2);
    QList<int> left = all;
    left.removeAll(17);
    EXPECT_EQ(control->GetRunNumbers(), left);
    EXPECT_EQ(Action("mActionUndo")->text(), QStringLiteral("Undo Delete Run 17"));

    mAsker->Answer(QStringLiteral("DeleteAllRuns"), ZAskButton::Yes);
    ASSERT_NO_FATAL_FAILURE(DeleteFromTheButtonsMenu(QStringLiteral("Delete All Runs")));
    ASSERT_EQ(asked("DeleteAllRuns").size(), 2);
    EXPECT_EQ(
        asked("DeleteAllRuns").last().mText, QStringLiteral("Are you sure you want to delete all 29 runs?"));
    EXPECT_TRUE(control->GetRunNumbers().isEmpty());
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), step + 2) << "the deletions are not one undo step each";
    ASSERT_NO_FATAL_FAILURE(ExpectTheDisplays(false, "all deleted"));
    SaveScreenshot(QStringLiteral("road-delete-all-runs"));

    ASSERT_NO_FATAL_FAILURE(PressInTheWindow(QKeySequence::Undo));
    EXPECT_EQ(control->GetRunNumbers(), left);
    ASSERT_NO_FATAL_FAILURE(PressInTheWindow(QKeySequence::Undo));
    EXPECT_EQ(control->GetRunNumbers(), all);
    ASSERT_NO_FATAL_FAILURE(ExpectTheDisplays(true, "undone"));
}

} // namespace
