#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "tests/CrossPlatform/app/road/RoadPageFixture.h"
#include "tests/CrossPlatform/app/road/RoadToolBar.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/recording/RecordedRun.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/graphtools/CurveFitParameterRow.h"
#include "CrossPlatform/graphtools/CurveFitParameterWidget.h"
#include "CrossPlatform/graphtools/CurveFitStatisticRow.h"
#include "CrossPlatform/graphtools/VNCurveFitAnnotationToolWidget.h"
#include "CrossPlatform/graphtools/VNGraphSelectionTool.h"
#include "CrossPlatform/properties/kit/QtBrowserItem.h"
#include "CrossPlatform/properties/kit/QtProperty.h"
#include "CrossPlatform/properties/ui/browsers/EditorWidgetAction.h"
#include "CrossPlatform/properties/ui/browsers/ZToolBarPropertyBrowser.h"
#include "CrossPlatform/properties/ui/editors/ZCheckListWithStateButton.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookItemToolbar.h"
#include "CrossPlatform/workbook/WorkbookPageContentView.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAnnotationToolBase.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/BoxControlPointType.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZBoxControlPointWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"

#include <QApplication>
#include <QGraphicsView>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleOptionToolButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

// What a teacher works out by hand from the points of a range.
struct RangeFigures
{
    int mCount = 0;
    double mMinimum = 0;
    double mMaximum = 0;
    double mMean = 0;
    double mStandardDeviation = 0;
    double mSlope = 0;
    double mIntercept = 0;
    double mCorrelation = 0;
    double mArea = 0;
};

// Only points inside both ranges count, as the selection box takes them.
inline RangeFigures FiguresOf(
    const RecordedRun& run, double from, double to, double low = -HUGE_VAL, double high = HUGE_VAL)
{
    RangeFigures figures;
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    bool first = true;
    double lastX = 0, lastY = 0;
    for (int row = 0; row < run.mValues.size(); ++row) {
        const double x = run.mTimes[row];
        const double y = run.mValues[row];
        if (x < from || x > to || y < low || y > high)
            continue;
        if (first) {
            figures.mMinimum = y;
            figures.mMaximum = y;
        } else {
            figures.mArea += (x - lastX) * (y + lastY) / 2;
        }
        figures.mMinimum = std::min(figures.mMinimum, y);
        figures.mMaximum = std::max(figures.mMaximum, y);
        ++figures.mCount;
        sx += x;
        sy += y;
        sxx += x * x;
        syy += y * y;
        sxy += x * y;
        lastX = x;
        lastY = y;
        first = false;
    }
    const double n = figures.mCount;
    figures.mMean = sy / n;
    // About the mean, in a second walk: the sums of squares of a long run cancel.
    double squares = 0;
    for (int row = 0; row < run.mValues.size(); ++row) {
        const double x = run.mTimes[row];
        const double y = run.mValues[row];
        if (x >= from && x <= to && y >= low && y <= high)
            squares += (y - figures.mMean) * (y - figures.mMean);
    }
    figures.mStandardDeviation = n > 1 ? std::sqrt(squares / (n - 1)) : 0;
    figures.mSlope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    figures.mIntercept = (sy - figures.mSlope * sx) / n;
    figures.mCorrelation = (n * sxy - sx * sy) / std::sqrt((n * sxx - sx * sx) * (n * syy - sy * sy));
    return figures;
}

inline double NumberIn(const QString& text, bool* found = nullptr)
{
    const ShownNumber number = ReadShownNumber(text);
    if (found)
        *found = number.mFound;
    return number.mValue;
}

// Whether a shown number is the expected one at the precision it is shown with (at least two significant
// decimals).
inline ::testing::AssertionResult Shows(const QString& text, double expected)
{
    const ShownNumber shown = ReadShownNumber(text);
    const double half = 0.5 * std::pow(10.0, shown.mExponent - shown.mDecimals);
    if (shown.mFound && shown.mDecimals >= 2 && std::abs(shown.mValue - expected) <= half * (1 + 1e-9))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "shows \"" << text.toStdString() << "\" for " << expected;
}

// Whether a shown number is the expected one at the precision it is shown with, written with at least so
// many significant figures (a fit's results show three).
inline ::testing::AssertionResult ShowsFigures(const QString& text, double expected, int figures)
{
    const ShownNumber shown = ReadShownNumber(text);
    const QRegularExpressionMatch digits
        = QRegularExpression(QStringLiteral("[0-9]+(?:[.,][0-9]+)?")).match(text);
    QString written = digits.captured(0);
    written.remove(QLatin1Char('.')).remove(QLatin1Char(','));
    while (written.startsWith(QLatin1Char('0')))
        written.remove(0, 1);
    const double half = 0.5 * std::pow(10.0, shown.mExponent - shown.mDecimals);
    if (shown.mFound && written.size() >= figures && std::abs(shown.mValue - expected) <= half * (1 + 1e-9))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "shows \"" << text.toStdString() << "\" for " << expected;
}

// A graph's tools as a teacher uses them: tool-bar buttons and their lists clicked at their places,
// boxes and handles dragged on the page's view, and the texts the tools' boxes show; over the road of
// the page fixture or of one made from it.
template <typename Road> class RoadGraphTools : public Road
{
protected:
    // The button of a property on the item's tool bar, as the bar shows it; null when the bar has none.
    static QWidget* ToolBarButton(WorkbookItem& item, const QString& property)
    {
        return PropertyToolBarButton(item, property);
    }
    // A click on the property's tool-bar button (on its face, not its list's arrow).
    static void ClickToolBar(WorkbookItem& item, const QString& property)
    {
        // The bar is built again on a later turn of the event loop after a change of the display.
        QWidget* button = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] { return (button = ToolBarButton(item, property)) != nullptr && button->isVisible(); }, 2000);
        ASSERT_TRUE(shown && button) << "no tool-bar button " << qPrintable(property) << " in view";
        ASSERT_TRUE(button->isEnabled()) << qPrintable(property) << " is disabled";
        QPoint face = button->rect().center();
        if (auto* split = qobject_cast<ZCheckListWithStateButton*>(button))
            face = QPoint(split->rect().left() + split->rect().height() / 2, split->rect().center().y());
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, face);
        QCoreApplication::processEvents();
    }
    // Σ's list with Minimum, Maximum, Count and Show as Table ticked, and the statistics shown.
    void ShowTheStatisticsTable(WorkbookItem& item)
    {
        for (const QString& entry : { QStringLiteral("Minimum"), QStringLiteral("Maximum"),
                 QStringLiteral("Count"), QStringLiteral("Show as Table") })
            this->TickListEntry(item, QStringLiteral("Statistics"), entry,
                [entry](const QAction& action) { return action.text() == entry; });
        if (this->StatisticsTable().isEmpty())
            this->ClickToolBar(item, QStringLiteral("Statistics"));
    }
    // The entry of a list button of the item's tool bar that the test takes, ticked as a person does: a
    // press on the button's arrow opens its list (through the asker, as every menu), where the entry is
    // clicked. The property names the button.
    void TickListEntry(WorkbookItem& item, const QString& property, const QString& entry,
        const std::function<bool(const QAction&)>& takes, bool untick = false)
    {
        QWidget* found = nullptr;
        // The bar fades in once the display is chosen.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (found = ToolBarButton(item, property)) != nullptr && found->isVisible(); }, 2000))
            << "no tool-bar button " << qPrintable(property) << " in view";
        auto* holder = qobject_cast<ZCheckListWithStateButton*>(found);
        ASSERT_NE(holder, nullptr) << qPrintable(property) << " has no list";
        this->TickEntryOfTheList(*holder, takes, entry, untick);
    }

    // The entry of a choice list of the item's tool bar, chosen as a person does: a click on the button
    // pops its menu up, where the entry is clicked.
    void ChooseListEntry(WorkbookItem& item, const QString& property, const QString& entry)
    {
        QWidget* button = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (button = ToolBarButton(item, property)) != nullptr && button->isVisible(); }, 2000))
            << "no tool-bar button " << qPrintable(property) << " in view";
        ASSERT_TRUE(button->isEnabled()) << qPrintable(property) << " is disabled";
        auto chosen = std::make_shared<bool>(false);
        auto offered = std::make_shared<QStringList>();
        // The entry clicked where the open menu shows it, once the click has opened it.
        QTimer::singleShot(100, button, [entry, chosen, offered] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            for (QAction* action : menu ? menu->actions() : QList<QAction*>())
                *offered << action->text()
                        + (action->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
            for (QAction* action : menu ? menu->actions() : QList<QAction*>()) {
                if (action->text() == entry && action->isEnabled()) {
                    *chosen = true;
                    QTest::mouseClick(
                        menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
                    return;
                }
            }
            if (menu)
                menu->close();
        });
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        QCoreApplication::processEvents();
        EXPECT_TRUE(*chosen) << "the list of " << qPrintable(property) << " did not open, or offers no "
                             << qPrintable(entry) << "; it offers "
                             << qPrintable(offered->join(QStringLiteral(", ")));
    }

    // The sample's graph of the voltage on the current page and its item.
    VNLineGraph* SampleGraph(WorkbookItem** itemOut = nullptr) const
    {
        for (WorkbookItem* item : this->CurrentPage()->GetContentScene()->GetItems()) {
            if (auto* graph = qobject_cast<VNLineGraph*>(item->GetContentWidget())) {
                if (itemOut)
                    *itemOut = item;
                return graph;
            }
        }
        return nullptr;
    }
    // The window at the size of the screen the road runs on (or another), the sample opened from the File
    // menu, and the window clicked into.
    void OpenTheSample(const QSize& window = QSize(1400, 900))
    {
        this->Window()->resize(window);
        this->OpenByClicksInTheFileMenu(this->mSample);
        ASSERT_NO_FATAL_FAILURE(ClickIntoTheWindow());
    }
    // The shown window brought to the front as a person does it before working in it, also after a
    // dialog (the progress of a long open) has closed: a click on the empty end of its menu bar. A box
    // takes the focus, and shows its handles, only in the active window.
    void ClickIntoTheWindow()
    {
        this->Window()->show();
        QMenuBar* bar = this->Window()->menuBar();
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(this->Window()));
        int end = 0;
        for (QAction* title : bar->actions())
            end = std::max(end, bar->actionGeometry(title).right());
        const QPoint at(end + (bar->width() - end) / 2, bar->height() / 2);
        ASSERT_LT(end + 20, bar->width()) << "the menu bar has no empty end";
        ASSERT_EQ(bar->childAt(at), nullptr) << "the empty end of the menu bar is covered";
        ASSERT_TRUE(ClickThroughTheWindowSystem(*bar, at));
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == this->Window(); }, 3000))
            << "the click did not bring the window to the front";
    }
    static RecordedRun SampleRun()
    {
        ZDataMeasurement* voltage = Road::MeasurementNamed(QStringLiteral("Voltage"));
        if (!voltage)
            return RecordedRun();
        QList<QUuid> runs;
        voltage->GetDataSetIdsOfGroup(runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
        return runs.size() == 1 ? RecordedRun::Read(*voltage, runs.first()) : RecordedRun();
    }
    // The graph chosen by a click on its frame, its Select tool clicked, and the box it drops dragged
    // and pulled by its bottom-right handle so that it spans the two scene points.
    void DrawTheBox(WorkbookItem& item, VNLineGraph& graph, const QPointF& topLeft,
        const QPointF& bottomRight, ZGraphSelectionTool** toolOut)
    {
        const QPointF frame = FrameOf(item);
        ASSERT_FALSE(frame.isNull()) << "the graph's frame is covered";
        ClickOnPage(frame);
        ASSERT_TRUE(item.isSelected()) << "the click did not choose the graph";
        const int before = SelectionToolsOf(graph).size();
        ClickToolBar(item, QStringLiteral("PropCreateSelection"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return SelectionToolsOf(graph).size() == before + 1; }, 2000))
            << "Select made no box";
        ZGraphSelectionTool* tool = SelectionToolsOf(graph).last();
        ZSmartToolBox* box = BoxOf(*tool);
        ASSERT_NE(box, nullptr);
        const QPointF corner = box->mapToScene(box->rect().topLeft());
        const QPointF grab = GripOf(*box);
        ASSERT_FALSE(grab.isNull()) << "the box is covered";
        DragOnPage(grab, grab + (topLeft - corner));
        ASSERT_NO_FATAL_FAILURE(PullTheHandle(*box, ControlPointBottomRight, bottomRight));
        ASSERT_LE((box->mapToScene(box->rect().topLeft()) - topLeft).manhattanLength(), 1.5)
            << "the drag did not move the box";
        *toolOut = tool;
    }
    // The box's handle of that kind pressed, pulled to the scene point and let go there: the box's edges
    // follow the pointer.
    void PullTheHandle(ZSmartToolBox& box, BoxControlPointType kind, const QPointF& to)
    {
        ZBoxControlPointWidget* handle = HandleOf(box, kind);
        ASSERT_NE(handle, nullptr) << "the box shows no handles";
        const QPointF grip = GripOf(*handle);
        ASSERT_FALSE(grip.isNull()) << "the handle is covered";
        PressOnPage(grip);
        MoveHeldOnPage(grip, to);
        ReleaseOnPage(to);
    }

    // The page's view, where a person points.
    QGraphicsView* PageView() const { return this->CurrentPage()->GetPageContent(); }
    // A mouse event at a scene point, sent where the view shows it, as the pointer makes it.
    void MouseOnPage(
        QEvent::Type type, const QPointF& scenePoint, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QGraphicsView* view = PageView();
        // The view maps through the items' scene transforms, which the event loop keeps up to date.
        QCoreApplication::processEvents();
        const QPoint at = view->mapFromScene(scenePoint);
        QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    void PressOnPage(const QPointF& at)
    {
        MouseOnPage(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    }
    void ReleaseOnPage(const QPointF& at)
    {
        MouseOnPage(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    // Moves with the button held, in steps from one point to the other.
    void MoveHeldOnPage(const QPointF& from, const QPointF& to, int steps = 4)
    {
        for (int step = 1; step <= steps; ++step)
            MouseOnPage(
                QEvent::MouseMove, from + (to - from) * step / double(steps), Qt::NoButton, Qt::LeftButton);
    }
    void ClickOnPage(const QPointF& at)
    {
        PressOnPage(at);
        ReleaseOnPage(at);
    }
    // Pressed at from, moved in steps, released at to.
    void DragOnPage(const QPointF& from, const QPointF& to)
    {
        PressOnPage(from);
        MoveHeldOnPage(from, to);
        ReleaseOnPage(to);
    }

    // The pixels of the page's view, within the part of the scene given (all of the view when it is
    // null), that the screen shows otherwise than a fresh paint of the window draws them: what is left
    // on screen of an earlier drawing once the paints asked for have been made (waited for up to two
    // seconds). Under a virtual display only; -1 when the view is not on the screen. Both pictures are
    // kept as name-screen.png and name-drawn.png beside the screenshots.
    int PixelsLeftOnScreen(const QString& name, const QRectF& scenePart = QRectF()) const
    {
        QGraphicsView* view = PageView();
        const QPoint origin = view->viewport()->mapTo(this->Window(), QPoint());
        QRect shown(origin, view->viewport()->size());
        if (!scenePart.isNull())
            shown &= view->mapFromScene(scenePart).boundingRect().translated(origin);
        QImage onScreen;
        QImage fresh;
        int differing = -1;
        const auto compare = [&] {
            onScreen = QGuiApplication::primaryScreen()->grabWindow(this->Window()->winId()).toImage();
            fresh = this->Window()->grab().toImage();
            const QRect compared = shown.intersected(onScreen.rect()).intersected(fresh.rect());
            differing = compared.isEmpty() ? -1 : 0;
            for (int y = compared.top(); y <= compared.bottom(); ++y)
                for (int x = compared.left(); x <= compared.right(); ++x)
                    differing += (onScreen.pixel(x, y) & RGB_MASK) != (fresh.pixel(x, y) & RGB_MASK) ? 1 : 0;
            return differing <= 0;
        };
        (void)QTest::qWaitFor(compare, 2000);
        const QString shots = qEnvironmentVariable("VELMARIN_SCREENSHOT_DIR");
        if (!shots.isEmpty()) {
            onScreen.save(shots + QLatin1Char('/') + name + QStringLiteral("-screen.png"));
            fresh.save(shots + QLatin1Char('/') + name + QStringLiteral("-drawn.png"));
        }
        return differing;
    }

    // Whether a press at the scene point reaches the item first.
    bool PressReaches(const QGraphicsItem& item, const QPointF& at) const
    {
        return FirstPressTaker(at) == &item;
    }
    // A point of the item where a press reaches it; the null point when none does.
    QPointF GripOf(const QGraphicsItem& item) const
    {
        const QRectF place = item.sceneBoundingRect();
        for (int row = 1; row < 8; ++row) {
            for (int column = 1; column < 8; ++column) {
                const QPointF at(
                    place.left() + place.width() * column / 8, place.top() + place.height() * row / 8);
                if (PressReaches(item, at))
                    return at;
            }
        }
        return QPointF();
    }
    // The first item at the scene point that takes a press: a legend or a read-out may stand over what is
    // below. Runs' renderers and the annotation tools spread over the data area (an area's read-out) let
    // presses beside their boxes through.
    QGraphicsItem* FirstPressTaker(const QPointF& at) const
    {
        for (QGraphicsItem* shown : PageView()->items(PageView()->mapFromScene(at))) {
            if (shown->acceptedMouseButtons() == Qt::NoButton || !shown->isVisible()
                || dynamic_cast<const ZTwoDimensionDataRender*>(shown)
                || dynamic_cast<const ZAnnotationToolBase*>(shown))
                continue;
            return shown;
        }
        return nullptr;
    }
    // A point of the display's item, beside its axes and data, where a press reaches the item, the display
    // or a graph's plot area (which leave it to the item); null when there is none.
    QPointF FrameOf(WorkbookItem& item) const
    {
        const QRectF place = item.sceneBoundingRect();
        for (int row = 1; row < 32; ++row) {
            for (int column = 1; column < 32; ++column) {
                const QPointF at(
                    place.left() + place.width() * column / 32, place.top() + place.height() * row / 32);
                QGraphicsItem* first = FirstPressTaker(at);
                if (first
                    && (first == &item || first == item.GetContentWidget()
                        || dynamic_cast<VNPlotArea*>(first)))
                    return at;
            }
        }
        return QPointF();
    }
    // A point of the plot's data area that a press reaches, away from the sample's triangle: below it in
    // its middle, or above it near its ends.
    QPointF EmptyPlotPoint(VNPlotArea& plotArea) const
    {
        const QPointF candidates[] = { { 0.9, -3.0 }, { 0.1, 3.0 }, { 1.7, 3.0 }, { 0.9, -2.0 } };
        for (const QPointF& value : candidates) {
            const QPointF at = ScenePointOf(plotArea, value.x(), value.y());
            if (PressReaches(*plotArea.GetDataArea(), at))
                return at;
        }
        return QPointF();
    }
    // The scene point where the plot area's axes put the value pair.
    static QPointF ScenePointOf(VNPlotArea& plotArea, double x, double y)
    {
        ZLinearAxis* horizontal = plotArea.GetIndependentAxis();
        ZLinearAxis* vertical = plotArea.GetLeftAxes().first();
        return QPointF(horizontal->mapToScene(horizontal->ValueToPixel(x), 0).x(),
            vertical->mapToScene(0, vertical->ValueToPixel(y)).y());
    }
    // The values at a scene point on the plot area's axes.
    static QPointF ValuesAt(VNPlotArea& plotArea, const QPointF& scenePoint)
    {
        ZLinearAxis* horizontal = plotArea.GetIndependentAxis();
        ZLinearAxis* vertical = plotArea.GetLeftAxes().first();
        return QPointF(horizontal->PixelToValue(horizontal->mapFromScene(scenePoint).x()),
            vertical->PixelToValue(vertical->mapFromScene(scenePoint).y()));
    }
    // The time span of the box as a person reads it off the axis.
    static std::pair<double, double> StretchOf(VNPlotArea& plotArea, ZSmartToolBox& box)
    {
        return { ValuesAt(plotArea, box.mapToScene(box.rect().bottomLeft())).x(),
            ValuesAt(plotArea, box.mapToScene(box.rect().topRight())).x() };
    }
    // The handle of the box of that kind, where the page shows it; null before the box has its handles.
    static ZBoxControlPointWidget* HandleOf(ZSmartToolBox& box, BoxControlPointType kind)
    {
        for (ZBoxControlPointWidget* handle : box.GetControlPoints()) {
            if (handle->GetKind() == kind)
                return handle;
        }
        return nullptr;
    }
    static ZSmartToolBox* BoxOf(ZGraphSelectionTool& tool)
    {
        return tool.GetAnnotation() ? tool.GetAnnotation()->GetBox() : nullptr;
    }
    // The graph's selection tools in the order they were made.
    static QList<ZGraphSelectionTool*> SelectionToolsOf(VNLineGraph& graph)
    {
        QList<ZGraphSelectionTool*> tools;
        for (ZGraphTool* tool : graph.GetTools()) {
            if (auto* selection = qobject_cast<ZGraphSelectionTool*>(tool))
                tools << selection;
        }
        return tools;
    }

    // The texts shown in the item and its visible descendants, in the order of the items.
    static QStringList ShownTexts(const QGraphicsItem& item)
    {
        QStringList texts;
        if (!item.isVisible())
            return texts;
        if (auto* element = dynamic_cast<const ZTextElement*>(&item))
            texts << element->GetText();
        for (const QGraphicsItem* child : item.childItems())
            texts << ShownTexts(*child);
        return texts;
    }
    // The visible boxes of the page whose shown texts the test takes.
    QList<ZSmartToolBox*> ShownBoxesWhere(const std::function<bool(const QStringList&)>& takes) const
    {
        QList<ZSmartToolBox*> boxes;
        for (QGraphicsItem* item : this->CurrentPage()->GetContentScene()->items()) {
            auto* box = dynamic_cast<ZSmartToolBox*>(item);
            if (box && box->isVisible() && takes(ShownTexts(*box)))
                boxes << box;
        }
        return boxes;
    }
    // The shown curve-fit boxes of the page.
    QList<VNCurveFitAnnotationToolWidget*> ShownFitBoxes() const
    {
        QList<VNCurveFitAnnotationToolWidget*> boxes;
        for (QGraphicsItem* item : this->CurrentPage()->GetContentScene()->items()) {
            auto* box = dynamic_cast<VNCurveFitAnnotationToolWidget*>(item);
            if (box && box->isVisible())
                boxes << box;
        }
        return boxes;
    }
    // The value text a fit box shows beside the name of a parameter or a statistic ("m", "r").
    static QString FitBoxValue(const VNCurveFitAnnotationToolWidget& box, const QString& name)
    {
        CurveFitParameterWidget* shown = box.GetParameterWidget();
        if (!shown)
            return QString();
        for (const CurveFitParameterRow* row : shown->GetParameterRows()) {
            // A box built without names shows the parameter's symbol as the row's label.
            const ZTextElement* label = row->mName ? row->mName : row->mLabel;
            if (label && row->mValue && label->GetText() == name && row->mValue->isVisible())
                return row->mValue->GetText();
        }
        for (const CurveFitStatisticRow* row : shown->GetStatisticRows()) {
            if (row->mName && row->mValue && row->mName->GetText() == name && row->mValue->isVisible())
                return row->mValue->GetText();
        }
        return QString();
    }
    // The statistics table's rows as it shows them: name to value text.
    QMap<QString, QString> StatisticsTable() const
    {
        QMap<QString, QString> rows;
        const QList<ZSmartToolBox*> tables = ShownBoxesWhere(
            [](const QStringList& texts) { return texts.contains(QStringLiteral("Count")); });
        if (tables.size() != 1)
            return rows;
        const QStringList texts = ShownTexts(*tables.first());
        for (int i = 0; i + 1 < texts.size(); i += 2)
            rows.insert(texts[i], texts[i + 1]);
        return rows;
    }
    // The area tool's text ("0.867 V·s", the run's unit times seconds), empty when none is shown.
    QString AreaText() const
    {
        const QList<ZSmartToolBox*> areas = ShownBoxesWhere([](const QStringList& texts) {
            return texts.size() == 1 && texts.first().endsWith(QStringLiteral("\u00b7s"));
        });
        return areas.size() == 1 ? ShownTexts(*areas.first()).first() : QString();
    }
    // The linear fit's box, once its figures are in.
    VNCurveFitAnnotationToolWidget* LinearFitBox() const
    {
        for (VNCurveFitAnnotationToolWidget* box : ShownFitBoxes()) {
            bool m = false;
            NumberIn(FitBoxValue(*box, QStringLiteral("m")), &m);
            if (m)
                return box;
        }
        return nullptr;
    }

    // The figures a person reads off the table, the fit box and the area against those of the range.
    void ExpectTheStatistics(const RangeFigures& expected, const char* when)
    {
        SCOPED_TRACE(when);
        QMap<QString, QString> table;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                this->mClock->AdvanceMs(10);
                table = StatisticsTable();
                return NumberIn(table.value(QStringLiteral("Count"))) == expected.mCount;
            },
            5000))
            << "the table shows Count " << qPrintable(table.value(QStringLiteral("Count")));
        EXPECT_TRUE(Shows(table.value(QStringLiteral("Minimum")), expected.mMinimum)) << "Minimum";
        EXPECT_TRUE(Shows(table.value(QStringLiteral("Maximum")), expected.mMaximum)) << "Maximum";
        EXPECT_TRUE(Shows(table.value(QStringLiteral("Mean")), expected.mMean)) << "Mean";
    }
    void ExpectTheRangesFigures(const RangeFigures& expected, const char* when)
    {
        ExpectTheStatistics(expected, when);
        SCOPED_TRACE(when);

        VNCurveFitAnnotationToolWidget* fit = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                this->mClock->AdvanceMs(10);
                fit = LinearFitBox();
                return fit && ShowsFigures(FitBoxValue(*fit, QStringLiteral("m")), expected.mSlope, 3);
            },
            5000))
            << "the fit box shows m = "
            << qPrintable(fit ? FitBoxValue(*fit, QStringLiteral("m")) : QStringLiteral("(no box)"));
        if (fit) {
            EXPECT_TRUE(ShowsFigures(FitBoxValue(*fit, QStringLiteral("b")), expected.mIntercept, 3)) << "b";
            EXPECT_TRUE(Shows(FitBoxValue(*fit, QStringLiteral("r")), expected.mCorrelation)) << "r";
        }

        QString area;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                this->mClock->AdvanceMs(10);
                area = AreaText();
                return Shows(area, expected.mArea);
            },
            5000))
            << "the area reads " << qPrintable(area);
    }
};

using RoadGraphToolFixture = RoadGraphTools<RoadPageFixture>;
