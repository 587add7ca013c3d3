// Numbers typed into a new table, as a person types them.
#include "tests/CrossPlatform/app/road/RoadPageFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/tables/VNDataTable.h"
#include "CrossPlatform/workbook/ESTemplateItem.h"
#include "CrossPlatform/workbook/EntryButtonIds.h"
#include "CrossPlatform/workbook/WorkbookPageContentView.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataHeaderTable.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QClipboard>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

class TableTypingRoadTest : public RoadPageFixture
{
protected:
    // A new table from the palette, shown in the window.
    VNDataTable* NewTable()
    {
        Window()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window()));
        WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::DataTableClass);
        return item ? qobject_cast<VNDataTable*>(item->GetContentWidget()) : nullptr;
    }
    QGraphicsView* PageView() const { return qobject_cast<QGraphicsView*>(CurrentPage()->GetPageContent()); }
    // A click in the middle of a content cell, where a person aims.
    void ClickCell(ZDataContentTable& content, int row, int column)
    {
        QGraphicsView* view = PageView();
        ASSERT_NE(view, nullptr);
        const QPointF at = content.mapToScene(content.ComputeCellRect(row, column).center());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->mapFromScene(at));
    }
    static QString ClipboardLastLine()
    {
        return QGuiApplication::clipboard()->text().trimmed().section(QLatin1Char('\n'), -1).trimmed();
    }
    // Page Layouts on the start screen, then the miniature of the layout of that type, each clicked at
    // its place; the page's table and graph once the layout has filled it.
    void ChooseTheLayout(const QString& type, VNDataTable*& table, VNLineGraph*& graph)
    {
        Window()->resize(1400, 900);
        ASSERT_NO_FATAL_FAILURE(ClickEntryButton(EntryButtonID::ClassicTemplates));
        WorkbookPageEmptyStartup* screen = CurrentPage()->GetContentScene()->GetStartScreen();
        ASSERT_NE(screen, nullptr);
        ESTemplateItem* chosen = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (ESTemplateItem* miniature : screen->GetTemplates()) {
                    if (miniature->GetTemplate().mType == type)
                        chosen = miniature;
                }
                return chosen && chosen->isVisible();
            },
            2000))
            << "the start screen shows no layout " << qPrintable(type);
        QGraphicsView* view = PageView();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
            view->mapFromScene(chosen->mapToScene(chosen->boundingRect().center())));
        ASSERT_TRUE(TableAndGraphOfThePage(table, graph)) << "the layout made no table and graph";
    }
    // The table and the graph the page has been filled with, once it has them.
    bool TableAndGraphOfThePage(VNDataTable*& table, VNLineGraph*& graph)
    {
        return QTest::qWaitFor(
            [&] {
                for (WorkbookItem* item : CurrentPage()->GetContentScene()->GetItems()) {
                    if (auto* found = qobject_cast<VNDataTable*>(item->GetContentWidget()))
                        table = found;
                    if (auto* found = qobject_cast<VNLineGraph*>(item->GetContentWidget()))
                        graph = found;
                }
                return table && graph;
            },
            3000);
    }
    // Keys as the window system delivers typed text: a line feed comes as the key of that character
    // (what a typing tool sends for a new line), not as Return.
    static void TypeAsTheWindowSystemDelivers(QWidget* target, const QString& text)
    {
        for (const QChar c : text) {
            if (c == QLatin1Char('\n'))
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key(0x0a), QString(c), Qt::NoModifier);
            else
                QTest::keyClicks(target, QString(c));
        }
    }
    // The column header as the page's view shows it now: every label and symbol inside its own cell,
    // no text reaching the borders of its column, and no line of the rows below running through its
    // cells.
    void ExpectHeaderDrawnWhole(VNDataTable& table)
    {
        ZDataHeaderTable* header = table.GetHeaderTable();
        QGraphicsView* view = PageView();
        ASSERT_TRUE(header && view);
        const QImage page = view->viewport()->grab().toImage();
        const auto dark = [&](int x, int y) {
            const QColor c = page.pixelColor(x, y);
            return std::max({ c.red(), c.green(), c.blue() }) < 100;
        };
        // Grid grey, text or a line through text: all but the white of the cells and their selection tint.
        const auto drawn = [&](int x, int y) {
            const QColor c = page.pixelColor(x, y);
            return std::max({ c.red(), c.green(), c.blue() }) < 190;
        };
        for (int row = 0; row < header->GetRowCount(); ++row) {
            for (int column = 0; column < header->GetColumnCount(); ++column) {
                const QRectF cellRect = header->ComputeCellRect(row, column);
                if (cellRect.height() < 6)
                    continue;
                const QString where = QStringLiteral("header row %1, column %2").arg(row).arg(column);
                if (QGraphicsWidget* item = header->GetCellWidget(row, column); item && item->isVisible()) {
                    const QRectF placed = item->geometry();
                    EXPECT_TRUE(placed.left() >= cellRect.left() && placed.right() <= cellRect.right())
                        << qPrintable(where) << ": its selector spans x " << placed.left() << " to "
                        << placed.right() << ", its cell " << cellRect.left() << " to " << cellRect.right();
                }
                const QRect cell = view->mapFromScene(header->mapRectToScene(cellRect)).boundingRect();
                int textAtBorders = 0;
                for (int y = cell.top() + 2; y <= cell.bottom() - 2; ++y)
                    textAtBorders += int(dark(cell.left() + 2, y)) + int(dark(cell.right() - 2, y));
                EXPECT_EQ(textAtBorders, 0)
                    << qPrintable(where) << ": text drawn over the border of its column";
                // A line across the cell's width between its top and bottom lines.
                for (int y = cell.top() + 2; y <= cell.bottom() - 2; ++y) {
                    int lined = 0;
                    for (int x = cell.left() + 3; x <= cell.right() - 3; ++x)
                        lined += int(drawn(x, y));
                    EXPECT_LT(lined, (cell.width() - 5) * 9 / 10)
                        << qPrintable(where) << ": a grid line crosses it " << y - cell.top()
                        << " px below its top";
                }
            }
        }
    }
    static QStringList Rows(ZDataContentTable& content, int rows, int columns)
    {
        QStringList texts;
        for (int row = 0; row < rows; ++row) {
            QStringList cells;
            for (int column = 0; column < columns; ++column)
                cells << content.GetCellText(row, column);
            texts << cells.join(QLatin1Char('|'));
        }
        return texts;
    }
};

// Keys sent as fast as a typing tool sends them, no pause between them: every one arrives, in order,
// and each value shows as it was typed.
TEST_F(TableTypingRoadTest, EveryKeyTypedAtFullSpeedArrivesInOrderAndShowsAsTyped)
{
    VNDataTable* table = NewTable();
    ASSERT_NE(table, nullptr);
    ZDataContentTable* content = table->GetContentTable();
    ASSERT_NE(content, nullptr);
    ClickCell(*content, 0, 0);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, QStringLiteral("1\t2\r2\t5\r3\t10\r4\t17\r"));
    const QStringList expected { "1|2", "2|5", "3|10", "4|17" };
    EXPECT_TRUE(QTest::qWaitFor([&] { return Rows(*content, 4, 2) == expected; }, 3000))
        << Rows(*content, 4, 2).join(QLatin1Char(' ')).toStdString();
    ExpectHeaderDrawnWhole(*table);
    SaveScreenshot(QStringLiteral("typed-table"));
}

// The layout of a graph beside a table, typed into at full speed with Return and with line feeds: each
// Enter ends the cell and goes to the next row, a value below an empty cell is kept, and the page's
// empty graph draws the typed pairs at once.
TEST_F(TableTypingRoadTest, PairsTypedIntoTheGraphAndTableLayoutFillARowEachAndTheGraphDrawsThem)
{
    Window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    VNDataTable* table = nullptr;
    VNLineGraph* graph = nullptr;
    ASSERT_NO_FATAL_FAILURE(ChooseTheLayout(QStringLiteral("graphtable"), table, graph));
    ZDataContentTable* content = table->GetContentTable();
    ASSERT_NE(content, nullptr);
    ClickCell(*content, 0, 0);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, QStringLiteral("1\t2\r2\t5\r"));
    TypeAsTheWindowSystemDelivers(focus, QStringLiteral("3\t10\n4\t17\n"));
    const QStringList typed { "1|2", "2|5", "3|10", "4|17" };
    EXPECT_TRUE(QTest::qWaitFor([&] { return Rows(*content, 4, 2) == typed; }, 3000))
        << Rows(*content, 5, 2).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(Rows(*content, 5, 2).last(), QStringLiteral("|"));

    // A value typed in the second column two rows down, below an empty cell.
    ClickCell(*content, 5, 1);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("26\r"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Rows(*content, 6, 2).last() == QStringLiteral("|26"); }, 3000))
        << Rows(*content, 6, 2).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(Rows(*content, 6, 2).at(4), QStringLiteral("|"));
    // The narrow pane's columns are narrower than the header's labels.
    ExpectHeaderDrawnWhole(*table);
    SaveScreenshot(QStringLiteral("typed-layout"));

    // The graph took the typed columns, the first across and the second up, and draws each pair.
    VNPlotArea* plotArea = graph->GetPlotAreas().value(0);
    ASSERT_NE(plotArea, nullptr);
    auto* vertical = qobject_cast<VNLinearAxis*>(plotArea->GetLeftAxes().value(0));
    auto* horizontal = qobject_cast<VNLinearAxis*>(plotArea->GetIndependentAxis());
    ASSERT_TRUE(vertical && horizontal);
    EXPECT_TRUE(horizontal->GetSelectorText().startsWith(QStringLiteral("User Data 1")))
        << horizontal->GetSelectorText().toStdString();
    EXPECT_TRUE(vertical->GetSelectorText().startsWith(QStringLiteral("User Data 2")))
        << vertical->GetSelectorText().toStdString();
    // The axes take the typed values once they are counted: the bundles tell the graph of new rows on
    // the program's clock. The vertical axis keeps its range and follows the newest row before that,
    // so reaching 17 alone is no sign that the values were counted.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            mClock->AdvanceMs(50);
            QCoreApplication::processEvents();
            return vertical->GetMinimum() <= 2 && vertical->GetMaximum() >= 17
                && horizontal->GetMinimum() <= 1 && horizontal->GetMaximum() >= 4;
        },
        2000))
        << "the axes stand at " << horizontal->GetMinimum() << " to " << horizontal->GetMaximum()
        << " across and " << vertical->GetMinimum() << " to " << vertical->GetMaximum() << " up";
    ZTwoDimensionDataRender* renderer = OnlyRunAsDrawn(*plotArea);
    ASSERT_NE(renderer, nullptr);
    RecordedRun pairs;
    pairs.mTimes = { 1, 2, 3, 4 };
    pairs.mValues = { 2, 5, 10, 17 };
    const QRectF dataArea = plotArea->GetDataArea()->sceneBoundingRect();
    for (const QPoint& at : SamplePixels(*plotArea, pairs, { 0, 1, 2, 3 }))
        EXPECT_TRUE(dataArea.contains(at)) << at.x() << "," << at.y();
    int seen = 0;
    EXPECT_EQ(SamplesNotDrawn(
                  *plotArea, pairs, { 0, 1, 2, 3 }, renderer->GetBasicProperties().GetRenderColor(), &seen),
        QStringList());
    EXPECT_GE(seen, 3) << "the legend stands over the pairs";
    SaveScreenshot(QStringLiteral("typed-layout-graph"));
}

// Edit's Cut, Copy, Paste and Clear and the Delete key on the selected cell, each change one undo step.
TEST_F(TableTypingRoadTest, TheEditMenuAndTheDeleteKeyWorkOnTheSelectedCellsEachOneUndoStep)
{
    VNDataTable* table = NewTable();
    ASSERT_NE(table, nullptr);
    ZDataContentTable* content = table->GetContentTable();
    ASSERT_NE(content, nullptr);
    ClickCell(*content, 0, 0);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1\t2\r3\t4\r5\t6\r"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return Rows(*content, 3, 2) == QStringList { "1|2", "3|4", "5|6" };
        },
        3000))
        << Rows(*content, 3, 2).join(QLatin1Char(' ')).toStdString();
    ZUndoStack* undo = ZUndoStack::Instance();
    const int typed = undo->ActiveIndex();

    ClickCell(*content, 0, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_EQ(Rows(*content, 3, 2), (QStringList { "1|", "3|4", "5|6" }));
    EXPECT_EQ(undo->ActiveIndex(), typed + 1);

    ClickCell(*content, 1, 0);
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionCopy")));
    // Under the column's header line.
    EXPECT_EQ(ClipboardLastLine(), QStringLiteral("3"));
    EXPECT_EQ(undo->ActiveIndex(), typed + 1) << "a copy changes nothing";
    ClickCell(*content, 0, 1);
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionPaste")));
    EXPECT_EQ(Rows(*content, 3, 2), (QStringList { "1|3", "3|4", "5|6" }));
    EXPECT_EQ(undo->ActiveIndex(), typed + 2);

    ClickCell(*content, 1, 1);
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionCut")));
    EXPECT_EQ(Rows(*content, 3, 2), (QStringList { "1|3", "3|", "5|6" }));
    EXPECT_EQ(ClipboardLastLine(), QStringLiteral("4"));
    EXPECT_EQ(undo->ActiveIndex(), typed + 3);

    ClickCell(*content, 2, 0);
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionClear")));
    EXPECT_EQ(Rows(*content, 3, 2), (QStringList { "1|3", "3|", "|6" }));
    EXPECT_EQ(ClipboardLastLine(), QStringLiteral("4")) << "Clear copies nothing";
    EXPECT_EQ(undo->ActiveIndex(), typed + 4);

    // Each step goes back on its own.
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionUndo")));
    EXPECT_EQ(Rows(*content, 3, 2), (QStringList { "1|3", "3|", "5|6" }));
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionUndo")));
    EXPECT_EQ(Rows(*content, 3, 2), (QStringList { "1|3", "3|4", "5|6" }));
}

// The menu's shortcuts reach the window whatever display has the focus: Ctrl+N over a graph.
TEST_F(TableTypingRoadTest, CtrlNWhileAGraphHasTheFocusStartsANewExperiment)
{
    VNDataTable* table = NewTable();
    ASSERT_NE(table, nullptr);
    ClickCell(*table->GetContentTable(), 0, 0);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7\r"));
    ASSERT_NE(MeasurementNamed(QStringLiteral("User Data 1")), nullptr);
    VNLineGraph* graph = GraphFromThePalette();
    ASSERT_NE(graph, nullptr);
    QGraphicsView* view = PageView();
    ASSERT_NE(view, nullptr);
    const QPointF at = graph->mapToScene(graph->rect().center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->mapFromScene(at));
    ASSERT_NE(view->scene()->focusItem(), nullptr);
    EXPECT_TRUE(graph->isAncestorOf(view->scene()->focusItem()) || view->scene()->focusItem() == graph);
    mAsker->Answer(QStringLiteral("MaybeSave"), ZAskButton::Discard);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(mAsker->RequestsOf(QStringLiteral("MaybeSave")).size(), 1);
    EXPECT_EQ(MeasurementNamed(QStringLiteral("User Data 1")), nullptr) << "the typed data stayed";
}

// Ctrl+N pressed while a value is half typed into a table's cell, the keys handed to the window as
// the system hands them (the shortcut offered to the focused cell first): the question comes, and the
// new experiment holds none of the typed data.
TEST_F(TableTypingRoadTest, CtrlNWhileACellIsBeingTypedStartsANewExperiment)
{
    VNDataTable* table = NewTable();
    ASSERT_NE(table, nullptr);
    ClickCell(*table->GetContentTable(), 0, 0);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7\r"));
    ASSERT_NE(MeasurementNamed(QStringLiteral("User Data 1")), nullptr);
    ClickCell(*table->GetContentTable(), 1, 0);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("8"));
    mAsker->Answer(QStringLiteral("MaybeSave"), ZAskButton::Discard);
    QTest::keyClick(Window()->windowHandle(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(mAsker->RequestsOf(QStringLiteral("MaybeSave")).size(), 1) << "Ctrl+N did nothing";
    EXPECT_EQ(MeasurementNamed(QStringLiteral("User Data 1")), nullptr) << "the typed data stayed";
}

// A graph of typed data draws each typed pair, and a pair typed afterwards too.
TEST_F(TableTypingRoadTest, AGraphOfTypedDataDrawsItsPointsAndFollowsNewValues)
{
    VNDataTable* table = NewTable();
    ASSERT_NE(table, nullptr);
    ZDataContentTable* content = table->GetContentTable();
    ASSERT_NE(content, nullptr);
    ClickCell(*content, 0, 0);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1\t2\r2\t2\r3\t4\r"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return Rows(*content, 3, 2) == QStringList { "1|2", "2|2", "3|4" };
        },
        3000));

    VNLineGraph* graph = GraphFromThePalette();
    ASSERT_NE(graph, nullptr);
    VNPlotArea* plotArea = graph->GetPlotAreas().value(0);
    ASSERT_NE(plotArea, nullptr);
    auto* vertical = qobject_cast<VNLinearAxis*>(plotArea->GetLeftAxes().value(0));
    auto* horizontal = qobject_cast<VNLinearAxis*>(plotArea->GetIndependentAxis());
    ASSERT_TRUE(vertical && horizontal);
    ChooseFromTheAxisMenu(*vertical, QStringLiteral("User Data 2"));
    ChooseFromTheAxisMenu(*horizontal, QStringLiteral("User Data 1"));
    EXPECT_TRUE(vertical->GetSelectorText().startsWith(QStringLiteral("User Data 2")))
        << vertical->GetSelectorText().toStdString();
    ZTwoDimensionDataRender* renderer = OnlyRunAsDrawn(*plotArea);
    ASSERT_NE(renderer, nullptr);
    const QColor trace = renderer->GetBasicProperties().GetRenderColor();
    // Each pair the legend leaves in view is drawn, once the graph has taken what the table handed on.
    const auto expectDrawn = [&](const RecordedRun& pairs) {
        QVector<int> rows;
        for (int row = 0; row < pairs.mValues.size(); ++row)
            rows << row;
        const QRectF dataArea = plotArea->GetDataArea()->sceneBoundingRect();
        int seen = 0;
        EXPECT_EQ(SamplesNotDrawn(*plotArea, pairs, rows, trace, &seen, 10000, pairs.mValues.size() - 1),
            QStringList());
        for (const QPoint& at : SamplePixels(*plotArea, pairs, rows))
            EXPECT_TRUE(dataArea.contains(at)) << at.x() << "," << at.y();
        EXPECT_GE(seen, pairs.mValues.size() - 1) << "the legend stands over the pairs";
    };
    RecordedRun pairs;
    pairs.mTimes = { 1, 2, 3 };
    pairs.mValues = { 2, 2, 4 };
    expectDrawn(pairs);
    SaveScreenshot(QStringLiteral("typed-graph"));

    // One more pair typed under the others.
    ClickCell(*content, 3, 0);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4\t5\r"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Rows(*content, 4, 2).last() == QStringLiteral("4|5"); }, 3000));
    pairs.mTimes << 4;
    pairs.mValues << 5;
    expectDrawn(pairs);
}

// The start screen's manual entry: a table of x and y beside a graph of them. The pairs a person types
// into the table are stored and the graph draws them.
TEST_F(TableTypingRoadTest, TheManualEntryTilesTableTakesTypedPairsAndItsGraphDrawsThem)
{
    Window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    ASSERT_NO_FATAL_FAILURE(ClickEntryButton(EntryButtonID::ManualEntry));
    VNDataTable* table = nullptr;
    VNLineGraph* graph = nullptr;
    ASSERT_TRUE(TableAndGraphOfThePage(table, graph)) << "the tile made no table and graph";
    ZDataContentTable* content = table->GetContentTable();
    ASSERT_NE(content, nullptr);
    ClickCell(*content, 0, 0);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1\t2\r2\t3\r3\t5\r"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return Rows(*content, 3, 2) == QStringList { "1|2", "2|3", "3|5" };
        },
        3000))
        << Rows(*content, 3, 2).join(QLatin1Char(' ')).toStdString();
    // What was typed is stored in the experiment's x and y, not only shown.
    ZDataMeasurement* x = MeasurementNamed(QStringLiteral("x"));
    ZDataMeasurement* y = MeasurementNamed(QStringLiteral("y"));
    ASSERT_TRUE(x && y);
    const auto stored = [](ZDataMeasurement& measurement) {
        return RecordedRun::Read(measurement, measurement.GetLastOwnDataSetId()).mValues;
    };
    EXPECT_EQ(stored(*x), QVector<double>({ 1, 2, 3 }));
    EXPECT_EQ(stored(*y), QVector<double>({ 2, 3, 5 }));

    VNPlotArea* plotArea = graph->GetPlotAreas().value(0);
    ASSERT_NE(plotArea, nullptr);
    ZTwoDimensionDataRender* renderer = OnlyRunAsDrawn(*plotArea);
    ASSERT_NE(renderer, nullptr);
    RecordedRun pairs;
    pairs.mTimes = { 1, 2, 3 };
    pairs.mValues = { 2, 3, 5 };
    int seen = 0;
    EXPECT_EQ(SamplesNotDrawn(
                  *plotArea, pairs, { 0, 1, 2 }, renderer->GetBasicProperties().GetRenderColor(), &seen),
        QStringList());
    EXPECT_GE(seen, 2) << "the legend stands over the pairs";
    SaveScreenshot(QStringLiteral("manual-entry-typed"));
}
