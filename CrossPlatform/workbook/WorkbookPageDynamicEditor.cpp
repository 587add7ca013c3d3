#include "CrossPlatform/workbook/WorkbookPageDynamicEditor.h"

WorkbookPageDynamicEditor::WorkbookPageDynamicEditor(const QRectF& sceneRect)
    : WorkbookPageSceneCover(sceneRect)
{
    setAcceptedMouseButtons(Qt::NoButton);
}
