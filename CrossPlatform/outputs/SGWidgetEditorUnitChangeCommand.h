#pragma once
#include <QPointer>
#include <QUndoCommand>
#include <QUuid>

class ZNumberPlaceUnitEditor;
namespace Korvel {
class IOutput;
}

// The display unit of a signal generator row switched by the user. The editor has switched already;
// redo and undo set the unit through the editor's own operation, which announces nothing, so no further
// command arises.
class SGWidgetEditorUnitChangeCommand : public QUndoCommand
{
public:
    static constexpr int CommandId = 12;

    SGWidgetEditorUnitChangeCommand(
        ZNumberPlaceUnitEditor* editor, Korvel::IOutput* output, int oldUnitIndex, int newUnitIndex);

    void redo() override;
    void undo() override;
    int id() const override { return CommandId; }
    bool mergeWith(const QUndoCommand*) override { return false; }

private:
    void Apply(int unitIndex);

    QPointer<ZNumberPlaceUnitEditor> mEditor;
    int mOldUnitIndex;
    int mNewUnitIndex;
    QUuid mOutputEUID;
};
