// A run of the sound in German, a calculation on it typed in the calculator, then a table of the sound
// and a table of the calculation, their columns chosen from the headers' menus: both tables' time
// columns read alike, each row's time in the decimals that tell one sample from the next.
#include "tests/CrossPlatform/app/road/RoadCalculatorFixture.h"
#include "tests/CrossPlatform/app/road/RoadGerman.h"
#include "tests/CrossPlatform/app/road/RoadSoundFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/tables/VNDataTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataHeaderTable.h"
#include "framework/constants/DisplayConstants.h"

#include <QTest>

namespace {

constexpr int TimeColumn = 0;
constexpr int ValueColumn = 1;
constexpr int RowsRead = 200;

class CalculationTableTimesRoadTest : public RoadCalculator<RoadInGerman<RoadSoundFixture>>
{
protected:
    VNDataTable* TableOf(const QString& measurement)
    {
        WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::DataTableClass);
        auto* table = item ? qobject_cast<VNDataTable*>(item->GetContentWidget()) : nullptr;
        EXPECT_NE(table, nullptr);
        if (!table)
            return nullptr;
        ChooseFromTheMenu(
            table->GetHeaderTable()->GetMeasurementSelector(TimeColumn), QStringLiteral("Zeit"));
        ChooseFromTheMenu(table->GetHeaderTable()->GetMeasurementSelector(ValueColumn), measurement);
        return table;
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
    CalculatorWidget* calculator = OpenTheCalculator();
    ASSERT_NE(calculator, nullptr);
    const int row = EnterACalculation(*calculator, QStringLiteral("Quadrat = \"Schallwelle\"^2"));
    ASSERT_TRUE(RowStatus(*calculator, row).startsWith(QStringLiteral("Berechnung")))
        << qPrintable(RowStatus(*calculator, row));
    // The calculator closed again by its palette button, so that it covers none of the page.
    PageToolPalette* palette = CurrentPage()->GetToolPalette();
    QTest::mouseClick(palette->GetButton(palette->PositionOfToolIndex(CalculatorToolIndex)), Qt::LeftButton);
    ASSERT_TRUE(SettleUntil([this] { return ToolPaletteAtRest(); }));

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

} // namespace
