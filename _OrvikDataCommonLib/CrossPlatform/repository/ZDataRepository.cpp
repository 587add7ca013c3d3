// ZDataRepository: the one instance, its life, its timers and the experiment's well-known names.
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZBaseReferenceCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitGroups.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IHardwareHubLink.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IVisitableEntries.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/KeptSourceEntries.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SurrogateTimeSync.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/timers/ZTimerElapsedEventArgs.h"

#include <QDomDocument>

namespace {
ZDataRepository* gDataRepository = nullptr;

const char* const DefaultWellKnownNames[ZDataRepository::WellKnownNameCount] = {
    "!SenseAndControl!",
    "!Index!",
    "!Frequency!",
    "!Clock",
    "!User Entered Data!",
    "!Calculations!",
    "!Experiment Constants!",
    "!Video!",
    "",
    "!PreviewDataSet!",
    "!CrossRun!",
    "!CrossRunStandardDeviation!",
    "!CalibrationRun!",
    "!Video Analysis!",
    "!Histogram!",
    "!%1 Bins!",
    "!%1 Counts!",
    "!FFT %1!",
    "!%1 Frequency!",
    "!UserClockTime %1!",
    "!Prediction Set #%1!",
    "!Preparing Data!",
};
} // namespace

const QString ZDataRepository::SelectionManagerElement = QStringLiteral("SelectionManager");

ZDataRepository::ZDataRepository()
    : mErrorTimer(ZTimer::SingleShot)
    , mCleanupTimer(ZTimer::SingleShot)
    , mKeptEntries(std::make_unique<KeptSourceEntries>())
{
    for (int i = 0; i < WellKnownNameCount; ++i)
        mNames[i] = QString::fromLatin1(DefaultWellKnownNames[i]);
    // The rows per run of every run summary and parameter are drawn alike, the same after each open.
    ZDataSymbol::KeepAllRunsSymbol(ZDataMeasurement::DataParameterDataSetId());
    ZDataSymbol::KeepAllRunsSymbol(ZDataMeasurement::AllTrialsParameterDataSetId());
}

ZDataRepository::~ZDataRepository()
{
    StopCollectionOrReplay();
    // The link is withdrawn before the hardware manager goes, so a link here means a live hub.
    if (ZData::IHardwareHubLink* link = ZData::IHardwareHubLink::Current())
        link->Unsubscribe(*this);
    Cleanup();
    Unregister();
}

void ZDataRepository::CreateInstance()
{
    if (!gDataRepository)
        gDataRepository = new ZDataRepository();
    if (gDataRepository->mInitialised)
        return;
    ZUnitGroups::Load();
    ZDataParameterManager::CreateInstance();
    ZSelectionManager::CreateInstance();
    gDataRepository->Initialize();
    gDataRepository->Register();
}

ZDataRepository* ZDataRepository::Instance()
{
    return gDataRepository;
}

void ZDataRepository::DestroyInstance()
{
    // The pointer goes first, so that nothing torn down on the way reaches a half-destroyed repository.
    ZDataRepository* repository = gDataRepository;
    gDataRepository = nullptr;
    delete repository;
    // The data sets of the sources followed the manager's events; they are gone now.
    ZDataParameterManager::DestroyInstance();
}

ZData::IRepositoryRunControl* ZDataRepository::RunControl()
{
    return gDataRepository;
}

ZData::IRepositoryTrialControl* ZDataRepository::TrialControl()
{
    return gDataRepository;
}

void ZDataRepository::Register()
{
    IDataSourceServices::Register(this);
    IDataMeasurementServices::Register(this);
    ICalculationSourceServices::Register(this);
    ZBaseReferenceCache::SetServices(this);
}

void ZDataRepository::Unregister()
{
    if (IDataSourceServices::Current() == this)
        IDataSourceServices::Register(nullptr);
    if (IDataMeasurementServices::Current() == this)
        IDataMeasurementServices::Register(nullptr);
    if (ICalculationSourceServices::Current() == this)
        ICalculationSourceServices::Register(nullptr);
    if (ZBaseReferenceCache::GetServices() == this)
        ZBaseReferenceCache::SetServices(nullptr);
}

void ZDataRepository::Initialize()
{
    if (mInitialised)
        return;
    mCleanupTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &ZDataRepository::OnCleanupTimer));
    mErrorTimer.Stop();
    mCleanupTimer.Stop();
    mErrorTimer.SetInterval(1);
    mCleanupTimer.SetInterval(1);
    mErrorTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &ZDataRepository::OnErrorTimer));
    CreateBuiltInSources();
    mPredictionSetCount = 0;
    mCollectionState = ZData::CollectionState();
    mInitialised = true;
    if (ZData::IHardwareHubLink* link = ZData::IHardwareHubLink::Current())
        link->Subscribe(*this);
}

void ZDataRepository::Reset()
{
    mUnitSystem = -1;
    mSuspendNameUpdates = true;
    StopCollectionOrReplay();
    DeletePendingObjects();
    ZSelectionManager::Instance().Shutdown();
    RemoveAllSources();
    if (ZDataParameterManager* manager = ZDataParameterManager::Instance())
        manager->Reset();
    mCurrentTrialId = QUuid();
    mKeptEntries->Clear();
    mLoadedUnbound.clear();
    // Listeners of one experiment subscribe again in the next; errors and the other notices keep theirs.
    DataSourceAdded.RemoveAllHandlers();
    DataSourceDeleted.RemoveAllHandlers();
    DataSourceUndeleted.RemoveAllHandlers();
    DataCollectionStarted.RemoveAllHandlers();
    DataCollectionStopped.RemoveAllHandlers();
    CreateBuiltInSources();
    mPredictionSetCount = 0;
    mCollectionState = ZData::CollectionState();
    AddPredefinedConstants();
    ZDataSymbol::ResetAutomaticSequence();
    mSuspendNameUpdates = false;
}

void ZDataRepository::Cleanup()
{
    mErrorTimer.Stop();
    mErrorTimer.Elapsed.RemoveHandler(ZTwoArgDelegate(this, &ZDataRepository::OnErrorTimer));
    mCleanupTimer.Stop();
    mCleanupTimer.Elapsed.RemoveHandler(ZTwoArgDelegate(this, &ZDataRepository::OnCleanupTimer));
    DeletePendingObjects();
    RemoveAllSources();
    ZSelectionManager::DestroyInstance();
    mInitialised = false;
}

bool ZDataRepository::VisitEntries(ZData::IVisitableEntries* entries, int32_t first, int32_t second)
{
    if (!entries)
        return false;
    const int32_t count = entries->GetEntryCount();
    for (int32_t i = 0; i < count; ++i)
        entries->VisitEntry(i, first, second);
    return false;
}

void ZDataRepository::SetCalculationServices(ZCalculationSupport::ICalculationServices* services)
{
    mCalculationServices = services;
}

void ZDataRepository::ClearCalculationServices()
{
    mCalculationServices = nullptr;
}

// Timers

void ZDataRepository::OnCleanupTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    DeletePendingObjects();
}

void ZDataRepository::DeletePendingObjects()
{
    // What goes may file more (a bundle its inner bundles): that goes in the same pass, and the timer
    // stops only once nothing is left.
    while (!mPendingBundles.isEmpty() || !mPendingSources.isEmpty()) {
        while (!mPendingBundles.isEmpty())
            delete mPendingBundles.takeFirst();
        if (!mPendingSources.isEmpty()) {
            ZDataSource* source = mPendingSources.takeFirst();
            source->AnnounceDeletedForGood();
            delete source;
        }
    }
    mCleanupTimer.Stop();
}

void ZDataRepository::ReportStorageError()
{
    if (!mErrorReported)
        mErrorTimer.Start();
}

void ZDataRepository::OnErrorTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    mErrorTimer.Stop();
    if (mErrorReported)
        return;
    mErrorReported = true;
    if (RepositoryError.HandlerCount() > 0) {
        ZData::RepositoryErrorEventArgs args(ZData::RepositoryErrorEventArgs::StorageFailed);
        RepositoryError.Raise(*this, args);
    }
}
