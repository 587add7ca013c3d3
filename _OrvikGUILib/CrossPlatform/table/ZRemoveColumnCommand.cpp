#include "_OrvikGUILib/CrossPlatform/table/ZRemoveColumnCommand.h"

#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"

#include <algorithm>

ZRemoveColumnCommand::ZRemoveColumnCommand(ZTableSection* section, bool trackCurrentCell, const QString& text)
    : ZBaseColumnCommand(section, trackCurrentCell, text)
{
}

void ZRemoveColumnCommand::ReselectRow(int row, int column)
{
    ZTableSection* section = Section();
    if (!IsTrackingCurrentCell() || row < 0 || row >= section->GetRowCount()
        || section->GetColumnCount() == 0)
        return;
    const ZTableSupport::Cell current = section->GetCurrentCell();
    if (!current.IsValid() || current.row != row)
        section->SelectCell(row, std::min(std::max(column, 0), section->GetColumnCount() - 1), false);
}

void ZRemoveColumnCommand::redo()
{
    const int row = TrackedRow();
    if (!RestoreSelection())
        return;
    ZTableSection* section = Section();
    const int column = section->GetCurrentCell().column;
    mWidths.clear();
    for (int i = 0; i < section->GetColumnCount(); ++i)
        mWidths.append(qMakePair(section->GetColumnWidth(i), section->IsColumnUserSized(i)));
    section->RemoveSelectedColumns();
    ReselectRow(row, column);
}

void ZRemoveColumnCommand::undo()
{
    const int row = TrackedRow();
    if (!SectionAlive())
        return;
    ZTableSection* section = Section();
    const int column = section->GetCurrentCell().column;
    // In ascending order, whatever order the ranges were selected in: each column then comes back at
    // the place it had.
    QVector<int> columns;
    for (const ZTableSupport::CellRange& range : GetRecordedSelection()) {
        const QPair<int, int> span = range.Resolved(section->GetRowCount(), mWidths.size()).GetColumnSpan();
        for (int c = std::max(0, span.first); c <= span.second; ++c)
            columns.append(c);
    }
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    for (int c : qAsConst(columns))
        section->InsertColumns(c, 1);
    for (int i = 0; i < mWidths.size() && i < section->GetColumnCount(); ++i)
        section->SetColumnWidth(i, mWidths.at(i).first, mWidths.at(i).second);
    RestoreSelection();
    ReselectRow(row, column);
}
