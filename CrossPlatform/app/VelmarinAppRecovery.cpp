#include "CrossPlatform/app/ExperimentFileNames.h"
#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/app/RecoveryCopyKeeper.h"
#include "CrossPlatform/app/RecoveryJournal.h"
#include "CrossPlatform/app/RecoveryStore.h"
#include "CrossPlatform/app/VelmarinApp.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/IDataTimer.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepositoryRunControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDebug>

#include <algorithm>

bool VelmarinApp::OfferRecoveryCopy()
{
    if (!mDocument || mRecoveryKeeper)
        return false;
    // Each window keeps a copy of its own; a copy another window left is offered here.
    mRecoveryKeeper = std::make_unique<RecoveryCopyKeeper>(*mDocument, RecoveryStore::DefaultFolder());
    if (!mRecoveryKeeper->Store().IsClaimed()) {
        mRecoveryKeeper.reset();
        return false;
    }
    bool recovered = false;
    if (mRecoveryKeeper->Store().HasCopy()) {
        const QString path = mRecoveryKeeper->Store().Offer();
        // The rows a recording appended beside the copy join it first; without them the copy opens
        // as it was written.
        if (!path.isEmpty() && !RecoveryJournal::FoldInto(mRecoveryKeeper->Store()))
            qWarning().noquote()
                << "VelmarinApp : the recovery copy opens without the rows recorded after it";
        if (!path.isEmpty())
            recovered = OpenRecoveredExperiment(path);
    }
    mRecoveryKeeper->Start();
    return recovered;
}

bool VelmarinApp::OpenRecoveredExperiment(const QString& path)
{
    qDebug().noquote() << "VelmarinApp : opening the recovery copy" << path;
    if (!OpenExperiment(path, false, 0)) {
        // The teacher was told; a copy that cannot be opened would only be offered again.
        mRecoveryKeeper->Store().Discard();
        return false;
    }
    // The copy's file is the program's own: saving must ask where the experiment goes.
    mDocument->SetFilePath(QString());
    if (mMainWindow)
        mMainWindow->SetCurrentFile(ZResourceManager::GetString(UntitledText));
    ZUndoStack::Instance()->MarkModified();
    ShowTheRecoveredRunsEnd();
    return true;
}

void VelmarinApp::ShowTheRecoveredRunsEnd()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl();
    ZData::IDataTimer* timer = runControl ? runControl->GetDataTimer() : nullptr;
    if (!control || !timer || !control->IsIdle())
        return;
    // The newest run: the one the killed program recorded last.
    const QList<int> runs = control->GetRunNumbers();
    if (runs.isEmpty() || !timer->ShowEndOfRun(*std::max_element(runs.begin(), runs.end())))
        return;
    Workbook* pages = mMainWindow ? mMainWindow->GetWorkbook() : nullptr;
    for (int index = 0; pages && index < pages->count(); ++index) {
        PageControlBar* bar = pages->GetPage(index) ? pages->GetPage(index)->GetControlBar() : nullptr;
        if (bar)
            bar->RefreshViewModel();
    }
}

void VelmarinApp::DiscardRecoveryCopy()
{
    if (!mRecoveryKeeper)
        return;
    mRecoveryKeeper->Finish();
    mRecoveryKeeper.reset();
}
