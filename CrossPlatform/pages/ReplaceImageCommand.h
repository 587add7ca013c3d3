#pragma once
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QUndoCommand>

class VNImageElement;

// A picture element's change of picture. Its first redo does nothing: the picture is shown already. An
// element that is gone by then is left alone.
class ReplaceImageCommand : public QUndoCommand
{
public:
    ReplaceImageCommand(VNImageElement* element, const QString& newName, const QPixmap& newPicture,
        const QString& oldName, const QPixmap& oldPicture);

    void redo() override;
    void undo() override;

private:
    bool mSkipNextRedo = true;
    QPointer<VNImageElement> mElement;
    QString mNewName;
    QPixmap mNewPicture;
    QString mOldName;
    QPixmap mOldPicture;
};
