#include "tests/support/LogCapture.h"
#include "tests/support/renderers/StatisticsOverlayFixture.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "tests/support/ui/TrackingWorkspace.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/renderers/AreaUnderCurveAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/renderers/TabularStatisticsAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNMeasurementDataRenderer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QAction>
#include <QApplication>
#include <QDomDocument>
#include <QFontMetricsF>
#include <QGraphicsGridLayout>
#include <QGraphicsSceneContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The measurement renderer made as the fixture makes its renderers.
class FixtureMeasurementRenderer : public VNMeasurementDataRenderer
{
public:
    FixtureMeasurementRenderer(QGraphicsItem* parent, ZData::IDataBundle2D* bundle,
        ITwoDimensionDataRendererOwner* owner, ICurveFitDisplayItemOwner* curveFitOwner, ZLinearAxis* xAxis,
        ZLinearAxis* yAxis, ZPlotArea* plotArea, ZTwoDimensionDataRenderAggregator* aggregator,
        bool scrollOnStart, bool show)
        : VNMeasurementDataRenderer(parent, bundle, nullptr, owner, curveFitOwner, xAxis, yAxis, plotArea,
            aggregator, scrollOnStart ? 1 : 0, show)
    {
    }
};

constexpr int DependentUnit = 1280;

class MeasurementAnnotationTest : public StatisticsOverlayTestOf<FixtureMeasurementRenderer>
{
protected:
    void SetUp() override
    {
        mBundle.mDependentUnit = DependentUnit;
        StatisticsOverlayTestOf<FixtureMeasurementRenderer>::SetUp();
        // y = x on 0 .. 2: the area under it is 2.
        mBundle.SetStatistics(1, { 0.0, 2.0, 1.0, 0.79, 5.0, std::nullopt, 2.0 });
        mDisplay.mList.mNames
            = QStringList { QStringLiteral("Minimum"), QStringLiteral("Maximum"), QStringLiteral("Mean"),
                  QStringLiteral("Standard Deviation"), QStringLiteral("Count"), QStringLiteral("Table") };
    }
    QString UnitText() const
    {
        const ZHWResourceInfo& units = ZHWResourceInfo::Instance();
        return QStringLiteral("%1·%2").arg(units.GetUnitName(DependentUnit), units.GetUnitName(-1));
    }
    static QString BoxText(ZAnnotationToolBase* annotation)
    {
        const QVector<ZTextElement*>& elements = annotation->GetAnnotation()->GetBox()->GetTextElements();
        return elements.isEmpty() ? QString() : elements.first()->GetText();
    }
    void ShowArea(bool shown)
    {
        Properties().mShowAreaUnderCurve = shown;
        mRenderer->ShowAreaUnderCurveChanged();
    }
    void ShowTable()
    {
        Properties().mShowTabularStatistics = true;
        mRenderer->ShowTabularStatisticsChanged();
    }
    QGraphicsGridLayout* Grid() const
    {
        ZAnnotationToolBase* table = mRenderer->GetTabularStatisticsAnnotation();
        return table ? dynamic_cast<QGraphicsGridLayout*>(table->GetAnnotation()->GetBox()->layout())
                     : nullptr;
    }
    // The table's rows as "label=value".
    QStringList Rows() const
    {
        QStringList rows;
        QGraphicsGridLayout* grid = Grid();
        for (int row = 0; grid && row < grid->rowCount(); ++row) {
            auto* label = dynamic_cast<ZTextElement*>(grid->itemAt(row, 0));
            auto* value = dynamic_cast<ZTextElement*>(grid->itemAt(row, 1));
            if (label && value)
                rows << label->GetText() + QLatin1Char('=') + value->GetText();
        }
        return rows;
    }
    static QString Formatted(double value) { return ZNumberFormatter().FormatValue(value); }
};

TEST_F(MeasurementAnnotationTest, AreaShowsTheSignedAreaWithItsUnitsAndIsKept)
{
    ShowArea(true);
    ZAnnotationToolBase* area = mRenderer->GetAreaUnderCurveAnnotation();
    ASSERT_NE(area, nullptr);
    EXPECT_NE(dynamic_cast<AreaUnderCurveAnnotation*>(area), nullptr);
    EXPECT_FALSE(ZHWResourceInfo::Instance().GetUnitName(DependentUnit).isEmpty());
    EXPECT_EQ(BoxText(area), Formatted(2.0) + QLatin1Char(' ') + UnitText());
    EXPECT_EQ(area->GetAnnotation()->GetAnchorValue(), mRenderer->GetLabelAnchor());

    ShowArea(false);
    EXPECT_FALSE(area->GetAnnotation()->mShowBox);
    ShowArea(true);
    EXPECT_EQ(mRenderer->GetAreaUnderCurveAnnotation(), area) << "made once, then kept";
    EXPECT_TRUE(area->GetAnnotation()->mShowBox);
    EXPECT_EQ(area->GetAnnotation()->GetAnchorValue(), mRenderer->GetLabelAnchor());

    // New statistics refresh the text.
    mBundle.SetStatistics(1, { 0.0, 3.0, 1.5, 0.9, 7.0, std::nullopt, 4.5 });
    Arrive(1);
    EXPECT_EQ(BoxText(area), Formatted(4.5) + QLatin1Char(' ') + UnitText());
}

// Offscreen: the area's text box is drawn, in a frame of the series colour, where the leader line from
// the anchor at the renderer's label anchor leads, and it reads the area with its units.
TEST_F(MeasurementAnnotationTest, TheAreaBoxIsDrawnAtItsAnchor)
{
    Properties().mBaseColor = QColor(Qt::red);
    // Opaque: the frame shows the series colour itself.
    Properties().mColorChoiceStrategy = 0;
    mRenderer->BaseColorChanged();
    ShowArea(true);
    ZAttachableAnnotation* area = mRenderer->GetAreaUnderCurveAnnotation()->GetAnnotation();
    EXPECT_EQ(
        BoxText(mRenderer->GetAreaUnderCurveAnnotation()), Formatted(2.0) + QLatin1Char(' ') + UnitText());

    // The anchor sits on the label anchor's pixel.
    const QPointF anchorValue = mRenderer->GetLabelAnchor();
    const QPointF anchorPixel = mPlotArea->GetDataArea()->mapToScene(
        QPointF(mXAxis->ValueToPixel(anchorValue.x()), mYAxis->ValueToPixel(anchorValue.y())));
    EXPECT_NEAR(area->GetAnchor()->sceneBoundingRect().center().x(), anchorPixel.x(), 1.5);
    EXPECT_NEAR(area->GetAnchor()->sceneBoundingRect().center().y(), anchorPixel.y(), 1.5);

    const QRectF sceneRect = mPlotArea->sceneBoundingRect();
    QImage image(sceneRect.size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        mScene.render(&painter, QRectF(QPointF(0, 0), sceneRect.size()), sceneRect);
    }
    const QRect box = area->GetBox()->sceneBoundingRect().translated(-sceneRect.topLeft()).toRect();
    ASSERT_TRUE(image.rect().contains(box.center()));
    int framePixels = 0;
    for (int x = box.left() + 4; x < box.right() - 4; ++x) {
        for (int y = box.top(); y <= box.top() + 3; ++y) {
            const QColor c = image.pixelColor(x, y);
            framePixels += c.red() > 150 && c.green() < 150 && c.blue() < 150 ? 1 : 0;
        }
    }
    EXPECT_GT(framePixels, box.width() / 2) << "the frame along the box's top";
    // Inside the frame the box is white where no text is.
    EXPECT_EQ(image.pixelColor(box.right() - 6, box.bottom() - 6), QColor(Qt::white));
}

// A saved area element, even one without any settings of its parts, makes the annotation; its sign
// flag negates the area.
TEST_F(MeasurementAnnotationTest, ALoadedAreaElementWithTheInverseSignShowsTheNegatedArea)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Renderer"));
    document.appendChild(element);
    QDomElement area = document.createElement(VNMeasurementDataRenderer::AreaUnderCurveElement);
    area.setAttribute(VNMeasurementDataRenderer::InverseAreaSignKey, 1);
    element.appendChild(area);
    mRenderer->LoadBasicProperties(element);
    EXPECT_TRUE(mRenderer->GetInverseAreaSign());
    ASSERT_NE(mRenderer->GetAreaUnderCurveAnnotation(), nullptr);
    EXPECT_EQ(
        BoxText(mRenderer->GetAreaUnderCurveAnnotation()), Formatted(-2.0) + QLatin1Char(' ') + UnitText());

    // A table element without rows or geometry makes an empty table.
    QDomElement table = document.createElement(VNMeasurementDataRenderer::TabularStatisticsElement);
    element.appendChild(table);
    mRenderer->LoadBasicProperties(element);
    EXPECT_NE(mRenderer->GetTabularStatisticsAnnotation(), nullptr);
}

// One row per shown statistic in table order, numbered without gaps, each value with the digits it
// needs (at least four significant; zero as the format writes it); a refresh writes each value into its
// own row and leaves the row of an invalid value as it was.
TEST_F(MeasurementAnnotationTest, TheTableHasOneRowPerShownStatistic)
{
    struct Case
    {
        bool minimum, maximum, mean, deviation, count;
        QStringList rows;
    };
    const QString minimum = mRenderer->GetMinimumText();
    const QString maximum = mRenderer->GetMaximumText();
    const QString mean = mRenderer->GetMeanText();
    const QString deviation = mRenderer->GetStandardDeviationText();
    const QString count = mRenderer->GetCountText();
    const Case cases[] = {
        { false, false, true, false, true, { mean + "=1.000", count + "=5" } },
        { false, true, false, false, true, { maximum + "=2.000", count + "=5" } },
        { true, true, true, true, true,
            { minimum + "=0.00", maximum + "=2.000", mean + "=1.000", deviation + "=0.7900", count + "=5" } },
    };
    for (const Case& test : cases) {
        Show(test.minimum, test.maximum, test.mean, test.deviation, test.count);
        ShowTable();
        EXPECT_EQ(Rows(), test.rows);
        EXPECT_EQ(Grid()->rowCount(), test.rows.size());
    }

    Show(false, true, false, false, true);
    mBundle.SetStatistics(1, { 0.0, std::nullopt, 1.0, 0.79, 7.0, std::nullopt, 2.0 });
    mRenderer->UpdateTabularStatisticsValues();
    EXPECT_EQ(Rows(), QStringList({ maximum + "=2.000", count + "=7" }));
    // A pass under way over a run that no longer records: no figure of another range meanwhile.
    mBundle.mStatistics[1].mComplete = false;
    mRenderer->UpdateTabularStatisticsValues();
    const QString computing = ZResourceManager::GetString(61961);
    EXPECT_EQ(Rows(), QStringList({ maximum + "=" + computing, count + "=" + computing }));
    // Its end shows its figures; one it did not give leaves its row empty, not computing.
    mBundle.SetStatistics(1, { 0.0, 3.0, 1.0, 0.79, 8.0, std::nullopt, 2.0 });
    mRenderer->UpdateTabularStatisticsValues();
    EXPECT_EQ(Rows(), QStringList({ maximum + "=3.000", count + "=8" }));
    mBundle.mStatistics[1].mComplete = false;
    mRenderer->UpdateTabularStatisticsValues();
    mBundle.SetStatistics(1, { 0.0, std::nullopt, 1.0, 0.79, 8.0, std::nullopt, 2.0 });
    mRenderer->UpdateTabularStatisticsValues();
    EXPECT_EQ(Rows(), QStringList({ maximum + "=", count + "=8" }));
    // The dependent value boxes gave way to the table.
    EXPECT_EQ(Overlay(false, ZTwoDimensionDataRender::StatisticCount), nullptr);
}

// New figures, wider or narrower than the last: the table's box holds each of them whole and draws its
// frame round its new size; a count of no point leaves the other rows blank.
TEST_F(MeasurementAnnotationTest, TheTablesBoxHoldsEachNewFigureWhole)
{
    Show(true, true, true, false, true);
    ShowTable();
    ZSmartToolBox* box = mRenderer->GetTabularStatisticsAnnotation()->GetAnnotation()->GetBox();
    const auto holdsEveryFigure = [&]() -> std::string {
        QGraphicsGridLayout* grid = Grid();
        for (int row = 0; grid && row < grid->rowCount(); ++row) {
            auto* value = dynamic_cast<ZTextElement*>(grid->itemAt(row, 1));
            if (!value || value->GetText().isEmpty())
                continue;
            const double needed = QFontMetricsF(value->font()).horizontalAdvance(value->GetText());
            const QRectF shown = value->mapRectToItem(box, value->rect());
            if (shown.width() + 0.5 < needed || !box->rect().adjusted(-0.5, -0.5, 0.5, 0.5).contains(shown))
                return value->GetText().toStdString() + " does not fit";
        }
        // The frame's right line stands at the box's right edge, not where an older size put it.
        QImage picture(box->size().toSize() + QSize(4, 4), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        box->paint(&painter, nullptr, nullptr);
        painter.end();
        const QPoint edge(int(box->rect().right()) - 1, int(box->rect().center().y()));
        if (QColor(picture.pixel(edge)).rgb() == QColor(Qt::white).rgb())
            return "no frame at the right edge, x " + std::to_string(edge.x());
        return {};
    };
    EXPECT_EQ(holdsEveryFigure(), "");
    for (const double wide : { 1.181e-6, 14.5612345, 123456.789, 2.0 }) {
        SCOPED_TRACE(wide);
        mBundle.SetStatistics(1, { wide / 3, wide, wide / 2, 0.79, 37.0, std::nullopt, 2.0 });
        mRenderer->UpdateTabularStatisticsValues();
        box->layout()->activate();
        EXPECT_EQ(holdsEveryFigure(), "");
    }
    mBundle.SetStatistics(1, { 0.0, 0.0, 0.0, 0.0, 0.0, std::nullopt, 2.0 });
    mRenderer->UpdateTabularStatisticsValues();
    EXPECT_EQ(Rows(),
        QStringList({ mRenderer->GetMinimumText() + "=", mRenderer->GetMaximumText() + "=",
            mRenderer->GetMeanText() + "=", mRenderer->GetCountText() + "=0" }));
}

// A long run that the renderer draws whole (its rows not evenly spaced), its view on a part of it or its
// middle stretch above the view: the table points at a point of the line in the view, and the rows read
// for that, as the table is shown and as new figures arrive, do not grow with the run (a hundred times
// the rows: not ten times the reads).
TEST_F(MeasurementAnnotationTest, TheTablePointsAtTheLineInViewAfterAFewReadsOnARunOfAnyLength)
{
    struct Case
    {
        const char* name;
        double low, high;
        bool raisedMiddle;
    };
    // x from 0 to 100 over the rows, y = 5 + 2 sin(x) in the view of 0 to 10; raised, 20 for x in 30 .. 70.
    const Case cases[] = {
        { "the view on the later part", 60, 90, false },
        { "the view on the start", 2, 12, false },
        { "the middle above the view", 0, 100, true },
    };
    const auto valueAt
        = [](double x, bool raised) { return raised && x >= 30 && x <= 70 ? 20.0 : 5 + 2 * std::sin(x); };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        qint64 rowsRead[2] = { 0, 0 };
        const int sizes[2] = { 10000, 1000000 };
        for (int size = 0; size < 2; ++size) {
            SCOPED_TRACE(sizes[size]);
            mBundle.Clear();
            for (int row = 0; row < sizes[size]; ++row) {
                const double x = 100.0 * row / (sizes[size] - 1);
                mBundle.Append(x, valueAt(x, test.raisedMiddle));
            }
            mXAxis->SetRange(test.low, test.high);
            ASSERT_EQ(mXAxis->GetMinimum(), test.low);
            ASSERT_EQ(mXAxis->GetMaximum(), test.high);
            mRenderer->ResetDrawing();
            qint64& read = rowsRead[size];
            mBundle.mOnBatchRead = [&read](int count) { read += count; };
            const int singleReads = mBundle.mSingleReads;
            ShowTable();
            Arrive(1);
            read += mBundle.mSingleReads - singleReads;
            mBundle.mOnBatchRead = nullptr;

            const QPointF anchor
                = mRenderer->GetTabularStatisticsAnnotation()->GetAnnotation()->GetAnchorValue();
            EXPECT_GE(anchor.x(), test.low);
            EXPECT_LE(anchor.x(), test.high);
            EXPECT_DOUBLE_EQ(anchor.y(), valueAt(anchor.x(), test.raisedMiddle)) << "at x " << anchor.x();
            EXPECT_LE(anchor.y(), mYAxis->GetMaximum()) << "at x " << anchor.x();
        }
        EXPECT_LT(rowsRead[1], 10 * rowsRead[0]) << rowsRead[0] << " and " << rowsRead[1] << " rows read";
    }
}

// A hidden table leaves its parents, its plot area and its axes; shown again it is the same table,
// back in its parents with its box where it was. Twice, so that the second hiding is a real one too.
TEST_F(MeasurementAnnotationTest, AHiddenTableLeavesItsParentsAndComesBackWhereItWas)
{
    ShowTable();
    ZAnnotationToolBase* table = mRenderer->GetTabularStatisticsAnnotation();
    ASSERT_NE(table, nullptr);
    ZAttachableAnnotation* attachable = table->GetAnnotation();
    const QList<QGraphicsItem*> parts = { static_cast<QGraphicsItem*>(attachable->GetBox()),
        static_cast<QGraphicsItem*>(attachable->GetLine()),
        static_cast<QGraphicsItem*>(attachable->GetAnchor()) };
    QGraphicsItem* parent = attachable->GetBox()->parentItem();
    ASSERT_NE(parent, nullptr);
    QObject* owner = attachable->parent();
    const QRectF box = attachable->GetBox()->geometry();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Properties().mShowTabularStatistics = false;
        mRenderer->ShowTabularStatisticsChanged();
        EXPECT_EQ(mRenderer->GetTabularStatisticsAnnotation(), table) << "kept for the next showing";
        for (QGraphicsItem* part : parts)
            EXPECT_EQ(part->parentItem(), nullptr);
        EXPECT_EQ(attachable->parent(), nullptr);
        EXPECT_EQ(attachable->GetPlotArea(), nullptr);
        EXPECT_EQ(attachable->GetBoxVerticalAxis(), nullptr);
        EXPECT_FALSE(attachable->GetBox()->isVisible());

        ShowTable();
        for (QGraphicsItem* part : parts)
            EXPECT_EQ(part->parentItem(), parent);
        EXPECT_EQ(attachable->parent(), owner);
        EXPECT_EQ(attachable->GetPlotArea(), mPlotArea);
        EXPECT_EQ(attachable->GetBoxVerticalAxis(), mRenderer->GetDependentAxis());
        EXPECT_EQ(attachable->GetBox()->geometry(), box);
    }
}

TEST_F(MeasurementAnnotationTest, ATableBoxWithoutGridLayoutGetsOne)
{
    LogCapture log;
    Show(true, false, false, false, false);
    ShowTable();
    QGraphicsGridLayout* grid = Grid();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(log.Contains(QStringLiteral("box has no grid layout")));
    EXPECT_EQ(grid->horizontalSpacing(), 0.0);
    EXPECT_EQ(grid->verticalSpacing(), 0.0);
    qreal left = 0, top = 0, right = 0, bottom = 0;
    grid->getContentsMargins(&left, &top, &right, &bottom);
    EXPECT_EQ(QRectF(left, top, right, bottom), QRectF(5, 5, 5, 5));
    // Filled again, the same layout is reused.
    mRenderer->FillTabularStatistics();
    EXPECT_EQ(Grid(), grid);
    EXPECT_EQ(log.Count(QStringLiteral("box has no grid layout")), 1);
}

TEST_F(MeasurementAnnotationTest, TheTableButtonsChangeTheGraphsStatisticsList)
{
    ShowTable();
    mDisplay.mList.mChecks[5] = true;
    mDisplay.mList.mState = true;
    mRenderer->RemoveTabularStatistics();
    EXPECT_FALSE(mDisplay.mList.mChecks.value(5, true));
    EXPECT_FALSE(mDisplay.mList.mState);

    // The switch asks for the opposite of what the renderer shows, with the statistics on.
    mRenderer->ToggleVisualStatistics();
    EXPECT_FALSE(mDisplay.mList.mChecks.value(5, true));
    EXPECT_TRUE(mDisplay.mList.mState);
    Properties().mShowTabularStatistics = false;
    mRenderer->ToggleVisualStatistics();
    EXPECT_TRUE(mDisplay.mList.mChecks.value(5, false));
    EXPECT_EQ(mDisplay.mList.mIndex, -1);
    EXPECT_EQ(mDisplay.mSets, 3);
}

// The statistics menu offers every entry but the table's; the renderer that owns the table may go
// while the menu is open.
TEST_F(MeasurementAnnotationTest, TheTableMenuTogglesEntriesAndSurvivesItsTableGoing)
{
    ShowTable();
    auto* table = dynamic_cast<TabularStatisticsAnnotation*>(mRenderer->GetTabularStatisticsAnnotation());
    ASSERT_NE(table, nullptr);
    mDisplay.mList.mChecks[2] = true;
    ScriptedAsker asker;
    QStringList offered;
    asker.AnswerMenu(QStringLiteral("TabularStatisticsMenu"), [&](QMenu& menu) -> QAction* {
        for (QAction* action : menu.actions())
            offered << QStringLiteral("%1 %2").arg(action->text()).arg(action->isChecked());
        menu.actions().at(2)->trigger();
        return nullptr;
    });
    table->SlotSelectStatistics();
    EXPECT_EQ(
        offered, QStringList({ "Minimum 0", "Maximum 0", "Mean 1", "Standard Deviation 0", "Count 0" }));
    EXPECT_FALSE(mDisplay.mList.mChecks.value(2, true));
    EXPECT_TRUE(mDisplay.mList.mState);

    asker.AnswerMenu(QStringLiteral("TabularStatisticsMenu"), [&](QMenu& menu) -> QAction* {
        mRenderer.reset();
        return menu.actions().value(0);
    });
    table->SlotSelectStatistics();
    EXPECT_EQ(mRenderer, nullptr);
}

// A context menu on the focused area box opens the properties of the renderer; without the focus the
// event goes on unhandled.
TEST_F(MeasurementAnnotationTest, TheAreaBoxsContextMenuShowsTheRenderersProperties)
{
    TrackingWorkspace workspace;
    SetCurrentWorkspace(&workspace);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&mScene, &activate);
    ShowArea(true);
    ZSmartToolBox* box = mRenderer->GetAreaUnderCurveAnnotation()->GetAnnotation()->GetBox();

    box->clearFocus();
    QGraphicsSceneContextMenuEvent unfocused(QEvent::GraphicsSceneContextMenu);
    box->ContextMenuRequested.Raise(&unfocused, box);
    EXPECT_TRUE(workspace.mContextMenus.isEmpty());
    EXPECT_FALSE(unfocused.isAccepted());

    box->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(box->hasFocus());
    QGraphicsSceneContextMenuEvent focused(QEvent::GraphicsSceneContextMenu);
    focused.ignore();
    box->ContextMenuRequested.Raise(&focused, box);
    ASSERT_EQ(workspace.mContextMenus.size(), 1);
    EXPECT_EQ(workspace.mContextMenus.first().first(), static_cast<QObject*>(mRenderer.get()));
    EXPECT_TRUE(focused.isAccepted());
    SetCurrentWorkspace(nullptr);
}

// The annotations join the renderer's layerer and leave it when the renderer deletes them, so that the
// layerer, going later, finds no stale entry.
TEST_F(MeasurementAnnotationTest, AnnotationsLeaveTheLayererWithTheirRenderer)
{
    auto layerer = std::make_unique<ZGraphVisualLayerer>();
    auto renderer = std::make_unique<VNMeasurementDataRenderer>(mPlotArea->GetDataArea(), &mBundle,
        layerer.get(), &mOwner, nullptr, mXAxis, mYAxis, mPlotArea, nullptr, 0, true);
    renderer->mShowAreaUnderCurve = true;
    renderer->ShowAreaUnderCurveChanged();
    renderer->mShowTabularStatistics = true;
    renderer->ShowTabularStatisticsChanged();
    ASSERT_NE(renderer->GetTabularStatisticsAnnotation(), nullptr);
    EXPECT_EQ(renderer->GetTabularStatisticsAnnotation()->GetLayerer(), layerer.get());
    EXPECT_EQ(renderer->GetAreaUnderCurveAnnotation()->GetLayerer(), layerer.get());
    renderer.reset();
    EXPECT_TRUE(layerer->GetLayerElements(ZAnnotationToolBase::AnnotationLayer).isEmpty());
    layerer.reset();
}

} // namespace
