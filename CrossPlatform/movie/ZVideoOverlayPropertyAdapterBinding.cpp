// The overlay property adapter's binding to an overlay, its event handlers and its end.
#include "CrossPlatform/movie/SetFrameTrackCommand.h"
#include "CrossPlatform/movie/VNVideoAnalysisApplicationServices.h"
#include "CrossPlatform/movie/VideoAnalysisNumbers.h"
#include "CrossPlatform/movie/ZMeasurementToolPropertyAdapterBase.h"
#include "CrossPlatform/movie/ZSinglePointTrackerPropertyAdapter.h"
#include "CrossPlatform/movie/ZVideoOverlayPropertyAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayAxesTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayTrackedObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/SetFrameTrackRequestEventArgs.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/IOverlayAutotrackingTool.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"

#include <optional>

namespace {
// Resource ids, not texts: ObBindingText looks each one up when it is used, so LabelOverlay
// fetches the labels again at every binding.
const int ObOverlayToolTipText = 12257;
const int ObXAxisText = 12245;
const int ObYAxisText = 12246;
const int ObAxesToolTipText = 12447;
const int ObCalibrationToolTipText = 12393;
const int ObSetFrameTrackText = 12505;
// The reason a run ends when its overlay stops taking input.
const int ObOverlayStopReason = 5;

QString ObBindingText(int id)
{
    return ZResourceManager::GetString(id);
}

// Keeps an unset coordinate apart from a real zero. A request with mX set to 0.0 and mY unset
// gives 0.0 and nullopt, so the command can tell "at the edge" from "not given".
std::optional<double> ObCoordinate(const ZDataValue& value)
{
    if (!value.IsSet())
        return std::nullopt;
    return value.GetValue();
}

// Does nothing when there is no current workspace, so event handlers can call it without a check
// of their own.
void ObEnableActivePage()
{
    if (IWorkspace* workspace = GetCurrentWorkspace())
        workspace->SetActivePageEnabled(true);
}
} // namespace

// Unbound, there is nothing to undo. Bound, the two steps below both read mOverlay, so the pointer
// is cleared only after them.
ZVideoOverlayPropertyAdapter::~ZVideoOverlayPropertyAdapter()
{
    if (!mOverlay)
        return;
    ReleaseCornerTools();
    // Taken out of the services' map here, not left to go stale.
    Leave();
    mOverlay = nullptr;
}

// Hands back the adapters of the axes and calibration tools only. Needs a bound overlay, since
// mOverlay is used without a check; either tool may be absent.
void ZVideoOverlayPropertyAdapter::ReleaseCornerTools()
{
    // The services may be gone before this adapter is. Exists() is asked first so that Instance()
    // is not called in that case.
    if (!VNVideoAnalysisApplicationServices::Exists())
        return;
    VNVideoAnalysisApplicationServices* services = VNVideoAnalysisApplicationServices::Instance();
    if (IOverlayMeasurementTool* axes = mOverlay->GetAxesTool())
        services->ReleaseToolPropertyAdapter(axes);
    if (IOverlayMeasurementTool* calibration = mOverlay->GetCalibrationTool())
        services->ReleaseToolPropertyAdapter(calibration);
}

// Moves the binding from one overlay to another. Going from A to B, Leave runs while mOverlay is
// still A, because it takes its handlers off through that member; only then is B stored and set
// up.
void ZVideoOverlayPropertyAdapter::SetVideoOverlay(IVideoOverlay* overlay)
{
    if (overlay == mOverlay)
        return;
    if (mOverlay)
        Leave();
    mOverlay = overlay;
    // Unbinding ends here, so no refresh signal is emitted for it.
    if (!mOverlay)
        return;
    AttachObjectAdapters();
    LabelOverlay();
    // Unlike the leaving paths, binding does not ask Exists() first: the services must be
    // available whenever a non-null overlay is set.
    VNVideoAnalysisApplicationServices::Instance()->SetOverlayPropertyAdapter(mOverlay, this);
    Subscribe();
    // Runs after Subscribe, so that a creation event raised by the overlay for this object already
    // reaches OnTrackedObjectCreated.
    CreateInitialTrackedObject();
    // The active object may already be followed through OnTrackedObjectCreated. Adding the handler
    // again is harmless, as the event keeps one delegate per listener and method.
    if (IOverlayTrackedObject* active = mOverlay->GetActiveTrackedObject())
        FollowName(active);
    Reinitialize("CalibrationDataUnits");
    Reinitialize("CreateMeasurementTool");
    emit UpdateProperties(true);
}

// Takes this adapter off the services and off the events of the overlay, its tools and its tracked
// objects. Precondition: mOverlay is not null and can still be called. It does not clear mOverlay;
// that is left to the caller.
void ZVideoOverlayPropertyAdapter::Leave()
{
    if (VNVideoAnalysisApplicationServices::Exists())
        VNVideoAnalysisApplicationServices::Instance()->RemoveOverlayPropertyAdapter(mOverlay, this);
    using A = ZVideoOverlayPropertyAdapter;
    // The delegates are built afresh here and match those added in Subscribe by listener and
    // method, so none has to be stored. A handler added there under another method name would not
    // be found by these calls.
    mOverlay->CurrentFrameChanged.RemoveHandler(ZOneArgDelegate(this, &A::OnCurrentFrameChanged));
    mOverlay->ContextMenuRequested.RemoveHandler(ZTwoArgDelegate(this, &A::OnContextMenuRequested));
    mOverlay->FrameTrackRequested.RemoveHandler(ZTwoArgDelegate(this, &A::OnFrameTrackRequested));
    mOverlay->TrackedObjectCreated.RemoveHandler(ZOneArgDelegate(this, &A::OnTrackedObjectCreated));
    mOverlay->TrackedObjectRestored.RemoveHandler(ZOneArgDelegate(this, &A::OnTrackedObjectCreated));
    mOverlay->TrackedObjectDeleted.RemoveHandler(ZOneArgDelegate(this, &A::OnTrackedObjectDeleted));
    mOverlay->TrackedObjectRemoved.RemoveHandler(ZOneArgDelegate(this, &A::OnTrackedObjectParked));
    mOverlay->MagnifierChanged.RemoveHandler(ZOneArgDelegate(this, &A::OnMagnifierChanged));
    mOverlay->OverlayStateChanged.RemoveHandler(ZOneArgDelegate(this, &A::OnOverlayStateChanged));
    mOverlay->ActiveToolChanged.RemoveHandler(ZOneArgDelegate(this, &A::OnActiveToolChanged));
    // These handlers sit on the tools rather than on the overlay, so they are taken off one by
    // one, and a tool the overlay does not have is skipped.
    if (IOverlayMeasurementTool* axes = mOverlay->GetAxesTool())
        axes->VisibilityChanged.RemoveHandler(ZOneArgDelegate(this, &A::OnToolVisibilityChanged));
    if (IOverlayMeasurementTool* calibration = mOverlay->GetCalibrationTool())
        calibration->VisibilityChanged.RemoveHandler(ZOneArgDelegate(this, &A::OnToolVisibilityChanged));
    if (IOverlayAutotrackingTool* tool = mOverlay->GetAutotrackingTool())
        tool->Tracking.RemoveHandler(ZTwoArgDelegate(this, &A::OnAutoTracking));
    // Names of another overlay's objects refresh nothing here.
    for (IOverlayTrackedObject* object : mOverlay->GetTrackedObjects()) {
        if (object)
            object->NameChanged.RemoveHandler(ZOneArgDelegate(this, &A::OnTrackedObjectNameChanged));
    }
}

// Points the adapters supplied by the services at the tools and tracked objects the overlay
// already has at binding time. A tool for which the services give no adapter is passed over.
void ZVideoOverlayPropertyAdapter::AttachObjectAdapters()
{
    VNVideoAnalysisApplicationServices* services = VNVideoAnalysisApplicationServices::Instance();
    for (IOverlayMeasurementTool* tool : mOverlay->GetToolObjects()) {
        if (ZMeasurementToolPropertyAdapterBase* adapter = services->GetToolPropertyAdapter(tool))
            adapter->SetTool(tool);
    }
    for (IOverlayTrackedObject* object : mOverlay->GetTrackedObjects())
        AttachTrackedObject(object);
}

// One tracked object has two adapters of the same class, one for its track and one for its
// vectors. Each is looked up and attached on its own, so a missing one does not hold back the
// other.
void ZVideoOverlayPropertyAdapter::AttachTrackedObject(IOverlayTrackedObject* object)
{
    VNVideoAnalysisApplicationServices* services = VNVideoAnalysisApplicationServices::Instance();
    if (ZSinglePointTrackerPropertyAdapter* track = services->GetTrackedObjectPropertyAdapter(object))
        track->SetTrackedObject(object);
    if (ZSinglePointTrackerPropertyAdapter* vectors = services->GetTrackedObjectVectorPropertyAdapter(object))
        vectors->SetTrackedObject(object);
}

void ZVideoOverlayPropertyAdapter::LabelOverlay()
{
    mOverlay->SetToolTip(ObBindingText(ObOverlayToolTipText));
    if (IOverlayMeasurementTool* axesTool = mOverlay->GetAxesTool()) {
        // The overlay returns its axes tool as a general measurement tool, and the axis labels
        // belong to the narrower interface. A tool that does not implement it gets no labels but
        // still receives the tool tip below.
        if (auto* axes = dynamic_cast<IOverlayAxesTool*>(axesTool)) {
            axes->SetXLabel(ObBindingText(ObXAxisText));
            axes->SetYLabel(ObBindingText(ObYAxisText));
        }
        axesTool->SetToolTip(ObBindingText(ObAxesToolTipText));
    }
    if (IOverlayMeasurementTool* calibration = mOverlay->GetCalibrationTool())
        calibration->SetToolTip(ObBindingText(ObCalibrationToolTipText));
}

void ZVideoOverlayPropertyAdapter::Subscribe()
{
    // An event keeps one delegate per listener and method, so a second binding adds none.
    using A = ZVideoOverlayPropertyAdapter;
    mOverlay->CurrentFrameChanged.AddHandler(ZOneArgDelegate(this, &A::OnCurrentFrameChanged));
    mOverlay->ContextMenuRequested.AddHandler(ZTwoArgDelegate(this, &A::OnContextMenuRequested));
    mOverlay->FrameTrackRequested.AddHandler(ZTwoArgDelegate(this, &A::OnFrameTrackRequested));
    mOverlay->TrackedObjectCreated.AddHandler(ZOneArgDelegate(this, &A::OnTrackedObjectCreated));
    // A restored object goes through the same handler as a new one: its name is followed again,
    // after OnTrackedObjectGone stopped that, and it becomes the active object.
    mOverlay->TrackedObjectRestored.AddHandler(ZOneArgDelegate(this, &A::OnTrackedObjectCreated));
    mOverlay->TrackedObjectDeleted.AddHandler(ZOneArgDelegate(this, &A::OnTrackedObjectDeleted));
    mOverlay->TrackedObjectRemoved.AddHandler(ZOneArgDelegate(this, &A::OnTrackedObjectParked));
    mOverlay->MagnifierChanged.AddHandler(ZOneArgDelegate(this, &A::OnMagnifierChanged));
    mOverlay->OverlayStateChanged.AddHandler(ZOneArgDelegate(this, &A::OnOverlayStateChanged));
    mOverlay->ObjectDeleted.AddHandler(ZOneArgDelegate(this, &A::OnOverlayDestroyed));
    mOverlay->ActiveToolChanged.AddHandler(ZOneArgDelegate(this, &A::OnActiveToolChanged));
    // One handler serves both corner tools. OnToolVisibilityChanged is virtual, and a call through
    // a member pointer still dispatches to a subclass's override.
    if (IOverlayMeasurementTool* axes = mOverlay->GetAxesTool())
        axes->VisibilityChanged.AddHandler(ZOneArgDelegate(this, &A::OnToolVisibilityChanged));
    if (IOverlayMeasurementTool* calibration = mOverlay->GetCalibrationTool())
        calibration->VisibilityChanged.AddHandler(ZOneArgDelegate(this, &A::OnToolVisibilityChanged));
    if (IOverlayAutotrackingTool* tool = mOverlay->GetAutotrackingTool())
        tool->Tracking.AddHandler(ZTwoArgDelegate(this, &A::OnAutoTracking));
}

// Gives a movie overlay its first tracked object, at most once per overlay: MarkLoaded at the end
// makes the IsLoaded test stop later attempts.
void ZVideoOverlayPropertyAdapter::CreateInitialTrackedObject()
{
    // All four conditions must allow it: the preference is on, the overlay shows a movie, it has
    // no tracked objects and it is not marked loaded. Returning here leaves the overlay unmarked,
    // so a binding made while the preference is off does not use up the one attempt.
    if (!mPreferences.mCreateInitialTrackedObject || !mOverlay->IsMovie()
        || !mOverlay->GetTrackedObjects().isEmpty() || mOverlay->IsLoaded())
        return;
    // The number is taken before the object exists, because both the name and the creation call
    // need it. That is why the branch without an object has to release it.
    const ZNumberedObjectID id = ZNumberedObjectID::Create(VideoAnalysisNumbers::Namespace());
    const QString name = Namespaces::ZNamespaceFactory::Instance().FormatName(id);
    if (IOverlayTrackedObject* object = mOverlay->CreateNamedTrackedObject(name, id.GetNumber()))
        AttachTrackedObject(object);
    else
        id.Release(false);
    // Marked even when the overlay made none, so that a later binding tries no more.
    mOverlay->MarkLoaded();
}

void ZVideoOverlayPropertyAdapter::FollowName(IOverlayTrackedObject* object)
{
    if (object)
        object->NameChanged.AddHandler(
            ZOneArgDelegate(this, &ZVideoOverlayPropertyAdapter::OnTrackedObjectNameChanged));
}

// Refreshes a single property on a frame change, where the tool and tracking handlers below ask
// for a refresh of all properties.
void ZVideoOverlayPropertyAdapter::OnCurrentFrameChanged(const OrvikVideo::OverlayFrame&)
{
    Reinitialize("DeleteTrackedPoint");
}

// The menu is always that of this adapter, whichever overlay object was clicked; the event's
// arguments are not read.
void ZVideoOverlayPropertyAdapter::OnContextMenuRequested(IOverlayObject*, const ContextMenuRequestEventArgs&)
{
    if (IWorkspace* workspace = GetCurrentWorkspace())
        workspace->ShowPropertyContextMenu({ this });
}

// Turns the request into a command on the undo stack instead of changing the object here. The
// command receives both the requested time and the time of the frame now shown, which may differ,
// and a coordinate that was not given arrives as nullopt.
void ZVideoOverlayPropertyAdapter::OnFrameTrackRequested(
    IOverlayTrackedObject* object, const SetFrameTrackRequestEventArgs& arguments)
{
    if (!mOverlay || !object)
        return;
    ZUndoStack::Instance()->Push(new SetFrameTrackCommand(mOverlay, ObBindingText(ObSetFrameTrackText),
        object, arguments.mTime.GetValue(), mOverlay->GetCurrentFrame().mTime, ObCoordinate(arguments.mX),
        ObCoordinate(arguments.mY)));
}

void ZVideoOverlayPropertyAdapter::OnTrackedObjectCreated(IOverlayTrackedObject* object)
{
    if (!mOverlay || !object)
        return;
    FollowName(object);
    // Made active before the refreshes below, so that the object selection is rebuilt with the new
    // object as the current one.
    mOverlay->SetActiveTrackedObject(object);
    Reinitialize("SelectActiveObject");
    Reinitialize("DeleteActiveObject");
    Reinitialize("AutotrackerVisible");
    emit UpdateProperties(true);
}

void ZVideoOverlayPropertyAdapter::OnTrackedObjectDeleted(IOverlayTrackedObject* object)
{
    OnTrackedObjectGone(object, false);
}

void ZVideoOverlayPropertyAdapter::OnTrackedObjectParked(IOverlayTrackedObject* object)
{
    OnTrackedObjectGone(object, true);
}

// Common end for objects that were deleted and objects that were only removed and may be restored.
// The flag decides what happens to the number: for an object with id 3, a removal calls Keep(3)
// and a deletion calls Free(3).
void ZVideoOverlayPropertyAdapter::OnTrackedObjectGone(IOverlayTrackedObject* object, bool parked)
{
    if (!mOverlay || !object)
        return;
    object->NameChanged.RemoveHandler(
        ZOneArgDelegate(this, &ZVideoOverlayPropertyAdapter::OnTrackedObjectNameChanged));
    // The undo commands move the same numbers; both moves are idempotent.
    if (parked)
        VideoAnalysisNumbers::Keep(object->GetId());
    else
        VideoAnalysisNumbers::Free(object->GetId());
    const QList<IOverlayTrackedObject*> objects = mOverlay->GetTrackedObjects();
    // Picks a successor only when no object is active. With A, B and C left and none active, C is
    // chosen; if B is still active it stays so, and an empty list leaves no active object.
    if (!mOverlay->GetActiveTrackedObject() && !objects.isEmpty())
        mOverlay->SetActiveTrackedObject(objects.last());
    Reinitialize("SelectActiveObject");
    Reinitialize("DeleteActiveObject");
    emit UpdateProperties(true);
}

void ZVideoOverlayPropertyAdapter::OnMagnifierChanged(IVideoOverlay*)
{
    // The last argument is false: only the value has changed, so no metadata update is asked for.
    emit UpdateProperty(this, "ShowMagnifier", false);
}

// Every state except UserInteraction counts as the end of input. The page is enabled again even if
// the overlay has no autotracking tool, so a run cannot leave it disabled past this point.
void ZVideoOverlayPropertyAdapter::OnOverlayStateChanged(OverlayState::Enum state)
{
    if (state == OverlayState::UserInteraction || !mOverlay)
        return;
    if (IOverlayAutotrackingTool* tool = mOverlay->GetAutotrackingTool())
        tool->Stop(ObOverlayStopReason);
    ObEnableActivePage();
}

// Clears up for the bound overlay while it is being destroyed. The event must be raised while the
// overlay still answers calls, since its tool and object lists are read here and Leave calls into
// it once more.
void ZVideoOverlayPropertyAdapter::OnOverlayDestroyed(IOverlayObject* object)
{
    IVideoOverlay* overlay = mOverlay;
    // The event passes the base interface, so the bound overlay is converted to the same type
    // before the addresses are compared. A notice about any other object, or one arriving while
    // unbound, ends here.
    if (!overlay || object != static_cast<IOverlayObject*>(overlay))
        return;
    if (VNVideoAnalysisApplicationServices::Exists()) {
        VNVideoAnalysisApplicationServices* services = VNVideoAnalysisApplicationServices::Instance();
        // Adapters are released before unbinding, while the overlay's lists can still be reached.
        // This covers all its tools and tracked objects, whereas the destructor releases only the
        // two corner tools' adapters.
        for (IOverlayMeasurementTool* tool : overlay->GetToolObjects())
            services->ReleaseToolPropertyAdapter(tool);
        for (IOverlayTrackedObject* tracked : overlay->GetTrackedObjects())
            services->ReleaseTrackedObjectPropertyAdapter(tracked);
    }
    // Leave does not touch ObjectDeleted, so this handler is taken off separately.
    overlay->ObjectDeleted.RemoveHandler(
        ZOneArgDelegate(this, &ZVideoOverlayPropertyAdapter::OnOverlayDestroyed));
    SetVideoOverlay(nullptr);
}

void ZVideoOverlayPropertyAdapter::OnActiveToolChanged(IOverlayMeasurementTool*)
{
    emit UpdateProperties(true);
}

void ZVideoOverlayPropertyAdapter::OnToolVisibilityChanged(IOverlayMeasurementTool*)
{
    emit UpdateProperties(true);
}

// Each tracking event asks for a full refresh, metadata included; the arguments are left unread
// and unchanged.
void ZVideoOverlayPropertyAdapter::OnAutoTracking(IOverlayAutotrackingTool*, ZAutoTrackingToolEventArgs&)
{
    emit UpdateProperties(true);
}

// Rebuilds the same two properties as OnTrackedObjectGone, but without the general refresh, since
// the set of objects is unchanged.
void ZVideoOverlayPropertyAdapter::OnTrackedObjectNameChanged(IOverlayTrackedObject*)
{
    Reinitialize("SelectActiveObject");
    Reinitialize("DeleteActiveObject");
}
