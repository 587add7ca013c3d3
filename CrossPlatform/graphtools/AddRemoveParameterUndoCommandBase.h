#pragma once
#include "CrossPlatform/graphtools/CurveFitWatch.h"

#include <QPointer>
#include <QUndoCommand>

class ICurveFitControls;
class VNCurveFitEditor;

// What adding and removing a term share: one term more or less within the fit's limits, the fit
// restarted and the panel rebuilt. The fit is held weakly: a command whose fit went does nothing and
// is marked obsolete. Main thread only.
class AddRemoveParameterUndoCommandBase : public QUndoCommand
{
protected:
    AddRemoveParameterUndoCommandBase(VNCurveFitEditor* panel, ICurveFitControls* fit, int textId);

    // Nothing at all at the limit.
    void AddTerm();
    void RemoveTerm();

private:
    void Restart();

    QPointer<VNCurveFitEditor> mPanel;
    CurveFitWatch mWatch;
};
