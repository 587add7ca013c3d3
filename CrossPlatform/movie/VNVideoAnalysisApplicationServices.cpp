/*
 * Supplies the overlay library with its texts and keeps, for each overlay object asked about, the
 * property adapter that shows it. A Get method looks in its cache, makes the adapter on a miss,
 * stores the answer and follows the object's ObjectDeleted event. That event leads to
 * OnObjectDeleted, which drops the cache entries through the Release methods before the address
 * can be used again. Overlays have a separate register, which raises an event on each real change,
 * and a map of adapters that are not owned here. All of it hangs on one instance made on first
 * use, and DestroyInstance takes it out of the library before deleting it.
 */
#include "CrossPlatform/movie/VNVideoAnalysisApplicationServices.h"

#include "CrossPlatform/movie/ZAngleToolPropertyAdapter.h"
#include "CrossPlatform/movie/ZAnnotationToolPropertyAdapter.h"
#include "CrossPlatform/movie/ZAutoTrackingDialog.h"
#include "CrossPlatform/movie/ZAutotrackingToolPropertyAdapter.h"
#include "CrossPlatform/movie/ZCalibrationToolPropertyAdapter.h"
#include "CrossPlatform/movie/ZCircleToolPropertyAdapter.h"
#include "CrossPlatform/movie/ZCoordinateSystemConverterToolPropertyAdapter.h"
#include "CrossPlatform/movie/ZCoordinatesToolPropertyAdapter.h"
#include "CrossPlatform/movie/ZFrameFilterToolPropertyAdapter.h"
#include "CrossPlatform/movie/ZLocationToolPropertyAdapter.h"
#include "CrossPlatform/movie/ZRulerToolPropertyAdapter.h"
#include "CrossPlatform/movie/ZSinglePointTrackerPropertyAdapter.h"
#include "CrossPlatform/movie/ZVideoOverlayPropertyAdapter.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayMeasurementTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayTrackedObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDebug>

namespace {
// Resource ids of the texts that the getters below look up afresh on each call.
const int TrackedObjectBaseNameText = 12946;
const int XAxisLabelText = 12470;
const int YAxisLabelText = 12471;
const int AnnotationText = 12472;
const int ResourceSixText = 12473;
const int MagnificationText = 12247;
const int SecondaryText = 12249;
const int ResourceTenText = 12257;
const int ResourceElevenText = 12508;
const int ResourceTwelveText = 12509;
const int ResourceThirteenText = 12510;
const int ResourceFourteenText = 12511;
const int ResourceFifteenText = 12512;
const int ResourceSixteenText = 12513;

// Name, short name and symbol of the tracked quantities 0 to 17; 0 where the text is a literal.
const int QuantityTexts[18][3] = {
    { 12474, 12480, 12486 },
    { 12475, 12481, 12487 },
    { 12476, 12482, 12488 },
    { 12477, 12483, 12489 },
    { 12478, 12484, 12490 },
    { 12479, 12485, 12491 },
    { 12889, 12897, 12905 },
    { 12890, 12898, 12906 },
    { 12891, 12899, 12907 },
    { 12892, 12900, 12908 },
    { 12893, 12901, 12909 },
    { 12894, 12902, 12910 },
    { 0, 0, 0 },
    { 0, 0, 0 },
    { 0, 0, 0 },
    { 12895, 12903, 12911 },
    { 12896, 12904, 12912 },
    { 0, 0, 0 },
};
// Only the rows whose ids are 0 in QuantityTexts carry text here: 12, 13, 14 and 17. The other
// rows hold null pointers and are not read, so a row whose id becomes 0 needs its literals added
// here.
const char* const QuantityLiterals[18][3] = {
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    { "Angle", "Angle", "Deg" },
    { "Radius", "Radius", "R" },
    { "Distance", "Distance", "D" },
    {},
    {},
    { "Count", "Cnt", "N" },
};

QString ServicesText(int id)
{
    return ZResourceManager::GetString(id);
}

// The adapter of a tool kind from 3 to 12; each made without parent and returned unattached.
ZMeasurementToolPropertyAdapterBase* NewToolAdapter(int kind)
{
    switch (kind) {
    case OverlayObjectType::CoordinateSystemConverterTool:
        return new ZCoordinateSystemConverterToolPropertyAdapter();
    case OverlayObjectType::CoordinatesTool: {
        auto* adapter = new ZCoordinatesToolPropertyAdapter();
        // The adapter is both sender and receiver, so the connection ends with it and nothing has
        // to be disconnected on release.
        QObject::connect(adapter, &ZCoordinatesToolPropertyAdapter::signalReset, adapter,
            &ZCoordinatesToolPropertyAdapter::slotReset);
        return adapter;
    }
    case OverlayObjectType::CalibrationTool:
        return new ZCalibrationToolPropertyAdapter();
    case OverlayObjectType::LocationTool:
        return new ZLocationToolPropertyAdapter();
    case OverlayObjectType::DistanceTool:
        return new ZRulerToolPropertyAdapter();
    case OverlayObjectType::AngleTool:
        return new ZAngleToolPropertyAdapter();
    case OverlayObjectType::RadiusTool:
        return new ZCircleToolPropertyAdapter();
    case OverlayObjectType::AnnotationTool:
        return new ZAnnotationToolPropertyAdapter();
    case OverlayObjectType::FrameFilter:
        return new ZFrameFilterToolPropertyAdapter();
    case OverlayObjectType::AutotrackingTool:
        return new ZAutotrackingToolPropertyAdapter();
    default:
        // A kind without an adapter gives null, which the caller caches like any other answer.
        return nullptr;
    }
}
// The track adapter shows the track's properties, the vector adapter its vectors.
ZSinglePointTrackerPropertyAdapter* NewTrackedObjectAdapter(bool vectors)
{
    // The two flags are always opposite: false gives (true, false) for the track adapter, true
    // gives (false, true) for the vector adapter.
    return new ZSinglePointTrackerPropertyAdapter(!vectors, vectors);
}
// The overloads let the destructor and the Release methods delete either adapter type alike. A
// cached null needs no check, since deleting null does nothing.
void DeleteAdapter(ZMeasurementToolPropertyAdapterBase* adapter)
{
    delete adapter;
}
void DeleteAdapter(ZSinglePointTrackerPropertyAdapter* adapter)
{
    delete adapter;
}
} // namespace

VNVideoAnalysisApplicationServices* VNVideoAnalysisApplicationServices::sInstance = nullptr;

VNVideoAnalysisApplicationServices* VNVideoAnalysisApplicationServices::Instance()
{
    // There is no lock, so two threads could each make an instance. Creation alone does not
    // install it as the overlay library's provider; that is a separate call to
    // InstallVideoAnalysisServices.
    if (!sInstance)
        sInstance = new VNVideoAnalysisApplicationServices();
    return sInstance;
}

void VNVideoAnalysisApplicationServices::DestroyInstance()
{
    if (!sInstance)
        return;
    // Withdrawn before the delete, or the library would keep a pointer to a destroyed provider.
    // Another provider installed meanwhile is left in place.
    if (GetVideoAnalysisServices() == sInstance)
        InstallVideoAnalysisServices(nullptr);
    delete sInstance;
    // Reset so that Exists answers false, and a later Instance call makes a fresh object instead
    // of returning the deleted one.
    sInstance = nullptr;
}

bool VNVideoAnalysisApplicationServices::Exists()
{
    return sInstance != nullptr;
}

VNVideoAnalysisApplicationServices::VNVideoAnalysisApplicationServices()
{
    // The quantity names are read once, here, so the string resources must be ready before the
    // first Instance call. A later change of language does not reach these names, while the other
    // texts follow it.
    FillQuantityNames();
}

VNVideoAnalysisApplicationServices::~VNVideoAnalysisApplicationServices()
{
    // The three caches own their adapters. Those in mOverlayAdapters are only referred to, so they
    // are not deleted here.
    for (ZMeasurementToolPropertyAdapterBase* adapter : qAsConst(mToolAdapters))
        DeleteAdapter(adapter);
    for (ZSinglePointTrackerPropertyAdapter* adapter : qAsConst(mTrackAdapters))
        DeleteAdapter(adapter);
    for (ZSinglePointTrackerPropertyAdapter* adapter : qAsConst(mVectorAdapters))
        DeleteAdapter(adapter);
}

void VNVideoAnalysisApplicationServices::FillQuantityNames()
{
    for (int kind = 0; kind < 18; ++kind) {
        for (int form = 0; form < 3; ++form) {
            const int id = QuantityTexts[kind][form];
            // An id of 0 selects the literal. Kind 0, form 1 looks up text 12480, while kind 12,
            // form 2 has id 0 and becomes "Deg".
            mQuantityNames[kind][form]
                = id ? ServicesText(id) : QString::fromLatin1(QuantityLiterals[kind][form]);
        }
    }
}

void VNVideoAnalysisApplicationServices::RegisterOverlay(IVideoOverlay* overlay)
{
    if (!overlay || mOverlays.contains(overlay))
        return;
    // Entered before the event is raised, so a listener that asks IsOverlayRegistered already gets
    // true. A second registration returned above and raises nothing.
    mOverlays.insert(overlay);
    OverlayRegistered.Raise(overlay);
}

void VNVideoAnalysisApplicationServices::UnregisterOverlay(IVideoOverlay* overlay)
{
    // An overlay that is not in the register raises no event, so listeners hear one removal for
    // each registration. When they are called, the overlay is already out of the set.
    if (!mOverlays.remove(overlay))
        return;
    OverlayUnregistered.Raise(overlay);
}

QString VNVideoAnalysisApplicationServices::GetTrackedObjectBaseName()
{
    return ServicesText(TrackedObjectBaseNameText);
}

QString VNVideoAnalysisApplicationServices::GetDefaultXAxisLabel()
{
    return ServicesText(XAxisLabelText);
}

QString VNVideoAnalysisApplicationServices::GetDefaultYAxisLabel()
{
    return ServicesText(YAxisLabelText);
}

QString VNVideoAnalysisApplicationServices::GetDefaultAnnotationText()
{
    return ServicesText(AnnotationText);
}

QString VNVideoAnalysisApplicationServices::GetResourceText6()
{
    return ServicesText(ResourceSixText);
}

QString VNVideoAnalysisApplicationServices::GetQuantityName(int kind, int form)
{
    const auto names = mQuantityNames.constFind(kind);
    // Both keys are checked, so kind 18 or form 3 gives the bad-value text. A known pair whose
    // text is empty returns that empty text.
    if (names == mQuantityNames.constEnd() || !names->contains(form))
        return QStringLiteral("*** Bad Value ***");
    return names->value(form);
}

QString VNVideoAnalysisApplicationServices::GetResourceText8()
{
    return ServicesText(MagnificationText);
}

QString VNVideoAnalysisApplicationServices::GetResourceText9()
{
    return ServicesText(SecondaryText);
}

QString VNVideoAnalysisApplicationServices::GetResourceText10()
{
    return ServicesText(ResourceTenText);
}

QString VNVideoAnalysisApplicationServices::GetResourceText11()
{
    return ServicesText(ResourceElevenText);
}

QString VNVideoAnalysisApplicationServices::GetResourceText12()
{
    return ServicesText(ResourceTwelveText);
}

QString VNVideoAnalysisApplicationServices::GetResourceText13()
{
    return ServicesText(ResourceThirteenText);
}

QString VNVideoAnalysisApplicationServices::GetResourceText14()
{
    return ServicesText(ResourceFourteenText);
}

QString VNVideoAnalysisApplicationServices::GetResourceText15()
{
    return ServicesText(ResourceFifteenText);
}

QString VNVideoAnalysisApplicationServices::GetResourceText16()
{
    return ServicesText(ResourceSixteenText);
}

IAutotrackingControl* VNVideoAnalysisApplicationServices::CreateAutoTrackingDialog(
    QGraphicsItem* parent, IOverlayAutotrackingTool* tool)
{
    // A missing tool is logged and answered with null, so the caller must be ready to get no
    // dialog.
    if (!tool) {
        qInfo() << "VNVideoAnalysisApplicationServices::CreateAutoTrackingDialog : no tool, no dialog";
        return nullptr;
    }
    // A child of the parent item, deleted with it.
    return new ZAutoTrackingDialog(parent, tool);
}

ZVideoOverlayPropertyAdapter* VNVideoAnalysisApplicationServices::CreateOverlayPropertyAdapter()
{
    return new ZVideoOverlayPropertyAdapter();
}

ZMeasurementToolPropertyAdapterBase* VNVideoAnalysisApplicationServices::GetToolPropertyAdapter(
    IOverlayMeasurementTool* tool)
{
    if (!tool)
        return nullptr;
    // The iterator is tested, not the adapter: a stored null means that this tool has no adapter,
    // and it is returned without trying again.
    const auto found = mToolAdapters.constFind(tool);
    if (found != mToolAdapters.constEnd())
        return found.value();
    const int kind = tool->GetObjectType();
    ZMeasurementToolPropertyAdapterBase* adapter = nullptr;
    // Kinds outside the tool range keep the null adapter and are cached and followed like the
    // rest.
    if (kind >= OverlayObjectType::CoordinateSystemConverterTool
        && kind <= OverlayObjectType::AutotrackingTool)
        adapter = NewToolAdapter(kind);
    mToolAdapters.insert(tool, adapter);
    // The deletion event hands over an IOverlayObject pointer, whose address may differ from that
    // of the derived interface. The map keeps the pair, so OnObjectDeleted gets the tool pointer
    // back without a cast.
    IOverlayObject* key = tool;
    mFollowedTools.insert(key, tool);
    Follow(key);
    return adapter;
}

ZSinglePointTrackerPropertyAdapter* VNVideoAnalysisApplicationServices::GetTrackedObjectPropertyAdapter(
    IOverlayTrackedObject* object)
{
    if (!object)
        return nullptr;
    const auto found = mTrackAdapters.constFind(object);
    if (found != mTrackAdapters.constEnd())
        return found.value();
    // Only a single point tracker gets an adapter; for other tracked objects null is cached.
    ZSinglePointTrackerPropertyAdapter* adapter
        = object->GetObjectType() == OverlayObjectType::SinglePointTracker ? NewTrackedObjectAdapter(false)
                                                                           : nullptr;
    mTrackAdapters.insert(object, adapter);
    IOverlayObject* key = object;
    // The track and vector caches share this map. When an object is asked for in both, the second
    // insert writes the same pair again, and one entry serves to clear both caches.
    mFollowedTracks.insert(key, object);
    Follow(key);
    return adapter;
}

ZSinglePointTrackerPropertyAdapter* VNVideoAnalysisApplicationServices::GetTrackedObjectVectorPropertyAdapter(
    IOverlayTrackedObject* object)
{
    if (!object)
        return nullptr;
    const auto found = mVectorAdapters.constFind(object);
    if (found != mVectorAdapters.constEnd())
        return found.value();
    // Works like GetTrackedObjectPropertyAdapter, but with a cache of its own, so one object can
    // have a track adapter and a vector adapter at the same time.
    ZSinglePointTrackerPropertyAdapter* adapter
        = object->GetObjectType() == OverlayObjectType::SinglePointTracker ? NewTrackedObjectAdapter(true)
                                                                           : nullptr;
    mVectorAdapters.insert(object, adapter);
    IOverlayObject* key = object;
    mFollowedTracks.insert(key, object);
    Follow(key);
    return adapter;
}

void VNVideoAnalysisApplicationServices::ReleaseToolPropertyAdapter(IOverlayMeasurementTool* tool)
{
    // An unknown or null tool is not found and nothing happens. After a release the object is
    // still followed, and the next Get call makes a new adapter, so pointers from earlier calls
    // must not be kept.
    const auto found = mToolAdapters.find(tool);
    if (found == mToolAdapters.end())
        return;
    DeleteAdapter(found.value());
    mToolAdapters.erase(found);
}

void VNVideoAnalysisApplicationServices::ReleaseTrackedObjectPropertyAdapter(IOverlayTrackedObject* object)
{
    // Leaves the object's vector adapter alone; each of the two caches is released by its own
    // method.
    const auto found = mTrackAdapters.find(object);
    if (found == mTrackAdapters.end())
        return;
    DeleteAdapter(found.value());
    mTrackAdapters.erase(found);
}

void VNVideoAnalysisApplicationServices::ReleaseTrackedObjectVectorPropertyAdapter(
    IOverlayTrackedObject* object)
{
    const auto found = mVectorAdapters.find(object);
    if (found == mVectorAdapters.end())
        return;
    DeleteAdapter(found.value());
    mVectorAdapters.erase(found);
}

QObject* VNVideoAnalysisApplicationServices::FindOverlayPropertyAdapter(IVideoOverlay* overlay) const
{
    return mOverlayAdapters.value(overlay, nullptr);
}

void VNVideoAnalysisApplicationServices::SetOverlayPropertyAdapter(IVideoOverlay* overlay, QObject* adapter)
{
    if (!overlay)
        return;
    // Replaces an earlier entry without deleting the adapter it held. A null adapter clears the
    // entry, so no null is ever stored.
    if (adapter)
        mOverlayAdapters.insert(overlay, adapter);
    else
        mOverlayAdapters.remove(overlay);
}

void VNVideoAnalysisApplicationServices::RemoveOverlayPropertyAdapter(
    IVideoOverlay* overlay, QObject* adapter)
{
    const auto found = mOverlayAdapters.find(overlay);
    // The adapter is compared because the overlay may have been bound anew. If A was replaced by
    // B, a late removal by A finds B and leaves it.
    if (found != mOverlayAdapters.end() && found.value() == adapter)
        mOverlayAdapters.erase(found);
}

// May run twice for one tracked object, once for each of its two caches.
void VNVideoAnalysisApplicationServices::Follow(IOverlayObject* key)
{
    // The event keeps one delegate per listener and method.
    key->ObjectDeleted.AddHandler(
        ZOneArgDelegate(this, &VNVideoAnalysisApplicationServices::OnObjectDeleted));
}

void VNVideoAnalysisApplicationServices::OnObjectDeleted(IOverlayObject* object)
{
    // The object is still used here, so the event has to be raised while its ObjectDeleted member
    // is alive.
    object->ObjectDeleted.RemoveHandler(
        ZOneArgDelegate(this, &VNVideoAnalysisApplicationServices::OnObjectDeleted));
    // take returns the stored pointer and removes the entry in one step, or gives null when the
    // object was not followed as a tool. No cast is needed on an object that is being destroyed.
    if (IOverlayMeasurementTool* tool = mFollowedTools.take(object))
        ReleaseToolPropertyAdapter(tool);
    if (IOverlayTrackedObject* tracked = mFollowedTracks.take(object)) {
        // Both are called because the map does not tell which cache was filled; the release
        // without an entry returns at once.
        ReleaseTrackedObjectPropertyAdapter(tracked);
        ReleaseTrackedObjectVectorPropertyAdapter(tracked);
    }
}
