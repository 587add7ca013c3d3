/*
 * Publishes the calibration tool's properties and turns changes of its unit or length into undo
 * commands. Edits from a surface arrive through SetDataUnits and SetRealWorldLength, requests from
 * the tool through OnChangeRequest, and both end in PushUnits or PushLength. SetTool and
 * DetachTool move the request handler along with the tool, so the adapter listens to the tool it
 * holds. Without a calibration tool the getters give an empty list or 0.0 and the setters do
 * nothing.
 */
#include "CrossPlatform/movie/ZCalibrationToolPropertyAdapter.h"

#include "CrossPlatform/movie/SetCalibrationLengthCommand.h"
#include "CrossPlatform/movie/SetCalibrationUnitsCommand.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayCalibrationTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <cmath>

namespace {
const int UnitsCommandText = 12613;
const int LengthCommandText = 12615;

// The comparison is exact, without a tolerance: 2.0 and 2.0001 differ. A NaN on either side counts
// as different, even against another NaN.
bool SameCalibrationLength(double a, double b)
{
    return !std::isnan(a) && !std::isnan(b) && a == b;
}
} // namespace

QString ZCalibrationToolPropertyAdapter::GetMetaData(QString propertyName)
{
    struct Row
    {
        const char* name;
        int display;
        int whatsThis;
        int toolTip;
        int facing;
    };
    // Each name stands here once, so at most one row applies. A name that is missing gets metadata
    // with the category alone.
    static const Row rows[] = {
        { "Visible", 12279, 12280, 12281, 7 },
        { "Color", 12394, 12395, 12396, 1 },
        { "Precision", 12972, 12973, 0, 1 },
        { "Opacity", 12397, 12398, 12399, 1 },
        { "ApplyOpacity", 12668, 12669, 0, 1 },
        { "LineThickness", 12400, 12401, 12402, 1 },
        { "DataUnits", 12403, 12404, 12405, 1 },
        { "RealWorldLength", 12406, 12407, 12408, 1 },
        { "Properties", 12309, 12310, 12311, 4 },
    };
    ZPropertyMetaData data(propertyName);
    data.SetCategory(ZResourceManager::GetString(12393));
    for (const Row& row : rows) {
        if (propertyName != QLatin1String(row.name))
            continue;
        SetTexts(data, row.display, row.whatsThis, row.toolTip);
        data.SetFacing(row.facing);
    }
    if (propertyName == QLatin1String("Precision"))
        data.SetIntRange(0, 12, 1);
    // Goes with a setter that pushes its own undo command: SetDataUnits ends in PushUnits, and
    // SetRealWorldLength below in PushLength.
    if (propertyName == QLatin1String("DataUnits"))
        data.SetUserControlledUndoCommand(true);
    if (propertyName == QLatin1String("RealWorldLength")) {
        data.SetDoubleRangeWithStep(0.1, 100000.0, 1.0, 3, 1);
        data.SetUserControlledUndoCommand(true);
    }
    return data.ToXml();
}

void ZCalibrationToolPropertyAdapter::DetachTool()
{
    // The handler comes off before the base call, because CalibrationTool reads mTool and the old
    // tool must be reached while the adapter still holds it.
    if (IOverlayCalibrationTool* calibration = CalibrationTool())
        calibration->CalibrationChangeRequest.RemoveHandler(
            ZTwoArgDelegate(this, &ZCalibrationToolPropertyAdapter::OnChangeRequest));
    ZMeasurementToolPropertyAdapterBase::DetachTool();
}

// The old tool's handler goes before the new one's is added, so setting the same tool twice leaves
// one handler. A null tool, or one that is no calibration tool, gets none.
void ZCalibrationToolPropertyAdapter::SetTool(IOverlayMeasurementTool* tool)
{
    if (IOverlayCalibrationTool* calibration = CalibrationTool())
        calibration->CalibrationChangeRequest.RemoveHandler(
            ZTwoArgDelegate(this, &ZCalibrationToolPropertyAdapter::OnChangeRequest));
    ZMeasurementToolPropertyAdapterBase::SetTool(tool);
    if (IOverlayCalibrationTool* calibration = CalibrationTool())
        calibration->CalibrationChangeRequest.AddHandler(
            ZTwoArgDelegate(this, &ZCalibrationToolPropertyAdapter::OnChangeRequest));
}

ZListType ZCalibrationToolPropertyAdapter::GetDataUnits()
{
    ZListType list;
    IOverlayCalibrationTool* calibration = CalibrationTool();
    IVideoOverlay* overlay = calibration ? calibration->GetVideoOverlay() : nullptr;
    if (!overlay)
        return list;
    const QList<int> units = overlay->GetCalibrationDataUnitChoices();
    for (int unit : units)
        list.Append(ZHWResourceInfo::Instance().GetUnitName(unit));
    // The position in the list is the position in the overlay's choices, which SetDataUnits relies
    // on. With three choices and the tool at the second, the index is 1; a unit that is not among
    // them gives -1.
    list.SetIndex(units.indexOf(calibration->GetUnits()));
    return list;
}

void ZCalibrationToolPropertyAdapter::SetDataUnits(ZListType units)
{
    IOverlayCalibrationTool* calibration = CalibrationTool();
    IVideoOverlay* overlay = calibration ? calibration->GetVideoOverlay() : nullptr;
    if (!overlay)
        return;
    const QList<int> choices = overlay->GetCalibrationDataUnitChoices();
    const int index = units.GetIndex();
    // Only the index of the incoming list counts, not its texts. With three choices 0 to 2 pass;
    // -1, for no selection, is ignored.
    if (index < 0 || index >= choices.size())
        return;
    PushUnits(calibration, choices.at(index));
    // The unit decides the offered length and its editor.
    emit ReinitializePropertyUI(this, "DataUnits", true);
    emit ReinitializePropertyUI(this, "RealWorldLength", true);
}

double ZCalibrationToolPropertyAdapter::GetRealWorldLength()
{
    IOverlayCalibrationTool* calibration = CalibrationTool();
    return calibration ? calibration->GetLength() : 0.0;
}

void ZCalibrationToolPropertyAdapter::SetRealWorldLength(double length)
{
    if (IOverlayCalibrationTool* calibration = CalibrationTool())
        PushLength(calibration, length);
}

// Null for no tool as well as for a tool of another kind, so callers check the result before use.
IOverlayCalibrationTool* ZCalibrationToolPropertyAdapter::CalibrationTool() const
{
    return dynamic_cast<IOverlayCalibrationTool*>(mTool);
}

void ZCalibrationToolPropertyAdapter::OnChangeRequest(
    IOverlayCalibrationTool* tool, const CalibrationChangeRequestEventArgs& arguments)
{
    IOverlayCalibrationTool* calibration = CalibrationTool();
    // A request that comes from a tool other than the held one is dropped.
    if (!calibration || tool != calibration)
        return;
    if (arguments.mUnits != calibration->GetUnits()) {
        // The length the picture asked for belongs to the old unit.
        PushUnits(calibration, arguments.mUnits);
        return;
    }
    // A request that repeats the present length leaves no undo step: at 2.0 a request for 2.0 does
    // nothing, while 2.5 pushes a command.
    if (!SameCalibrationLength(arguments.mLength, calibration->GetLength()))
        PushLength(calibration, arguments.mLength);
}

// The present unit is read from the tool before the change, so the command gets both the old and
// the new value; PushLength does the same for the length.
void ZCalibrationToolPropertyAdapter::PushUnits(IOverlayCalibrationTool* tool, int units)
{
    ZUndoStack::PushOrRun(new SetCalibrationUnitsCommand(tool->GetVideoOverlay(),
        ZResourceManager::GetString(UnitsCommandText), tool, tool->GetUnits(), units));
}

void ZCalibrationToolPropertyAdapter::PushLength(IOverlayCalibrationTool* tool, double length)
{
    ZUndoStack::PushOrRun(new SetCalibrationLengthCommand(tool->GetVideoOverlay(),
        ZResourceManager::GetString(LengthCommandText), tool, tool->GetLength(), length));
}
