#pragma once
#include <QObject>
#include <QPointer>

class QTextDocument;

// Counts the changes of one document and keeps the last one, so that a document showing the same text
// can take that change alone instead of the whole text again: a text entry's followers take each
// keystroke of their source this way. Only a change inside one paragraph is copied; any other change
// (paragraphs, block formats, several changes at once) is left to a full copy. Main thread only.
class TextChangeRecorder : public QObject
{
    Q_OBJECT

public:
    explicit TextChangeRecorder(QTextDocument* document, QObject* parent = nullptr);

    // Grows by one with every change of the document.
    int GetChangeCount() const { return mChanges; }
    // Copies the last change into the target, which must have shown this document's text before that
    // change; the copied characters keep their look, fonts resolved against this document's default
    // font as a rich-text copy would give them. False, the target untouched, when the change cannot
    // be copied alone.
    bool CopyLastChange(QTextDocument* target) const;

private:
    void OnContentsChange(int position, int removed, int added);

    QPointer<QTextDocument> mDocument;
    int mChanges = 0;
    int mPosition = -1;
    int mRemoved = 0;
    int mAdded = 0;
};
