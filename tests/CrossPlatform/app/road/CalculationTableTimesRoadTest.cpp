// A run of the sound in German, a calculation on it typed in the calculator, then a table of the sound
// and a table of the calculation, their columns chosen from the headers' menus: both tables' time
// columns read alike, each row's time in the decimals that tell one sample from the next; from the
// first paint that shows the run's rows, before the column's statistics have come, each column shows
// its rows in one format, their values those recorded.
#include "tests/CrossPlatform/app/road/RoadCalculatorFixture.h"
#include "tests/CrossPlatform/app/road/RoadGerman.h"
#include "tests/CrossPlatform/app/road/RoadSoundFixture.h"
#include "tests/CrossPlatform/app/road/RoadTableStatistics.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/tables/VNDataTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataHeaderTable.h"
#include "framework/constants/DisplayConstants.h"

#include <QEvent>
#include <QGraphicsView>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

constexpr int TimeColumn = 0;
constexpr int ValueColumn = 1;
constexpr int RowsRead = 200;

// The value column's cells from the first row the view shows whole, in the view and on the pages a
// scroll brings into it: the texts each paint of the page view is about to draw for them, from the
// first paint that shows rows on. A sound's crossings of zero, where its square is smallest, lie
// scattered over them.
constexpr int RowsOfAPaint = 1000;

class ShownValueCells : public QObject
{
public:
    struct Paint
    {
        int mFirstRow = 0;
        QStringList mCells;
        bool mStatistics = false;
    };
    ShownValueCells(VNDataTable& table, QWidget& viewport)
        : mTable(&table)
    {
        viewport.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !mTable)
            return false;
        ZDataContentTable* content = mTable->GetContentTable();
        const int first = content->GetFirstVisibleRow(false);
        const int last = std::min(first + RowsOfAPaint, content->GetUsedRowCount()) - 1;
        if (first < 0 || last < first)
            return false;
        if (content->GetLastVisibleRow(false) < first)
            return false;
        Paint paint { first, {}, TableStatisticsCame(*mTable) };
        for (int row = first; row <= last; ++row)
            paint.mCells << content->GetCellText(row, ValueColumn);
        mPaints << paint;
        return false;
    }
    QList<Paint> mPaints;

private:
    QPointer<VNDataTable> mTable;
};

// The form a cell's number is written in: "e" and the mantissa's decimals for the power of ten,
// "f" and the decimals otherwise.
QString PaintedForm(const QString& cell)
{
    const int power = int(cell.indexOf(QStringLiteral("×10")));
    const QString mantissa = power < 0 ? cell : cell.left(power);
    const int comma = int(mantissa.indexOf(QLatin1Char(',')));
    const int decimals = comma < 0 ? 0 : int(mantissa.size()) - comma - 1;
    return (power < 0 ? QStringLiteral("f") : QStringLiteral("e")) + QString::number(decimals);
}

// The number a cell shows with the German comma and a power of ten in superscript digits, and the half
// unit of its last digit; NaN when it is no number.
std::pair<double, double> PaintedNumber(const QString& cell)
{
    const int power = int(cell.indexOf(QStringLiteral("×10")));
    QString mantissa = power < 0 ? cell : cell.left(power);
    mantissa.replace(QLatin1Char(','), QLatin1Char('.')).replace(QChar(0x2212), QLatin1Char('-'));
    int exponent = 0;
    if (power >= 0) {
        static const QString superscripts = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
        QString digits;
        for (const QChar c : cell.mid(power + 3)) {
            if (c == QChar(0x207B))
                digits += QLatin1Char('-');
            else if (superscripts.contains(c))
                digits += QChar('0' + superscripts.indexOf(c));
            else
                return { std::nan(""), 0.0 };
        }
        exponent = digits.toInt();
    }
    bool ok = false;
    const double value = mantissa.toDouble(&ok);
    const int comma = int(mantissa.indexOf(QLatin1Char('.')));
    const int decimals = comma < 0 ? 0 : int(mantissa.size()) - comma - 1;
    if (!ok)
        return { std::nan(""), 0.0 };
    return { value * std::pow(10.0, exponent), 0.5 * std::pow(10.0, exponent - decimals) };
}

class CalculationTableTimesRoadTest : public RoadCalculator<RoadInGerman<RoadSoundFixture>>
{
protected:
    VNDataTable* NewTable()
    {
        WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::DataTableClass);
        auto* table = item ? qobject_cast<VNDataTable*>(item->GetContentWidget()) : nullptr;
        EXPECT_NE(table, nullptr);
        return table;
    }
    void ChooseTheColumns(VNDataTable& table, const QString& measurement)
    {
        ChooseFromTheMenu(table.GetHeaderTable()->GetMeasurementSelector(TimeColumn), QStringLiteral("Zeit"));
        ChooseFromTheMenu(table.GetHeaderTable()->GetMeasurementSelector(ValueColumn), measurement);
    }
    VNDataTable* TableOf(const QString& measurement)
    {
        VNDataTable* table = NewTable();
        if (table)
            ChooseTheColumns(*table, measurement);
        return table;
    }
    // The calculation typed in the calculator, which is closed again by its palette button, so that it
    // covers none of the page.
    void EnterTheSquare()
    {
        CalculatorWidget* calculator = OpenTheCalculator();
        ASSERT_NE(calculator, nullptr);
        const int row = EnterACalculation(*calculator, QStringLiteral("Quadrat = \"Schallwelle\"^2"));
        ASSERT_TRUE(RowStatus(*calculator, row).startsWith(QStringLiteral("Berechnung")))
            << qPrintable(RowStatus(*calculator, row));
        PageToolPalette* palette = CurrentPage()->GetToolPalette();
        QTest::mouseClick(
            palette->GetButton(palette->PositionOfToolIndex(CalculatorToolIndex)), Qt::LeftButton);
        ASSERT_TRUE(SettleUntil([this] { return ToolPaletteAtRest(); }));
    }
    static QStringList TimesOf(VNDataTable& table)
    {
        QStringList cells;
        for (int row = 0; row < RowsRead; ++row)
            cells << table.GetContentTable()->GetCellText(row, TimeColumn);
        return cells;
    }
};

TEST_F(CalculationTableTimesRoadTest, ACalculationsTableShowsItsTimesAsTheSoundsTableDoes)
{
    Window()->resize(1400, 900);
    Window()->show();
    ZDataMeasurement* sound = nullptr;
    ASSERT_NO_FATAL_FAILURE(SoundOnInANewExperiment(sound));
    const RecordedRun run = RecordARun(*sound, 2 * RowsRead);
    ASSERT_GE(run.mTimes.size(), RowsRead);
    ASSERT_NO_FATAL_FAILURE(EnterTheSquare());

    VNDataTable* soundTable = TableOf(sound->GetLongName());
    VNDataTable* squareTable = TableOf(QStringLiteral("Quadrat"));
    ASSERT_TRUE(soundTable && squareTable);
    SettleUntil([&] {
        return soundTable->GetContentTable()->GetUsedRowCount() >= RowsRead
            && squareTable->GetContentTable()->GetUsedRowCount() >= RowsRead;
    });
    SaveScreenshot(QStringLiteral("calculation-table-times"));
    for (VNDataTable* table : { soundTable, squareTable })
        ASSERT_GE(table->GetContentTable()->GetUsedRowCount(), RowsRead);

    // Each row's time written independently of the program's formatter, with the German comma: five
    // decimals resolve a step of 1/rate between 10⁻⁵ and 10⁻⁴ s.
    const double step = run.mTimes.value(1) - run.mTimes.value(0);
    ASSERT_GT(step, 1e-5);
    ASSERT_LT(step, 1e-4);
    QStringList expected;
    for (int i = 0; i < RowsRead; ++i)
        expected << QString::number(run.mTimes[i], 'f', 5).replace(QLatin1Char('.'), QLatin1Char(','));
    EXPECT_EQ(TimesOf(*soundTable), expected);
    EXPECT_EQ(TimesOf(*squareTable), expected);
}

// Three seconds of the tone, then a table of the sound and one of its square, each column chosen from
// its header's menu: the table takes the run, and paints its rows before the statistics of its columns
// come from their worker. Each paint shows every cell of a column in one form (the squares below 10⁻³
// near the sound's crossings of zero beside 0.25 at its peaks), its numbers those recorded.
TEST_F(CalculationTableTimesRoadTest, ATableThatTakesARunShowsEachColumnInOneFormFromItsFirstPaint)
{
    Window()->resize(1400, 900);
    Window()->show();
    ZDataMeasurement* sound = nullptr;
    ASSERT_NO_FATAL_FAILURE(SoundOnInANewExperiment(sound));
    OnBoardSensorInterface* computer = ComputerInterface();
    ASSERT_NE(computer, nullptr);
    OrvikSensor* sensor = SoundSensorOf(*computer);
    ASSERT_NE(sensor, nullptr);
    const int rate = int(std::lround(1.0 / sensor->GetSamplePeriod(true)));
    const RecordedRun run = RecordARun(*sound, 3 * rate);
    ASSERT_GE(run.mValues.size(), 3 * rate);
    ASSERT_NO_FATAL_FAILURE(EnterTheSquare());

    struct Column
    {
        QString mMeasurement;
        std::function<double(double)> mOfSample;
        // Values on both sides of the formatter's switch to powers of ten at 10⁻³.
        bool mAcrossTheSwitch;
    };
    const Column columns[] = {
        { sound->GetLongName(), [](double v) { return v; }, false },
        { QStringLiteral("Quadrat"), [](double v) { return v * v; }, true },
    };
    for (const Column& column : columns) {
        SCOPED_TRACE(qPrintable(column.mMeasurement));
        VNDataTable* table = NewTable();
        ASSERT_NE(table, nullptr);
        QGraphicsView* view = ViewShowing(*table->GetContentTable());
        ASSERT_NE(view, nullptr);
        ShownValueCells shown(*table, *view->viewport());
        ASSERT_NO_FATAL_FAILURE(ChooseTheColumns(*table, column.mMeasurement));
        // Painted until its statistics have come and a paint after them.
        EXPECT_TRUE(
            SettleUntil([&] { return !shown.mPaints.isEmpty() && shown.mPaints.last().mStatistics; }, 20000))
            << "the table painted no rows with its statistics";
        ASSERT_FALSE(shown.mPaints.isEmpty()) << "the table painted no rows";
        const int before = int(std::count_if(shown.mPaints.cbegin(), shown.mPaints.cend(),
            [](const ShownValueCells::Paint& paint) { return !paint.mStatistics; }));
        RecordProperty(
            qPrintable(QStringLiteral("paints_before_statistics_") + column.mMeasurement.left(4)), before);
        if (before == 0)
            qInfo().noquote() << "the statistics of" << column.mMeasurement << "came before its first paint";
        SaveScreenshot(QStringLiteral("table-taken-run-") + column.mMeasurement.left(4));
        double smallest = 1.0;
        const ShownValueCells::Paint& first = shown.mPaints.first();
        for (int row = first.mFirstRow; row < first.mFirstRow + first.mCells.size(); ++row)
            smallest = std::min(smallest, std::fabs(column.mOfSample(run.mValues.value(row))));
        if (column.mAcrossTheSwitch)
            EXPECT_LT(smallest, 1e-3) << "the rows read hold no value the switch would write otherwise";
        QStringList forms;
        for (const ShownValueCells::Paint& paint : shown.mPaints) {
            QStringList painted;
            for (int i = 0; i < paint.mCells.size(); ++i) {
                const QString& cell = paint.mCells[i];
                painted << PaintedForm(cell);
                const std::pair<double, double> number = PaintedNumber(cell);
                const int row = paint.mFirstRow + i;
                ASSERT_LT(row, run.mValues.size());
                const double recorded = column.mOfSample(run.mValues[row]);
                EXPECT_NEAR(number.first, recorded, number.second * 1.001 + 1e-12 * std::fabs(recorded))
                    << "row " << row + 1 << " shows " << qPrintable(cell)
                    << (paint.mStatistics ? "" : " before the statistics");
            }
            painted.removeDuplicates();
            EXPECT_EQ(painted.size(), 1)
                << "one paint" << (paint.mStatistics ? "" : " before the statistics") << " shows "
                << qPrintable(paint.mCells.mid(0, 40).join(QStringLiteral(" | ")));
            forms << painted;
        }
        forms.removeDuplicates();
        // Sampled rows find the form the statistics give: the column does not change it when they come.
        EXPECT_EQ(forms.size(), 1) << "the column's forms: " << qPrintable(forms.join(QStringLiteral(", ")));
    }
}

} // namespace
