// A class's table of the sound, alone, beside a column left to choose or beside the runs' names, saved and
// opened again: every column lies in the table's width, and the table's scroll bar takes the pupil to every
// row of the sound's run, as it did before the save.
#include "tests/CrossPlatform/app/road/RoadClassFixture.h"

#include "CrossPlatform/tables/VNDataTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataHeaderTable.h"

#include <QGraphicsProxyWidget>
#include <QMenu>
#include <QScrollBar>
#include <QStyleOptionSlider>

#include <algorithm>

namespace {

// The table's columns: the sound and the runs' names, the sound alone (its second column left to
// choose) or the sound in the second column beside a first column left to choose.
enum class WideColumns { SoundAndNames, SoundAlone, SoundSecond };

const char* WideColumnsName(WideColumns columns)
{
    switch (columns) {
    case WideColumns::SoundAndNames:
        return "SoundAndNames";
    case WideColumns::SoundAlone:
        return "SoundAlone";
    default:
        return "SoundSecond";
    }
}

void PrintTo(WideColumns columns, std::ostream* out)
{
    *out << WideColumnsName(columns);
}

class WideTableRoadTest : public RoadClassFixture, public ::testing::WithParamInterface<WideColumns>
{
protected:
    static std::function<bool(const QAction&)> RunParameter(const QString& name)
    {
        return [name](const QAction& action) {
            auto* menu = qobject_cast<QMenu*>(action.parent());
            return action.text() == name && menu && menu->title() == QLatin1String("More Run Parameters");
        };
    }
    VNDataTable* TableOfThePage() const
    {
        WorkbookItem* item = ItemOfClass(DisplayClassNames::DataTableClass);
        return item ? qobject_cast<VNDataTable*>(item->GetContentWidget()) : nullptr;
    }
    // The scroll bar's thumb dragged to the foot of its trough, as a pupil pulls it down.
    void DragTheThumbToTheEnd(VNDataTable& table)
    {
        QScrollBar* bar = table.GetScrollBar();
        QGraphicsProxyWidget* proxy = bar->graphicsProxyWidget();
        ASSERT_NE(proxy, nullptr);
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.pageStep = bar->pageStep();
        option.singleStep = bar->singleStep();
        const QRect thumb
            = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
        ASSERT_TRUE(thumb.isValid()) << "the scroll bar has no thumb";
        const QPointF from = proxy->mapToScene(QPointF(thumb.center()));
        const QPointF to = proxy->mapToScene(QPointF(thumb.center().x(), bar->height() + 20));
        DragOnPage(from, to);
    }
};

TEST_P(WideTableRoadTest, TheSoundOfAClassReachesEveryRowOnceOpenedAgain)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheClassRuns());
    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::DataTableClass);
    auto* table = item ? qobject_cast<VNDataTable*>(item->GetContentWidget()) : nullptr;
    ASSERT_NE(table, nullptr);
    const WideColumns columns = GetParam();
    const int soundColumn = columns == WideColumns::SoundSecond ? 1 : 0;
    ChooseInTheMenu(table->GetHeaderTable()->GetMeasurementSelector(soundColumn), mSound->GetLongName());
    if (columns == WideColumns::SoundAndNames)
        ChooseInTheMenu(table->GetHeaderTable()->GetMeasurementSelector(1), RunParameter("Name"), "Name");
    ASSERT_TRUE(SettleUntil([table] { return table->IsScrollBarShown(); }))
        << "no scroll bar before the save";

    ASSERT_NO_FATAL_FAILURE(SaveAsANewAndOpenAgain(QStringLiteral("Wide.vlm")));
    table = TableOfThePage();
    ASSERT_NE(table, nullptr) << "the table did not come back";
    ZDataContentTable* content = table->GetContentTable();
    const QString runName = table->GetHeaderTable()->GetRunSelector(soundColumn)->GetText();
    const QList<ZData::IDataInfo*> runs = RunsOf(*mSound);
    ASSERT_EQ(runs.size(), ClassSize);
    const auto shown = std::find_if(
        runs.cbegin(), runs.cend(), [&runName](ZData::IDataInfo* run) { return run->GetName() == runName; });
    ASSERT_NE(shown, runs.cend()) << "the sound's column names no run: " << qPrintable(runName);
    const RecordedRun run = RecordedRun::Read(*mSound, (*shown)->GetID());
    const int last = run.mValues.size() - 1;
    ASSERT_GT(last, 10000);

    // Every column in the table's width, the names' column a row for each run.
    double widths = 0.0;
    for (int column = 0; column < content->GetColumnCount(); ++column)
        widths += content->GetColumnWidth(column);
    EXPECT_EQ(content->GetColumnCount(), 2);
    EXPECT_LE(widths, content->size().width() + 1.0) << "columns past the table's right edge";
    if (columns == WideColumns::SoundAndNames) {
        QStringList names;
        for (int row = 0; row < ClassSize; ++row)
            names << content->GetCellText(row, 1);
        QStringList expected = HeightNames();
        std::sort(names.begin(), names.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
    }

    // The scroll bar reaches the run's last row.
    EXPECT_TRUE(SettleUntil([&] { return content->GetUsedRowCount() == last + 1; }))
        << content->GetUsedRowCount() << " rows for " << last + 1 << " samples";
    ASSERT_TRUE(SettleUntil([table] { return table->IsScrollBarShown(); }))
        << "the opened table shows no scroll bar for its " << last + 1 << " rows";
    ASSERT_NO_FATAL_FAILURE(DragTheThumbToTheEnd(*table));
    EXPECT_TRUE(SettleUntil([&] { return content->IsCellFullyVisible(last, soundColumn); }))
        << "the run's last row is out of reach; rows " << content->GetFirstVisibleRow(false) + 1 << " to "
        << content->GetLastVisibleRow(false) + 1 << " shown";
    EXPECT_TRUE(Shows(content->GetCellText(last, soundColumn), run.mValues[last])) << "row " << last + 1;
    SaveScreenshot(QStringLiteral("wide-table-opened-again-at-its-end-%1").arg(int(columns)));
}

INSTANTIATE_TEST_SUITE_P(Columns, WideTableRoadTest,
    ::testing::Values(WideColumns::SoundAndNames, WideColumns::SoundAlone, WideColumns::SoundSecond),
    [](const ::testing::TestParamInfo<WideColumns>& info) {
        return std::string(WideColumnsName(info.param));
    });

} // namespace
