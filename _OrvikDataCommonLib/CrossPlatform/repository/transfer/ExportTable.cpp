/*
 * Grows the table at its last cell, piece by piece, and joins the rows on request.
 */
#include "_OrvikDataCommonLib/CrossPlatform/repository/transfer/ExportTable.h"

void ExportTable::AppendTableText(const QString& text)
{
    if (mRows.isEmpty())
        mRows.append(QStringList(QString()));
    // Only a whole piece counts as a break: "a\tb" stays in one cell.
    if (text == QLatin1String("\n"))
        mRows.append(QStringList(QString()));
    else if (text == QLatin1String("\t"))
        mRows.last().append(QString());
    else
        mRows.last().last() += text;
}

QString ExportTable::JoinTableText() const
{
    QString joined;
    // The last row is terminated too; no rows give an empty text.
    for (const QStringList& row : mRows)
        joined += row.join(mCellSeparator) + mRowTerminator;
    return joined;
}
