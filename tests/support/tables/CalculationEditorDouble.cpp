/*
 * Notes bindings, insertions and clears in public members that a test reads back; no text is
 * edited.
 */
#include "tests/support/tables/CalculationEditorDouble.h"

CalculationEditorDouble::CalculationEditorDouble(QGraphicsItem* parent)
    : QGraphicsWidget(parent)
{
    setMinimumSize(0, 0);
    resize(200, FullHeight);
}

void CalculationEditorDouble::BindCalculationSource(ZDataToken token)
{
    mBound.append(token);
}

void CalculationEditorDouble::InsertDataToken(ZDataToken token, bool withoutUndo)
{
    // Insertions that keep undo leave no record.
    if (withoutUndo)
        mInserted.append(token);
}

void CalculationEditorDouble::ClearEditor()
{
    ++mClears;
}
