#include "CrossPlatform/calculatorui/editors/CalculationCursorEditing.h"

#include "CrossPlatform/calculatorui/editors/CalculationTextHelpers.h"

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
        if (text.isEmpty())
            return false;
        InsertFunctionTemplate(text, cursor);
        return true;
    }
    // Plain text: the name and the definition read as they are.
    cursor.insertText(MakeUniqueCalculationName(ModelRangeNameKind) + QLatin1Char('=') + text);
    return true;
}
