// Σ on a graph's tool bar as a teacher uses it: a statistic ticked in its list, then Σ pressed, shows
// the statistics of the run the graph draws; Show as Table ticked shows them at once, and Σ shows so.
// The fits' list goes once a model is ticked in it.
#include "tests/CrossPlatform/app/road/RoadGraphToolFixture.h"

#include "CrossPlatform/properties/ui/editors/ZCheckListWithStateButton.h"

#include <QPointer>
#include <QTest>
#include <QWindow>

namespace {

class GraphStatisticsButtonRoadTest : public RoadGraphToolFixture
{
protected:
    // The shown boxes' texts, one "text/text" line per box.
    QStringList BoxesShown() const
    {
        QStringList boxes;
        for (ZSmartToolBox* box : ShownBoxesWhere([](const QStringList& texts) { return !texts.isEmpty(); }))
            boxes << ShownTexts(*box).join(QLatin1Char('/'));
        boxes.sort();
        return boxes;
    }
    // The figure a box shows for the statistic ("Minimum: -3.816", or a table's "Minimum/-3.816/...").
    static QString FigureOf(const QStringList& boxes, const QString& statistic)
    {
        for (const QString& box : boxes) {
            const QStringList parts = box.split(QLatin1Char('/'));
            for (int i = 0; i < parts.size(); ++i) {
                if (parts[i].startsWith(statistic + QLatin1String(": ")))
                    return parts[i].section(QStringLiteral(": "), 1);
                if (parts[i] == statistic && i + 1 < parts.size())
                    return parts[i + 1];
            }
        }
        return QString();
    }
    // A click where the widget's point shows, handed to the window as the system hands it: an open list
    // takes it first.
    void ClickOnScreen(QWidget& widget, const QPoint& point)
    {
        QWindow* window = Window()->windowHandle();
        const QPoint at = window->mapFromGlobal(widget.mapToGlobal(point));
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
    }
    // The centre of Σ's arrow, as the style lays the split button out.
    static QPoint ArrowOf(ZCheckListWithStateButton& sigma)
    {
        QStyleOptionToolButton option;
        option.initFrom(&sigma);
        option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
        option.features = QStyleOptionToolButton::MenuButtonPopup;
        return sigma.style()
            ->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, &sigma)
            .center();
    }
    // The program's next lists, as many as asked, popped up where it pops them and left to the clicks
    // (a list runs until a click puts it away); the last one shown is kept.
    void LeaveTheListsOpen(QPointer<QMenu>& shown, int times)
    {
        ScriptedAsker* asker = mAsker.get();
        for (int time = 0; time < times; ++time) {
            mAsker->AnswerMenu(QStringLiteral("QMenu"), [&shown, asker](QMenu& menu) -> QAction* {
                shown = &menu;
                menu.popup(asker->Requests().last().mPosition);
                return nullptr;
            });
        }
    }
    // The entry of the open list that the test takes, with the list of entries that holds it.
    static QPair<QMenu*, QAction*> EntryOfTheOpenList(
        const QPointer<QMenu>& shown, const std::function<bool(const QAction&)>& takes)
    {
        auto* list = shown ? shown->findChild<QMenu*>("CheckListWithStateButtonMenu") : nullptr;
        for (QAction* action : list ? list->actions() : QList<QAction*>()) {
            if (takes(*action))
                return { list, action };
        }
        return { list, nullptr };
    }
    bool SigmaShownPressed(WorkbookItem& item) const
    {
        auto* sigma
            = qobject_cast<ZCheckListWithStateButton*>(ToolBarButton(item, QStringLiteral("Statistics")));
        return sigma && sigma->isChecked();
    }
    // The boxes once they show both figures, or what they show after a bounded wait.
    QStringList AwaitFigures(const RangeFigures& whole)
    {
        QStringList boxes;
        // The callers read what the boxes then show.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                mClock->AdvanceMs(10);
                boxes = BoxesShown();
                return Shows(FigureOf(boxes, QStringLiteral("Minimum")), whole.mMinimum)
                    && Shows(FigureOf(boxes, QStringLiteral("Mean")), whole.mMean);
            },
            3000));
        return boxes;
    }
};

TEST_F(GraphStatisticsButtonRoadTest, SigmaPressedAfterAStatisticIsTickedInItsListShowsTheStatistics)
{
    OpenTheSample();
    const RecordedRun run = SampleRun();
    ASSERT_EQ(run.mValues.size(), 37) << "the sample did not open with its triangle";
    WorkbookItem* item = nullptr;
    VNLineGraph* graph = SampleGraph(&item);
    ASSERT_NE(graph, nullptr);
    const RangeFigures whole = FiguresOf(run, -1, 10);
    const QPointF frame = FrameOf(*item);
    ASSERT_FALSE(frame.isNull()) << "the graph's frame is covered";
    ClickOnPage(frame);
    ASSERT_TRUE(item->isSelected()) << "the click did not choose the graph";
    const QStringList before = BoxesShown();

    // Minimum ticked in Σ's list beside the Mean it has: nothing shows yet, and Σ shows so.
    TickListEntry(*item, QStringLiteral("Statistics"), QStringLiteral("Minimum"),
        [](const QAction& action) { return action.text() == QLatin1String("Minimum"); });
    EXPECT_EQ(BoxesShown(), before);
    EXPECT_FALSE(SigmaShownPressed(*item));
    // Σ pressed: the run's minimum and mean, against a plain loop over its samples.
    ClickToolBar(*item, QStringLiteral("Statistics"));
    QStringList shown = AwaitFigures(whole);
    RecordProperty("shown_after_sigma", qPrintable(shown.join(QLatin1String(" | "))));
    EXPECT_TRUE(Shows(FigureOf(shown, QStringLiteral("Minimum")), whole.mMinimum))
        << qPrintable(shown.join(" | "));
    EXPECT_TRUE(Shows(FigureOf(shown, QStringLiteral("Mean")), whole.mMean)) << qPrintable(shown.join(" | "));
    EXPECT_TRUE(SigmaShownPressed(*item)) << "Σ does not show pressed while the statistics show";
    // Σ pressed again puts them away.
    ClickToolBar(*item, QStringLiteral("Statistics"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            mClock->AdvanceMs(10);
            return BoxesShown() == before;
        },
        3000))
        << qPrintable(BoxesShown().join(" | "));
    EXPECT_FALSE(SigmaShownPressed(*item));

    // Show as Table ticked shows the table at once, and Σ shows pressed: its next press puts it away.
    TickListEntry(*item, QStringLiteral("Statistics"), QStringLiteral("Show as Table"),
        [](const QAction& action) { return action.text() == QLatin1String("Show as Table"); });
    shown = AwaitFigures(whole);
    RecordProperty("shown_after_table_tick", qPrintable(shown.join(QLatin1String(" | "))));
    EXPECT_TRUE(Shows(FigureOf(shown, QStringLiteral("Minimum")), whole.mMinimum))
        << qPrintable(shown.join(" | "));
    EXPECT_TRUE(SigmaShownPressed(*item)) << "the table shows while Σ does not";
}

// Σ's arrow as a person clicks it, with the list popped up where the program pops it and left open: a
// click on an entry ticks it and keeps the list open, a click on the arrow again puts the list away
// without pressing Σ or opening it anew, and the next click opens it again; Show as Table ticked
// presses Σ once and opens no second list.
TEST_F(GraphStatisticsButtonRoadTest, SigmasArrowClickedAgainPutsItsListAwayAndTheNextClickOpensIt)
{
    OpenTheSample();
    WorkbookItem* item = nullptr;
    ASSERT_NE(SampleGraph(&item), nullptr);
    const QPointF frame = FrameOf(*item);
    ASSERT_FALSE(frame.isNull()) << "the graph's frame is covered";
    ClickOnPage(frame);
    ASSERT_TRUE(item->isSelected()) << "the click did not choose the graph";
    ZCheckListWithStateButton* sigma = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            sigma = qobject_cast<ZCheckListWithStateButton*>(
                ToolBarButton(*item, QStringLiteral("Statistics")));
            return sigma && sigma->isVisible();
        },
        2000))
        << "no Σ on the graph's tool bar";
    QPointer<QMenu> shown;
    LeaveTheListsOpen(shown, 2);
    const auto lists = [this] { return mAsker->RequestsOf(QStringLiteral("QMenu")).size(); };
    const auto entry = [&shown](const QString& text) {
        return EntryOfTheOpenList(shown, [&text](const QAction& action) { return action.text() == text; });
    };
    const int before = lists();

    ClickOnScreen(*sigma, ArrowOf(*sigma));
    ASSERT_EQ(lists(), before + 1) << "the first click on the arrow opened no list";
    ASSERT_TRUE(shown && QTest::qWaitFor([&shown] { return shown && shown->isVisible(); }, 2000));
    const QPair<QMenu*, QAction*> minimum = entry(QStringLiteral("Minimum"));
    ASSERT_TRUE(minimum.first && minimum.second) << "the list holds no Minimum";
    ClickOnScreen(*minimum.first, minimum.first->actionGeometry(minimum.second).center());
    // The list is made anew from the ticked value.
    const QPair<QMenu*, QAction*> ticked = entry(QStringLiteral("Minimum"));
    EXPECT_TRUE(ticked.second && ticked.second->isChecked()) << "Minimum shows no tick";
    EXPECT_TRUE(shown && shown->isVisible()) << "ticking an entry put the list away";
    EXPECT_FALSE(SigmaShownPressed(*item)) << "ticking Minimum pressed Σ";

    // The arrow again: the list goes, Σ stays as it was, and no list opens by itself.
    ClickOnScreen(*sigma, ArrowOf(*sigma));
    EXPECT_TRUE(QTest::qWaitFor([&shown] { return !shown || !shown->isVisible(); }, 2000))
        << "the second click left the list open";
    QCoreApplication::processEvents();
    EXPECT_EQ(lists(), before + 1) << "the second click opened the list anew";
    EXPECT_FALSE(SigmaShownPressed(*item)) << "the second click on the arrow pressed Σ";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // The third click opens it; Show as Table ticked there presses Σ once, and the list stays the one.
    sigma = qobject_cast<ZCheckListWithStateButton*>(ToolBarButton(*item, QStringLiteral("Statistics")));
    ASSERT_NE(sigma, nullptr);
    ClickOnScreen(*sigma, ArrowOf(*sigma));
    ASSERT_EQ(lists(), before + 2) << "the third click on the arrow opened no list";
    ASSERT_TRUE(shown && QTest::qWaitFor([&shown] { return shown && shown->isVisible(); }, 2000));
    const QPair<QMenu*, QAction*> table = entry(QStringLiteral("Show as Table"));
    ASSERT_TRUE(table.first && table.second) << "the list holds no Show as Table";
    ClickOnScreen(*table.first, table.first->actionGeometry(table.second).center());
    EXPECT_TRUE(SigmaShownPressed(*item)) << "Show as Table did not press Σ";
    SaveScreenshot(QStringLiteral("road-sigma-show-as-table"));
    EXPECT_EQ(lists(), before + 2) << "Show as Table opened the list anew";
    QCoreApplication::processEvents();
    EXPECT_EQ(lists(), before + 2) << "the list opened again by itself";
    sigma = qobject_cast<ZCheckListWithStateButton*>(ToolBarButton(*item, QStringLiteral("Statistics")));
    ASSERT_NE(sigma, nullptr);
    ClickOnScreen(*sigma, ArrowOf(*sigma));
    EXPECT_TRUE(QTest::qWaitFor([&shown] { return !shown || !shown->isVisible(); }, 2000));
    EXPECT_EQ(lists(), before + 2);
    EXPECT_TRUE(SigmaShownPressed(*item)) << "putting the list away let Σ go";
}

// The fits' list as a person uses it: its arrow clicked, and Linear clicked in the list that pops up: the
// list goes, so that the fit shows, and the fit's box gives the run's line, against a least-squares loop
// over its samples.
TEST_F(GraphStatisticsButtonRoadTest, TickingAModelInTheFitsListPutsTheListAwayAndShowsItsFit)
{
    OpenTheSample();
    const RecordedRun run = SampleRun();
    ASSERT_EQ(run.mValues.size(), 37) << "the sample did not open with its triangle";
    WorkbookItem* item = nullptr;
    ASSERT_NE(SampleGraph(&item), nullptr);
    const RangeFigures whole = FiguresOf(run, -1, 10);
    const QPointF frame = FrameOf(*item);
    ASSERT_FALSE(frame.isNull()) << "the graph's frame is covered";
    ClickOnPage(frame);
    ZCheckListWithStateButton* fits = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            fits
                = qobject_cast<ZCheckListWithStateButton*>(ToolBarButton(*item, QStringLiteral("CurveFits")));
            return fits && fits->isVisible();
        },
        2000))
        << "no fits' button on the graph's tool bar";
    QPointer<QMenu> shown;
    LeaveTheListsOpen(shown, 1);
    ClickOnScreen(*fits, ArrowOf(*fits));
    ASSERT_TRUE(shown && QTest::qWaitFor([&shown] { return shown && shown->isVisible(); }, 2000))
        << "the arrow opened no list";
    const QPair<QMenu*, QAction*> linear = EntryOfTheOpenList(
        shown, [](const QAction& action) { return action.text().startsWith(QStringLiteral("Linear:")); });
    ASSERT_TRUE(linear.first && linear.second) << "the list holds no linear fit";
    ClickOnScreen(*linear.first, linear.first->actionGeometry(linear.second).center());
    EXPECT_TRUE(QTest::qWaitFor([&shown] { return !shown || !shown->isVisible(); }, 2000))
        << "the list stays open over the graph after Linear was ticked";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    VNCurveFitAnnotationToolWidget* fit = nullptr;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            mClock->AdvanceMs(10);
            fit = LinearFitBox();
            return fit && ShowsFigures(FitBoxValue(*fit, QStringLiteral("m")), whole.mSlope, 3);
        },
        5000))
        << "the fit box shows m = "
        << qPrintable(fit ? FitBoxValue(*fit, QStringLiteral("m")) : QStringLiteral("(no box)")) << " for "
        << whole.mSlope;
    if (fit)
        EXPECT_TRUE(ShowsFigures(FitBoxValue(*fit, QStringLiteral("b")), whole.mIntercept, 3)) << "b";
    SaveScreenshot(QStringLiteral("road-fit-ticked"));
}

} // namespace
