// The data sets a display's measurement menu offers, as a teacher opens it on a table's column: every
// data set of the experiment, by the name Experiment Data shows, and only those that exist.
#include "tests/CrossPlatform/app/road/CodeRoadFixture.h"

#include "CrossPlatform/tables/VNDataHeaderTable.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"

namespace {

class DataSetMenuRoadTest : public CodeRoadFixture
{
protected:
    VNDataTable* TableFromThePalette()
    {
        WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::DataTableClass);
        return item ? qobject_cast<VNDataTable*>(item->GetContentWidget()) : nullptr;
    }
};

} // namespace

// A data set the code tool's page made is offered by a table's column, and chosen there the column
// shows it.
TEST_F(DataSetMenuRoadTest, ATablesColumnOffersTheCodeToolsDataSet)
{
    SenseAndControlDialog* dialog = OpenTheCodeTool();
    ASSERT_NE(dialog, nullptr);
    const QJsonObject made = Request(3, { { QStringLiteral("name"), QStringLiteral("answer") } });
    ASSERT_TRUE(made.value(QStringLiteral("result")).toBool());
    ZDataMeasurement* answer = MeasurementNamed(QStringLiteral("answer"));
    ASSERT_NE(answer, nullptr);

    VNDataTable* table = TableFromThePalette();
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->GetHeaderTable(), nullptr);
    ZDataSelectorGraphicsItem* column = table->GetHeaderTable()->GetMeasurementSelector(1);
    ASSERT_NE(column, nullptr);
    ChooseFromTheMenu(column, QStringLiteral("answer"));
    ASSERT_NE(column->GetDataBundle(), nullptr);
    EXPECT_EQ(column->GetDataBundle()->GetInputToken(column->GetInputIndex()).GetEUID(), answer->GetEUID());
}
