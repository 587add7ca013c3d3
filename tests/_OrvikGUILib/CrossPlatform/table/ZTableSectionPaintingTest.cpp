/*
 * Paints table sections into off-screen images and checks single pixels against expected colours.
 * Tests set up a section or the linked trio, render it, then read pixels at points given in the
 * section's own coordinates, which the helpers shift by the section's position. Text placement
 * can't be read from pixels, so a recording paint device captures the drawn text items instead.
 * Some tests skip drawing and compare a column's stored decimal offset. State changed after a
 * render shows up in pixels after another render.
 */
#include "framework/core/language/ZLocaleSettings.h"
#include "tests/_OrvikGUILib/CrossPlatform/table/TableSectionFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTextItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using ZTableSupport::Cell;
using ZTableSupport::CellRange;

namespace {
// Paints a section into an image at its position.
void Render(ZTableSection& section, QImage& image)
{
    // The painter ends when this function returns, so callers can read the image straight away.
    QPainter painter(&image);
    // Moves the section's local origin to its place in the image. No clip is set here, so paint
    // that spills past the section's edges stays visible to the tests that look for it.
    painter.translate(section.pos());
    QStyleOptionGraphicsItem option;
    section.paint(&painter, &option, nullptr);
}

// The fill is needed because QImage leaves new pixels uninitialised, and the tests take white to
// mean that nothing was drawn.
QImage WhiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

// The image pixel under an item point of a section.
QColor PixelAt(const QImage& image, const ZTableSection& section, QPointF point)
{
    // With the content at (40, 30), item point (25, 10) reads image pixel (65, 40). Flooring picks
    // the pixel that contains a fractional point.
    point += section.pos();
    return image.pixelColor(int(std::floor(point.x())), int(std::floor(point.y())));
}

// What `top` drawn opaque-less over `under` gives on this machine.
QColor Blended(const QColor& under, const QColor& top)
{
    // Uses the same pixel format as WhiteImage, so the rounding of a translucent blend matches the
    // rendered image. A red of 222 at alpha 80 over white comes to about 244.65, and painting it
    // avoids guessing which way that rounds.
    QImage pixel(1, 1, QImage::Format_ARGB32);
    pixel.fill(under);
    QPainter painter(&pixel);
    painter.fillRect(QRect(0, 0, 1, 1), top);
    painter.end();
    return pixel.pixelColor(0, 0);
}

// Sets the locale's decimal point for one test.
class DecimalPointGuard
{
public:
    // The old value is read in the initialiser, before the body replaces it. The destructor puts
    // it back even when a failed ASSERT leaves the test early, so the global setting doesn't leak
    // into later tests.
    explicit DecimalPointGuard(const QString& point)
        : mPrevious(ZLocaleSettings::GetDecimalPoint())
    {
        ZLocaleSettings::SetDecimalPoint(point);
    }
    ~DecimalPointGuard() { ZLocaleSettings::SetDecimalPoint(mPrevious); }

private:
    QString mPrevious;
};

// A content section of 3 columns by 6 rows of 50 x 20, with a header above it and an index at its
// left that share its columns and rows.
struct ThreeSections
{
    // The header gets its columns from the content and adds just its own row; the index gets its
    // rows and adds just its own column. The content covers x 40 to 190 and y 30 to 150, and with
    // column 0 widened to 70 it ends at x 210, still inside the 220 x 180 image.
    ThreeSections()
        : header(true, false)
        , content(true, true)
        , index(false, true)
    {
        header.SetColumnNeighbour(&content, false);
        header.AppendRows(1);
        index.SetRowNeighbour(&content, false);
        index.AppendColumns(1);
        index.SetColumnWidth(0, 40, false);
        content.AppendColumns(3);
        content.AppendRows(6);
        for (int r = 0; r < 6; ++r)
            content.SetRowHeight(r, 20, false);
        header.setPos(40, 0);
        content.setPos(40, 30);
        index.setPos(0, 30);
    }
    // Starts from a fresh white image, so a test can change the sections and call it again without
    // traces of the previous picture.
    QImage Paint()
    {
        // The header and the index are as long as the content, whatever its widths now.
        header.resize(content.size().width(), header.size().height());
        // Must run after the last change to the row heights and before rendering, as the size is
        // copied and not linked.
        index.resize(index.size().width(), content.size().height());
        QImage image = WhiteImage(220, 180);
        Render(header, image);
        Render(content, image);
        Render(index, image);
        return image;
    }
    TestTableSection header;
    TestTableSection content;
    TestTableSection index;
};

// A paint engine that keeps the position and text of every text item drawn through it.
class TextRecorder : public QPaintEngine
{
public:
    // QPainter stays inactive if the engine's begin fails, and then no text would reach the
    // recorder.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override { }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
    // Keeps the position as the painter hands it over. The test paints without a translation, so
    // it can be compared with cell rectangles directly.
    void drawTextItem(const QPointF& p, const QTextItem& item) override { texts.append({ p, item.text() }); }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }
    Type type() const override { return QPaintEngine::User; }
    QVector<QPair<QPointF, QString>> texts;
};

class RecordingDevice : public QPaintDevice
{
public:
    // The function is const but has to return a non-const engine, which is why the member is
    // mutable.
    QPaintEngine* paintEngine() const override { return &engine; }
    // QPainter and font handling query these values. The DPI matters most, as it turns point sizes
    // into pixels and so affects text widths.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 400;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        // This metric is a fixed-point ratio, so the scale factor itself stands for a ratio of 1.
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 1;
        }
    }
    mutable TextRecorder engine;
};
} // namespace

TEST(ZTableSectionPaintingTest, SelectedCellIsFilledUnderTheGridAndTheLinkedSectionsShareTheLines)
{
    ThreeSections tables;
    tables.content.alwaysActive = true;
    tables.content.Select({ CellRange(Cell(1, 1), Cell(1, 1)), CellRange(Cell(3, 2), Cell(4, 2)) });
    // Widening column 0 after selecting moves column 1 to x 70 to 120. The header isn't touched,
    // so its line can follow only through the shared columns.
    tables.content.SetColumnWidth(0, 70, false);
    const QImage image = tables.Paint();
    const QRectF cell = tables.content.ComputeCellRect(1, 1);
    EXPECT_EQ(PixelAt(image, tables.content, cell.center()), QColor(222, 230, 255));
    EXPECT_EQ(
        PixelAt(image, tables.content, tables.content.ComputeCellRect(4, 2).center()), QColor(222, 230, 255));
    // Two ranges: no frame, so the border keeps the grid colour.
    EXPECT_EQ(PixelAt(image, tables.content, QPointF(cell.left(), cell.center().y())), QColor(Qt::gray));
    // Cell (1, 1) spans y 20 to 40, so this samples its top line at y 20 while the line above
    // sampled its left one at x 70.
    EXPECT_EQ(PixelAt(image, tables.content, QPointF(cell.center().x(), cell.top())), QColor(Qt::gray));
    EXPECT_EQ(
        PixelAt(image, tables.content, tables.content.ComputeCellRect(0, 0).center()), QColor(Qt::white));
    // The header draws its column lines where the content's columns meet, the index its row lines.
    const double headerMiddle = tables.header.size().height() / 2;
    // Column 0 now ends at 70. The next check reads x 50, where the line would be had the header
    // kept the old width.
    EXPECT_EQ(PixelAt(image, tables.header, QPointF(70, headerMiddle)), QColor(Qt::gray));
    EXPECT_EQ(PixelAt(image, tables.header, QPointF(50, headerMiddle)), QColor(Qt::white));
    // Rows are 20 high, so y 40 is the line between rows 1 and 2 and y 50 is the middle of row 2.
    EXPECT_EQ(PixelAt(image, tables.index, QPointF(20, 40)), QColor(Qt::gray));
    EXPECT_EQ(PixelAt(image, tables.index, QPointF(20, 50)), QColor(Qt::white));
}

TEST(ZTableSectionPaintingTest, SingleRangeIsFramedAndItsCurrentCellIsLighter)
{
    ThreeSections tables;
    // The range covers x 0 to 100 and y 40 to 80. The second argument makes its top left cell the
    // current one.
    tables.content.Select({ CellRange(Cell(2, 0), Cell(3, 1)) }, Cell(2, 0));
    const QImage image = tables.Paint();
    const QRectF current = tables.content.ComputeCellRect(2, 0);
    const QRectF other = tables.content.ComputeCellRect(3, 1);
    // Without focus the fill and the frame fade to alpha 80.
    EXPECT_EQ(
        PixelAt(image, tables.content, current.center()), Blended(Qt::white, QColor(237, 245, 255, 80)));
    EXPECT_EQ(PixelAt(image, tables.content, other.center()), Blended(Qt::white, QColor(222, 230, 255, 80)));
    // The blend is over gray, not white, because the frame is expected on top of grid lines
    // already drawn there.
    const QColor frame = Blended(Qt::gray, QColor(80, 80, 80, 80));
    EXPECT_EQ(PixelAt(image, tables.content, QPointF(current.center().x(), current.top())), frame);
    EXPECT_EQ(PixelAt(image, tables.content, QPointF(other.right(), other.center().y())), frame);
    // The frame lies on the outline of the range, not between its cells.
    EXPECT_EQ(
        PixelAt(image, tables.content, QPointF(current.right(), current.center().y())), QColor(Qt::gray));

    // Only the fill is expected to become opaque; the frame check below reuses the same blended
    // colour as before.
    tables.content.alwaysActive = true;
    const QImage active = tables.Paint();
    EXPECT_EQ(PixelAt(active, tables.content, current.center()), QColor(237, 245, 255));
    EXPECT_EQ(PixelAt(active, tables.content, QPointF(current.center().x(), current.top())), frame);
}

TEST(ZTableSectionPaintingTest, AlternatingRowsStartWithTheEvenColour)
{
    ThreeSections tables;
    tables.content.SetAlternatingRowsEnabled(true);
    QImage image = tables.Paint();
    const QPointF row0 = tables.content.ComputeCellRect(0, 1).center();
    const QPointF row1 = tables.content.ComputeCellRect(1, 1).center();
    EXPECT_EQ(PixelAt(image, tables.content, row0), QColor(240, 240, 240));
    EXPECT_EQ(PixelAt(image, tables.content, row1), QColor(Qt::white));
    // The first colour goes to odd rows and the second to even ones, so row 0 turns cyan and row 1
    // yellow.
    tables.content.SetAlternatingRowColors(Qt::yellow, Qt::cyan);
    image = tables.Paint();
    EXPECT_EQ(PixelAt(image, tables.content, row0), QColor(Qt::cyan));
    EXPECT_EQ(PixelAt(image, tables.content, row1), QColor(Qt::yellow));
}

TEST(ZTableSectionPaintingTest, GridStopsAtTheSectionsEdges)
{
    TestTableSection section;
    section.setPos(10, 10);
    section.AppendColumns(2);
    section.AppendRows(10);
    section.resize(100, 50);
    // The section covers 10 to 110 by 10 to 60, which leaves room to the right and below where
    // overrun would show.
    QImage image = WhiteImage(140, 140);
    Render(section, image);
    EXPECT_EQ(PixelAt(image, section, QPointF(50, 25)), QColor(Qt::gray));
    // Follows the column line at x 50 to three pixels below the bottom edge; the next check does
    // the same in the middle of a column.
    EXPECT_EQ(PixelAt(image, section, QPointF(50, 53)), QColor(Qt::white));
    EXPECT_EQ(PixelAt(image, section, QPointF(25, 53)), QColor(Qt::white));

    section.SetGridShown(false);
    // Rendering draws over what is there, so without a new image the old grid line would still be
    // found.
    image = WhiteImage(140, 140);
    Render(section, image);
    EXPECT_EQ(PixelAt(image, section, QPointF(50, 25)), QColor(Qt::white));
}

// Repeats the same checks at the start, middle and end of 100000 rows, where scroll offsets get
// large enough to upset line coordinates that span the whole table.
TEST(ZTableSectionPaintingTest, ColumnLinesAndFrameShowAnywhereInALongTable)
{
    TestTableSection section;
    section.setPos(10, 10);
    section.AppendColumns(2);
    section.AppendRows(100000);
    section.resize(100, 50);
    const double h = section.GetRowHeight(0);
    const double line = section.GetColumnWidth(0);
    for (const int top : { 0, 50000, 99990 }) {
        section.Scroll(QPointF(0, -top * h));
        QImage image = WhiteImage(140, 140);
        Render(section, image);
        // Samples near the top, middle and bottom of the 50-pixel view, so a column line that
        // covers just part of it fails.
        for (const double y : { 2.5, 25.5, 47.5 })
            EXPECT_EQ(PixelAt(image, section, QPointF(line, y)), QColor(Qt::gray)) << top << " at " << y;
        // The frame's right and bottom lines lie one pixel outside the section; nothing beyond.
        EXPECT_EQ(PixelAt(image, section, QPointF(100, 25.5)), QColor(Qt::gray)) << top;
        EXPECT_EQ(PixelAt(image, section, QPointF(line / 2, 50)), QColor(Qt::gray)) << top;
        EXPECT_EQ(PixelAt(image, section, QPointF(102, 25.5)), QColor(Qt::white)) << top;
        EXPECT_EQ(PixelAt(image, section, QPointF(line / 2, 52)), QColor(Qt::white)) << top;
    }
}

TEST(ZTableSectionPaintingTest, ColumnMoveIndicatorMarksTheInsertionPlace)
{
    const struct
    {
        // Target 2 marks the left edge of column 2 at x 100, and 0 the left edge of the table.
        // Target 5 lies past the three columns and is expected at the right end, x 150, sampled
        // one pixel inside.
        int target;
        double x; // a pixel of the 3-pixel line inside the section
    } cases[] = { { 2, 100 }, { 5, 149 }, { 0, 1 } };
    for (const auto& c : cases) {
        // New sections for each case, so no indicator carries over.
        ThreeSections tables;
        tables.content.ShowColumnMoveIndicator(1, c.target);
        QImage image = tables.Paint();
        EXPECT_EQ(PixelAt(image, tables.content, QPointF(c.x, 50)), QColor(Qt::blue)) << c.target;
        tables.content.HideColumnMoveIndicator();
        image = tables.Paint();
        // Tests for "not blue" because the colour beneath differs: x 100 is a grid line, while x 1
        // is inside a cell.
        EXPECT_NE(PixelAt(image, tables.content, QPointF(c.x, 50)), QColor(Qt::blue)) << c.target;
    }
}

TEST(ZTableSectionPaintingTest, OnlyTheVisibleRowsOfALongTableArePainted)
{
    TestTableSection section;
    section.AppendColumns(8);
    section.AppendRows(1000000);
    section.resize(1280, 800);
    const double h = section.GetRowHeight(0);
    for (const int top : { 0, 100000, 999990 }) {
        section.Scroll(QPointF(0, -top * h));
        // Cleared after scrolling, so the list holds just the rows that the next render paints.
        section.paintedRows.clear();
        QImage image = WhiteImage(1280, 800);
        Render(section, image);
        const int first = section.GetFirstVisibleRow(true);
        const int last = section.GetLastVisibleRow(true);
        // Has to stop the test here, since min_element and max_element on an empty list return
        // end, which must not be dereferenced.
        ASSERT_FALSE(section.paintedRows.isEmpty());
        EXPECT_GE(*std::min_element(section.paintedRows.begin(), section.paintedRows.end()), first) << top;
        EXPECT_LE(*std::max_element(section.paintedRows.begin(), section.paintedRows.end()), last) << top;
        // Together with the two bounds above, this caps the work at one paint per cell in the
        // visible rows, whatever the table's length.
        EXPECT_LE(section.paintedRows.size(), 8 * (last - first + 1)) << top;
        // The row scrolled to must be painted once for each of the 8 columns, so painting too
        // little fails as well.
        EXPECT_EQ(section.paintedRows.count(top), 8) << top;
    }
}

TEST(ZTableSectionPaintingTest, DecimalPointsOfAColumnLineUp)
{
    // Set before any text or format, because the offset depends on which character counts as the
    // decimal point.
    DecimalPointGuard point(QStringLiteral("."));
    TestTableSection section(true, true);
    section.AppendColumns(2);
    section.AppendRows(3);
    section.SetColumnWidth(1, 90, false);
    ZTableSupport::CellFormat format;
    format.decimalAlignment = true;
    section.SetColumnFormat(1, format);
    const QStringList texts = { "1.5", "12.25", "100" };
    for (int r = 0; r < 3; ++r)
        section.SetCellText(r, 1, texts[r]);
    const QFontMetricsF metrics(section.GetFont());
    const double longest = metrics.boundingRect(QStringLiteral("12.25")).width();
    // The longest text is centred in the column and its decimal point fixes the shared x. If
    // "12.25" measured 30 and "12." 18, the offset would be 18 + 45 - 15 = 48 from the column's
    // left edge.
    const double offset = metrics.boundingRect(QStringLiteral("12.")).width() + (90 / 2.0 - longest / 2);
    EXPECT_DOUBLE_EQ(section.GetColumnRecord(1).decimalOffset, offset);
    // A width change moves the decimal x with the column's centre.
    section.SetColumnWidth(1, 110, false);
    // The centre moves from 45 to 55, hence 10 more. Column 0 has no decimal format and keeps 0.
    EXPECT_DOUBLE_EQ(section.GetColumnRecord(1).decimalOffset, offset + 10);
    EXPECT_DOUBLE_EQ(section.GetColumnRecord(0).decimalOffset, 0.0);

    // Where each text starts, plus its width up to its decimal point (or its end), is one x.
    RecordingDevice device;
    {
        QPainter painter(&device);
        QStyleOptionGraphicsItem option;
        section.paint(&painter, &option, nullptr);
    }
    QVector<double> decimalX;
    for (const auto& drawn : device.engine.texts) {
        const int point = drawn.second.indexOf(QLatin1Char('.'));
        // "12.25" is measured as "12.", while "100" has no point and is measured whole, so its
        // right end should meet the others' decimal points.
        const QString head = point < 0 ? drawn.second : drawn.second.left(point + 1);
        decimalX.append(drawn.first.x() + metrics.boundingRect(head).width());
    }
    // Three items are expected because the cells of column 0 are empty and should draw no text.
    // The loop below relies on this count.
    ASSERT_EQ(decimalX.size(), 3);
    // The offset is relative to the column, so its left edge is added, plus the 10 from the
    // widening.
    const double expected = section.ComputeCellRect(0, 1).left() + offset + 10;
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(decimalX[i], expected, 1.0) << device.engine.texts[i].second.toStdString();
}

TEST(ZTableSectionPaintingTest, DecimalOffsetIsSkippedAboveFiftyThousandRows)
{
    TestTableSection section(false, true);
    section.AppendColumns(1);
    // Text comes from a function and the row count from usedRows, so large tables need no stored
    // cells. Row 7 holds the longer text.
    section.generatedText
        = [](int row, int) { return row == 7 ? QStringLiteral("123.4567") : QStringLiteral("2.5"); };
    ZTableSupport::CellFormat format;
    format.alignmentMode = 4;
    format.decimalAlignment = true;
    section.SetColumnFormat(0, format);
    const struct
    {
        // The limit is inclusive: 50000 rows are still measured, 50001 are not. An empty table is
        // skipped too. As the computed case runs first, the later ones also show that an earlier
        // offset is replaced by -1 and not kept.
        int rows;
        bool computed;
    } cases[] = { { 50000, true }, { 50001, false }, { 0, false } };
    for (const auto& c : cases) {
        section.usedRows = c.rows;
        section.UpdateDecimalAlignment(0);
        if (c.computed)
            EXPECT_GT(section.GetColumnRecord(0).decimalOffset, 0.0) << c.rows;
        else
            EXPECT_EQ(section.GetColumnRecord(0).decimalOffset, -1.0) << c.rows;
    }
}

TEST(ZTableSectionPaintingTest, WithoutADecimalPointTheLongestTextIsCentred)
{
    // Covers an empty decimal point and one that doesn't occur in the texts; both must give the
    // same result.
    for (const QString& point : { QString(), QStringLiteral(",") }) {
        DecimalPointGuard guard(point);
        TestTableSection section(false, true);
        section.AppendColumns(1);
        section.AppendRows(2);
        ZTableSupport::CellFormat format;
        format.alignmentMode = 4;
        format.decimalAlignment = true;
        section.SetColumnFormat(0, format);
        section.SetCellText(0, 0, QStringLiteral("12.25"));
        section.SetCellText(1, 0, QStringLiteral("3"));
        const double width = QFontMetricsF(section.GetFont()).boundingRect(QStringLiteral("12.25")).width();
        // The whole text counts as the part before the point: width + (25 - width / 2) = 25 +
        // width / 2, the right end of the centred text in a 50-wide column. No update is called
        // here, so the offset has to follow the text changes by itself.
        EXPECT_DOUBLE_EQ(section.GetColumnRecord(0).decimalOffset, 25 + width / 2) << point.toStdString();
    }
}

// Checks no pixels; it fails only if the folder or the file can't be written. The picture combines
// alternating rows, decimal alignment, a widened column and a framed selection for viewing by eye.
TEST(ZTableSectionPaintingTest, PictureOfLinkedSectionsForLooking)
{
    DecimalPointGuard point(QStringLiteral("."));
    ThreeSections tables;
    tables.content.SetAlternatingRowsEnabled(true);
    tables.content.SetColumnWidth(0, 70, false);
    ZTableSupport::CellFormat format;
    format.decimalAlignment = true;
    tables.content.SetColumnFormat(1, format);
    const QStringList values = { "1.5", "12.25", "100", "0.125", "-3.75", "42" };
    for (int r = 0; r < 6; ++r) {
        tables.index.SetCellText(r, 0, QString::number(r + 1));
        tables.content.SetCellText(r, 0, QStringLiteral("%1 s").arg(r * 0.5));
        tables.content.SetCellText(r, 1, values[r]);
        tables.content.SetCellText(r, 2, QString::number(r * r));
    }
    tables.header.SetCellText(0, 0, QStringLiteral("Time"));
    tables.header.SetCellText(0, 1, QStringLiteral("Value"));
    tables.header.SetCellText(0, 2, QStringLiteral("Square"));
    tables.content.Select({ CellRange(Cell(2, 2), Cell(3, 2)) }, Cell(2, 2));
    const QImage image = tables.Paint();
    // Needs a live QCoreApplication, as the folder is placed beside the test executable.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures");
    // mkpath also succeeds when the folder exists, so repeated runs pass and overwrite the
    // picture.
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(image.save(folder + QStringLiteral("/table-sections.png")));
}
