#pragma once
#include "CrossPlatform/graphtools/AddRemoveParameterUndoCommandBase.h"

// Adding a term to a polynomial or sine-series fit as one undo step; each way restarts the fit.
class AddParameterUndoCommand : public AddRemoveParameterUndoCommandBase
{
public:
    static constexpr int TextId = 18121;

    AddParameterUndoCommand(VNCurveFitEditor* panel, ICurveFitControls* fit)
        : AddRemoveParameterUndoCommandBase(panel, fit, TextId)
    {
    }

    void redo() override { AddTerm(); }
    void undo() override { RemoveTerm(); }
};
