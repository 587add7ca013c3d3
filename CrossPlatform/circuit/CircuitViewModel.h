#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QMap>
#include <QUuid>

#include <memory>

class CircuitViewModelOwner;

namespace ZData {
class IDataBundle;
class IDataBundle2D;
class ZBundleDataChangedEventArgs;
class ZInputDataSourceDeletedEventArgs;
}

// The measurements that the meters of one circuit diagram show: one two-dimensional bundle (the
// repository's master time against the measurement) per measurement, shared by every meter bound
// to it and deleted when the last of them lets go. Each new row goes to the owner. The bundles
// belong to the repository. Main thread only.
class CircuitViewModel : public ZData::IDataBundleOwner, public ZEventHandlerHost
{
public:
    explicit CircuitViewModel(CircuitViewModelOwner* owner);
    ~CircuitViewModel() override;
    CircuitViewModel(const CircuitViewModel&) = delete;
    CircuitViewModel& operator=(const CircuitViewModel&) = delete;

    // The bundle showing the token's measurement, made when none does yet; one more use of it.
    // Null when there is no repository or the token names no measurement.
    QUuid AddMeasurementBundle(const ZDataToken& token);
    // One use fewer; the bundle goes with its last use. False for a bundle this model does not hold.
    bool RemoveMeasurementBundle(const QUuid& bundleId);
    virtual void OnBundleDataChanged(
        ZData::IDataBundle& sender, ZData::ZBundleDataChangedEventArgs& arguments);

    int GetBundleCount() const { return mBundles.size(); }
    int GetUseCount(const QUuid& bundleId) const { return mUses.value(bundleId, 0); }
    ZData::IDataBundle2D* GetBundle(const QUuid& bundleId) const { return mBundles.value(bundleId); }
    // The token the bundle was asked for with.
    ZDataToken GetToken(const QUuid& bundleId) const { return mTokens.value(bundleId); }

    QString GetOwnerName() const override { return QStringLiteral("CircuitViewModel"); }
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return false; }

private:
    void OnInputDataSourceDeleted(
        ZData::IDataBundle& sender, ZData::ZInputDataSourceDeletedEventArgs& arguments);
    void Release(const QUuid& bundleId);

    QMap<QUuid, ZData::IDataBundle2D*> mBundles;
    QMap<QUuid, int> mUses;
    QMap<QUuid, ZDataToken> mTokens;
    CircuitViewModelOwner* mOwner;
    // Lets a queued release know that the model is gone.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
