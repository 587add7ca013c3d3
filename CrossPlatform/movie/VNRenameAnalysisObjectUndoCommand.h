#pragma once
#include <QString>
#include <QUndoCommand>

namespace ZData {
class IAnalysisObjectInfo;
}

// A new name for a tracked object or another analysis object; undo gives the old one back. Without
// an object it does nothing. The object must outlive the command. Main thread only.
class VNRenameAnalysisObjectUndoCommand : public QUndoCommand
{
public:
    VNRenameAnalysisObjectUndoCommand(ZData::IAnalysisObjectInfo* object, const QString& newName);

    void undo() override;
    void redo() override;

private:
    ZData::IAnalysisObjectInfo* mObject = nullptr;
    QString mNewName;
    QString mOldName;
};
