/*
 * Fills a table with preview data in two ways. SetExportData runs the exporter with a row limit,
 * splits its tab-separated output into a header and cells, and fits the columns to them. SetData
 * and SetRunData read runs straight from the repository, and FillColumns lays them side by side.
 * SetData and SetExportData give the view a new model, while SetRunData writes into the one
 * already there if it can.
 */
#include "CrossPlatform/journal/TableDataPreviewWidget.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/transfer/ExportTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/transfer/ZDataExport.h"

#include <QDebug>
#include <QHeaderView>
#include <QStandardItemModel>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {
// A column of one run of one measurement, as the repository holds it now.
struct ValueColumn
{
    QString mTitle;
    QVector<ZDataValue> mValues;
};

// Goes from measurement to data set to reader, each step giving null when the one before did; on
// false the column is left untouched.
bool ReadRunColumn(const QUuid& measurementId, int runNumber, const QString& joint, ValueColumn& column)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    auto* measurement = repository
        ? dynamic_cast<ZData::IDataMeasurement*>(repository->GetDataSource(measurementId))
        : nullptr;
    ZDataSet* dataSet = measurement ? measurement->FindDataSet(ZDataSet::DataGroupRun, runNumber) : nullptr;
    ZData::IDataRead* read = dataSet ? measurement->GetDataRead(dataSet->GetID()) : nullptr;
    if (!read)
        return false;
    // A reader exists only if the measurement and data set do, so both are used from here on
    // without a check.
    const QString label = measurement->GetNamingConvention() != 0 ? measurement->GetDisplayLongName()
                                                                  : measurement->GetLongName();
    column.mTitle = label + joint + dataSet->GetName();
    uint32_t count = read->GetCount();
    read->GetValues(0, count, column.mValues);
    qDebug().noquote() << "TableDataPreviewWidget::SetData" << column.mTitle << "rows"
                       << column.mValues.size();
    return true;
}

QStandardItem* CellItem(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
    return item;
}

QString CellText(const QVector<ZDataValue>& values, int row)
{
    // The row test must come first: columns of unequal length share one row count, so row may lie
    // past the end of this one. Numbers get six significant digits: 1234.5678 reads 1234.57.
    if (row >= values.size() || !values[row].IsSet() || std::isnan(values[row].GetValue()))
        return QStringLiteral(" ");
    return QString::number(values[row].GetValue(), 'g', 6);
}

// Columns side by side from the given model column on; rows to the given count.
void FillColumns(QStandardItemModel& model, const QMap<int, ValueColumn>& columns, int rows)
{
    // Setting a header past the last column widens the model, so no column count is needed first.
    // A key missing between two others leaves an empty column.
    for (auto it = columns.constBegin(); it != columns.constEnd(); ++it)
        model.setHorizontalHeaderItem(it.key(), new QStandardItem(it.value().mTitle));
    if (model.rowCount() < rows)
        model.setRowCount(rows);
    for (auto it = columns.constBegin(); it != columns.constEnd(); ++it) {
        for (int row = 0; row < rows; ++row)
            model.setItem(row, it.key(), CellItem(CellText(it.value().mValues, row)));
    }
}
} // namespace

TableDataPreviewWidget::TableDataPreviewWidget(QWidget* parent)
    : QTableView(parent)
{
    setObjectName(QStringLiteral("TableDataPreviewWidget"));
    horizontalHeader()->setObjectName(QStringLiteral("TableDataPreviewWidgetHorzHeader"));
    verticalHeader()->setObjectName(QStringLiteral("TableDataPreviewWidgetVertHeader"));
}

QStandardItemModel* TableDataPreviewWidget::ReplaceModel()
{
    // The old model is deleted only once control is back in the event loop, so the view can still
    // let go of it in setModel.
    if (QAbstractItemModel* old = model())
        old->deleteLater();
    auto* fresh = new QStandardItemModel(this);
    setModel(fresh);
    return fresh;
}

void TableDataPreviewWidget::SetExportData(const QList<ZDataToken>& tokens, int alignment, int)
{
    // Filled before the view sees it: a view told of each row as it comes costs more than the rows.
    auto* table = new QStandardItemModel(this);
    // Puts the table into the view on every way out, so the early return below shows an empty
    // table instead of the last export. Without the check in Show, the destructor's second call
    // would schedule the model just shown for deletion.
    struct Shown
    {
        TableDataPreviewWidget* mView;
        QStandardItemModel* mTable;
        ~Shown() { Show(); }
        void Show()
        {
            if (mView->model() == mTable)
                return;
            if (QAbstractItemModel* old = mView->model())
                old->deleteLater();
            mView->setModel(mTable);
        }
    } shown { this, table };
    ExportTable rows(QStringLiteral("\t"), QStringLiteral("\n"));
    ZDataExport exporter(true, true);
    // The table shows the tab-separated form whatever the format: a comma text's cells are the same.
    exporter.ExportToTable(rows, tokens, ZDataExport::TabText, alignment, PreviewRowLimit);
    QVector<QStringList> cells = rows.GetRows();
    // Line breaks after the last row (and an export of nothing) leave empty lines, not rows.
    while (cells.size() > 1 && cells.last() == QStringList(QString()))
        cells.removeLast();
    // The header and at most the limit's rows, whatever the alignment gave.
    if (cells.size() > int(PreviewRowLimit) + 1)
        cells.resize(int(PreviewRowLimit) + 1);
    if (cells.isEmpty())
        return;
    table->setColumnCount(cells.first().size());
    for (int column = 0; column < cells.first().size(); ++column)
        table->setHorizontalHeaderItem(column, new QStandardItem(cells.first().at(column)));
    // Row 0 has become the header, so cells row 1 is model row 0. A row longer than the header
    // widens the model.
    for (int row = 1; row < cells.size(); ++row) {
        QList<QStandardItem*> items;
        items.reserve(cells.at(row).size());
        for (const QString& cell : cells.at(row))
            items.append(CellItem(cell));
        table->appendRow(items);
    }
    // Must come before FitColumns, which measures the view's current model and header.
    shown.Show();
    // Every head whole: the runs' names end the heads, and a cut one hides which run it is.
    FitColumns(cells);
}

// Asks the delegate for the width of at most three cells per column, those with the most
// characters, which spares a call for every row. The header's width is the least a column gets.
void TableDataPreviewWidget::FitColumns(const QVector<QStringList>& cells)
{
    constexpr int MeasuredCells = 3;
    QAbstractItemModel* table = model();
    if (!table || cells.isEmpty())
        return;
    const QStyleOptionViewItem option = viewOptions();
    for (int column = 0; column < table->columnCount(); ++column) {
        // The rows of the longest texts, longest first.
        std::vector<std::pair<int, int>> longest;
        for (int row = 1; row < cells.size(); ++row) {
            const int size = column < cells.at(row).size() ? cells.at(row).at(column).size() : 0;
            // The count test guards back() against an empty list. With lengths 9, 4 and 2 kept, a
            // 7 beats the 2: the list sorts to 9, 7, 4, 2 and drops the last.
            if (int(longest.size()) < MeasuredCells || size > longest.back().first) {
                longest.emplace_back(size, row - 1);
                std::sort(longest.begin(), longest.end(), std::greater<>());
                if (int(longest.size()) > MeasuredCells)
                    longest.pop_back();
            }
        }
        int width = horizontalHeader()->sectionSizeHint(column);
        for (const auto& cell : longest) {
            const int content = itemDelegate()->sizeHint(option, table->index(cell.second, column)).width();
            // The grid line takes its pixel from the cell, so it is added to the text's width.
            width = std::max(width, content + (showGrid() ? 1 : 0));
        }
        setColumnWidth(column, width);
    }
}

void TableDataPreviewWidget::SetData(const QMap<int, QList<QUuid>>& runs)
{
    QStandardItemModel* table = ReplaceModel();
    QMap<int, ValueColumn> columns;
    int index = 0;
    int rows = 0;
    for (auto run = runs.constBegin(); run != runs.constEnd(); ++run) {
        for (const QUuid& id : run.value()) {
            ValueColumn column;
            if (ReadRunColumn(id, run.key(), QStringLiteral("."), column)) {
                // The longest column sets the height; CellText blanks the ends of the shorter
                // ones.
                rows = std::max(rows, int(column.mValues.size()));
                columns.insert(index, column);
            }
            // Counts unreadable measurements too, so each column keeps its place: if the second of
            // three fails, columns 0 and 2 are filled and 1 stays empty.
            ++index;
        }
    }
    FillColumns(*table, columns, rows);
    resizeColumnsToContents();
}

void TableDataPreviewWidget::SetRunData(int runNumber, const QList<QUuid>& measurements)
{
    // Columns beyond this run's last measurement keep what the reused model holds.
    auto* table = qobject_cast<QStandardItemModel*>(model());
    if (!table)
        table = ReplaceModel();
    QMap<int, ValueColumn> columns;
    for (int index = 0; index < measurements.size(); ++index) {
        ValueColumn column;
        if (ReadRunColumn(measurements.at(index), runNumber, QStringLiteral(" "), column))
            columns.insert(index, column);
    }
    // The first column sets the row count.
    const int rows = columns.contains(0) ? int(columns.value(0).mValues.size()) : 0;
    // Values past the first column's length are left out. If that column could not be read, rows
    // is 0 and the others get only their titles.
    FillColumns(*table, columns, rows);
    resizeColumnsToContents();
}
