#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// Rows of cell texts that an export writes into for the table preview. Only the tab text splits
// cells and only "\n" starts a row, so the table holds the cells the text would show.
class ExportTable
{
public:
    ExportTable(const QString& cellSeparator = QStringLiteral("\t"),
        const QString& rowTerminator = QStringLiteral("\n"))
        : mCellSeparator(cellSeparator)
        , mRowTerminator(rowTerminator)
    {
    }

    void AppendTableText(const QString& text);
    QString JoinTableText() const;
    const QVector<QStringList>& GetRows() const { return mRows; }

private:
    QVector<QStringList> mRows;
    QString mCellSeparator;
    QString mRowTerminator;
};
