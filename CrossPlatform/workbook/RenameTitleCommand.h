#pragma once
#include <QPointer>
#include <QString>
#include <QUndoCommand>

class ZTextItemWidget;

// A finished edit of a display's title: redo shows the new rich text, undo the old one. A title that is
// gone by then is left alone.
class RenameTitleCommand : public QUndoCommand
{
public:
    RenameTitleCommand(ZTextItemWidget* title, const QString& newText, const QString& oldText);

    void redo() override;
    void undo() override;

private:
    QPointer<ZTextItemWidget> mTitle;
    QString mNewText;
    QString mOldText;
};
