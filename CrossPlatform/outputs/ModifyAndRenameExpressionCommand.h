#pragma once
#include "CrossPlatform/outputs/ModifyExpressionCommand.h"

// A new formula and a new name for the followed calculation in one step.
class ModifyAndRenameExpressionCommand : public ModifyExpressionCommand
{
public:
    ModifyAndRenameExpressionCommand(ICalculationOwner* owner, VNExpressionValueMonitor* monitor,
        const QString& text, const QString& newName);

    void redo() override;
    void undo() override;

    const QString& GetOldName() const { return mOldName; }
    const QString& GetNewName() const { return mNewName; }

private:
    QString mOldName;
    QString mNewName;
};
