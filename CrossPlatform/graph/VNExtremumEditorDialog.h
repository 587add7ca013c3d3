#pragma once
#include <QInputDialog>
#include <QString>

// The small editor of one end of an axis: a number field titled by the end it edits. Every edit that
// is a number, or one on the way to a number ("1e"), is kept; any other text is replaced at once by the
// last kept one, so the field never holds something that is not a number. Main thread only.
class VNExtremumEditorDialog : public QInputDialog
{
    Q_OBJECT

public:
    VNExtremumEditorDialog(double value, int textId);

    QString GetLastAcceptedText() const { return mLastAcceptedText; }
    // Whether the text is a number, or a number not yet complete.
    static bool IsAcceptableText(const QString& text);

public slots:
    void SlotInputTextValueChanged(const QString& text);

private:
    QString mLastAcceptedText;
};
