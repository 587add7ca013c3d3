// The sample's voltage graph scaled as a teacher scales it: "Autoscale from Zero" from the plot area's
// context menu, and the wheel over its axes; each step is named in the Edit menu and undone by
// Ctrl+Z. Made short by its frame's handle, Scale every axis still fits the run with small margins.
// Each axis's own menu opens its properties, where it is given a name of the teacher's.
#include "tests/CrossPlatform/app/road/RoadGraphToolFixture.h"
#include "tests/CrossPlatform/app/road/RoadPageFixture.h"
#include "tests/CrossPlatform/app/road/RoadPropertyDialog.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/recording/RecordedRun.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNLinearAxis.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "tests/support/LogCapture.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>

namespace {

class AxisScaleRoadTest : public RoadGraphTools<RoadPageFixture>
{
protected:
    QString UndoText() const { return Action("mActionUndo") ? Action("mActionUndo")->text() : QString(); }
    QGraphicsView* View() const { return CurrentPage()->GetContentScene()->views().value(0); }
    QWindow* Screen() const { return Window()->windowHandle(); }
    QPoint At(const QPointF& scenePoint) const
    {
        QGraphicsView* view = View();
        return view->viewport()->mapTo(Window(), view->mapFromScene(scenePoint));
    }
    // One notch of the wheel at the scene point, away from the person (up) or towards them.
    void Wheel(const QPointF& scenePoint, bool up)
    {
        QWidget* viewport = View()->viewport();
        const QPoint at = View()->mapFromScene(scenePoint);
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, up ? 120 : -120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        QCoreApplication::processEvents();
    }
    // The sample's recorded voltage run.
    static RecordedRun SampleRun()
    {
        ZDataMeasurement* voltage = MeasurementNamed(QStringLiteral("Voltage"));
        QList<QUuid> runs;
        if (voltage)
            voltage->GetDataSetIdsOfGroup(
                runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
        return runs.size() == 1 ? RecordedRun::Read(*voltage, runs.first()) : RecordedRun();
    }
    // The graph of the sample's first page.
    VNLineGraph* SampleGraph()
    {
        Window()->show();
        OpenThroughTheFileMenu(mSample);
        ClickPageTab(0);
        if (HasFatalFailure())
            return nullptr;
        for (WorkbookItem* item : CurrentPage()->GetContentScene()->GetItems()) {
            if (auto* graph = qobject_cast<VNLineGraph*>(item->GetContentWidget()))
                return graph;
        }
        return nullptr;
    }
};

TEST_F(AxisScaleRoadTest, AutoscaleFromZeroScalesTheVoltageWithZeroInRangeAsOneUndoStep)
{
    VNLineGraph* graph = SampleGraph();
    ASSERT_NE(graph, nullptr);
    VNPlotArea* plotArea = graph->GetPlotAreas().value(0);
    ASSERT_NE(plotArea, nullptr);
    ZLinearAxis* vertical = plotArea->GetLeftAxes().value(0);
    ASSERT_NE(vertical, nullptr);
    ZDataMeasurement* voltage = MeasurementNamed(QStringLiteral("Voltage"));
    ASSERT_NE(voltage, nullptr);
    QList<QUuid> runs;
    voltage->GetDataSetIdsOfGroup(runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
    ASSERT_EQ(runs.size(), 1);
    const RecordedRun run = RecordedRun::Read(*voltage, runs.first());
    ASSERT_FALSE(run.mValues.isEmpty());
    const double low = *std::min_element(run.mValues.begin(), run.mValues.end());
    const double high = *std::max_element(run.mValues.begin(), run.mValues.end());
    ASSERT_GT(high, 0.0);
    // A range that leaves zero and most of the run out, as after a zoom on its highest values.
    // road: set-up
    vertical->SetRange(high / 2, high);
    const double before[] = { vertical->GetMinimum(), vertical->GetMaximum() };
    const int steps = ZUndoStack::Instance()->ActiveIndex();
    const QString undoBefore = UndoText();

    const QString entry = ZResourceManager::GetString(13095);
    auto chosen = std::make_shared<bool>(false);
    mAsker->AnswerMenu(
        QStringLiteral("ZPropertyContextMenu"), [this, entry, chosen](QMenu& menu) -> QAction* {
            QAction* action = ChooseEntry(menu, entry);
            *chosen = action != nullptr;
            return action;
        });
    const QPointF inside = plotArea->GetDataArea()->sceneBoundingRect().center();
    QTest::mouseMove(Screen(), At(inside));
    QTest::mouseClick(Screen(), Qt::RightButton, {}, At(inside));
    ASSERT_TRUE(*chosen) << "the plot area's menu has no " << entry.toStdString();

    // Zero and every value of the run in range, as one step of the Edit menu.
    EXPECT_LE(vertical->GetMinimum(), std::min(0.0, low));
    EXPECT_GE(vertical->GetMaximum(), std::max(0.0, high));
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), steps + 1);
    EXPECT_EQ(UndoText(), ZResourceManager::GetString(10440) + QLatin1Char(' ') + entry);

    UndoByTheKeyboard();
    EXPECT_DOUBLE_EQ(vertical->GetMinimum(), before[0]);
    EXPECT_DOUBLE_EQ(vertical->GetMaximum(), before[1]);
    EXPECT_EQ(UndoText(), undoBefore);
}

TEST_F(AxisScaleRoadTest, EachWheelZoomOfAnAxisIsAStepTheEditMenuNamesAndCtrlZUndoes)
{
    VNLineGraph* graph = SampleGraph();
    ASSERT_NE(graph, nullptr);
    VNPlotArea* plotArea = graph->GetPlotAreas().value(0);
    ASSERT_NE(plotArea, nullptr);
    ZLinearAxis* vertical = plotArea->GetLeftAxes().value(0);
    ZLinearAxis* horizontal = plotArea->GetIndependentAxis();
    ASSERT_TRUE(vertical && horizontal);
    const QString bad = QStringLiteral("bad resource ID");
    const struct
    {
        const char* mWhere;
        QPointF mAt;
        ZLinearAxis* mScaled;
        // The text of a scaled axis, with its measurement and unit.
        int mScaleText;
        const char* mName;
        const char* mUnit;
    } cases[] = {
        { "value axis", vertical->sceneBoundingRect().center(), vertical, 11481, "Voltage", "V" },
        { "time axis", horizontal->sceneBoundingRect().center(), horizontal, 11479, "Time", "s" },
    };
    for (const auto& place : cases) {
        SCOPED_TRACE(place.mWhere);
        const double span = place.mScaled->GetMaximum() - place.mScaled->GetMinimum();
        const int steps = ZUndoStack::Instance()->ActiveIndex();
        const QString undoBefore = UndoText();
        Wheel(place.mAt, true);
        // Up zooms out: the span grows by a tenth.
        EXPECT_NEAR(place.mScaled->GetMaximum() - place.mScaled->GetMinimum(), span * 1.1, span * 1e-9);
        EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), steps + 1);
        const QString text = UndoText();
        EXPECT_TRUE(text.startsWith(ZResourceManager::GetString(10440) + QLatin1Char(' ')))
            << text.toStdString();
        EXPECT_GT(text.size(), ZResourceManager::GetString(10440).size() + 1) << "the step has no text";
        EXPECT_FALSE(text.contains(bad)) << text.toStdString();
        // A zoom is named a zoom, not a move.
        EXPECT_EQ(text,
            ZResourceManager::GetString(10440) + QLatin1Char(' ')
                + ZResourceManager::GetString(place.mScaleText)
                      .arg(QString::fromLatin1(place.mName), QString::fromLatin1(place.mUnit)));
        UndoByTheKeyboard();
        EXPECT_NEAR(place.mScaled->GetMaximum() - place.mScaled->GetMinimum(), span, span * 1e-9);
        EXPECT_EQ(UndoText(), undoBefore);
    }
}

// A click on the graph's value axis shows the axis's buttons: each names what it does, and no text the
// program asks for is missing from its table.
TEST_F(AxisScaleRoadTest, AClickOnTheValueAxisShowsItsButtonsWithTheirTexts)
{
    VNLineGraph* graph = SampleGraph();
    ASSERT_NE(graph, nullptr);
    VNPlotArea* plotArea = graph->GetPlotAreas().value(0);
    ASSERT_NE(plotArea, nullptr);
    ZLinearAxis* vertical = plotArea->GetLeftAxes().value(0);
    ASSERT_NE(vertical, nullptr);
    const LogCapture log;
    QGraphicsView* view = View();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
        view->mapFromScene(vertical->sceneBoundingRect().center()));
    QStringList tips;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            tips.clear();
            for (QGraphicsItem* item : view->scene()->items()) {
                if (item->isVisible() && !item->toolTip().isEmpty() && vertical->isAncestorOf(item))
                    tips << item->toolTip();
            }
            return !tips.isEmpty();
        },
        2000))
        << "the axis shows no buttons";
    EXPECT_FALSE(tips.join(QLatin1Char('|')).contains(QStringLiteral("bad resource ID")))
        << tips.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(log.Count(QStringLiteral("no text for identifier")), 0)
        << log.Lines().filter(QStringLiteral("no text")).join(QLatin1Char('|')).toStdString();
    SaveScreenshot(QStringLiteral("axis-buttons"));
}

// The sample's graph made short by pulling its frame's bottom handle up, then Scale every axis on its
// tool bar: the vertical axis holds the run, read by a loop over its values, with margins that together
// take no more than a fifth of the axis, and every value lies inside the plot.
TEST_F(AxisScaleRoadTest, ScaleEveryAxisFitsTheRunWithSmallMarginsOnAShortGraph)
{
    VNLineGraph* graph = SampleGraph();
    ASSERT_NE(graph, nullptr);
    WorkbookItem* item = nullptr;
    for (WorkbookItem* candidate : CurrentPage()->GetContentScene()->GetItems())
        item = candidate->GetContentWidget() == graph ? candidate : item;
    ASSERT_NE(item, nullptr);
    VNPlotArea* plotArea = graph->GetPlotAreas().value(0);
    ASSERT_NE(plotArea, nullptr);
    ZLinearAxis* vertical = plotArea->GetLeftAxes().value(0);
    ASSERT_NE(vertical, nullptr);
    const RecordedRun run = SampleRun();
    ASSERT_FALSE(run.mValues.isEmpty());
    double low = run.mValues.first();
    double high = low;
    for (double value : run.mValues) {
        low = std::min(low, value);
        high = std::max(high, value);
    }
    ASSERT_LT(low, high);

    const QPointF frame = FrameOf(*item);
    ASSERT_FALSE(frame.isNull()) << "the graph's frame is covered";
    ClickOnPage(frame);
    ASSERT_TRUE(QTest::qWaitFor([item] { return item->isSelected(); }, 2000)) << "the click chose no graph";
    BoxControlPoint* bottom = Handle(*item, ControlPointBottom);
    ASSERT_NE(bottom, nullptr) << "the chosen graph shows no bottom handle";
    const QGraphicsView* view = View();
    const int tall = view->mapFromScene(item->sceneBoundingRect().bottomLeft()).y()
        - view->mapFromScene(item->sceneBoundingRect().topLeft()).y();
    ASSERT_NO_FATAL_FAILURE(PullTheFrameHandle(*bottom, QPoint(0, -(tall - 160))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return vertical->GetScaleGeometry().height() < 120; }, 2000))
        << "the vertical axis is " << vertical->GetScaleGeometry().height() << " pixels long";

    ClickToolBar(*item, QStringLiteral("PropAutoScale"));
    const auto fitted = [&] {
        const double shown = vertical->GetMaximum() - vertical->GetMinimum();
        return vertical->GetMinimum() <= low && vertical->GetMaximum() >= high
            && shown - (high - low) <= 0.2 * shown * (1 + 1e-9);
    };
    EXPECT_TRUE(QTest::qWaitFor(fitted, 2000))
        << "the axis runs from " << vertical->GetMinimum() << " to " << vertical->GetMaximum()
        << " for a run from " << low << " to " << high << " on " << vertical->GetScaleGeometry().height()
        << " pixels";
    const QRectF data = plotArea->GetDataArea()->sceneBoundingRect();
    for (double value : { low, high }) {
        const double y = vertical->mapToScene(QPointF(0, vertical->ValueToPixel(value))).y();
        EXPECT_TRUE(y >= data.top() && y <= data.bottom()) << value << " is drawn outside the plot";
    }
    SaveScreenshot(QStringLiteral("axis-scale-short-graph"));
}

// A right click on either axis: the menu's last entry names the graph's axis and opens its properties,
// where a name of the teacher's is ticked and typed; the axis shows that name, with its measurement's
// unit, from then on.
TEST_F(AxisScaleRoadTest, EachAxisMenuOpensTheAxisPropertiesWhereItsNameIsTyped)
{
    VNLineGraph* graph = SampleGraph();
    ASSERT_NE(graph, nullptr);
    VNPlotArea* plotArea = graph->GetPlotAreas().value(0);
    ASSERT_NE(plotArea, nullptr);
    struct Case
    {
        const char* mWhich;
        ZLinearAxis* mAxis;
        QString mName;
    };
    const Case cases[] = {
        { "vertical", plotArea->GetLeftAxes().value(0), QStringLiteral("Height (cm)") },
        { "horizontal", plotArea->GetIndependentAxis(), QStringLiteral("Elapsed (s)") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhich);
        ASSERT_NE(c.mAxis, nullptr);
        const QString before = c.mAxis->GetDataSelector()->GetText();
        ASSERT_TRUE(before.endsWith(QLatin1Char(')'))) << before.toStdString();
        QString lastEntry;
        mAsker->AnswerMenu(QStringLiteral("ZPropertyContextMenu"), [&](QMenu& menu) -> QAction* {
            QAction* last = nullptr;
            for (QAction* action : menu.actions()) {
                if (!action->isSeparator() && action->isVisible())
                    last = action;
            }
            lastEntry = last ? last->text() : QString();
            return last ? ChooseEntry(menu, lastEntry) : nullptr;
        });
        bool typed = false;
        mAsker->AnswerDialog(QStringLiteral("PropertyDialog"), [&](QDialog& dialog) {
            dialog.show();
            QCoreApplication::processEvents();
            const QString group = ZResourceManager::GetString(11093);
            auto* show = EditorOfDialogRow<QCheckBox>(dialog, group, ZResourceManager::GetString(11268));
            auto* name = EditorOfDialogRow<QLineEdit>(dialog, group, ZResourceManager::GetString(11271));
            EXPECT_TRUE(show && name) << "the dialog has no place for the axis's name";
            if (show && name) {
                const int box = show->height() / 2;
                QTest::mouseClick(show, Qt::LeftButton, Qt::NoModifier, QPoint(box, box));
                QTest::mouseClick(name, Qt::LeftButton, Qt::NoModifier, name->rect().center());
                QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(name, c.mName);
                QTest::keyClick(name, Qt::Key_Return);
                typed = true;
            }
            auto* buttons = dialog.findChild<QDialogButtonBox*>();
            QPushButton* ok = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
            if (ok)
                QTest::mouseClick(ok, Qt::LeftButton, Qt::NoModifier, ok->rect().center());
            return int(QDialog::Accepted);
        });
        const int asked = mAsker->RequestsOf(QStringLiteral("PropertyDialog")).size();
        const QPoint at = At(c.mAxis->sceneBoundingRect().center());
        QTest::mouseMove(Screen(), at);
        QTest::mouseClick(Screen(), Qt::RightButton, {}, at);
        EXPECT_EQ(lastEntry, QStringLiteral("Axis Properties…"));
        ASSERT_EQ(mAsker->RequestsOf(QStringLiteral("PropertyDialog")).size(), asked + 1)
            << "the menu's last entry opened nothing";
        ASSERT_TRUE(typed);
        // The measurement's unit follows the name, as it followed the measurement's own.
        const QString shown = c.mName + before.mid(before.lastIndexOf(QStringLiteral(" (")));
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.mAxis->GetDataSelector()->GetText() == shown; }, 2000))
            << "the axis reads " << c.mAxis->GetDataSelector()->GetText().toStdString() << " for "
            << shown.toStdString();
    }
    SaveScreenshot(QStringLiteral("axis-names-typed"));
}

} // namespace
