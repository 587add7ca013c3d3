// The read-outs of a graph as a teacher piles them up on the sample's first page: Σ with Minimum,
// Maximum, Mean and Count, then a linear fit. Every read-out (the statistics, the fit's box, the legend)
// stands apart from the others inside the plot, the fit's box dragged towards the plot's edge stops there,
// and the page prints them as they show.
#include "tests/CrossPlatform/app/road/RoadGraphToolFixture.h"
#include "tests/CrossPlatform/app/road/RoadPrintOut.h"

#include "CrossPlatform/tables/VNDataLegend.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ReadoutPlacement.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

struct Readout
{
    QString mText;
    QRectF mPlace;
};

class GraphReadoutsRoadTest : public RoadGraphToolFixture
{
protected:
    // The read-outs the plot shows, where the page shows them: its legend and every box that shows a
    // text (a statistic, a fit's figures).
    static QList<Readout> ReadoutsOf(VNPlotArea& plotArea)
    {
        QList<Readout> found;
        QList<QGraphicsItem*> items { &plotArea };
        while (!items.isEmpty()) {
            QGraphicsItem* item = items.takeFirst();
            if (!item->isVisible())
                continue;
            const QString text = ShownTexts(*item).join(QLatin1Char(' ')).simplified();
            if (item == plotArea.GetLegend() || (dynamic_cast<ZSmartToolBox*>(item) && !text.isEmpty())) {
                found.append({ item == plotArea.GetLegend() ? QStringLiteral("the legend") : text,
                    item->sceneBoundingRect() });
                continue;
            }
            items << item->childItems();
        }
        return found;
    }
    // Every read-out inside the data area, and no two on each other.
    static void ExpectApartAndInside(VNPlotArea& plotArea, const char* when)
    {
        SCOPED_TRACE(when);
        const QRectF area = plotArea.GetDataArea()->sceneBoundingRect().adjusted(-0.5, -0.5, 0.5, 0.5);
        const QList<Readout> readouts = ReadoutsOf(plotArea);
        for (int i = 0; i < readouts.size(); ++i) {
            EXPECT_TRUE(area.contains(readouts[i].mPlace))
                << qPrintable(readouts[i].mText.left(40)) << " reaches out of the plot";
            for (int j = i + 1; j < readouts.size(); ++j) {
                const QRectF shared = readouts[i].mPlace.intersected(readouts[j].mPlace);
                EXPECT_FALSE(shared.width() > 0.5 && shared.height() > 0.5) << qPrintable(
                    readouts[i].mText.left(40)) << " lies on " << qPrintable(readouts[j].mText.left(40));
            }
        }
    }
    void PrintThePageTo(const QString& pdf)
    {
        mAsker->AnswerDialog(QStringLiteral("PrintDialog"), [pdf](QDialog& dialog) {
            auto& print = static_cast<QPrintDialog&>(dialog);
            print.printer()->setOutputFormat(QPrinter::PdfFormat);
            print.printer()->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        });
        mAsker->Answer(QStringLiteral("PrintWritten"), ZAskButton::Ok);
        ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionPrint")));
        ASSERT_TRUE(QFile::exists(pdf)) << "nothing was printed";
    }
};

TEST_F(GraphReadoutsRoadTest, StatisticsFitsAndTheLegendStandApartInsideThePlotOnScreenAndOnTheSheet)
{
    OpenTheSample();
    WorkbookItem* item = nullptr;
    VNLineGraph* graph = SampleGraph(&item);
    ASSERT_NE(graph, nullptr);
    VNPlotArea* plotArea = graph->GetPlotAreas().value(0);
    ASSERT_NE(plotArea, nullptr);
    const QPointF frame = FrameOf(*item);
    ASSERT_FALSE(frame.isNull()) << "the graph's frame is covered";
    ClickOnPage(frame);
    ASSERT_TRUE(item->isSelected()) << "the click did not choose the graph";

    // Σ with four statistics: four boxes beside the legend.
    for (const QString& entry :
        { QStringLiteral("Minimum"), QStringLiteral("Maximum"), QStringLiteral("Count") })
        TickListEntry(*item, QStringLiteral("Statistics"), entry,
            [entry](const QAction& action) { return action.text() == entry; });
    ClickToolBar(*item, QStringLiteral("Statistics"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            mClock->AdvanceMs(10);
            return ReadoutsOf(*plotArea).size() == 5;
        },
        3000))
        << ReadoutsOf(*plotArea).size() << " read-outs show";
    ExpectApartAndInside(*plotArea, "four statistics");
    SaveScreenshot(QStringLiteral("readouts-statistics"));

    // A linear fit: its box keeps clear of the statistics.
    ASSERT_NO_FATAL_FAILURE(TickCurveFitOnTheToolBar(*item, QStringLiteral("Linear")));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            mClock->AdvanceMs(10);
            return LinearFitBox() != nullptr;
        },
        5000))
        << "no fit box shows";
    ExpectApartAndInside(*plotArea, "a fit and four statistics");
    SaveScreenshot(QStringLiteral("readouts-fits"));

    // The linear fit's box dragged down past the plot's bottom edge stops at it; Undo takes it back.
    VNCurveFitAnnotationToolWidget* shown = LinearFitBox();
    ASSERT_NE(shown, nullptr);
    // The box that frames the fit's figures, and a place of it where a press reaches it.
    QGraphicsItem* fit = shown;
    while (fit && !ReadoutPlacement::IsReadout(*fit))
        fit = fit->parentItem();
    ASSERT_NE(fit, nullptr);
    const QRectF before = fit->sceneBoundingRect();
    QPointF grip;
    for (int row = 1; row < 16 && grip.isNull(); ++row) {
        for (int column = 1; column < 16 && grip.isNull(); ++column) {
            const QPointF at(
                before.left() + before.width() * column / 16, before.top() + before.height() * row / 16);
            // Its texts hand a press on to it.
            QGraphicsItem* taker = FirstPressTaker(at);
            if (taker && (taker == fit || fit->isAncestorOf(taker)))
                grip = at;
        }
    }
    ASSERT_FALSE(grip.isNull()) << "the fit's box is covered";
    DragOnPage(grip, grip + QPointF(0, 400));
    const QRectF area = plotArea->GetDataArea()->sceneBoundingRect();
    EXPECT_LE(fit->sceneBoundingRect().bottom(), area.bottom() + 0.5)
        << "the box went out under the plot's edge";
    EXPECT_GT(fit->sceneBoundingRect().top(), before.top()) << "the drag did not move the box";
    SaveScreenshot(QStringLiteral("readouts-fit-dragged"));
    UndoByTheKeyboard();
    EXPECT_LE((fit->sceneBoundingRect().topLeft() - before.topLeft()).manhattanLength(), 1.0)
        << "Undo did not take the box back";

    // On the sheet: each read-out's words print inside its own place and outside the others'.
    const QList<Readout> readouts = ReadoutsOf(*plotArea);
    const QString pdf = mFolder.filePath(QStringLiteral("readouts.pdf"));
    ASSERT_NO_FATAL_FAILURE(PrintThePageTo(pdf));
    const QSizeF page = CurrentPage()->GetContentScene()->sceneRect().size();
    const QList<QPair<QString, QRectF>> words = PrintedWords(pdf);
    for (const char* label : { "Minimum:", "Maximum:", "Mean:", "Count:", "Linear" }) {
        SCOPED_TRACE(label);
        int owner = -1;
        for (int i = 0; i < readouts.size(); ++i)
            owner = readouts[i].mText.startsWith(QString::fromLatin1(label)) ? i : owner;
        ASSERT_GE(owner, 0) << "no read-out shows it";
        const QRectF own = PrintedPlace(pdf, page, readouts[owner].mPlace);
        bool printed = false;
        for (const auto& word : words) {
            if (word.first != QLatin1String(label))
                continue;
            printed = true;
            EXPECT_TRUE(own.adjusted(-1, -1, 1, 1).contains(word.second)) << "it prints outside its box";
            for (int i = 0; i < readouts.size(); ++i) {
                if (i != owner)
                    EXPECT_FALSE(PrintedPlace(pdf, page, readouts[i].mPlace).contains(word.second.center()))
                        << "it prints on " << qPrintable(readouts[i].mText.left(40));
            }
        }
        EXPECT_TRUE(printed) << "it is not on the sheet";
    }

    // Saved and opened again: the same read-outs come back, apart and inside.
    QStringList texts;
    for (const Readout& readout : readouts)
        texts << readout.mText.left(12);
    texts.sort();
    SaveAsThenOpenAgain(QStringLiteral("Read-outs.vlm"));
    graph = SampleGraph(&item);
    ASSERT_NE(graph, nullptr) << "the graph did not come back";
    plotArea = graph->GetPlotAreas().value(0);
    QStringList opened;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            mClock->AdvanceMs(10);
            opened.clear();
            for (const Readout& readout : ReadoutsOf(*plotArea))
                opened << readout.mText.left(12);
            opened.sort();
            return opened == texts;
        },
        5000))
        << qPrintable(opened.join(" | ")) << " for " << qPrintable(texts.join(" | "));
    ExpectApartAndInside(*plotArea, "opened again");
    SaveScreenshot(QStringLiteral("readouts-opened"));
}

} // namespace
