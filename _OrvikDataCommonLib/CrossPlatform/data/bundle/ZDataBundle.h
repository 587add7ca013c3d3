#pragma once

#include "framework/core/events/ZEventHandlerHost.h"

#include <QUuid>

#include <cstdint>

class IDataSourceServices;

namespace ZData {
class IDataBundle;
class IDataBundleOwner;
} // namespace ZData

// The implementation base of every data bundle kind: its id, its owner, its link to the repository
// that made it and the flag that tells it the experiment is being emptied. Each kind derives from it
// and from its face of ZData::IDataBundle, and raises BundleDeleted from its destructor. The
// repository owns every bundle and destroys it through this base. Main thread only.
class ZDataBundle : public ZEventHandlerHost
{
public:
    // Kind codes of GetBundleKind.
    enum Kind : int32_t {
        OneColumnKind = 0,
        TwoColumnKind = 1,
        ColumnsKind = 2,
        FFTKind = 3,
        CurveFitKind = 4,
        HistogramKind = 5
    };

    // A new id; the repository registered with the data model becomes the bundle's repository.
    explicit ZDataBundle(ZData::IDataBundleOwner* owner);
    ZDataBundle(const ZDataBundle&) = delete;
    ZDataBundle& operator=(const ZDataBundle&) = delete;
    ~ZDataBundle() override;

    virtual int32_t GetBundleKind() const = 0;
    // The kind's face.
    virtual ZData::IDataBundle* GetDataBundle() = 0;
    // Every input reading the old source reads the replacement, unless the bundle has no owner or
    // the owner refuses; the value goes unchanged to the replacement notices. The base holds no
    // inputs and does nothing.
    virtual void ReplaceInputDataSource(const QUuid& oldSourceId, const QUuid& newSourceId, int32_t value);

    const QUuid& GetBundleId() const { return mBundleId; }
    ZData::IDataBundleOwner* GetOwner() const { return mOwner; }
    void ClearOwner() { mOwner = nullptr; }
    // Set while the repository removes every source, so that the bundle no longer follows them.
    void SetGoing() { mGoing = true; }
    bool IsGoing() const { return mGoing; }
    // Null once the repository has let the bundle go.
    IDataSourceServices* GetRepository() const { return mRepository; }
    void ClearRepository() { mRepository = nullptr; }

protected:
    // A loaded bundle takes its saved id.
    void SetBundleId(const QUuid& id) { mBundleId = id; }

private:
    QUuid mBundleId;
    ZData::IDataBundleOwner* mOwner;
    IDataSourceServices* mRepository;
    bool mGoing = false;
};
