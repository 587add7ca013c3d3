// A page with placeholders, as a layout leaves it: a display dragged from the display palette and let
// go over a placeholder takes the placeholder's place, and no display ends up over another.
#include "tests/CrossPlatform/app/road/RoadGerman.h"
#include "tests/CrossPlatform/app/road/RoadPageFixture.h"
#include "tests/CrossPlatform/app/road/RoadPrintOut.h"

#include "CrossPlatform/meters/VNDataDigits.h"
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "CrossPlatform/pages/VNEmptyElement.h"
#include "CrossPlatform/workbook/BoxControlPoint.h"
#include "CrossPlatform/workbook/ESEntryButtonItem.h"
#include "CrossPlatform/workbook/ESTemplateItem.h"
#include "CrossPlatform/workbook/WorkbookItemEditor.h"
#include "CrossPlatform/workbook/WorkbookPageContentView.h"
#include "CrossPlatform/workbook/WorkbookPageEmptyStartup.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphicsButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

class PageLayoutRoadTest : public RoadPageFixture
{
protected:
    QGraphicsView* PageView() const { return qobject_cast<QGraphicsView*>(CurrentPage()->GetPageContent()); }
    QRect InView(const WorkbookItem& item) const
    {
        return PageView()->mapFromScene(item.sceneBoundingRect()).boundingRect();
    }
    // The program's clock moved on past a drop's shrink and fade-in, which run on it.
    void LetTheDropsAnimationsRun()
    {
        for (int ms = 0; ms < 1000; ms += 50) {
            mClock->AdvanceMs(50);
            QCoreApplication::processEvents();
        }
    }
    // The window at the road's size, the empty page's layout of a text box above a graph, the graph's
    // pane more than twice as high as the text's.
    void ChooseTheLayoutOfTextAboveAGraph()
    {
        Window()->resize(1400, 900);
        Window()->show();
        ChooseTheLayout(
            [](const QVector<QRect>& panes) {
                return panes.size() == 2 && panes[0].width() == panes[1].width()
                    && panes[0].height() * 2 < panes[1].height();
            },
            2);
    }
    // The page's view, with the tool bars it holds, once the displays have faded in: the same picture
    // on a few turns running.
    QImage SettledView() const
    {
        QImage last;
        int same = 0;
        const bool settled = QTest::qWaitFor(
            [&] {
                const QImage now = PageView()->grab().toImage();
                same = now == last ? same + 1 : 0;
                last = now;
                return same >= 3;
            },
            5000);
        EXPECT_TRUE(settled) << "the page never stopped changing";
        return last;
    }
};

TEST_F(PageLayoutRoadTest, ATableLetGoOverAPlaceholderFillsItAndCoversNothing)
{
    Window()->resize(MainWindow::DefaultWidth, MainWindow::DefaultHeight);
    Window()->show();
    // Two placeholders and a graph, laid out by the page: the placeholders on the top row.
    ASSERT_NE(DisplayFromThePalette(DisplayClassNames::EmptyElementClass), nullptr);
    ASSERT_NE(DisplayFromThePalette(DisplayClassNames::EmptyElementClass), nullptr);
    ASSERT_NE(DisplayFromThePalette(DisplayClassNames::LineGraphClass), nullptr);
    QCoreApplication::processEvents();
    ASSERT_EQ(Placeholders().size(), 2);
    const QList<WorkbookItem*> before = Items();
    WorkbookItem* target = Placeholders().first();
    const QRectF place = target->geometry();
    QMap<WorkbookItem*, QRectF> others;
    for (WorkbookItem* item : before) {
        if (item != target)
            others[item] = item->geometry();
    }
    SaveScreenshot(QStringLiteral("road-layout-before-drop"));

    ASSERT_NO_FATAL_FAILURE(DragFromThePalette(DisplayClassNames::DataTableClass, place.center()));
    QCoreApplication::processEvents();
    SaveScreenshot(QStringLiteral("road-layout-after-drop"));

    // The table took the placeholder's place; the other displays stayed where they were.
    const QList<WorkbookItem*> after = Items();
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(Placeholders().size(), 1);
    WorkbookItem* table = nullptr;
    for (WorkbookItem* item : after) {
        if (item->GetContentClassName() == DisplayClassNames::DataTableClass)
            table = item;
    }
    ASSERT_NE(table, nullptr) << "the drop made no table";
    EXPECT_EQ(table->geometry(), place);
    for (auto it = others.constBegin(); it != others.constEnd(); ++it) {
        EXPECT_TRUE(after.contains(it.key()));
        EXPECT_EQ(it.key()->geometry(), it.value())
            << it.key()->GetContentClassName().toStdString() << " moved";
    }
    for (int i = 0; i < after.size(); ++i) {
        for (int j = i + 1; j < after.size(); ++j)
            EXPECT_FALSE(Overlap(*after[i], *after[j]))
                << after[i]->GetContentClassName().toStdString() << " over "
                << after[j]->GetContentClassName().toStdString();
    }
    // One undo step brings the placeholder back.
    ASSERT_TRUE(Action("mActionUndo")->isEnabled());
    UndoByTheKeyboard();
    EXPECT_EQ(Placeholders().size(), 2);
}

TEST_F(PageLayoutRoadTest, ATableLetGoOverAGraphIsLaidOutBesideItNotOverIt)
{
    Window()->resize(MainWindow::DefaultWidth, MainWindow::DefaultHeight);
    Window()->show();
    WorkbookItem* graph = DisplayFromThePalette(DisplayClassNames::LineGraphClass);
    ASSERT_NE(graph, nullptr);
    QCoreApplication::processEvents();
    // Away from the graph's edge targets: the middle of the graph.
    ASSERT_NO_FATAL_FAILURE(
        DragFromThePalette(DisplayClassNames::DataTableClass, graph->geometry().center()));
    LetTheDropsAnimationsRun();
    const QList<WorkbookItem*> after = Items();
    ASSERT_EQ(after.size(), 2) << "the drop made no table";
    EXPECT_FALSE(Overlap(*after[0], *after[1])) << "the table lies over the graph";
    SaveScreenshot(QStringLiteral("road-layout-table-beside-graph"));
}

// Page Layouts' one display over another, a table above and a graph below: the panes leave a gutter
// between them. The graph selected shows its tool bar in that gutter, over neither the table's last rows
// nor the graph's own top (its highest tick, its legend), and the frame of either display selected stays
// out of the other.
TEST_F(PageLayoutRoadTest, AGraphInTheLowerPaneShowsItsToolBarBetweenTheTableAndItself)
{
    Window()->resize(1400, 900);
    Window()->show();
    QRectF upper;
    QRectF lower;
    ASSERT_NO_FATAL_FAILURE(ChooseTheLayoutOfOneOverAnother(upper, lower));
    ASSERT_NO_FATAL_FAILURE(DragFromThePalette(DisplayClassNames::DataTableClass, upper.center()));
    ASSERT_NO_FATAL_FAILURE(DragFromThePalette(DisplayClassNames::LineGraphClass, lower.center()));
    WorkbookItem* table = ItemOfClass(DisplayClassNames::DataTableClass);
    WorkbookItem* graph = ItemOfClass(DisplayClassNames::LineGraphClass);
    ASSERT_TRUE(table && graph) << "the drops made no table over a graph";
    ASSERT_LT(table->geometry().bottom(), graph->geometry().top()) << "the panes leave no gutter";

    // The table as it shows before the graph is chosen, away from its frame and handles.
    QGraphicsView* view = PageView();
    const QPoint corner = view->viewport()->pos();
    const QRect tableShown = InView(*table).adjusted(10, 10, -10, -10).translated(corner);
    const QImage before = SettledView();
    // A click inside the graph, away from its axes' choices, selects it and shows its tool bar.
    const QRect graphShown = InView(*graph);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
        graphShown.topLeft() + QPoint(graphShown.width() * 3 / 4, graphShown.height() / 3));
    WorkbookItemToolbar* bar = graph->GetToolBar();
    ASSERT_TRUE(
        QTest::qWaitFor([&bar, graph] { return (bar = graph->GetToolBar()) && bar->isVisible(); }, 3000))
        << "the graph shows no tool bar";
    const QImage after = SettledView();
    SaveScreenshot(QStringLiteral("road-layout-lower-graph-tool-bar"));

    const QRect barShown(view->viewport()->mapFromGlobal(bar->mapToGlobal(QPoint())), bar->size());
    const QRect shared = barShown.intersected(InView(*table));
    EXPECT_TRUE(shared.width() <= 1 || shared.height() <= 1)
        << "the tool bar " << barShown.top() << ".." << barShown.bottom() << " lies over the table down to "
        << InView(*table).bottom();
    EXPECT_LE(barShown.bottom(), graphShown.top() + 1)
        << "the tool bar " << barShown.top() << ".." << barShown.bottom() << " lies over the graph's top at "
        << graphShown.top();
    ASSERT_EQ(after.size(), before.size());
    const auto changedIn = [&](const QRect& area) {
        int changed = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                changed += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
        return changed;
    };
    EXPECT_EQ(changedIn(tableShown), 0) << "pixels of the table changed under the graph's tool bar";
    WorkbookPageContentScene* scene = CurrentPage()->GetContentScene();
    const auto frameShown = [&] {
        return scene->GetSelectionEditors().isEmpty()
            ? QRect()
            : view->mapFromScene(scene->GetSelectionEditors().first()->sceneBoundingRect()).boundingRect();
    };
    ASSERT_TRUE(frameShown().isValid()) << "the graph is not selected";
    EXPECT_GE(frameShown().top(), InView(*table).bottom()) << "the graph's frame reaches into the table";

    // The table selected by a click in its column of row numbers: its frame stops above the graph.
    const QRect tableAt = InView(*table);
    QTest::mouseClick(
        view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(tableAt.left() + 40, tableAt.bottom() - 20));
    ASSERT_TRUE(QTest::qWaitFor([table] { return table->isSelected(); }, 2000))
        << "the table is not selected";
    ASSERT_TRUE(frameShown().isValid());
    EXPECT_LE(frameShown().bottom(), graphShown.top()) << "the table's frame reaches into the graph";
    SaveScreenshot(QStringLiteral("road-layout-upper-table-selected"));
}

// The sample's first page: the gutter below its graph pulled down, so that the table under it keeps
// little more than its title and its column headers. Whatever the table still shows is drawn inside its
// frame: no grid lines in the gutter above it or past the page below it.
TEST_F(PageLayoutRoadTest, ATableSqueezedByTheGutterAboveItDrawsOnlyInsideItsFrame)
{
    Window()->resize(1400, 900);
    OpenThroughTheFileMenu(mSample);
    ASSERT_GE(Pages().count(), 1) << "the sample did not open";
    WorkbookItem* graph = nullptr;
    WorkbookItem* table = nullptr;
    for (WorkbookItem* item : Items()) {
        if (item->GetContentClassName() == DisplayClassNames::LineGraphClass)
            graph = item;
        if (item->GetContentClassName() == DisplayClassNames::DataTableClass)
            table = item;
    }
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(table, nullptr);
    ASSERT_NO_FATAL_FAILURE(PullTheGutter(*graph, Qt::Vertical, 170));
    // The pointer goes on to the table, so that the gutter's own guide no longer shows.
    QTest::mouseMove(PageView()->viewport(), InView(*table).center());
    const QImage view = SettledView();
    const QRect frame = InView(*table);
    const QRect above = InView(*graph);
    ASSERT_GT(frame.top() - above.bottom(), 8) << "no gutter left between the graph and the table";
    // Every pixel of a band is the band's first one's colour: the page's own background.
    const auto stray = [&view](int top, int bottom, int left, int right) {
        QStringList found;
        for (int y = top; y <= bottom; ++y) {
            const QRgb ground = view.pixel(left, y);
            for (int x = left; x <= right && found.size() < 5; ++x) {
                if (view.pixel(x, y) != ground)
                    found << QStringLiteral("(%1, %2)").arg(x).arg(y);
            }
        }
        return found.join(QStringLiteral(" "));
    };
    const int left = frame.left() + 2;
    const int right = frame.right() - 2;
    EXPECT_EQ(stray(above.bottom() + 4, frame.top() - 4, left, right), QString())
        << "drawn in the gutter above the table";
    EXPECT_EQ(
        stray(frame.bottom() + 4, std::min(view.height() - 1, frame.bottom() + 30), left, right), QString())
        << "drawn below the table";
    SaveScreenshot(QStringLiteral("table-squeezed"));
}

// The layout of three panes, each filled from its placeholder's own menu: the menu names the kinds in
// whole words, and each display takes its pane exactly, reaching into the page's margins as the pane
// did, so that none lies under another.
TEST_F(PageLayoutRoadTest, APlaceholdersMenuNamesTheKindsWholeAndItsDisplayTakesThePaneExactly)
{
    Window()->resize(1400, 900);
    Window()->show();
    ASSERT_NO_FATAL_FAILURE(ChooseTheLayout(
        [](const QVector<QRect>& panes) {
            return panes.size() == 3 && panes[0].height() > panes[1].height();
        },
        3));
    QList<WorkbookItem*> panes = Placeholders();
    std::sort(panes.begin(), panes.end(), [](WorkbookItem* a, WorkbookItem* b) {
        const QRectF ra = a->geometry();
        const QRectF rb = b->geometry();
        return ra.left() != rb.left() ? ra.left() < rb.left() : ra.top() < rb.top();
    });
    const QStringList kinds { QStringLiteral("Graph"), QStringLiteral("Digits"), QStringLiteral("Table") };
    QStringList offered;
    for (int i = 0; i < panes.size(); ++i) {
        SCOPED_TRACE(kinds[i].toStdString());
        const QRectF pane = panes[i]->geometry();
        auto* placeholder = qobject_cast<VNEmptyElement*>(panes[i]->GetContentWidget());
        ASSERT_TRUE(placeholder && placeholder->GetButton());
        const QString kind = kinds[i];
        mAsker->AnswerMenu(QStringLiteral("QMenu"), [this, &offered, kind](QMenu& menu) -> QAction* {
            offered.clear();
            for (QAction* action : menu.actions())
                offered << action->text();
            return ChooseEntryWhere(menu, [kind](const QAction& action) { return action.text() == kind; });
        });
        // A click on the placeholder's button; the page takes the first click when no display is
        // selected, the next one drops the menu down.
        QGraphicsView* view = PageView();
        const QPoint button = view->mapFromScene(placeholder->GetButton()->sceneBoundingRect().center());
        const int menus = mAsker->RequestsOf(QStringLiteral("QMenu")).size();
        for (int click = 0; click < 2 && mAsker->RequestsOf(QStringLiteral("QMenu")).size() == menus;
             ++click) {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, button);
            QCoreApplication::processEvents();
        }
        WorkbookItem* made = nullptr;
        for (WorkbookItem* item : Items()) {
            if (item->GetContentClassName() != DisplayClassNames::EmptyElementClass
                && item->geometry().intersects(pane))
                made = item;
        }
        ASSERT_NE(made, nullptr) << "the menu made no display";
        EXPECT_EQ(made->geometry(), pane);
    }
    for (const char* whole : { "Oscilloscope", "FFT Spectrum", "Histogram", "Bar Meter", "Circuit Diagram" })
        EXPECT_TRUE(offered.contains(QString::fromLatin1(whole)))
            << whole << " is not in " << offered.join('|').toStdString();
    for (const QString& entry : qAsConst(offered))
        EXPECT_FALSE(entry.contains(QStringLiteral("- "))) << entry.toStdString();
    const QList<WorkbookItem*> items = Items();
    for (int i = 0; i < items.size(); ++i) {
        for (int j = i + 1; j < items.size(); ++j)
            EXPECT_FALSE(Overlap(*items[i], *items[j]))
                << items[i]->GetContentClassName().toStdString() << " over "
                << items[j]->GetContentClassName().toStdString();
    }
    // The digits, with no measurement yet, show a dash.
    for (WorkbookItem* item : items) {
        if (auto* digits = qobject_cast<VNDataDigits*>(item->GetContentWidget()))
            EXPECT_EQ(digits->GetValueLabel()->GetText(), QString(QChar(0x2013)));
    }
    SaveScreenshot(QStringLiteral("road-layout-three-from-menus"));
}

// A page of four panes, three filled, saved and opened again: each display takes the same place of
// the page as before saving, reaching into the margins as its pane did; a display selected there
// keeps its frame and its tool bar inside its own pane.
TEST_F(PageLayoutRoadTest, AReopenedLayoutKeepsEachDisplayInItsPane)
{
    Window()->resize(1400, 900);
    Window()->show();
    ASSERT_NO_FATAL_FAILURE(ChooseTheLayoutOfFourPanes());
    QList<WorkbookItem*> panes = Placeholders();
    std::sort(panes.begin(), panes.end(), [](WorkbookItem* a, WorkbookItem* b) {
        const QRectF ra = a->geometry();
        const QRectF rb = b->geometry();
        return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
    });
    ASSERT_NO_FATAL_FAILURE(
        DragFromThePalette(DisplayClassNames::DataTableClass, panes[0]->geometry().center()));
    ASSERT_NO_FATAL_FAILURE(
        DragFromThePalette(DisplayClassNames::DataDigitsClass, panes[1]->geometry().center()));
    ASSERT_NO_FATAL_FAILURE(
        DragFromThePalette(DisplayClassNames::LineGraphClass, panes[2]->geometry().center()));
    // Each display's place as a share of the page, by its kind.
    const auto places = [this] {
        QMap<QString, QRectF> shares;
        const QSizeF page = CurrentPage()->GetContentScene()->sceneRect().size();
        for (WorkbookItem* item : Items()) {
            const QRectF g = item->geometry();
            shares[item->GetContentClassName()] = QRectF(g.x() / page.width(), g.y() / page.height(),
                g.width() / page.width(), g.height() / page.height());
        }
        return shares;
    };
    const QMap<QString, QRectF> before = places();
    ASSERT_EQ(before.size(), 4);
    SaveScreenshot(QStringLiteral("road-layout-before-saving"));

    SaveAsThenOpenAgain(QStringLiteral("Layout.vlm"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Items().size() == 4; }, 2000))
        << "the layout did not come back";
    SaveScreenshot(QStringLiteral("road-layout-reopened"));
    const QMap<QString, QRectF> after = places();
    for (auto it = before.constBegin(); it != before.constEnd(); ++it) {
        const QRectF was = it.value();
        const QRectF now = after.value(it.key());
        const double step = 0.01;
        EXPECT_TRUE(std::abs(now.left() - was.left()) < step && std::abs(now.top() - was.top()) < step
            && std::abs(now.right() - was.right()) < step && std::abs(now.bottom() - was.bottom()) < step)
            << it.key().toStdString() << " lay at " << was.x() << "," << was.y() << " " << was.width() << "x"
            << was.height() << " of the page and lies at " << now.x() << "," << now.y() << " " << now.width()
            << "x" << now.height();
    }
    const QList<WorkbookItem*> items = Items();
    for (int i = 0; i < items.size(); ++i) {
        for (int j = i + 1; j < items.size(); ++j)
            EXPECT_FALSE(Overlap(*items[i], *items[j]))
                << items[i]->GetContentClassName().toStdString() << " over "
                << items[j]->GetContentClassName().toStdString();
    }

    // The graph in the lower pane, selected by a click inside it away from its axes' choices: its tool
    // bar stands inside its own pane, and its frame a band of a few pixels around it.
    WorkbookItem* graph = nullptr;
    WorkbookItem* table = nullptr;
    for (WorkbookItem* item : items) {
        if (item->GetContentClassName() == DisplayClassNames::LineGraphClass)
            graph = item;
        else if (item->GetContentClassName() == DisplayClassNames::DataTableClass)
            table = item;
    }
    ASSERT_TRUE(graph && table);
    QGraphicsView* view = PageView();
    const QRect graphShown = InView(*graph);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
        graphShown.topLeft() + QPoint(graphShown.width() * 3 / 4, graphShown.height() / 3));
    WorkbookItemToolbar* bar = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&bar, graph] { return (bar = graph->GetToolBar()) && bar->isVisible(); }, 3000))
        << "the reopened graph shows no tool bar";
    const QRect barShown(view->viewport()->mapFromGlobal(bar->mapToGlobal(QPoint())), bar->size());
    const QRect shared = barShown.intersected(InView(*table));
    EXPECT_TRUE(shared.width() <= 1 || shared.height() <= 1)
        << "the tool bar " << barShown.top() << ".." << barShown.bottom() << " lies over the table down to "
        << InView(*table).bottom();
    ASSERT_FALSE(CurrentPage()->GetContentScene()->GetSelectionEditors().isEmpty())
        << "the graph is not selected";
    const QRect frame
        = view->mapFromScene(
                  CurrentPage()->GetContentScene()->GetSelectionEditors().first()->sceneBoundingRect())
              .boundingRect();
    // The frame's ring is a few pixels wide on every side, the table's above too.
    EXPECT_LE(graphShown.left() - frame.left(), 12) << "the frame reaches far beyond the graph";
    EXPECT_LE(frame.right() - graphShown.right(), 12) << "the frame reaches far beyond the graph";
    EXPECT_LE(graphShown.top() - frame.top(), 12) << "the frame reaches far into the table above";
    EXPECT_LE(frame.bottom() - graphShown.bottom(), 12) << "the frame reaches far beyond the graph";
    SaveScreenshot(QStringLiteral("road-layout-reopened-graph-selected"));
}

// Page Layouts' layout of one display over another, a table dragged into the upper pane and a movie
// into the lower: the panes share the page between them, a gutter apart, each display fills its pane, and the
// page's view shows each display where its pane is, on the page.
TEST_F(PageLayoutRoadTest, DisplaysDraggedIntoALayoutsPanesEachFillTheirPaneInsideThePage)
{
    Window()->resize(1400, 900);
    Window()->show();
    QRectF upper;
    QRectF lower;
    ASSERT_NO_FATAL_FAILURE(ChooseTheLayoutOfOneOverAnother(upper, lower));
    // The layout covers the page, edge to edge, one pane above the other with its gutter between.
    const QRectF page = CurrentPage()->GetContentScene()->sceneRect();
    EXPECT_EQ(upper.united(lower), page);
    EXPECT_NEAR(lower.top() - upper.bottom(), WorkbookPageContentScene::LayoutRowGap, 5.0);
    EXPECT_EQ(upper.width(), page.width());
    ASSERT_NO_FATAL_FAILURE(DragFromThePalette(DisplayClassNames::DataTableClass, upper.center()));
    ASSERT_NO_FATAL_FAILURE(DragFromThePalette(DisplayClassNames::VideoPlayerClass, lower.center()));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Placeholders().isEmpty());
    WorkbookItem* table = ItemOfClass(DisplayClassNames::DataTableClass);
    WorkbookItem* movie = ItemOfClass(DisplayClassNames::VideoPlayerClass);
    ASSERT_TRUE(table && movie) << "the drops made no table over a movie";
    EXPECT_EQ(table->geometry(), upper);
    EXPECT_EQ(movie->geometry(), lower);
    EXPECT_FALSE(Overlap(*table, *movie));
    // On screen each display is where its pane is, inside the page's view.
    const QRect shownPage = PageView()->mapFromScene(page).boundingRect();
    for (WorkbookItem* item : { table, movie })
        EXPECT_TRUE(shownPage.adjusted(-1, -1, 1, 1).contains(InView(*item)))
            << item->GetContentClassName().toStdString() << " is drawn outside the page";
    SaveScreenshot(QStringLiteral("road-layout-panes"));
}

} // namespace

namespace {

// The layout of a text box above a graph, a digits display dragged from the palette and let go in the
// middle of the graph: the graph shares its pane with the digits, the text box keeps its full width.
TEST_F(PageLayoutRoadTest, DigitsLetGoOverTheGraphOfTextAboveAGraphShareTheGraphsPaneOnly)
{
    ASSERT_NO_FATAL_FAILURE(ChooseTheLayoutOfTextAboveAGraph());
    WorkbookItem* text = ItemOfClass(DisplayClassNames::TextEditClass);
    WorkbookItem* graph = ItemOfClass(DisplayClassNames::LineGraphClass);
    ASSERT_TRUE(text && graph) << "the layout made no text box above a graph";
    const QRectF title = text->geometry();
    const QRectF pane = graph->geometry();
    ASSERT_LT(title.bottom(), pane.top() + 1);
    // Away from the graph's edge targets, right of its middle.
    ASSERT_NO_FATAL_FAILURE(DragFromThePalette(DisplayClassNames::DataDigitsClass,
        QPointF(pane.center().x() + pane.width() / 8, pane.center().y())));
    WorkbookItem* digits = ItemOfClass(DisplayClassNames::DataDigitsClass);
    ASSERT_NE(digits, nullptr) << "the drop made no digits display";
    LetTheDropsAnimationsRun();
    SaveScreenshot(QStringLiteral("road-layout-digits-beside-graph"));

    EXPECT_EQ(Items().size(), 3);
    EXPECT_EQ(text->geometry(), title) << "the text box moved";
    const QRectF shared = graph->geometry().united(digits->geometry());
    EXPECT_TRUE(pane.adjusted(-1, -1, 1, 1).contains(shared))
        << "the graph and the digits reach out of the graph's pane";
    EXPECT_FALSE(Overlap(*graph, *digits)) << "the digits lie over the graph";
    EXPECT_LT(graph->geometry().right(), digits->geometry().left())
        << "the digits are not right of the graph";
    EXPECT_GT(graph->geometry().width(), pane.width() / 3);
    // One undo step gives the graph its whole pane back.
    UndoByTheKeyboard();
    EXPECT_EQ(ItemOfClass(DisplayClassNames::DataDigitsClass), nullptr);
    EXPECT_EQ(graph->geometry(), pane);
}

} // namespace

namespace {

// A picture a person can tell by its halves: red on the left, blue on the right, wider than high.
QImage RedAndBluePicture()
{
    QImage picture(120, 80, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(0, 0, 60, 80, QColor(220, 0, 0));
    painter.fillRect(60, 0, 60, 80, QColor(0, 0, 220));
    return picture;
}

// Whether a pixel has the selection's blue tint, where the page and its shadow are white and greys.
bool TintedAsASelection(QRgb pixel)
{
    return qBlue(pixel) > qRed(pixel) + 20 && qBlue(pixel) > qGreen(pixel) + 10;
}

class PictureRoadTest : public RoadInGerman<PageLayoutRoadTest>
{
protected:
    // The page in quarters, a picture display dragged into the lower right one, which reaches the
    // page's right and bottom edges, its picture chosen by "Bild wählen".
    WorkbookItem* PictureInTheLowerRightQuarter()
    {
        Window()->resize(1400, 900);
        Window()->show();
        ChooseTheLayout(
            [](const QVector<QRect>& panes) {
                return panes.size() == 4 && panes[0].top() == panes[1].top()
                    && panes[0].top() != panes[2].top();
            },
            4);
        QList<WorkbookItem*> panes = Placeholders();
        std::sort(panes.begin(), panes.end(), [](WorkbookItem* a, WorkbookItem* b) {
            const QRectF ra = a->geometry();
            const QRectF rb = b->geometry();
            return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
        });
        EXPECT_EQ(panes.size(), 4);
        if (panes.size() != 4)
            return nullptr;
        DragFromThePalette(DisplayClassNames::ImageAnalysisClass, panes[3]->geometry().center());
        LetTheDropsAnimationsRun();
        return PictureChosen();
    }
    // The new picture display's picture chosen from a file by its "Bild wählen"; its item.
    WorkbookItem* PictureChosen(const QImage& chosen = RedAndBluePicture())
    {
        WorkbookItem* item = ItemOfClass(DisplayClassNames::ImageAnalysisClass);
        auto* picture = item ? qobject_cast<VNVideoPlayer*>(item->GetContentWidget()) : nullptr;
        EXPECT_NE(picture, nullptr) << "the drop made no picture display";
        ZTextButton* choose = nullptr;
        for (QGraphicsItem* child :
            picture ? picture->GetStartContainer()->childItems() : QList<QGraphicsItem*>()) {
            auto* button = dynamic_cast<ZTextButton*>(child);
            if (button && button->objectName() == QLatin1String("Open_Image_Label") && button->isVisible())
                choose = button;
        }
        EXPECT_NE(choose, nullptr) << "the empty picture display offers no Bild wählen";
        if (!choose)
            return nullptr;
        const QString png = mFolder.filePath(QStringLiteral("halves.png"));
        EXPECT_TRUE(chosen.save(png));
        mAsker->AnswerFile(QStringLiteral("OpenVideoImage"), png);
        QTest::mouseClick(PageView()->viewport(), Qt::LeftButton, Qt::NoModifier,
            PageView()->mapFromScene(choose->sceneBoundingRect().center()));
        QCoreApplication::processEvents();
        LetTheDropsAnimationsRun();
        return item;
    }
    // The view's strips beyond the page's right and bottom edges beside the display, as the screen shows
    // them: how many of their pixels have the selection's tint.
    int BluishBesideThePage(const WorkbookItem& item) const
    {
        QGraphicsView* view = PageView();
        const QRect page = view->mapFromScene(view->sceneRect()).boundingRect();
        const QRect display = InView(item);
        const QRect viewport = view->viewport()->rect();
        const QRect right(
            QPoint(page.right() + 1, display.top()), QPoint(viewport.right(), display.bottom()));
        const QRect below(
            QPoint(display.left(), page.bottom() + 1), QPoint(display.right(), viewport.bottom()));
        int tinted = 0;
        for (const QRect& strip : { right, below }) {
            if (strip.isEmpty())
                continue;
            const QPoint at = view->viewport()->mapToGlobal(strip.topLeft());
            const QImage shown = QGuiApplication::primaryScreen()
                                     ->grabWindow(0, at.x(), at.y(), strip.width(), strip.height())
                                     .toImage();
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    tinted += TintedAsASelection(shown.pixel(x, y)) ? 1 : 0;
        }
        return tinted;
    }
};

// A picture as high as its display's picture area, the display not selected: the frame's top line runs
// whole over the picture, one grey line, as it does beside it, at each size the window shows the page.
TEST_F(PictureRoadTest, APictureAsHighAsItsDisplayLeavesTheFramesTopLineWhole)
{
    WorkbookItem* item = PictureInTheLowerRightQuarter();
    ASSERT_NE(item, nullptr);
    ASSERT_FALSE(HasFailure());
    // A click on the upper left quarter chooses that one instead.
    QTest::mouseClick(PageView()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    for (const QSize& window : { QSize(1400, 900), QSize(1244, 875), QSize(1330, 830), QSize(1530, 960),
             QSize(1366, 740), QSize(1600, 1000) }) {
        Window()->resize(window);
        const QImage view = SettledView();
        SaveScreenshot(QStringLiteral("road-picture-frame"));
        const QRect shown = InView(*item);
        // Across the picture's middle, where the picture, centred, reaches the top of its area.
        const int left = shown.center().x() - 30;
        const int right = shown.center().x() + 30;
        QStringList rows;
        bool whole = false;
        for (int y = shown.top() - 1; y <= shown.top() + 1; ++y) {
            QString row;
            bool dark = true;
            for (int x = left; x <= right; ++x) {
                const QColor pixel = view.pixelColor(x, y);
                // The line's grey, softened by the view's smoothing, and no colour of the picture.
                dark = dark && pixel.red() < 200 && std::abs(pixel.red() - pixel.green()) < 12
                    && std::abs(pixel.green() - pixel.blue()) < 12;
                if (x == left || x == shown.center().x() - 15 || x == shown.center().x() + 15)
                    row += pixel.name() + QLatin1Char(' ');
            }
            whole = whole || dark;
            rows << row;
        }
        EXPECT_TRUE(whole) << "the frame's top line is cut by the picture in a window of " << window.width()
                           << "x" << window.height() << " pixels: " << qPrintable(rows.join(" | "));
    }
}

// The same display, selected, pulled smaller by its lower right handle and let go, then another display
// chosen: nothing of its selection's frame stays on the screen beyond the page's edges.
TEST_F(PictureRoadTest, UnderADisplayAPictureResizedFromThePagesCornerLeavesNoFrameBeyondThePage)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "the screen's own pixels are read under a display";
    WorkbookItem* item = PictureInTheLowerRightQuarter();
    ASSERT_NE(item, nullptr);
    ASSERT_FALSE(HasFailure());
    QGraphicsView* view = PageView();
    const QRect shown = InView(*item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
        shown.topLeft() + QPoint(shown.width() / 10, shown.height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([item] { return item->isSelected(); }, 2000));
    LetTheDropsAnimationsRun();
    // Selected, its frame reaches past the page's edges on the screen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return BluishBesideThePage(*item) > 0; }, 3000))
        << "the selected display's frame does not reach past the page";

    BoxControlPoint* corner = Handle(*item, ControlPointBottomRight);
    ASSERT_NE(corner, nullptr) << "the selected display shows no lower right handle";
    // Pulled in steps as a hand pulls, the page drawn after each step as the screen shows it.
    const QPoint start = view->mapFromScene(corner->scenePos());
    const QPoint end = start - QPoint(shown.width() / 4, shown.height() / 4);
    // The pointer brought over the handle by an event, not by moving the screen's own pointer: under a
    // display that move comes back later as a move without the button, which would end the pull.
    QMouseEvent hover(QEvent::MouseMove, start, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &hover);
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, start);
    // The scene's changes reach the view, and the view's repaint the screen, on later turns.
    const auto drawn = [] {
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    };
    drawn();
    for (int step = 1; step <= 8; ++step) {
        QMouseEvent move(QEvent::MouseMove, start + (end - start) * step / 8, Qt::NoButton, Qt::LeftButton,
            Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        drawn();
    }
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, end);
    QCoreApplication::processEvents();
    ASSERT_LT(InView(*item).width(), shown.width()) << "the pull did not make the display smaller";
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    LetTheDropsAnimationsRun();
    int left = -1;
    (void)QTest::qWaitFor(
        [&] {
            QCoreApplication::processEvents();
            left = BluishBesideThePage(*item);
            return left == 0;
        },
        3000);
    SaveScreenshot(QStringLiteral("road-picture-resized"));
    EXPECT_EQ(left, 0) << "pixels of the old selection frame stay beyond the page's edges";
}

// The picture display dragged into a quarter of the page in German, then selected by a click: each of
// its entry buttons shows whole inside the display, below the tool bar it shows now, its text within
// the button.
TEST_F(PictureRoadTest, APicturesButtonsShowWholeBelowItsToolBarInAQuarterOfThePage)
{
    Window()->resize(1400, 900);
    Window()->show();
    ASSERT_NO_FATAL_FAILURE(ChooseTheLayoutOfFourPanes());
    QList<WorkbookItem*> panes = Placeholders();
    std::sort(panes.begin(), panes.end(), [](WorkbookItem* a, WorkbookItem* b) {
        const QRectF ra = a->geometry();
        const QRectF rb = b->geometry();
        return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
    });
    ASSERT_NO_FATAL_FAILURE(
        DragFromThePalette(DisplayClassNames::ImageAnalysisClass, panes[3]->geometry().center()));
    LetTheDropsAnimationsRun();
    WorkbookItem* picture = ItemOfClass(DisplayClassNames::ImageAnalysisClass);
    ASSERT_NE(picture, nullptr) << "the drop made no picture display";
    QGraphicsView* view = PageView();
    const QRect shown = InView(*picture);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
        shown.topLeft() + QPoint(shown.width() / 10, shown.height() / 2));
    WorkbookItemToolbar* bar = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&bar, picture] { return (bar = picture->GetToolBar()) && bar->isVisible(); }, 3000))
        << "the picture shows no tool bar";
    LetTheDropsAnimationsRun();
    SaveScreenshot(QStringLiteral("road-picture-in-a-quarter"));

    const QRect barShown(view->viewport()->mapFromGlobal(bar->mapToGlobal(QPoint())), bar->size());
    QStringList buttons;
    for (QGraphicsItem* item : picture->GetContentWidget()->childItems()) {
        for (QGraphicsItem* child : item->isVisible() ? item->childItems() : QList<QGraphicsItem*>()) {
            auto* button = dynamic_cast<ZTextButton*>(child);
            if (!button || !button->isVisible())
                continue;
            buttons << button->GetText();
            SCOPED_TRACE(button->GetText().toStdString());
            const QRect place = view->mapFromScene(button->sceneBoundingRect()).boundingRect();
            EXPECT_TRUE(shown.adjusted(-1, -1, 1, 1).contains(place))
                << "the button reaches out of the display";
            EXPECT_GE(place.top(), barShown.bottom()) << "the button lies under the tool bar";
            const double text = ZTextElement::LineWidth(button->GetText(), button->font());
            EXPECT_LE(text + button->GetIconSize().width(), button->size().width()) << "the text is cut";
            EXPECT_GE(button->font().pixelSize(), 7);
        }
    }
    EXPECT_EQ(buttons.size(), 5) << qPrintable(buttons.join('|'));
    EXPECT_TRUE(buttons.contains(QStringLiteral("Bild wählen"))) << qPrintable(buttons.join('|'));
}

// The share of each side of a place on a printed sheet, top, bottom, left and right, where a line is
// drawn: ink within two pixels across the side, at every other pixel along it clear of the corners.
QVector<double> InkedSides(const QImage& sheet, const QRect& place)
{
    const auto inked = [&sheet](QPoint at, QPoint across) {
        for (int step = -2; step <= 2; ++step) {
            const QPoint near = at + across * step;
            if (sheet.rect().contains(near) && qGray(sheet.pixel(near)) < 200)
                return true;
        }
        return false;
    };
    QVector<double> shares;
    for (int side = 0; side < 4; ++side) {
        const bool across = side < 2;
        const int from = (across ? place.left() : place.top()) + 4;
        const int to = (across ? place.right() : place.bottom()) - 4;
        int tried = 0;
        int found = 0;
        for (int along = from; along < to; along += 2) {
            const QPoint at = across ? QPoint(along, side == 0 ? place.top() : place.bottom())
                                     : QPoint(side == 2 ? place.left() : place.right(), along);
            ++tried;
            found += inked(at, across ? QPoint(0, 1) : QPoint(1, 0)) ? 1 : 0;
        }
        shares << (tried ? double(found) / tried : 0.0);
    }
    return shares;
}

// The teacher's first sheet built in an empty program and printed at once: the layout of a text box
// above a graph, a digits display let go on the graph, a picture display on the digits, its picture
// chosen from a file and as high as the display. On the sheet as another program draws it at 150 dpi, the
// page's frame and every display's are closed on all four sides.
TEST_F(PictureRoadTest, AWorksheetPrintedAsSoonAsItIsBuiltPrintsEveryFrameClosed)
{
    ASSERT_NO_FATAL_FAILURE(ChooseTheLayoutOfTextAboveAGraph());
    WorkbookItem* graph = ItemOfClass(DisplayClassNames::LineGraphClass);
    ASSERT_NE(graph, nullptr) << "the layout made no graph";
    const QRectF pane = graph->geometry();
    ASSERT_NO_FATAL_FAILURE(DragFromThePalette(DisplayClassNames::DataDigitsClass,
        QPointF(pane.center().x() + pane.width() / 8, pane.center().y())));
    LetTheDropsAnimationsRun();
    WorkbookItem* digits = ItemOfClass(DisplayClassNames::DataDigitsClass);
    ASSERT_NE(digits, nullptr) << "the drop made no digits display";
    ASSERT_NO_FATAL_FAILURE(
        DragFromThePalette(DisplayClassNames::ImageAnalysisClass, digits->geometry().center()));
    LetTheDropsAnimationsRun();
    // A pale picture, higher than its display: it reaches the frame's top and bottom lines, and a line
    // it cut would print white.
    QImage pale(60, 400, QImage::Format_RGB32);
    pale.fill(QColor(255, 250, 170));
    ASSERT_NE(PictureChosen(pale), nullptr);
    ASSERT_FALSE(HasFailure());
    // A click on the page's empty corner leaves nothing selected.
    QTest::mouseClick(PageView()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    (void)SettledView();
    SaveScreenshot(QStringLiteral("road-first-sheet"));

    const QString pdf = mFolder.filePath(QStringLiteral("first-sheet.pdf"));
    ASSERT_NO_FATAL_FAILURE(PrintThePageTo(pdf));
    constexpr int Dpi = 150;
    const QImage sheet = PrintedSheetPicture(
        pdf, mFolder.filePath(QStringLiteral("first-sheet")), QStringLiteral("first-sheet"), Dpi);
    ASSERT_FALSE(sheet.isNull()) << "pdftoppm rendered nothing";
    if (!qEnvironmentVariableIsEmpty("VELMARIN_SCREENSHOT_DIR"))
        sheet.save(qEnvironmentVariable("VELMARIN_SCREENSHOT_DIR")
            + QStringLiteral("/road-first-sheet-printed.png"));
    const QSizeF page = CurrentPage()->GetContentScene()->sceneRect().size();
    const auto onTheSheet = [&](const QRectF& onThePage) {
        const QRectF points = PrintedPlace(pdf, page, onThePage);
        return QRectF(points.topLeft() * Dpi / 72.0, points.size() * Dpi / 72.0).toAlignedRect();
    };
    QList<QPair<QString, QRect>> frames { { QStringLiteral("the page"),
        onTheSheet(QRectF(QPointF(), page)) } };
    for (WorkbookItem* item : Items()) {
        EXPECT_TRUE(QRectF(QPointF(), page).contains(item->sceneBoundingRect()))
            << item->GetContentWidget()->metaObject()->className() << " reaches out of the page";
        frames << qMakePair(QString::fromLatin1(item->GetContentWidget()->metaObject()->className()),
            onTheSheet(item->sceneBoundingRect()));
    }
    ASSERT_EQ(frames.size(), 5) << "the sheet holds other displays than the text, graph, digits and picture";
    const char* sides[] = { "top", "bottom", "left", "right" };
    for (const auto& [name, place] : frames) {
        const QVector<double> inked = InkedSides(sheet, place);
        for (int side = 0; side < 4; ++side)
            EXPECT_GT(inked[side], 0.9) << qPrintable(name) << "'s frame is open at its " << sides[side]
                                        << " (" << inked[side] << " of it printed)";
    }
}

} // namespace
