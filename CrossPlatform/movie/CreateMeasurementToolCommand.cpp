/*
 * Adds a measurement tool to the overlay and labels it by its kind. The first successful redo
 * creates the tool; after that undo and redo park and restore the same object. The parked flag
 * decides at destruction whether the tool is removed for good. The tool that was active before is
 * remembered so that undo can hand the activity back.
 */
#include "CrossPlatform/movie/CreateMeasurementToolCommand.h"

#include "CrossPlatform/movie/VNVideoAnalysisApplicationServices.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayMeasurementTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"
#include "framework/core/language/ZResourceManager.h"

namespace {
const int CreateRulerText = 12578;
const int CreateAngleText = 12580;
const int CreateCircleText = 12579;
const int CreateAnnotationText = 12555;
const int RulerLabelText = 13001;
const int AngleLabelText = 13002;
const int CircleLabelText = 13003;
const int RulerTipText = 12409;
const int AngleTipText = 12361;
const int CircleTipText = 12428;
const int AnnotationTipText = 12380;

// Id 0 stands for no text and gives an empty string without a resource lookup.
QString ToolText(int id)
{
    return id ? ZResourceManager::GetString(id) : QString();
}
} // namespace

CreateMeasurementToolCommand::CreateMeasurementToolCommand(
    IVideoOverlay* overlay, const QString& text, int kind)
    : VAUndoCommand(overlay, text)
    , mKind(kind)
{
}

CreateMeasurementToolCommand::~CreateMeasurementToolCommand()
{
    // A tool that was never created, or that is on the overlay, is left alone.
    if (!mTool || !mParked)
        return;
    if (VNVideoAnalysisApplicationServices::Exists())
        VNVideoAnalysisApplicationServices::Instance()->ReleaseToolPropertyAdapter(mTool);
    if (mOverlay) {
        IOverlayMeasurementTool* tool = mTool;
        mTool = nullptr;
        // The second argument separates the two removals: false here drops the tool for good, true
        // in undo parks it for RestoreTool.
        mOverlay->RemoveTool(tool, false);
        Refresh();
    }
}

int CreateMeasurementToolCommand::TextIdOf(int kind)
{
    switch (kind) {
    case OverlayObjectType::DistanceTool:
        return CreateRulerText;
    case OverlayObjectType::AngleTool:
        return CreateAngleText;
    case OverlayObjectType::RadiusTool:
        return CreateCircleText;
    case OverlayObjectType::AnnotationTool:
        return CreateAnnotationText;
    default:
        return 0;
    }
}

QString CreateMeasurementToolCommand::TextOf(int kind)
{
    const int id = TextIdOf(kind);
    return id ? ZResourceManager::GetString(id) : QStringLiteral("***");
}

void CreateMeasurementToolCommand::redo()
{
    if (!mOverlay)
        return;
    // Read before the new tool is created or restored, and again on each redo, because another
    // tool may be active by then.
    mPreviousActiveTool = mOverlay->GetActiveTool();
    Guard(mPreviousActiveTool);
    if (mTool) {
        mOverlay->RestoreTool(mTool);
        mParked = false;
        Refresh();
        return;
    }
    mTool = mOverlay->CreateTool(mKind);
    // With no tool made, mTool stays null: undo then just sets the active tool again, and a later
    // redo tries the creation anew.
    if (!mTool)
        return;
    Guard(mTool);
    int label = 0;
    int tip = 0;
    // A distance tool gets label 13001 and tip 12409. An annotation tool keeps label 0, hence an
    // empty description, and gets tip 12380.
    switch (mKind) {
    case OverlayObjectType::DistanceTool:
        label = RulerLabelText;
        tip = RulerTipText;
        break;
    case OverlayObjectType::AngleTool:
        label = AngleLabelText;
        tip = AngleTipText;
        break;
    case OverlayObjectType::RadiusTool:
        label = CircleLabelText;
        tip = CircleTipText;
        break;
    case OverlayObjectType::AnnotationTool:
        tip = AnnotationTipText;
        break;
    default:
        break;
    }
    mTool->SetDataDescription(ToolText(label));
    mTool->SetToolTip(ToolText(tip));
    // The adapter of a tool arrives unattached; attaching it comes with the adapter classes.
    VNVideoAnalysisApplicationServices::Instance()->GetToolPropertyAdapter(mTool);
    Refresh();
}

void CreateMeasurementToolCommand::undo()
{
    if (!mOverlay)
        return;
    if (mTool) {
        mOverlay->RemoveTool(mTool, true);
        mParked = true;
    }
    mOverlay->SetActiveTool(mPreviousActiveTool);
}
