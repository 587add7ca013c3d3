/*
 * Moves a fit between saved states held as XML elements. undo() first captures the present state
 * if that is still due, then has Restore load the old one and, only when that worked, RestartFit
 * compute from it. The panel is optional throughout: without it the fit is still restored and
 * restarted.
 */
#include "CrossPlatform/graphtools/CurveFitStateUndoCommand.h"

#include "CrossPlatform/graphtools/VNCurveFitEditor.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitControls.h"
#include "framework/core/language/ZResourceManager.h"

#include <QtDebug>

// mDocument is declared ahead of the two elements because it creates them.
CurveFitStateUndoCommand::CurveFitStateUndoCommand(
    VNCurveFitEditor* panel, ICurveFitControls* fit, int textId)
    : mPanel(panel)
    , mWatch(fit, [this] { setObsolete(true); })
    , mOldData(mDocument.createElement(QStringLiteral("OldData")))
    , mNewData(mDocument.createElement(QStringLiteral("NewData")))
{
    setText(ZResourceManager::GetString(textId));
}

bool CurveFitStateUndoCommand::Restore(const QDomElement& element)
{
    ICurveFitControls* fit = Fit();
    if (!fit)
        return false;
    // Written only by the fit itself; an element it never wrote to restores nothing.
    if (element.isNull() || (!element.hasChildNodes() && !element.hasAttributes())) {
        qWarning().noquote() << "CurveFitStateUndoCommand: no saved state in" << element.tagName();
        return false;
    }
    // Load comes first, so the loop below shows the panel what the fit now holds.
    fit->Load(element);
    if (mPanel) {
        for (int index = 0; index < fit->GetCountOfShownParameters(); ++index)
            mPanel->ShowParameterValue(
                index, fit->GetParameterInitialValue(index), fit->IsParameterLocked(index));
    }
    return true;
}

void CurveFitStateUndoCommand::RestartFit()
{
    ICurveFitControls* fit = Fit();
    if (!fit)
        return;
    // A running fit is cancelled first, as it was started from the values just replaced.
    if (fit->IsFitRunning())
        fit->CancelFit();
    fit->StartFit();
    if (mPanel) {
        mPanel->StartProgressSpinner();
        mPanel->EnterFitting();
    }
}

void CurveFitStateUndoCommand::undo()
{
    ICurveFitControls* fit = Fit();
    if (!fit || mOldData.isNull())
        return;
    // Last chance to keep the state that Restore is about to overwrite; the flag makes later undos
    // leave mNewData alone.
    if (mFirstRedo) {
        mFirstRedo = false;
        fit->Save(mNewData);
    }
    if (Restore(mOldData))
        RestartFit();
}
