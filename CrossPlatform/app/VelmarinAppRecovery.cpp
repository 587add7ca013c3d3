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
#include "framework/core/threads/WorkerWhileAnswering.h"

#include <QDebug>
#include <QElapsedTimer>

#include <exception>
#include <functional>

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
        if (!path.isEmpty() && !FoldRecordedRows())
            qWarning().noquote()
                << "VelmarinApp : the recovery copy opens without the rows recorded after it";
        if (!path.isEmpty())
            recovered = OpenRecoveredExperiment(path);
    }
    mRecoveryKeeper->Start();
    return recovered;
}

bool VelmarinApp::FoldRecordedRows()
{
    RecoveryStore store = mRecoveryKeeper->Store();
    if (!RecoveryJournal::Exists(store.CopyPath()))
        return true;
    // The fold writes the whole copy again, a lesson's run of hundreds of megabytes: on a worker, as a
    // save's archive is, the window drawing and its bar moving meanwhile.
    if (mMainWindow)
        mMainWindow->ShowProgress(false, QString(), QString());
    bool folded = false;
    QElapsedTimer took;
    took.start();
    try {
        RunOnWorkerShowingProgress(
            QStringLiteral("RecoveryFold"), [&store, &folded](const std::function<void(double)>& done) {
                folded = RecoveryJournal::FoldInto(store, done);
            });
    } catch (const std::exception& error) {
        qWarning().noquote() << "VelmarinApp : folding the recorded rows into the copy failed:"
                             << error.what();
        folded = false;
    }
    if (mMainWindow)
        mMainWindow->HideProgress();
    qDebug().noquote() << "VelmarinApp : the recorded rows were folded into the recovery copy in"
                       << took.elapsed() << "ms";
    return folded;
}

bool VelmarinApp::OpenRecoveredExperiment(const QString& path)
{
    qDebug().noquote() << "VelmarinApp : opening the recovery copy" << path;
    if (!OpenExperiment(path, false, 0)) {
        // The teacher was told; a copy that cannot be opened would only be offered again.
        mRecoveryKeeper->Store().Discard();
        return false;
    }
    mRecoveryKeeper->AdoptOpenedCopy();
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
