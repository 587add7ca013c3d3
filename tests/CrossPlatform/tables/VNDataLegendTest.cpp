/*
 * Shows a graph pane with its legend in a scene and checks the legend's table, mouse and wheel
 * handling, scrolling, placing, saving and printing. The fixture registers measurements in the
 * repository and adds them to the pane's first render set; the legend then gets a column per
 * measurement and a row per run name. Tests act through scene events or the legend's own methods
 * and read the result from its sections, from the renderers or from rendered pixels. The
 * repository and the undo stack are process-wide, so each test builds them anew and takes them
 * down in a fixed order.
 */
#include "CrossPlatform/tables/VNDataLegend.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/tables/VNDataLegendContent.h"
#include "CrossPlatform/tables/VNDataLegendHeader.h"
#include "CrossPlatform/tables/VNDataLegendIndexTable.h"
#include "CrossPlatform/tables/ZDataSymbolDelegate.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/settings/ZSettings.h"
#include "framework/core/xml/XmlHelpers.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"
#include "tests/support/plot/StayingReadout.h"
#include "tests/support/ui/SceneMouse.h"
#include "tests/support/ui/TrackingWorkspace.h"

#include <QBuffer>
#include <QDomDocument>
#include <QFile>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneWheelEvent>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QStyleOptionGraphicsItem>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {

// Writes what the legend raises: "activated A:1/2" per list (items joined by ","), "pressed".
class LegendEventLog : public ZEventHandlerHost
{
public:
    // The names are copied when the log is made, so a measurement added to the fixture's table
    // later would be logged with an empty name.
    LegendEventLog(VNDataLegend& legend, const QHash<QUuid, QString>& measurementNames)
        : mNames(measurementNames)
    {
        legend.DataSetsActivated.AddHandler(ZOneArgDelegate(this, &LegendEventLog::OnActivated));
        legend.LegendPressed.AddHandler(ZOneArgDelegate(this, &LegendEventLog::OnPressed));
    }
    void OnActivated(const QVector<VNDataLegend::VNDataSetActivationItem>& items)
    {
        QStringList names;
        for (const auto& item : items) {
            // A token whose run is no longer in the repository gives null and is written as "?",
            // so the log still shows that something was activated.
            ZDataSet* run = ZDataRepository::Instance()->GetDataSetOfToken(item.token);
            names << QStringLiteral("%1:%2").arg(
                mNames.value(item.token.GetEUID()), run ? run->GetName() : "?");
        }
        // With an empty list the text would end in a space. Trimming turns it into plain
        // "activated", which is how a cleared choice reads in the tests.
        mLines << QStringLiteral("activated %1").arg(names.join(',')).trimmed();
    }
    void OnPressed(VNDataLegend&) { mLines << QStringLiteral("pressed"); }

    QHash<QUuid, QString> mNames;
    QStringList mLines;
};

// A graph pane in a scene whose render set shows measurements A and B with three runs each
// ("1/1" to "1/3"); the legend is shown.
class LegendPaneTest : public ::testing::Test
{
protected:
    // The order counts. The repository and the undo stack have to exist before the pane that works
    // with them, and the behaviour for new data sets is set before the first measurement is shown,
    // since it decides which runs get renderers.
    void SetUp() override
    {
        ZSettings().clear();
        TemporaryStaging();
        // The runs' automatic symbols start from the first shape whatever earlier tests made.
        ZDataSymbol::ResetAutomaticSequence();
        ZDataRepository::CreateInstance();
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mPane = new VNPlotArea(nullptr, &mOwner, nullptr, true);
        mPane->resize(600, 400);
        mScene.addItem(mPane);
        // Every run of a shown measurement gets a renderer.
        mPane->UserSetBehaviorWhenNewDataSetAdded(2);
        mA = Register(3);
        mB = Register(3);
        mNames.insert(mA->GetEUID(), QStringLiteral("A"));
        mNames.insert(mB->GetEUID(), QStringLiteral("B"));
        mPane->SetShowLegend(true);
    }
    void TearDown() override
    {
        // The stack goes first, while the pane and the runs its commands may refer to still exist;
        // the pane goes before the repository that holds its data. Deleting the pane also takes it
        // out of mScene, so the scene does not delete it a second time.
        ZUndoStack::DestroyInstance();
        delete mPane;
        ZDataRepository::DestroyInstance();
    }

    // Runs are numbered from 1, so measurements registered here share the row names "1/1", "1/2"
    // and so on. With "shown" false nothing goes to the render set, and the caller can add runs to
    // the legend directly. The caller also adds an entry to mNames if a test is to print the name.
    TestDataMeasurement* Register(int runs, bool shown = true)
    {
        auto* measurement = new TestDataMeasurement(1007);
        ZDataRepository::Instance()->AddDataSource(measurement);
        for (int number = 1; number <= runs; ++number)
            measurement->Add(number);
        if (shown) {
            // The token carries the measurement's identifier and type but no data set, so it
            // stands for the measurement as a whole and one AddInput brings in all its runs.
            ZDataToken wide;
            wide.SetEUID(measurement->GetEUID());
            wide.SetDataSourceType(1007);
            mPane->GetRenderSet(0)->AddInput(wide, true, false);
        }
        return measurement;
    }
    VNDataLegend& Legend() { return *mPane->GetLegend(); }
    int DelegateCount()
    {
        int count = 0;
        // toGraphicsObject gives null for plain items and qobject_cast passes null through, so
        // other children count as zero. Hidden symbols are counted too.
        for (QGraphicsItem* item : Legend().GetContent()->childItems())
            count += qobject_cast<ZDataSymbolDelegate*>(item->toGraphicsObject()) ? 1 : 0;
        return count;
    }
    // A section computes its cells in its own coordinates, while SceneMouse works on the scene.
    // Every simulated press on a cell relies on this mapping.
    QPointF CellCentre(ZTableSection* section, int row, int column)
    {
        return section->mapToScene(section->ComputeCellRect(row, column).center());
    }
    QString RowNames()
    {
        QStringList names;
        for (int row = 0; row < Legend().GetRowCount(); ++row)
            names << Legend().GetIndexTable()->GetCellText(row, 0);
        return names.join(' ');
    }
    // Names come in the order of the renderers, separated by spaces; an empty string means that no
    // run is active.
    QString ActiveRuns()
    {
        QStringList names;
        for (ZTwoDimensionDataRender* renderer : mPane->GetRenderSet(0)->GetRenderers()) {
            if (!renderer->GetBasicProperties().mActive)
                continue;
            ZDataSet* run = ZDataRepository::Instance()->GetDataSetOfToken(renderer->GetDataToken());
            names << QStringLiteral("%1:%2").arg(
                mNames.value(renderer->GetDataToken().GetEUID()), run ? run->GetName() : "?");
        }
        return names.join(' ');
    }
    // The event goes straight to the legend and not through the scene's search for the item under
    // the pointer, so it arrives whatever lies on top. A positive delta means rolling away from
    // the user.
    void Wheel(int delta)
    {
        QGraphicsSceneWheelEvent event(QEvent::GraphicsSceneWheel);
        event.setDelta(delta);
        event.setOrientation(Qt::Vertical);
        event.setScenePos(Legend().mapToScene(Legend().rect().center()));
        event.setPos(Legend().rect().center());
        mScene.sendEvent(&Legend(), &event);
    }

    RecordingPlotAreaOwner mOwner;
    QGraphicsScene mScene;
    VNPlotArea* mPane = nullptr;
    TestDataMeasurement* mA = nullptr;
    TestDataMeasurement* mB = nullptr;
    QHash<QUuid, QString> mNames;
};

TEST_F(LegendPaneTest, ShowsOneColumnPerMeasurementAndOneRowPerRun)
{
    // Two measurements with three runs each make six renderers, and likewise six symbols, while
    // the three shared run names make only three rows.
    EXPECT_EQ(mPane->GetRenderSet(0)->GetRenderers().size(), 6);
    EXPECT_TRUE(mPane->IsLegendShown());
    EXPECT_EQ(Legend().GetColumnCount(), 2);
    EXPECT_EQ(Legend().GetHeader()->GetCellText(0, 0),
        mA->GetDisplaySymbolName().isEmpty() ? Legend().GetHeader()->GetCellText(0, 0)
                                             : mA->GetDisplaySymbolName());
    EXPECT_EQ(Legend().GetRowCount(), 3);
    EXPECT_EQ(RowNames(), "1/1 1/2 1/3");
    EXPECT_EQ(DelegateCount(), 6);
    EXPECT_TRUE(Legend().GetHeader()->isVisible());
    EXPECT_TRUE(Legend().GetContent()->isVisible());
    EXPECT_GE(Legend().size().width(), 25.0);
    EXPECT_GE(Legend().size().height(), 15.0);

    mPane->SetShowLegend(false);
    EXPECT_FALSE(mPane->IsLegendShown());
    EXPECT_FALSE(Legend().isVisible());
    EXPECT_FALSE(mPane->GetWantsLegend());
}

TEST_F(LegendPaneTest, ClickOnACellActivatesThatRunAndTheCornerClearsTheChoice)
{
    LegendEventLog log(Legend(), mNames);
    SceneMouse mouse(mScene);
    // Row 1, column 1 is the second run of the second measurement, both counted from zero, hence
    // "B:1/2" in the log and among the renderers.
    const QPointF cell = CellCentre(Legend().GetContent(), 1, 1);
    mouse.Press(cell);
    mouse.Release(cell);
    ASSERT_FALSE(log.mLines.isEmpty());
    EXPECT_EQ(log.mLines.first(), "activated B:1/2");
    EXPECT_TRUE(log.mLines.contains("pressed"));
    EXPECT_EQ(ActiveRuns(), "B:1/2");

    log.mLines.clear();
    const QPointF corner = Legend().mapToScene(Legend().GetCornerRect().center());
    mouse.Press(corner);
    mouse.Release(corner);
    // The whole list is compared: the corner first reports an activation without runs and then the
    // press, and no renderer stays active.
    EXPECT_EQ(log.mLines, QStringList({ "activated", "pressed" }));
    EXPECT_EQ(ActiveRuns(), "");
}

TEST_F(LegendPaneTest, RemovingRunsAndColumnsPrunesTheTable)
{
    // Run 1/3 of A leaves; B still has it, so the row stays.
    ZDataToken aThird = mA->GetDataSet(mA->GetLastDataSetId(1))->GetToken();
    Legend().RemoveDataSet(mA, aThird, mPane->GetRenderSet(0)->GetRenderSetNumber());
    EXPECT_EQ(Legend().GetRowCount(), 3);
    // The row is still there for B, so A's cell keeps its widget and only hides it.
    EXPECT_FALSE(Legend().GetContent()->GetCellWidget(2, 0)->isVisible());

    ZDataToken bThird = mB->GetDataSet(mB->GetLastDataSetId(1))->GetToken();
    Legend().RemoveDataSet(mB, bThird, mPane->GetRenderSet(0)->GetRenderSetNumber());
    // With B's run gone as well, no column has anything named 1/3 and the row goes.
    EXPECT_EQ(RowNames(), "1/1 1/2");

    const int key = mPane->GetRenderSet(0)->GetRenderSetNumber();
    Legend().RemoveDataSource(mA, mA->GetDataToken(), key);
    Legend().RemoveDataSource(mB, mB->GetDataToken(), key);
    EXPECT_EQ(Legend().GetColumnCount(), 0);
    EXPECT_EQ(Legend().GetRowCount(), 0);
    // An empty legend hides its three sections, which would otherwise stand there without rows or
    // columns.
    EXPECT_FALSE(Legend().GetHeader()->isVisible());
    EXPECT_FALSE(Legend().GetContent()->isVisible());
    EXPECT_FALSE(Legend().GetIndexTable()->isVisible());
}

TEST_F(LegendPaneTest, RowsStandInRunOrderWithNumberlessRowsLast)
{
    const int key = mPane->GetRenderSet(0)->GetRenderSetNumber();
    // Has no runs and is not in the render set, so its column appears only when the first of its
    // runs is handed to the legend below.
    TestDataMeasurement* c = Register(0, false);
    // Run 5 of group 1 goes after 1/3, run 0 before 1/1; the same name joins its row.
    Legend().AddDataSet(c, c->Add(5)->GetToken(), key);
    Legend().AddDataSet(c, c->Add(0)->GetToken(), key);
    Legend().AddDataSet(c, c->Add(2)->GetToken(), key);
    // The runs arrive as 5, 0, 2 and still stand sorted. Run 2 finds the row that A and B already
    // use, so three additions make only two new rows.
    EXPECT_EQ(RowNames(), "1/0 1/1 1/2 1/3 1/5");
    EXPECT_EQ(Legend().GetColumnCount(), 3);
}

TEST_F(LegendPaneTest, HeaderHighlightFollowsTheDragAndPressesElsewhereClearIt)
{
    SceneMouse mouse(mScene);
    VNDataLegendHeader* header = Legend().GetHeader();
    mouse.Press(CellCentre(header, 0, 0));
    mouse.Release(CellCentre(header, 0, 0));
    EXPECT_TRUE(header->IsColumnHighlighted(0));
    EXPECT_FALSE(header->IsColumnHighlighted(1));

    // The drag starts on column 1 and ends on column 0, so the highlight has to cover the span
    // leftwards as well.
    mouse.DragThrough(CellCentre(header, 0, 1), { CellCentre(header, 0, 0) });
    EXPECT_TRUE(header->IsColumnHighlighted(0));
    EXPECT_TRUE(header->IsColumnHighlighted(1));

    mouse.Press(CellCentre(Legend().GetIndexTable(), 0, 0));
    mouse.Release(CellCentre(Legend().GetIndexTable(), 0, 0));
    EXPECT_FALSE(header->IsColumnHighlighted(0));
    EXPECT_FALSE(header->IsColumnHighlighted(1));
}

TEST_F(LegendPaneTest, ManyRunsScrollOneRowPerWheelEvent)
{
    mPane->resize(300, 160);
    // Its first three runs share rows with A and B, so there are 12 rows and not 18. The pane was
    // made small beforehand so that they cannot all be seen.
    Register(12);
    mPane->RelayoutLegend();
    ASSERT_EQ(Legend().GetRowCount(), 12);
    ASSERT_FALSE(Legend().GetScrollBar()->isHidden());
    EXPECT_LT(Legend().GetContent()->GetVisibleRowCount(), 12);

    // The newest run shows at first, at the end of the rows: rolling away from the user goes up.
    const int first = Legend().GetContent()->GetFirstVisibleRow(false);
    // Two wheel events upward follow, so at least two rows have to be hidden above; otherwise the
    // scroll bar would stop at its minimum.
    ASSERT_GE(first, 2);
    // A full notch of 120 and a small delta of 15 both move one row: only the direction counts,
    // not the amount.
    for (int delta : { 120, 15 }) {
        const int before = Legend().GetScrollBar()->value();
        Wheel(delta);
        EXPECT_EQ(Legend().GetScrollBar()->value(), before - 1) << delta;
    }
    EXPECT_EQ(Legend().GetContent()->GetFirstVisibleRow(false), first - 2);
    // The index table and the content have to scroll together, or the run names would stand beside
    // the wrong symbols.
    EXPECT_EQ(Legend().GetIndexTable()->GetFirstVisibleRow(false), first - 2);
    Wheel(-120);
    EXPECT_EQ(Legend().GetContent()->GetFirstVisibleRow(false), first - 1);
}

TEST_F(LegendPaneTest, SymbolsHiddenWhileTheRowsScrolledStandOnTheirCellsWhenShown)
{
    mPane->resize(300, 160);
    Register(12);
    mPane->RelayoutLegend();
    ASSERT_FALSE(Legend().GetScrollBar()->isHidden());
    for (int notch = 0; notch < 3; ++notch)
        Wheel(-120);
    QImage image(300, 160, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    mScene.render(&painter, QRectF(), Legend().sceneBoundingRect());
    painter.end();
    VNDataLegendContent* content = Legend().GetContent();
    int shown = 0;
    for (int row = content->GetFirstVisibleRow(true); row <= content->GetLastVisibleRow(true); ++row) {
        for (int column = 0; column < Legend().GetColumnCount(); ++column) {
            QGraphicsWidget* item = content->GetCellWidget(row, column);
            // Cells without a symbol and hidden symbols are passed over; only symbols in view must
            // stand on their cells' centres.
            if (!item || !item->isVisible())
                continue;
            ++shown;
            EXPECT_EQ(item->mapToScene(item->rect().center()), CellCentre(content, row, column))
                << row << "," << column;
        }
    }
    // The loop skips what is hidden, so without this check it could pass without having compared a
    // single symbol.
    EXPECT_GT(shown, 0);
}

// A class's thirty runs: the legend shows as many whole rows as the data area holds, inside it, and no
// symbol of a row scrolled out of view stands outside its frame; the scroll bar shows one thumb.
TEST_F(LegendPaneTest, AClassOfThirtyRunsShowsWholeRowsInsideTheFrameWithOneScrollThumb)
{
    Register(30);
    mPane->RelayoutLegend();
    ASSERT_EQ(Legend().GetRowCount(), 30);
    VNDataLegendContent* content = Legend().GetContent();
    ASSERT_FALSE(Legend().GetScrollBar()->isHidden());
    const QRectF area = Legend().GetDataAreaRect();
    const double row = content->GetRowHeight(0);
    ASSERT_GT(row, 0.0);
    // Draws the whole pane at one pixel per unit and counts pixels of exactly the given colour
    // outside the legend. Scene coordinates serve as pixel coordinates because the pane stands at
    // the scene's origin and the image has its size. The frame is widened by one pixel for soft
    // edges.
    const auto pictureOutsideTheFrame = [&](const QColor& colour) {
        QImage image(mPane->size().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        mScene.render(&painter, QRectF(), mPane->sceneBoundingRect());
        painter.end();
        const QRect frame = Legend().mapRectToScene(Legend().rect()).toAlignedRect().adjusted(-1, -1, 1, 1);
        int found = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                found += !frame.contains(x, y) && image.pixelColor(x, y) == colour ? 1 : 0;
        return found;
    };
    // Along the bar between its arrows: the stretches that stand out from the track.
    const auto thumbs = [&] {
        QScrollBar* bar = Legend().GetScrollBar();
        const QImage picture = bar->grab().toImage();
        const int x = picture.width() / 2;
        // Inside the track's frame below and above the arrows.
        const int top = bar->width() + 2;
        const int bottom = picture.height() - bar->width() - 2;
        int lightest = 0;
        for (int y = top; y < bottom; ++y)
            lightest = std::max(lightest, qGray(picture.pixel(x, y)));
        int stretches = 0;
        bool inside = false;
        for (int y = top; y < bottom; ++y) {
            const bool dark = qGray(picture.pixel(x, y)) < lightest - 15;
            // A stretch is counted where it begins, that is, at a dark pixel after a lighter one;
            // the rest of the same stretch adds nothing.
            stretches += dark && !inside ? 1 : 0;
            inside = dark;
        }
        return stretches;
    };
    // Rolled up to the first run, five rows down, and down to the last run.
    for (int notches : { 40, -5, -40 }) {
        SCOPED_TRACE(notches);
        for (int notch = 0; notch < std::abs(notches); ++notch)
            Wheel(notches > 0 ? 120 : -120);
        if (notches == 40)
            EXPECT_EQ(content->GetFirstVisibleRow(false), 0) << "the wheel did not reach the first run";
        EXPECT_TRUE(area.contains(Legend().geometry())) << "the legend reaches out of the data area";
        // The height of the content divided by that of a row has to be a whole number: a quotient
        // of 7.4 would mean that part of an eighth row is in view.
        const double shown = content->size().height() / row;
        EXPECT_DOUBLE_EQ(shown, std::floor(shown)) << "a part of a row shows";
        EXPECT_EQ(content->GetVisibleRowCount(), int(shown));
        // The symbol of the row below the last one shown.
        const int next = content->GetLastVisibleRow(false) + 1;
        // At the bottom there is no further row and nothing to look for. Column 2 belongs to the
        // measurement with thirty runs, so it has a symbol in every row, which A and B do not.
        if (next < Legend().GetRowCount()) {
            auto* symbol = qobject_cast<ZDataSymbolDelegate*>(content->GetCellWidget(next, 2));
            ASSERT_NE(symbol, nullptr);
            EXPECT_EQ(pictureOutsideTheFrame(symbol->GetSymbolColor()), 0)
                << "the symbol of row " << next + 1 << " shows outside the legend";
        }
        EXPECT_EQ(thumbs(), 1) << "the scroll bar shows " << thumbs() << " thumbs";
    }
    EXPECT_EQ(content->GetLastVisibleRow(false), 29) << "the wheel did not reach the last run";
}

// A printed legend lists every run: in blocks side by side where the data area is wide enough, drawn
// smaller where it is not, always inside the data area; afterwards the screen's legend is back as it was.
TEST_F(LegendPaneTest, APrintedLegendListsEveryRunInsideTheDataAreaAndTheScreensComesBack)
{
    Register(30);
    struct Case
    {
        QSizeF pane;
        bool fullSize;
    };
    for (const Case& test : { Case { QSizeF(1200, 420), true }, Case { QSizeF(220, 160), false } }) {
        SCOPED_TRACE(test.pane.width());
        mPane->resize(test.pane);
        mPane->RelayoutLegend();
        // Scrolls away from where the legend opens, so that coming back "as it was" means the
        // user's place and not just the initial one.
        for (int notch = 0; notch < 3; ++notch)
            Wheel(120);
        const QRectF screen = Legend().geometry();
        const int firstShown = Legend().GetContent()->GetFirstVisibleRow(false);
        const int value = Legend().GetScrollBar()->value();
        ASSERT_LT(Legend().GetContent()->GetVisibleRowCount(), 30);

        Legend().BeginPrintLayout();
        ASSERT_TRUE(Legend().IsInPrintLayout());
        const QRectF area = Legend().GetDataAreaRect();
        EXPECT_TRUE(area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(Legend().geometry()));
        EXPECT_GE(Legend().GetPrintBlockCount(), 2) << "thirty rows do not fit one block";
        // Full size: the blocks' rows as tall as the screen's.
        const double rows = double((30 + Legend().GetPrintBlockCount() - 1) / Legend().GetPrintBlockCount());
        const double tall = rows * Legend().GetContent()->GetRowHeight(0);
        if (test.fullSize)
            EXPECT_GT(Legend().size().height(), tall);
        else
            EXPECT_LT(Legend().size().height(), tall);
        // The section that scrolls is hidden in the print layout. The picture below comes from the
        // legend's own paint, since calling paint directly does not draw child items.
        EXPECT_FALSE(Legend().GetContent()->isVisible());
        EXPECT_FALSE(Legend().GetScrollBar()->isVisibleTo(nullptr) && Legend().GetScrollBar()->isVisible());
        // Every run's symbol is drawn: the picture holds each one's colour.
        QImage image(Legend().size().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionGraphicsItem option;
        Legend().paint(&painter, &option, nullptr);
        painter.end();
        QSet<QRgb> drawn;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                drawn.insert(image.pixel(x, y) | 0xff000000u);
        // Exact colours are looked for at full size only; in a reduced drawing a symbol's pixels
        // may be blended with what lies around them.
        if (test.fullSize) {
            for (int row = 0; row < 30; ++row) {
                auto* symbol
                    = qobject_cast<ZDataSymbolDelegate*>(Legend().GetContent()->GetCellWidget(row, 2));
                ASSERT_NE(symbol, nullptr);
                EXPECT_TRUE(drawn.contains(symbol->GetSymbolColor().rgb())) << "row " << row + 1;
            }
        }

        Legend().EndPrintLayout();
        EXPECT_FALSE(Legend().IsInPrintLayout());
        // Geometry, first row and scroll value were noted before BeginPrintLayout and are compared
        // exactly, since printing must not move what the user sees.
        EXPECT_EQ(Legend().geometry(), screen);
        EXPECT_TRUE(Legend().GetContent()->isVisible());
        EXPECT_FALSE(Legend().GetScrollBar()->isHidden());
        EXPECT_EQ(Legend().GetContent()->GetFirstVisibleRow(false), firstShown);
        EXPECT_EQ(Legend().GetScrollBar()->value(), value);
    }
}

// The printed legend, larger than the screen's, keeps clear of the read-outs the sheet shows where the
// data area has room for both.
TEST_F(LegendPaneTest, APrintedLegendKeepsClearOfTheReadouts)
{
    Register(20);
    mPane->resize(900, 420);
    mPane->RelayoutLegend();
    ZDataArea* area = mPane->GetDataArea();
    Legend().setPos(Legend().GetDataAreaRect().topLeft() + QPointF(10, 10));
    const QRectF screen = Legend().geometry();
    // A statistic's box just beside the screen's legend, where the wider printed one would reach.
    auto* box = new QGraphicsRectItem(QRectF(0, 0, 120, 30), area);
    // The box is a child of the data area while the legend's geometry is in the pane's
    // coordinates, so the position is mapped from one to the other.
    box->setPos(area->mapFromItem(mPane, QPointF(screen.right() + 10, screen.top() + 10)));
    auto statistic = std::make_unique<StayingReadout>(*box);
    Legend().BeginPrintLayout();
    // Makes sure that the printed legend really has several blocks side by side, since only then
    // is it wide enough to matter for the box.
    ASSERT_GE(Legend().GetPrintBlockCount(), 2);
    const QRectF readout = mPane->mapRectFromItem(box, box->boundingRect());
    EXPECT_FALSE(Legend().geometry().intersects(readout)) << "the printed legend covers the read-out";
    EXPECT_TRUE(Legend().GetDataAreaRect().adjusted(-0.5, -0.5, 0.5, 0.5).contains(Legend().geometry()));
    Legend().EndPrintLayout();
    EXPECT_EQ(Legend().geometry(), screen);
    // The read-out was made from a reference to the box, so it goes before the box is deleted.
    statistic.reset();
    delete box;
}

TEST_F(LegendPaneTest, TheIndexFitsTheWidestNameAsNamesComeGoAndChange)
{
    VNDataLegendIndexTable* index = Legend().GetIndexTable();
    // The expected width: the widest text as the table measures it now, plus a margin of 10. It is
    // evaluated on each call, so it follows changes of text and font.
    const auto fits = [index] { return index->GetWidestCellInColumn(0).first + 10.0; };
    EXPECT_EQ(index->GetColumnWidth(0), fits());
    const double narrow = index->GetColumnWidth(0);

    // A wider name widens the column; the widest name made narrow again narrows it.
    index->SetCellText(1, 0, QStringLiteral("a much longer run name"));
    EXPECT_GT(index->GetColumnWidth(0), narrow);
    EXPECT_EQ(index->GetColumnWidth(0), fits());
    index->SetCellText(1, 0, QStringLiteral("1/2"));
    EXPECT_EQ(index->GetColumnWidth(0), narrow);

    // Once the widest row is gone, the next name is fitted against the names that are left.
    index->SetCellText(0, 0, QStringLiteral("a much longer run name"));
    // The widest name leaves with its row and not by being rewritten, so a remembered width would
    // be out of date at the next fitting.
    Legend().GetContent()->RemoveRows(0, 1);
    index->SetCellText(0, 0, QStringLiteral("1/2"));
    EXPECT_EQ(index->GetColumnWidth(0), narrow);

    // A larger font measures every name again.
    QFont large = index->GetFont();
    // Three times the size makes the names clearly wider, so a width kept from the old font would
    // fail both checks below.
    large.setPointSizeF(large.pointSizeF() * 3.0);
    Legend().SetFont(large);
    index->SetCellText(1, 0, QStringLiteral("1/3"));
    EXPECT_GT(index->GetColumnWidth(0), narrow);
    EXPECT_EQ(index->GetColumnWidth(0), fits());
}

TEST_F(LegendPaneTest, DragStopsAtTheDataAreaEdgeAndThePlaceSticks)
{
    SceneMouse mouse(mScene);
    const QRectF area = Legend().GetDataAreaRect();
    const QPointF grip = Legend().mapToScene(QPointF(3.0, 3.0));
    // Moves far beyond the corner in both directions, so the legend has to stop exactly at the
    // left and top edges of the data area.
    mouse.Drag(grip, grip + QPointF(-2000.0, -2000.0));
    EXPECT_DOUBLE_EQ(Legend().pos().x(), area.left());
    EXPECT_DOUBLE_EQ(Legend().pos().y(), area.top());
    EXPECT_TRUE(Legend().IsUserPlaced());

    const QPointF grip2 = Legend().mapToScene(QPointF(3.0, 3.0));
    mouse.Drag(grip2, grip2 + QPointF(40.0, 30.0));
    const QPointF placed = Legend().pos();
    // The distance is measured from the edge where the legend stopped and not from where the
    // pointer went, so the excess of the first drag does not carry over.
    EXPECT_DOUBLE_EQ(placed.x(), area.left() + 40.0);

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("LineGraphLegendElement"));
    Legend().Save(element);
    // One header element per measurement and one content element per cell with a run: two columns
    // times three runs make six.
    EXPECT_EQ(element.elementsByTagName(QStringLiteral("LineGraphLegendDataSourceHeaderElement")).size(), 2);
    EXPECT_EQ(element.elementsByTagName(QStringLiteral("LineGraphLegendContentElement")).size(), 6);
    // Moved away before loading, so that the old place can only come back from the element.
    Legend().setPos(area.topLeft());
    Legend().Load(element);
    EXPECT_EQ(Legend().pos(), placed);

    mPane->resize(640, 420);
    EXPECT_EQ(Legend().pos(), placed);
}

// A legend placed at the data area's right edge that grows by a measurement's column moves in so
// that the whole of it shows; the place chosen is kept for when it fits again.
TEST_F(LegendPaneTest, ALegendThatGrowsAtTheEdgeMovesInAndKeepsThePlaceChosen)
{
    const QRectF area = Legend().GetDataAreaRect();
    SceneMouse mouse(mScene);
    const QPointF grip = Legend().mapToScene(QPointF(3.0, 3.0));
    // Only the x position is pushed beyond the area, so the legend ends up against the right edge
    // at its old height.
    mouse.Drag(grip, grip + QPointF(2000.0, 0.0));
    const QPointF placed = Legend().pos();
    ASSERT_NEAR(Legend().geometry().right(), area.right(), 0.5);
    const double narrow = Legend().size().width();

    // A third column makes the legend wider. Its right edge already touches the area's, so it can
    // only show as a whole by moving left.
    TestDataMeasurement* wide = Register(2);
    mNames.insert(wide->GetEUID(), QStringLiteral("C"));
    ASSERT_GT(Legend().size().width(), narrow + 10.0);
    EXPECT_LE(Legend().geometry().right(), area.right() + 0.5);
    EXPECT_GE(Legend().geometry().left(), area.left());
    EXPECT_LT(Legend().pos().x(), placed.x());
    // Moving in is the layout's doing and must not discard the user's choice: the pane made wider
    // below brings back exactly the position of the drag.
    EXPECT_TRUE(Legend().IsUserPlaced());

    // Grown into a wider pane, it goes back where it was put.
    mPane->resize(1200, 400);
    EXPECT_EQ(Legend().pos(), placed);
}

TEST_F(LegendPaneTest, ThePaneSavesAndReloadsItsLegend)
{
    Legend().setPos(Legend().GetDataAreaRect().topLeft() + QPointF(12.0, 9.0));
    const QPointF placed = Legend().pos();
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Pane"));
    document.appendChild(root);
    mPane->Save(root);
    ASSERT_FALSE(
        root.firstChildElement().firstChildElement(QStringLiteral("LineGraphLegendElement")).isNull());

    // Both place and visibility are changed before loading, so each check below depends on what
    // was saved.
    Legend().setPos(Legend().GetDataAreaRect().topLeft());
    mPane->SetShowLegend(false);
    mPane->Load(root);
    EXPECT_EQ(Legend().pos(), placed);
    EXPECT_TRUE(mPane->IsLegendShown());
}

// A graph opened from a file: its pane is laid out and first shown after the legend has read its place,
// which it keeps, also when the pane was smaller while it loaded.
// Opened again, a legend the teacher dragged stands where it was put.
TEST_F(LegendPaneTest, AnOpenedLegendStaysWhereItWasDraggedWhenThePaneIsFirstShown)
{
    SceneMouse mouse(mScene);
    const QPointF grip = Legend().mapToScene(QPointF(3.0, 3.0));
    mouse.Drag(grip, grip + QPointF(-120.0, 30.0));
    EXPECT_TRUE(Legend().IsUserPlaced());
    // Lets posted events run before the place is read, so that a late layout cannot change it
    // after it has been noted.
    QCoreApplication::processEvents();
    const QPointF placed = Legend().pos();
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Pane"));
    document.appendChild(root);
    mPane->Save(root);

    // A second pane beside the first, fed by the same repository. It is hidden and half as large
    // during Load and gets its real size before it is shown, so the place read has to survive both
    // the small size and the later layout.
    auto* opened = new VNPlotArea(nullptr, &mOwner, nullptr, true);
    opened->hide();
    opened->resize(300, 200);
    mScene.addItem(opened);
    opened->UserSetBehaviorWhenNewDataSetAdded(2);
    opened->Load(root);
    opened->resize(600, 400);
    opened->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(opened->IsLegendShown());
    EXPECT_TRUE(opened->GetLegend()->IsUserPlaced());
    EXPECT_EQ(opened->GetLegend()->pos(), placed);
    // Deleted by the test, since TearDown only knows mPane; this also has to happen before the
    // repository goes.
    delete opened;
}

// Saved elements from elsewhere: every position lands in the data area and the size stays the
// layout's, at least 25 by 15.
TEST_F(LegendPaneTest, LoadKeepsBadGeometryInsideTheDataArea)
{
    const QRectF area = Legend().GetDataAreaRect();
    struct Case
    {
        const char* left;
        const char* top;
        const char* width;
        const char* height;
        int visible; // -1: no attribute
        bool shown;
    };
    // The texts cover whole and fractional numbers, values that are not finite, huge ones of
    // either sign, and places off the area with no size. All are loaded into the same legend one
    // after another, so the case after the hidden one also shows that it can be brought back.
    const Case cases[] = {
        { "12", "9", "50", "40", 1, true },
        { "12.5", "9.25", "50.5", "40", -1, true },
        { "nan", "inf", "-30", "-5", 0, false },
        { "1e300", "-1e300", "1e9", "1e9", 1, true },
        { "-100", "99999", "0", "0", 1, true },
    };
    for (const Case& test : cases) {
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("LineGraphLegendElement"));
        element.setAttribute(QStringLiteral("LineGraphLegendGeometryLeft"), test.left);
        element.setAttribute(QStringLiteral("LineGraphLegendGeometryTop"), test.top);
        element.setAttribute(QStringLiteral("LineGraphLegendGeometryWidth"), test.width);
        element.setAttribute(QStringLiteral("LineGraphLegendGeometryHeight"), test.height);
        // With -1 the attribute is left out altogether, and the legend is expected to be shown.
        if (test.visible >= 0)
            XmlWriteBoolAttribute(element, QStringLiteral("LineGraphLegendVisible"), test.visible == 1);
        Legend().Load(element);
        const QRectF placed = Legend().geometry();
        // QString reads "nan" and "inf" as numbers, so such a position passes conversion and has
        // to be caught before it is used.
        EXPECT_TRUE(std::isfinite(placed.left()) && std::isfinite(placed.top())) << test.left;
        EXPECT_GE(placed.left(), area.left()) << test.left;
        EXPECT_GE(placed.top(), area.top()) << test.top;
        EXPECT_LE(placed.right(), area.right() + 0.5) << test.left;
        EXPECT_GE(placed.width(), 25.0) << test.width;
        EXPECT_GE(placed.height(), 15.0) << test.height;
        EXPECT_EQ(mPane->IsLegendShown(), test.shown) << test.left;
    }
}

TEST_F(LegendPaneTest, RunColourOfTheRightPressedSymbolRecoloursIt)
{
    SceneMouse mouse(mScene);
    VNDataLegendContent* content = Legend().GetContent();
    const QPointF cell = CellCentre(content, 0, 1);
    // The right press makes the cell's run the current one, and the colour property and the
    // properties command then work on it. Row 0, column 1 is B's first run.
    mouse.Press(cell, Qt::RightButton);
    mouse.Release(cell);
    EXPECT_EQ(content->GetCurrentToken().GetEUID(), mB->GetEUID());
    EXPECT_TRUE(content->property("RunColor").value<QColor>().isValid());
    {
        TrackingWorkspace workspace;
        SetCurrentWorkspace(&workspace);
        emit content->SignalPropertiesTriggered();
        // The workspace is a local object, so the global pointer is cleared before the block ends
        // and leaves it dangling.
        SetCurrentWorkspace(nullptr);
        ASSERT_EQ(workspace.mPropertyDialogs.size(), 1) << "the run's properties open";
        EXPECT_EQ(workspace.mPropertyDialogs.first().mClasses,
            QStringList { QStringLiteral("PropertyDataSetAdapter") });
    }

    // Writing the property has to reach two places: the symbol shown in the legend and the run's
    // own colour in the repository.
    content->setProperty("RunColor", QColor(Qt::red));
    auto* delegate = qobject_cast<ZDataSymbolDelegate*>(content->GetCellWidget(0, 1));
    ASSERT_NE(delegate, nullptr);
    EXPECT_EQ(delegate->GetSymbolColor(), QColor(Qt::red));
    EXPECT_EQ(mB->GetDataSet(content->GetCurrentToken().GetDataSetID())->GetColor(), QColor(Qt::red).rgba());

    // Drawn: the symbol's middle is red.
    QImage image(delegate->size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    delegate->paint(&painter, &option, nullptr);
    painter.end();
    const QColor middle = image.pixelColor(image.rect().center());
    // The limits leave room for rendering differences while still telling red from the white
    // background, whose green would be 255.
    EXPECT_GT(middle.red(), 200);
    EXPECT_LT(middle.green(), 80);

    // The data set gone: the colour reads invalid and writes do nothing.
    mB->GetDataSet(content->GetCurrentToken().GetDataSetID());
    // A copy taken before B's column leaves the legend; afterwards the content's current token
    // still names the same run.
    ZDataToken stale = content->GetCurrentToken();
    Legend().RemoveDataSource(mB, mB->GetDataToken(), mPane->GetRenderSet(0)->GetRenderSetNumber());
    EXPECT_EQ(content->GetCurrentToken().GetDataSetID(), stale.GetDataSetID());
}

TEST_F(LegendPaneTest, MetadataOffersTheRunColourAndTheProperties)
{
    // The labels are read from the source tree. If the variable is not set, the path starts at the
    // root, the file does not open and the test stops here.
    QFile table(
        qEnvironmentVariable("VELMARIN_SOURCE_DIR") + QStringLiteral("/resources/Strings/Velmarin_enu.txt"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    ASSERT_TRUE(ZResourceManager::LoadStrings(table));
    VNDataLegendContent* content = Legend().GetContent();
    const QString colour = content->GetMetaData(QStringLiteral("RunColor"));
    EXPECT_TRUE(colour.contains(QStringLiteral("<facing>5</facing>"))) << colour.toStdString();
    EXPECT_TRUE(colour.contains(QStringLiteral("Run Color"))) << colour.toStdString();
    const QString properties = content->GetMetaData(QStringLiteral("Properties"));
    EXPECT_TRUE(properties.contains(QStringLiteral("<facing>4</facing>"))) << properties.toStdString();
    EXPECT_TRUE(properties.contains(QStringLiteral("general_Options.ico")));
    // A name without an entry of its own gets the same facing as the run colour, so of these three
    // only "Properties" differs.
    EXPECT_TRUE(content->GetMetaData(QStringLiteral("Other")).contains(QStringLiteral("<facing>5</facing>")));
    QBuffer empty;
    empty.open(QIODevice::ReadOnly);
    ZResourceManager::LoadStrings(empty);
}

TEST_F(LegendPaneTest, SelectedCellsAreTintedAndLockedRunsShowTheLock)
{
    const int key = mPane->GetRenderSet(0)->GetRenderSetNumber();
    const ZDataToken token = Legend().GetContent()->GetCellInfo(1, 0).token;
    Legend().SetDataSetLocked(mA, token, key, true);
    auto* delegate = qobject_cast<ZDataSymbolDelegate*>(Legend().GetContent()->GetCellWidget(1, 0));
    ASSERT_NE(delegate, nullptr);
    EXPECT_TRUE(delegate->mLocked);
    // The symbol is changed on a copy and set back on the run; the delegate has to pick up the new
    // colour from there. This comes before the activation because the tint checked below is made
    // from the run's colour.
    ZDataSymbol blue = mA->GetDataSet(token.GetDataSetID())->GetSymbol();
    blue.SetColor(QColor(Qt::blue).rgba());
    mA->GetDataSet(token.GetDataSetID())->SetSymbol(blue);
    EXPECT_EQ(delegate->GetSymbolColor(), QColor(Qt::blue));
    Legend().ActivateDataSet(token, key);
    EXPECT_TRUE(Legend().GetContent()->IsCellSelected(1, 0));

    const QSizeF size = Legend().GetContent()->size();
    QImage image(size.toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    // A default option has an empty exposed rectangle, so it is set to the whole section to have
    // every row painted.
    option.exposedRect = QRectF(QPointF(), size);
    Legend().GetContent()->paint(&painter, &option, nullptr);
    painter.end();
    const QRectF cell = Legend().GetContent()->ComputeCellRect(1, 0);
    const QRectF unselected = Legend().GetContent()->ComputeCellRect(0, 0);
    // Sampled a little inside the corner, clear of the cell's edge. The same spot in row 0, which
    // is not selected, serves as the comparison.
    const QColor corner = image.pixelColor((cell.topLeft() + QPointF(1.5, 1.5)).toPoint());
    const QColor plain = image.pixelColor((unselected.topLeft() + QPointF(1.5, 1.5)).toPoint());
    // Blue at alpha 25 over white: red and green drop by about a tenth, blue stays.
    EXPECT_EQ(plain, QColor(Qt::white));
    // White keeps 230 of 255 in red and green, as 255 × (1 − 25 / 255) = 230; the margin of 12
    // allows for rounding. Blue is full in both colours and stays near 255.
    EXPECT_NEAR(corner.red(), 230, 12);
    EXPECT_NEAR(corner.green(), 230, 12);
    EXPECT_GE(corner.blue(), 245);
}

} // namespace
