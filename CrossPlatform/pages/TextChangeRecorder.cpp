#include "CrossPlatform/pages/TextChangeRecorder.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVector>

namespace {

// One run of equally formatted characters of the copied change.
struct CopiedRun
{
    QString mText;
    QTextCharFormat mFormat;
};

} // namespace

TextChangeRecorder::TextChangeRecorder(QTextDocument* document, QObject* parent)
    : QObject(parent)
    , mDocument(document)
{
    if (document)
        connect(document, &QTextDocument::contentsChange, this, &TextChangeRecorder::OnContentsChange);
}

void TextChangeRecorder::OnContentsChange(int position, int removed, int added)
{
    ++mChanges;
    mPosition = position;
    mRemoved = removed;
    mAdded = added;
}

bool TextChangeRecorder::CopyLastChange(QTextDocument* target) const
{
    if (!mDocument || !target || target == mDocument || mPosition < 0 || mRemoved < 0 || mAdded < 0)
        return false;
    const int sourceCount = mDocument->characterCount();
    const int targetCount = target->characterCount();
    // The reported lengths may count the closing paragraph separator; such a change is copied whole.
    if (targetCount - mRemoved + mAdded != sourceCount || mPosition + mAdded > sourceCount - 1
        || mPosition + mRemoved > targetCount - 1)
        return false;
    const QTextBlock sourceBlock = mDocument->findBlock(mPosition);
    const QTextBlock targetBlock = target->findBlock(mPosition);
    if (!sourceBlock.isValid() || !targetBlock.isValid() || sourceBlock.position() != targetBlock.position()
        || mPosition + mAdded > sourceBlock.position() + sourceBlock.length() - 1
        || mPosition + mRemoved > targetBlock.position() + targetBlock.length() - 1)
        return false;

    // The characters as a rich-text copy gives them: every font property that the document's default
    // font supplies becomes the character's own.
    const QFont base = mDocument->defaultFont();
    QVector<CopiedRun> runs;
    const int end = mPosition + mAdded;
    for (QTextBlock::iterator it = sourceBlock.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int from = qMax(fragment.position(), mPosition);
        const int to = qMin(fragment.position() + fragment.length(), end);
        if (from >= to)
            continue;
        QTextCharFormat format = fragment.charFormat();
        format.setFont(format.font().resolve(base));
        runs.append({ fragment.text().mid(from - fragment.position(), to - from), format });
    }

    // A copy is no edit of the target's own: it records no undo step, as a full copy would not.
    const bool undoable = target->isUndoRedoEnabled();
    target->setUndoRedoEnabled(false);
    QTextCursor cursor(target);
    cursor.beginEditBlock();
    cursor.setPosition(mPosition);
    cursor.setPosition(mPosition + mRemoved, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    for (const CopiedRun& run : runs)
        cursor.insertText(run.mText, run.mFormat);
    cursor.endEditBlock();
    target->setUndoRedoEnabled(undoable);
    return true;
}
