#include "CrossPlatform/graphtools/AddRemoveParameterUndoCommandBase.h"

#include "CrossPlatform/graphtools/VNCurveFitEditor.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitControls.h"
#include "framework/core/language/ZResourceManager.h"

AddRemoveParameterUndoCommandBase::AddRemoveParameterUndoCommandBase(
    VNCurveFitEditor* panel, ICurveFitControls* fit, int textId)
    : mPanel(panel)
    , mWatch(fit, [this] { setObsolete(true); })
{
    setText(ZResourceManager::GetString(textId));
}

void AddRemoveParameterUndoCommandBase::AddTerm()
{
    ICurveFitControls* fit = mWatch.Get();
    if (!fit || fit->GetCountOfTerms() >= fit->GetMaximumTerms())
        return;
    fit->SetCountOfTerms(fit->GetCountOfTerms() + 1);
    Restart();
}

void AddRemoveParameterUndoCommandBase::RemoveTerm()
{
    ICurveFitControls* fit = mWatch.Get();
    if (!fit || fit->GetCountOfTerms() - 1 < fit->GetMinimumTerms())
        return;
    fit->SetCountOfTerms(fit->GetCountOfTerms() - 1);
    Restart();
}

void AddRemoveParameterUndoCommandBase::Restart()
{
    ICurveFitControls* fit = mWatch.Get();
    if (mPanel)
        mPanel->UpdateTitle();
    fit->StartFit();
    if (!mPanel)
        return;
    mPanel->StartProgressSpinner();
    mPanel->EnterFitting();
    mPanel->RebuildPanel(true);
    mPanel->SetStatusText(ZResourceManager::GetString(VNCurveFitEditor::EditedTextId));
}
