#pragma once
#include "CrossPlatform/tables/VNCreateDataParameterBaseCommand.h"

#include <memory>

class VNSaveColumnCommand;
class ZDataContentTable;

// A new run (kind 1014) or trial (1015) parameter in a column. The first redo adds the parameter under
// a unique name with a new EUID and binds the column to its values per run (per trial for a trial
// parameter in a trial table that shows no run kind); later redos restore the same parameter and
// source. Undo clears the column and removes both keeping them for undo. A parameter that cannot be
// added changes nothing and the next redo tries again. GUI thread.
class VNCreateDataParameterCommand : public VNCreateDataParameterBaseCommand
{
public:
    static constexpr int RunSymbolTemplate = 13369;
    static constexpr int TrialSymbolTemplate = 13370;

    VNCreateDataParameterCommand(VNDataHeaderTable* header, ZDataContentTable* content, int column, int kind,
        bool nameEntry, const QString& text);
    ~VNCreateDataParameterCommand() override;

    void redo() override;
    void undo() override;

private:
    int mKind;
    std::unique_ptr<VNSaveColumnCommand> mColumnState;
};
