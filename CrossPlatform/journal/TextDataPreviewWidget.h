#pragma once
#include "CrossPlatform/journal/IExportDataPreview.h"

#include <QPlainTextEdit>

// The export's text as it will stand in the file (GPX and KML), read-only.
class TextDataPreviewWidget : public QPlainTextEdit, public IExportDataPreview
{
    Q_OBJECT
public:
    explicit TextDataPreviewWidget(QWidget* parent);

    void SetData(const QMap<int, QList<QUuid>>&) override { }
    void SetRunData(int, const QList<QUuid>&) override { }
    void SetExportData(const QList<ZDataToken>& tokens, int alignment, int format) override;
};
