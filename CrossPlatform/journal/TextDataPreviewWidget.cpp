/*
 * Runs the tokens through the exporter itself and shows the resulting text, so the preview comes
 * from the export code, bounded by PreviewRowLimit, in a widget that offers neither text selection
 * nor editing.
 */
#include "CrossPlatform/journal/TextDataPreviewWidget.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/transfer/ZDataExport.h"

#include <QTextStream>

TextDataPreviewWidget::TextDataPreviewWidget(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("TextDataPreviewWidget"));
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFrameStyle(QFrame::Box);
}

void TextDataPreviewWidget::SetExportData(const QList<ZDataToken>& tokens, int alignment, int format)
{
    QString text;
    QTextStream stream(&text, QIODevice::ReadWrite);
    ZDataExport exporter(true, true);
    exporter.ExportToStream(stream, tokens, format, alignment, PreviewRowLimit);
    stream.flush();
    setPlainText(text);
}
