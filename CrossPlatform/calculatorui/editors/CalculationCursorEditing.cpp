/*
 * Turns a cursor at a bracketed data reference into a move, a deletion or a range covering one of
 * the reference's parts. The text helpers find the brackets and answer with indexes inside the
 * cursor's block; the functions that use them add the block's start, since QTextCursor works in
 * document positions. Nothing is kept between calls beyond the caller's cursor and document.
 */
#include "CrossPlatform/calculatorui/editors/CalculationCursorEditing.h"

#include "CrossPlatform/calculatorui/editors/CalculationTextHelpers.h"

#include "CrossPlatform/calculatorui/editors/CalculatorMenu.h"

#include <QAction>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {
constexpr int ModelRangeNameKind = 2;
}

bool MoveOverReference(QTextCursor& cursor, bool towardsStart, bool keepAnchor)
{
    int edge = -1;
    const bool onReference
        = towardsStart ? IsCursorAfterReference(cursor, edge) : IsCursorBeforeReference(cursor, edge);
    if (!onReference)
        return false;
    cursor.setPosition(
        cursor.block().position() + edge, keepAnchor ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    return true;
}

bool RemoveReferenceAt(QTextCursor& cursor, bool backwards)
{
    int edge = -1;
    // An existing selection ends the call first, because the KeepAnchor move below would extend
    // from that selection's anchor and delete more than the reference.
    if (cursor.hasSelection()
        || !(backwards ? IsCursorAfterReference(cursor, edge) : IsCursorBeforeReference(cursor, edge)))
        return false;
    cursor.setPosition(cursor.block().position() + edge, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    return true;
}

bool InsertModelRangeAt(const QTextDocument& document, QTextCursor& cursor, const QString& text)
{
    if (!document.isEmpty()) {
        // Text is required only here: an empty document still receives the name and "=" when the
        // definition is empty.
        if (text.isEmpty())
            return false;
        InsertFunctionTemplate(text, cursor);
        return true;
    }
    // Plain text: the name and the definition read as they are.
    cursor.insertText(MakeUniqueCalculationName(ModelRangeNameKind) + QLatin1Char('=') + text);
    return true;
}

bool ReferencePartAt(const QTextCursor& pointer, ReferencePart& part)
{
    part = ReferencePart();
    QTextCursor at = pointer;
    const int block = at.block().position();
    const int p = at.positionInBlock();
    int start = -1;
    int end = -1;
    if (!FindReferenceAround(at, p, start, end))
        return false;
    int unitStart = -1;
    int unitEnd = -1;
    int runStart = -1;
    int runEnd = -1;
    LocateReferenceParts(at.block().text(), start, end, unitStart, unitEnd, runStart, runEnd);
    // Both ends count as hits and the unit is tested first. In "[v (m), Run 1]" the unit spans 3
    // to 6 and the run starts at 6, so a pointer at 6 picks the unit.
    if (unitStart >= 0 && unitStart <= p && p <= unitEnd) {
        part.mUnit = true;
        part.mStart = block + unitStart;
        part.mEnd = block + unitEnd;
        part.mUnitStart = block + unitStart;
        return true;
    }
    if (runStart >= 0 && runStart <= p && p <= runEnd) {
        part.mStart = block + runStart;
        part.mEnd = block + runEnd;
        part.mUnitStart = unitStart >= 0 ? block + unitStart : -1;
        part.mRunStart = block + runStart;
        return true;
    }
    return false;
}

QString MenuChoiceText(const QAction* action)
{
    // An unset property reads as an invalid QVariant, which selects the action's own text.
    const QVariant name = action->property(CalculatorMenuNames::MeasurementNameProperty);
    return name.isValid() ? name.toString() : action->text();
}
