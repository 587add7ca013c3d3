// Σ on a graph's tool bar as a teacher uses it: a statistic ticked in its list, then Σ pressed, shows
// the statistics of the run the graph draws; Show as Table ticked shows them at once, and Σ shows so.
#include "tests/CrossPlatform/app/road/RoadGraphToolFixture.h"

#include "CrossPlatform/properties/ui/editors/ZCheckListWithStateButton.h"

#include <QTest>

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

} // namespace
