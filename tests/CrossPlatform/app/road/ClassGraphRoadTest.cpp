// A class's thirty runs on one graph, as a teacher shows them: every run chosen by the graph's data-set
// list, the legend scrolled with the wheel, the experiment saved and opened again, and the page printed and
// previewed. The legend draws inside its frame with one scroll thumb and comes back where it was; the
// printed legend lists every run, and the headings print whole.
#include "tests/CrossPlatform/app/road/RoadClassFixture.h"

#include "CrossPlatform/tables/VNDataTable.h"
#include "CrossPlatform/tables/ZDataSymbolDelegate.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataHeaderTable.h"

#include <QPrintPreviewDialog>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWheelEvent>

namespace {

// The control bar's Delete Last Run button, and the Workbook menu's Add Page.
constexpr int DeleteLastRunButton = 5;
constexpr int AddAPageText = 10900;

class ClassGraphRoadTest : public RoadClassFixture
{
protected:
    // The wheel turned by notches over the legend's middle, as a person rolls it (up for positive).
    void RollTheWheelOver(VNDataLegend& legend, int notches)
    {
        QWidget* viewport = PageView()->viewport();
        const QPoint at = PageView()->mapFromScene(legend.sceneBoundingRect().center());
        for (int notch = 0; notch < std::abs(notches); ++notch) {
            QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, notches > 0 ? 120 : -120),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
        }
        QCoreApplication::processEvents();
    }
    // The runs' colours as the legend's symbols show them.
    static QList<QColor> RunColours(VNDataLegend& legend)
    {
        QList<QColor> colours;
        for (int row = 0; row < legend.GetRowCount(); ++row) {
            if (auto* symbol = qobject_cast<ZDataSymbolDelegate*>(legend.GetContent()->GetCellWidget(row, 0)))
                colours << symbol->GetSymbolColor();
        }
        return colours;
    }
    // What the legend shows of its rows: the first and last wholly in view.
    static QString RowsInView(VNDataLegend& legend)
    {
        VNDataLegendContent* content = legend.GetContent();
        return QStringLiteral("%1-%2")
            .arg(content->GetFirstVisibleRow(false))
            .arg(content->GetLastVisibleRow(false));
    }
    // The legend as a person sees it: inside the data area, whole rows, one thumb, and no run's symbol
    // below the data area under it, where the horizontal axis's numbers are.
    void ExpectTheLegendInsideItsFrame(VNPlotArea& plotArea, const char* when)
    {
        SCOPED_TRACE(when);
        VNDataLegend* legend = plotArea.GetLegend();
        const QRectF area = plotArea.GetDataArea()->sceneBoundingRect();
        const QRectF frame = legend->sceneBoundingRect();
        EXPECT_TRUE(area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(frame))
            << "the legend " << frame.top() << "-" << frame.bottom() << " reaches out of the data area "
            << area.top() << "-" << area.bottom();
        VNDataLegendContent* content = legend->GetContent();
        const double rows = content->size().height() / content->GetRowHeight(0);
        EXPECT_NEAR(rows, std::round(rows), 1e-6) << "a part of a row shows";
        EXPECT_EQ(ScrollThumbs(*legend->GetScrollBar()), 1) << "the scroll bar shows not one thumb";
        const QImage page = PagePicture();
        const QRect below = QRectF(frame.left(), area.bottom() + 1, frame.width(),
            plotArea.sceneBoundingRect().bottom() - area.bottom() - 1)
                                .toAlignedRect()
                                .intersected(page.rect());
        const QList<QColor> colours = RunColours(*legend);
        int symbolPixels = 0;
        for (int y = below.top(); y <= below.bottom(); ++y)
            for (int x = below.left(); x <= below.right(); ++x)
                symbolPixels += colours.contains(page.pixelColor(x, y)) ? 1 : 0;
        EXPECT_EQ(symbolPixels, 0) << "a run's symbol shows below the legend, over the axis";
    }
};

TEST_F(ClassGraphRoadTest, TheLegendOfThirtyRunsDrawsInsideItsFrameWithOneThumbAndComesBackWhereItWas)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheClassRuns());
    WorkbookItem* item = nullptr;
    VNPlotArea* plotArea = nullptr;
    ASSERT_NO_FATAL_FAILURE(GraphOfEveryRun(item, plotArea));
    VNDataLegend* legend = plotArea->GetLegend();
    EXPECT_EQ(LegendRuns(*plotArea), HeightNames());
    EXPECT_LT(legend->GetContent()->GetVisibleRowCount(), ClassSize) << "the legend needs not scroll";
    ExpectTheLegendInsideItsFrame(*plotArea, "every run chosen");
    SaveScreenshot(QStringLiteral("class-legend-newest"));

    // Rolled up to the first run, and part of the way down again.
    RollTheWheelOver(*legend, ClassSize);
    EXPECT_EQ(legend->GetContent()->GetFirstVisibleRow(false), 0) << "the wheel did not reach Height 10";
    ExpectTheLegendInsideItsFrame(*plotArea, "rolled to the first run");
    RollTheWheelOver(*legend, -4);
    EXPECT_EQ(legend->GetContent()->GetFirstVisibleRow(false), 4);
    ExpectTheLegendInsideItsFrame(*plotArea, "rolled four rows down");
    SaveScreenshot(QStringLiteral("class-legend-rolled"));

    // Saved, a new experiment, and the file again: the legend stands where it stood.
    const QPointF saved = legend->scenePos();
    SaveAsThenOpenAgain(QStringLiteral("Class graph.vlm"));
    Window()->activateWindow();
    item = nullptr;
    ASSERT_NE(SampleGraph(&item), nullptr) << "the graph did not come back";
    plotArea = SampleGraph()->GetPlotAreas().value(0);
    ASSERT_NE(plotArea, nullptr);
    ASSERT_TRUE(SettleUntil([&] { return LegendRuns(*plotArea).size() == ClassSize; }))
        << qPrintable(LegendRuns(*plotArea).join(", "));
    EXPECT_EQ(LegendRuns(*plotArea), HeightNames());
    const QPointF opened = plotArea->GetLegend()->scenePos();
    EXPECT_LE((opened - saved).manhattanLength(), 1.0)
        << "the legend moved from " << saved.x() << "," << saved.y() << " to " << opened.x() << ","
        << opened.y();
    ExpectTheLegendInsideItsFrame(*plotArea, "opened again");
    SaveScreenshot(QStringLiteral("class-legend-opened"));
}

// The page of the graph and a table printed to a PDF file: the printed legend lists all thirty runs on the
// graph, the table's headings print whole, and the screen's legend is back as it was; the print preview,
// left with Escape, leaves the page as it was.
TEST_F(ClassGraphRoadTest, APrintOfTheClassGraphListsEveryRunWithWholeHeadingsAndThePreviewLeavesNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheClassRuns());
    WorkbookItem* item = nullptr;
    VNPlotArea* plotArea = nullptr;
    ASSERT_NO_FATAL_FAILURE(GraphOfEveryRun(item, plotArea));
    WorkbookItem* tableItem = DisplayFromThePalette(DisplayClassNames::DataTableClass);
    auto* table = tableItem ? qobject_cast<VNDataTable*>(tableItem->GetContentWidget()) : nullptr;
    ASSERT_NE(table, nullptr) << "the palette made no table";
    ChooseFromTheMenu(table->GetHeaderTable()->GetMeasurementSelector(1), mSound->GetLongName());
    VNDataLegend* legend = plotArea->GetLegend();
    RollTheWheelOver(*legend, 3);
    const QRectF screenLegend = legend->sceneBoundingRect();
    const QString screenRows = RowsInView(*legend);
    SaveScreenshot(QStringLiteral("class-page-before-print"));

    const QString pdf = mFolder.filePath(QStringLiteral("class.pdf"));
    ASSERT_NO_FATAL_FAILURE(PrintThePageTo(pdf));
    const QString text = PrintOutCommandOutput(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
    EXPECT_FALSE(text.contains(QChar(0x2026))) << "a text printed cut:\n" << qPrintable(text);
    for (const char* heading : { "No Data", "Select Parameter", "Sound Wave", "Height 300" })
        EXPECT_TRUE(text.contains(QString::fromLatin1(heading))) << heading << " is not in\n"
                                                                 << qPrintable(text);
    // Every run's name on the graph's part of the sheet.
    const QRectF graph
        = PrintedPlace(pdf, CurrentPage()->GetContentScene()->sceneRect().size(), item->sceneBoundingRect());
    ASSERT_FALSE(graph.isEmpty()) << "pdfinfo read no page size";
    const QList<QPair<QString, QRectF>> words = PrintedWords(pdf);
    QStringList printed;
    for (int at = 0; at + 1 < words.size(); ++at) {
        if (words[at].first == QLatin1String("Height") && graph.contains(words[at].second)
            && graph.contains(words[at + 1].second))
            printed << words[at].first + QLatin1Char(' ') + words[at + 1].first;
    }
    printed.sort();
    QStringList all = HeightNames();
    all.sort();
    EXPECT_EQ(printed, all) << "the printed legend does not list every run";
    const QString sheet = mFolder.filePath(QStringLiteral("class"));
    PrintOutCommandOutput(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-singlefile"), QStringLiteral("-png"),
            pdf, sheet });
    if (!qEnvironmentVariable("VELMARIN_SCREENSHOT_DIR").isEmpty())
        QImage(sheet + QStringLiteral(".png"))
            .save(
                qEnvironmentVariable("VELMARIN_SCREENSHOT_DIR") + QStringLiteral("/class-page-printed.png"));
    // The screen's legend as it was.
    EXPECT_EQ(legend->sceneBoundingRect(), screenLegend);
    EXPECT_EQ(RowsInView(*legend), screenRows);
    ExpectTheLegendInsideItsFrame(*plotArea, "after the print");

    // The graph clicked, as a teacher selects it to choose its runs; File > Print Preview shows the sheet,
    // and Escape leaves it. What the window then shows of the page is what the page draws.
    const QPointF frame = FrameOf(*item);
    ASSERT_FALSE(frame.isNull()) << "the graph's frame is covered";
    ClickOnPage(frame);
    ASSERT_TRUE(item->isSelected());
    bool previewed = false;
    mAsker->AnswerDialog(QStringLiteral("PrintPreview"), [&previewed](QDialog& dialog) {
        dialog.show();
        previewed = QTest::qWaitForWindowExposed(&dialog);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        return dialog.result();
    });
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionPrintPreview")));
    ASSERT_TRUE(previewed) << "the print preview did not show";
    EXPECT_EQ(legend->sceneBoundingRect(), screenLegend);
    EXPECT_EQ(RowsInView(*legend), screenRows);
    EXPECT_TRUE(item->isSelected()) << "the graph lost its selection";
    // The window's last drawing against a fresh one, over the page's view within the screen.
    (void)SettleUntil([] { return false; }, 300);
    const QRect shown(PageView()->viewport()->mapTo(Window(), QPoint()), PageView()->viewport()->size());
    const QImage onScreen = QGuiApplication::primaryScreen()->grabWindow(Window()->winId()).toImage();
    const QImage fresh = Window()->grab().toImage();
    const QString shots = qEnvironmentVariable("VELMARIN_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        onScreen.save(shots + QStringLiteral("/class-page-after-preview.png"));
        fresh.save(shots + QStringLiteral("/class-page-after-preview-drawn.png"));
    }
    const QRect compared = shown.intersected(onScreen.rect()).intersected(fresh.rect());
    ASSERT_FALSE(compared.isEmpty());
    int differing = 0;
    for (int y = compared.top(); y <= compared.bottom(); ++y)
        for (int x = compared.left(); x <= compared.right(); ++x)
            differing
                += qRgb(qRed(onScreen.pixel(x, y)), qGreen(onScreen.pixel(x, y)), qBlue(onScreen.pixel(x, y)))
                    != qRgb(qRed(fresh.pixel(x, y)), qGreen(fresh.pixel(x, y)), qBlue(fresh.pixel(x, y)))
                ? 1
                : 0;
    EXPECT_EQ(differing, 0) << "the window shows something the page does not draw";
}

// File > Export Data with the class's runs: the list beside the preview shows every measurement's and
// every run's name whole.
TEST_F(ClassGraphRoadTest, TheExportListShowsEveryNameWhole)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheClassRuns());
    QStringList cut;
    int rows = 0;
    mAsker->AnswerDialog(QStringLiteral("DataExportDialog"), [&](QDialog& dialog) {
        dialog.show();
        auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("ExportDataSelectionTreeWidget"));
        if (!list || !QTest::qWaitForWindowExposed(&dialog))
            return int(QDialog::Rejected);
        QCoreApplication::processEvents();
        // Each row scrolled into view: its text has the room it needs there.
        for (QTreeWidgetItemIterator it(list); *it; ++it) {
            QTreeWidgetItem* row = *it;
            for (QTreeWidgetItem* up = row->parent(); up; up = up->parent())
                up->setExpanded(true);
            list->scrollToItem(row);
            // Where the style puts the row's text beside its check box, as it draws it.
            QStyleOptionViewItem option;
            option.initFrom(list->viewport());
            option.rect = list->visualItemRect(row).intersected(list->viewport()->rect());
            option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
            option.text = row->text(0);
            option.font = list->font();
            option.fontMetrics = list->fontMetrics();
            const QRect text = list->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, list);
            const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
            ++rows;
            if (text.width() - 2 * margin < list->fontMetrics().horizontalAdvance(row->text(0)))
                cut << row->text(0);
        }
        if (!qEnvironmentVariable("VELMARIN_SCREENSHOT_DIR").isEmpty())
            dialog.grab().save(
                qEnvironmentVariable("VELMARIN_SCREENSHOT_DIR") + QStringLiteral("/class-export-list.png"));
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionExportData")));
    EXPECT_GT(rows, 2 * ClassSize) << "the list does not list the class's runs";
    EXPECT_TRUE(cut.isEmpty()) << "cut: " << qPrintable(cut.join(", "));
}

// A graph of the class's sound from the palette follows the newest run, as after a recording; the last
// run deleted by the control bar and the deletion undone, a page added by the Workbook menu and page 1
// shown again by its tab. Select All in the graph's data-set list then draws every run, without a click
// on the list's button first.
TEST_F(ClassGraphRoadTest, SelectAllDrawsEveryRunOfAGraphThatFollowedTheNewestRun)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheClassRuns());
    WorkbookItem* item = nullptr;
    VNPlotArea* plotArea = nullptr;
    ASSERT_NO_FATAL_FAILURE(GraphOfTheSound(item, plotArea));
    const QStringList newest { HeightName(ClassSize - 1) };
    ASSERT_TRUE(SettleUntil([&] { return LegendRuns(*plotArea) == newest; }))
        << "the graph of the sound shows " << qPrintable(LegendRuns(*plotArea).join(", "));

    mAsker->Answer(QStringLiteral("DeleteLastRun"), ZAskButton::Yes);
    QToolButton* remove = CurrentPage()->GetControlBar()->GetButton(DeleteLastRunButton);
    ASSERT_TRUE(remove && remove->isEnabled()) << "no Delete Last Run to click";
    QTest::mouseClick(
        remove, Qt::LeftButton, Qt::NoModifier, QPoint(remove->height() / 2, remove->height() / 2));
    ASSERT_EQ(RunsOf(*mSound).size(), ClassSize - 1) << "the last run was not deleted";
    UndoByTheKeyboard();
    ASSERT_EQ(RunsOf(*mSound).size(), ClassSize) << "the deletion was not undone";
    ASSERT_TRUE(ChooseMenuEntry(*Window(), MenuEntry(WorkbookMenuText, AddAPageText)));
    ASSERT_EQ(Pages().count(), 2) << "no page was added";
    ASSERT_NO_FATAL_FAILURE(ShowPageByItsTab(0));
    EXPECT_TRUE(SettleUntil([&] { return LegendRuns(*plotArea) == newest; }))
        << "back on page 1 the graph shows " << qPrintable(LegendRuns(*plotArea).join(", "));

    // A click into the graph brings its tool bar.
    ClickOnPage(plotArea->GetDataArea()->sceneBoundingRect().center());
    TickListEntry(*item, QStringLiteral("AvailableDataSets"), QStringLiteral("Select All"),
        [](const QAction& action) { return action.text() == QLatin1String("Select All"); });
    EXPECT_TRUE(SettleUntil([&] { return LegendRuns(*plotArea) == HeightNames(); }))
        << "Select All shows " << qPrintable(LegendRuns(*plotArea).join(", "));
    SaveScreenshot(QStringLiteral("class-select-all"));
}

} // namespace
