/*
 * Binds measurements to repository bundles and counts the uses of each. Three maps share the
 * bundle's id as key; they are filled together on the first request and emptied together in
 * Release. A new row passes straight on to the owner, while the deletion of a measurement is first
 * queued to the event loop and then releases the bundle whatever its use count.
 */
#include "CrossPlatform/circuit/CircuitViewModel.h"

#include "CrossPlatform/circuit/CircuitViewModelOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QCoreApplication>
#include <QDebug>

#include <limits>

namespace {

// The state is tested before the value, so the number held by an imaginary value does not reach
// the owner.
double AsDouble(const ZDataValue& value)
{
    return value.GetState() == ZDataValue::StateImaginary ? std::numeric_limits<double>::quiet_NaN()
                                                          : value.GetValue();
}

} // namespace

CircuitViewModel::CircuitViewModel(CircuitViewModelOwner* owner)
    : mOwner(owner)
{
}

CircuitViewModel::~CircuitViewModel()
{
    // Release takes entries out of the map, so the loop runs over a copy of the keys.
    const QList<QUuid> ids = mBundles.keys();
    for (const QUuid& id : ids)
        Release(id);
}

QUuid CircuitViewModel::AddMeasurementBundle(const ZDataToken& token)
{
    // Compared with the tokens asked for: a bundle puts the unit it resolved into its own.
    for (auto entry = mTokens.cbegin(); entry != mTokens.cend(); ++entry) {
        const ZDataToken& shown = entry.value();
        // All three must match: the same measurement with another unit type or data set gets a
        // bundle of its own.
        if (shown.GetEUID() == token.GetEUID() && shown.GetDataSetID() == token.GetDataSetID()
            && shown.GetUnitType() == token.GetUnitType()) {
            ++mUses[entry.key()];
            return entry.key();
        }
    }
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository || token.GetEUID().isNull()) {
        qWarning().noquote() << "CircuitViewModel: no bundle for measurement" << token.GetEUID().toString()
                             << (repository ? "(no measurement)" : "(no repository)");
        return QUuid();
    }
    // The cast gives null both when nothing was created and when the bundle is of another type.
    auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(repository->CreateBundle2D(this));
    if (!bundle) {
        qWarning().noquote() << "CircuitViewModel: the repository made no bundle";
        return QUuid();
    }
    // Input 1 is the measurement and input 0 the time; OnInputDataSourceDeleted tests for this
    // number.
    bundle->SetInput(1, token);
    bundle->SetInput(0, repository->GetMasterTimeToken());
    const QUuid id = bundle->GetEUID();
    // The handlers go on once per bundle, which matches their single removal in Release.
    if (!mBundles.contains(id)) {
        mBundles.insert(id, bundle);
        mTokens.insert(id, token);
        bundle->BundleDataChanged.AddHandler(ZTwoArgDelegate(this, &CircuitViewModel::OnBundleDataChanged));
        bundle->InputDataSourceDeleted.AddHandler(
            ZTwoArgDelegate(this, &CircuitViewModel::OnInputDataSourceDeleted));
    }
    // A missing count starts at 0, so a new bundle leaves here with one use.
    ++mUses[id];
    return id;
}

bool CircuitViewModel::RemoveMeasurementBundle(const QUuid& bundleId)
{
    if (!mBundles.contains(bundleId))
        return false;
    // With two meters bound, the first call takes the count from 2 to 1 and the bundle stays; the
    // second brings it to 0 and releases it.
    if (--mUses[bundleId] <= 0)
        Release(bundleId);
    return true;
}

void CircuitViewModel::Release(const QUuid& bundleId)
{
    // The entries go before the repository deletes the bundle, so a lookup by this id during the
    // deletion finds nothing.
    ZData::IDataBundle2D* bundle = mBundles.take(bundleId);
    mUses.remove(bundleId);
    mTokens.remove(bundleId);
    if (!bundle)
        return;
    bundle->BundleDataChanged.RemoveHandler(ZTwoArgDelegate(this, &CircuitViewModel::OnBundleDataChanged));
    bundle->InputDataSourceDeleted.RemoveHandler(
        ZTwoArgDelegate(this, &CircuitViewModel::OnInputDataSourceDeleted));
    if (ZDataRepository* repository = ZDataRepository::Instance())
        repository->DeleteBundle(bundle);
}

void CircuitViewModel::OnBundleDataChanged(ZData::IDataBundle& sender, ZData::ZBundleDataChangedEventArgs&)
{
    const QUuid id = sender.GetEUID();
    ZData::IDataBundle2D* bundle = mBundles.value(id);
    if (!bundle || !mOwner)
        return;
    ZDataValue x;
    ZDataValue y;
    x.Clear();
    y.Clear();
    bundle->GetLastRawData2D(x, y);
    mOwner->OnMeasurementValue(id, AsDouble(x), AsDouble(y));
}

void CircuitViewModel::OnInputDataSourceDeleted(
    ZData::IDataBundle& sender, ZData::ZInputDataSourceDeletedEventArgs& arguments)
{
    const QUuid id = sender.GetEUID();
    if (arguments.mInput != 1 || !mBundles.contains(id))
        return;
    qInfo().noquote() << "CircuitViewModel: the measurement of bundle" << id.toString()
                      << "was deleted; its meters let go of it";
    // Deleting the bundle inside its own event would pull it from under the caller.
    const std::weak_ptr<bool> alive = mAlive;
    // The application is the context object, so the queued call can outlive the model; the weak
    // pointer is tested before any member is touched.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [this, alive, id]() {
            // The id is looked up again because the last meter may have let go between the event
            // and this call.
            if (alive.expired() || !mBundles.contains(id))
                return;
            // Released before the report: when the owner hears of it, RemoveMeasurementBundle
            // already returns false for this id.
            Release(id);
            if (mOwner)
                mOwner->OnMeasurementDeleted(id);
        },
        Qt::QueuedConnection);
}
