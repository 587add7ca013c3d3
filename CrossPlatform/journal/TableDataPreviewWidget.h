#pragma once
#include "CrossPlatform/journal/IExportDataPreview.h"

#include <QTableView>

class QStandardItemModel;

// The export as a table: the tab-separated form's header row as column titles, then its rows.
class TableDataPreviewWidget : public QTableView, public IExportDataPreview
{
    Q_OBJECT
public:
    explicit TableDataPreviewWidget(QWidget* parent);

    void SetData(const QMap<int, QList<QUuid>>& runs) override;
    void SetRunData(int runNumber, const QList<QUuid>& measurements) override;
    void SetExportData(const QList<ZDataToken>& tokens, int alignment, int format) override;

private:
    QStandardItemModel* ReplaceModel();
    // Each column as wide as its head and its widest cells, measured on the few longest texts: a
    // measure of every cell of a thousand rows costs more than the rows.
    void FitColumns(const QVector<QStringList>& cells);
};
