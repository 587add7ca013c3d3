#pragma once
#include "CrossPlatform/graphtools/CurveFitWatch.h"

#include <QDomDocument>
#include <QDomElement>
#include <QPointer>
#include <QUndoCommand>

class ICurveFitControls;
class VNCurveFitEditor;

// What Try Fit and Reset share: the fit's whole state before ("OldData") and after ("NewData") the
// command, the restart of the fit with the panel's buttons in the fitting state, and the weak hold of
// the fit: a command whose fit went does nothing and is marked obsolete. Main thread only.
class CurveFitStateUndoCommand : public QUndoCommand
{
public:
    void undo() override;

protected:
    CurveFitStateUndoCommand(VNCurveFitEditor* panel, ICurveFitControls* fit, int textId);

    ICurveFitControls* Fit() const { return mWatch.Get(); }
    // Restores the state of the element into the fit and shows the fit's values in the panel; false
    // leaves the fit alone when the element holds no state.
    bool Restore(const QDomElement& element);
    void RestartFit();

    QPointer<VNCurveFitEditor> mPanel;
    CurveFitWatch mWatch;
    bool mFirstRedo = true;
    QDomDocument mDocument;
    QDomElement mOldData;
    QDomElement mNewData;
};
