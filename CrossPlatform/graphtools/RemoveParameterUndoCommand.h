#pragma once
#include "CrossPlatform/graphtools/AddRemoveParameterUndoCommandBase.h"

// Removing a term from a polynomial or sine-series fit as one undo step; each way restarts the fit.
class RemoveParameterUndoCommand : public AddRemoveParameterUndoCommandBase
{
public:
    static constexpr int TextId = 18122;

    RemoveParameterUndoCommand(VNCurveFitEditor* panel, ICurveFitControls* fit)
        : AddRemoveParameterUndoCommandBase(panel, fit, TextId)
    {
    }

    void redo() override { RemoveTerm(); }
    void undo() override { AddTerm(); }
};
