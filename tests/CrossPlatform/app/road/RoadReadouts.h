#pragma once
#include "tests/CrossPlatform/app/road/RoadGraphToolFixture.h"
#include "tests/CrossPlatform/app/road/RoadPrintOut.h"

#include "CrossPlatform/tables/VNDataLegend.h"

// A read-out of a graph as the page shows it: a statistic, a statistics table, a fit's figures, the
// legend.
struct RoadReadout
{
    QString mText;
    QRectF mPlace;
    bool mLegend = false;
};

// The read-outs of a graph as a teacher reads them on the page and on the printed sheet, over the road
// of the graph tools.
template <typename Road> class RoadReadouts : public RoadGraphTools<Road>
{
protected:
    // The read-outs the plot shows, where the page shows them: its legend and every box that shows a
    // text (a statistic, the statistics table, a fit's figures).
    static QList<RoadReadout> ReadoutsOf(VNPlotArea& plotArea)
    {
        QList<RoadReadout> found;
        QList<QGraphicsItem*> items { &plotArea };
        while (!items.isEmpty()) {
            QGraphicsItem* item = items.takeFirst();
            if (!item->isVisible())
                continue;
            const QString text = RoadGraphTools<Road>::ShownTexts(*item).join(QLatin1Char(' ')).simplified();
            if (item == plotArea.GetLegend() || (dynamic_cast<ZSmartToolBox*>(item) && !text.isEmpty())) {
                found.append({ text, item->sceneBoundingRect(), item == plotArea.GetLegend() });
                continue;
            }
            items << item->childItems();
        }
        return found;
    }
    static QString NamesOf(const QList<RoadReadout>& readouts)
    {
        QStringList names;
        for (const RoadReadout& readout : readouts)
            names << readout.mText.left(24);
        return names.join(QStringLiteral(" | "));
    }
    // The read-outs that reach out of the plot or lie on another, as a teacher would name them.
    static QStringList Misplaced(VNPlotArea& plotArea)
    {
        const QRectF area = plotArea.GetDataArea()->sceneBoundingRect().adjusted(-0.5, -0.5, 0.5, 0.5);
        const QList<RoadReadout> readouts = ReadoutsOf(plotArea);
        const auto name = [](const RoadReadout& readout) {
            const QRectF& at = readout.mPlace;
            return (readout.mLegend ? QStringLiteral("the legend") : readout.mText.left(24))
                + QStringLiteral(" (%1,%2 %3x%4)")
                      .arg(at.x(), 0, 'f', 0)
                      .arg(at.y(), 0, 'f', 0)
                      .arg(at.width(), 0, 'f', 0)
                      .arg(at.height(), 0, 'f', 0);
        };
        QStringList found;
        for (int i = 0; i < readouts.size(); ++i) {
            if (!area.contains(readouts[i].mPlace))
                found << name(readouts[i]) + QStringLiteral(" reaches out of the plot");
            for (int j = i + 1; j < readouts.size(); ++j) {
                const QRectF shared = readouts[i].mPlace.intersected(readouts[j].mPlace);
                if (shared.width() > 0.5 && shared.height() > 0.5)
                    found << name(readouts[i]) + QStringLiteral(" lies on ") + name(readouts[j]);
            }
        }
        return found;
    }
    // Once the plot has placed its read-outs (its arrangement runs on the turn after what changed them),
    // every read-out inside the data area, and no two on each other.
    void ExpectApartAndInside(VNPlotArea& plotArea, const char* when)
    {
        SCOPED_TRACE(when);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !plotArea.GetReadoutArranger().IsPending(); }, 2000))
            << "the plot never placed its read-outs";
        const QStringList misplaced = Misplaced(plotArea);
        EXPECT_TRUE(misplaced.isEmpty()) << qPrintable(misplaced.join(QStringLiteral("; ")));
    }
    // The page printed, and on the sheet each read-out as it shows: every word of it inside its own
    // place and outside the others' (pdftotext), and its frame drawn round that place (pdftoppm).
    void ExpectPrintedAsShown(VNPlotArea& plotArea, const QString& name)
    {
        const QList<RoadReadout> readouts = ReadoutsOf(plotArea);
        const QString pdf = this->mFolder.filePath(name + QStringLiteral(".pdf"));
        ASSERT_NO_FATAL_FAILURE(this->PrintThePageTo(pdf));
        const QSizeF page = this->CurrentPage()->GetContentScene()->sceneRect().size();
        QList<QRectF> printed;
        for (const RoadReadout& readout : readouts)
            printed << PrintedPlace(pdf, page, readout.mPlace);
        ASSERT_FALSE(printed.isEmpty() || printed.first().isEmpty()) << "pdfinfo read no page size";
        // A word printed inside a read-out's place is one of its own; its first word prints there.
        const QList<QPair<QString, QRectF>> words = PrintedWords(pdf);
        for (int owner = 0; owner < readouts.size(); ++owner) {
            // The sheet places its legend itself, clear of the read-outs it prints.
            if (readouts[owner].mLegend)
                continue;
            SCOPED_TRACE(qPrintable(readouts[owner].mText.left(40)));
            const QStringList own = readouts[owner].mText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            bool first = false;
            for (const auto& word : words) {
                // Where the word begins: the width the reader gives a word of a box drawn smaller may run
                // on past its end.
                const QPointF begins(word.second.left() + 1.0, word.second.center().y());
                if (!printed[owner].contains(begins))
                    continue;
                EXPECT_TRUE(own.contains(word.first) || readouts[owner].mText.contains(word.first))
                    << "\"" << qPrintable(word.first) << "\" of another read-out prints on it";
                first = first || (!own.isEmpty() && word.first == own.first());
            }
            EXPECT_TRUE(first) << "its first word does not print inside its place";
        }
        // The sheet as a picture: each box's frame where its place prints.
        constexpr double dpi = 144.0;
        const QImage sheet = PrintedSheetPicture(pdf, this->mFolder.filePath(name), name, dpi);
        ASSERT_FALSE(sheet.isNull()) << "pdftoppm rendered nothing";
        const double scale = dpi / 72.0;
        for (int i = 0; i < readouts.size(); ++i) {
            if (readouts[i].mLegend)
                continue;
            SCOPED_TRACE(qPrintable(readouts[i].mText.left(40)));
            const QRectF place(printed[i].topLeft() * scale, printed[i].size() * scale);
            EXPECT_GT(FramedShare(sheet, place), 0.8) << "its frame is not printed round its place";
        }
    }
    // The share of the place's edges, a pixel either side, where the sheet has ink.
    static double FramedShare(const QImage& sheet, const QRectF& place)
    {
        int inked = 0;
        int tried = 0;
        const auto inkNear = [&](int x, int y) {
            for (int dx = -2; dx <= 2; ++dx)
                for (int dy = -2; dy <= 2; ++dy) {
                    const QPoint at(x + dx, y + dy);
                    if (sheet.rect().contains(at) && qGray(sheet.pixel(at)) < 235)
                        return true;
                }
            return false;
        };
        const QRect pixels = place.toAlignedRect();
        for (int x = pixels.left() + 3; x < pixels.right() - 3; x += 2) {
            for (int y : { pixels.top(), pixels.bottom() }) {
                ++tried;
                inked += inkNear(x, y) ? 1 : 0;
            }
        }
        for (int y = pixels.top() + 3; y < pixels.bottom() - 3; y += 2) {
            for (int x : { pixels.left(), pixels.right() }) {
                ++tried;
                inked += inkNear(x, y) ? 1 : 0;
            }
        }
        return tried ? double(inked) / tried : 0.0;
    }
};
