#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlayApplicationServicesProvider.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QMap>
#include <QSet>
#include <QString>

class IOverlayMeasurementTool;
class IOverlayObject;
class IOverlayTrackedObject;
class QObject;
class ZMeasurementToolPropertyAdapterBase;
class ZSinglePointTrackerPropertyAdapter;
class ZVideoOverlayPropertyAdapter;

// The application's side of the video analysis: the texts the overlay library shows, the register of
// live overlays, the property adapters of overlay objects (one per object and kind, owned here) and
// the overlay property adapter each overlay has. Created on first use, destroyed at shut-down.
// Main thread only; nothing is locked.
class VNVideoAnalysisApplicationServices : public IVideoOverlayApplicationServicesProvider,
                                           public ZEventHandlerHost
{
public:
    static VNVideoAnalysisApplicationServices* Instance();
    // Also withdraws the instance from the overlay library when it is the installed provider.
    static void DestroyInstance();
    // Whether an instance exists, without making one.
    static bool Exists();

    void RegisterOverlay(IVideoOverlay* overlay) override;
    void UnregisterOverlay(IVideoOverlay* overlay) override;
    QString GetTrackedObjectBaseName() override;
    QString GetDefaultXAxisLabel() override;
    QString GetDefaultYAxisLabel() override;
    QString GetDefaultAnnotationText() override;
    QString GetResourceText6() override;
    QString GetQuantityName(int kind, int form) override;
    QString GetResourceText8() override;
    QString GetResourceText9() override;
    QString GetResourceText10() override;
    QString GetResourceText11() override;
    QString GetResourceText12() override;
    QString GetResourceText13() override;
    QString GetResourceText14() override;
    QString GetResourceText15() override;
    QString GetResourceText16() override;
    IAutotrackingControl* CreateAutoTrackingDialog(
        QGraphicsItem* parent, IOverlayAutotrackingTool* tool) override;
    ~VNVideoAnalysisApplicationServices() override;

    // A new overlay property adapter, owned by the caller.
    virtual ZVideoOverlayPropertyAdapter* CreateOverlayPropertyAdapter();
    // Cached per object, a null answer too; returned unattached. Callers never delete them.
    virtual ZMeasurementToolPropertyAdapterBase* GetToolPropertyAdapter(IOverlayMeasurementTool* tool);
    virtual ZSinglePointTrackerPropertyAdapter* GetTrackedObjectPropertyAdapter(
        IOverlayTrackedObject* object);
    virtual ZSinglePointTrackerPropertyAdapter* GetTrackedObjectVectorPropertyAdapter(
        IOverlayTrackedObject* object);
    virtual void ReleaseToolPropertyAdapter(IOverlayMeasurementTool* tool);
    virtual void ReleaseTrackedObjectPropertyAdapter(IOverlayTrackedObject* object);
    virtual void ReleaseTrackedObjectVectorPropertyAdapter(IOverlayTrackedObject* object);

    // The overlay property adapter bound to an overlay, or null. The adapter writes and removes its
    // own entry.
    QObject* FindOverlayPropertyAdapter(IVideoOverlay* overlay) const;
    void SetOverlayPropertyAdapter(IVideoOverlay* overlay, QObject* adapter);
    // Only the entry of that adapter goes.
    void RemoveOverlayPropertyAdapter(IVideoOverlay* overlay, QObject* adapter);

    bool IsOverlayRegistered(IVideoOverlay* overlay) const { return mOverlays.contains(overlay); }
    // Whether an object has an entry in a cache (a null adapter counts).
    bool HasToolEntry(IOverlayMeasurementTool* tool) const { return mToolAdapters.contains(tool); }
    bool HasTrackedObjectEntry(IOverlayTrackedObject* object) const
    {
        return mTrackAdapters.contains(object) || mVectorAdapters.contains(object);
    }

private:
    VNVideoAnalysisApplicationServices();

    void FillQuantityNames();
    // Follows the object's destruction, so that its entries go with it: the keys are addresses, and a
    // new object at a freed address must not find the adapter of the old one.
    void Follow(IOverlayObject* key);
    void OnObjectDeleted(IOverlayObject* object);

    QMap<IOverlayMeasurementTool*, ZMeasurementToolPropertyAdapterBase*> mToolAdapters;
    QMap<IOverlayTrackedObject*, ZSinglePointTrackerPropertyAdapter*> mTrackAdapters;
    QMap<IOverlayTrackedObject*, ZSinglePointTrackerPropertyAdapter*> mVectorAdapters;
    QMap<IVideoOverlay*, QObject*> mOverlayAdapters;
    QSet<IVideoOverlay*> mOverlays;
    QMap<int, QMap<int, QString>> mQuantityNames;
    // The cache keys by the object that announces their destruction.
    QMap<IOverlayObject*, IOverlayMeasurementTool*> mFollowedTools;
    QMap<IOverlayObject*, IOverlayTrackedObject*> mFollowedTracks;

    static VNVideoAnalysisApplicationServices* sInstance;
};
