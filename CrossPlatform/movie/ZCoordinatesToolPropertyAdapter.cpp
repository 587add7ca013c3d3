/*
 * Gives the property surfaces the axes' labels and their reset. Label edits go straight to the
 * tool, while slotReset hands a command to the undo stack. Both reach the tool through AxesTool,
 * so without an axes tool the setters and the reset do nothing.
 */
#include "CrossPlatform/movie/ZCoordinatesToolPropertyAdapter.h"

#include "CrossPlatform/movie/ResetAxesCommand.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayAxesTool.h"
#include "framework/core/language/ZResourceManager.h"

namespace {
const int ResetAxesText = 12466;
const QString OtherToolLabel = QStringLiteral("*");
} // namespace

QString ZCoordinatesToolPropertyAdapter::GetMetaData(QString propertyName)
{
    ZPropertyMetaData data(propertyName);
    data.SetCategory(ZResourceManager::GetString(12447));
    // True means that the shared helper has filled in the row, so the XML is returned at once; the
    // names below are tried only after a false.
    if (SetPlacementToolRow(data, propertyName))
        return data.ToXml();
    if (propertyName == QLatin1String("Reset")) {
        SetTexts(data, 12603, 12467, 12468);
        data.SetFacing(4);
    } else if (propertyName == QLatin1String("AxesXName")) {
        SetTexts(data, 12596, 12597, 0);
        data.SetFacing(1);
    } else if (propertyName == QLatin1String("AxesYName")) {
        SetTexts(data, 12598, 12599, 0);
        data.SetFacing(1);
    }
    return data.ToXml();
}

// Takes axes tools only by its signature; the tool is kept by the base class like any other, which
// is why AxesTool has to cast it back.
void ZCoordinatesToolPropertyAdapter::SetAxesTool(IOverlayAxesTool* tool)
{
    SetTool(tool);
}

QString ZCoordinatesToolPropertyAdapter::GetAxesXLabel()
{
    IOverlayAxesTool* axes = AxesTool();
    return axes ? axes->GetXLabel() : OtherToolLabel;
}

void ZCoordinatesToolPropertyAdapter::SetAxesXLabel(const QString& label)
{
    if (IOverlayAxesTool* axes = AxesTool())
        axes->SetXLabel(label);
}

QString ZCoordinatesToolPropertyAdapter::GetAxesYLabel()
{
    IOverlayAxesTool* axes = AxesTool();
    return axes ? axes->GetYLabel() : OtherToolLabel;
}

void ZCoordinatesToolPropertyAdapter::SetAxesYLabel(const QString& label)
{
    if (IOverlayAxesTool* axes = AxesTool())
        axes->SetYLabel(label);
}

void ZCoordinatesToolPropertyAdapter::slotReset()
{
    IOverlayAxesTool* axes = AxesTool();
    if (!axes)
        return;
    ZUndoStack::PushOrRun(
        new ResetAxesCommand(axes->GetVideoOverlay(), ZResourceManager::GetString(ResetAxesText), axes));
}

IOverlayAxesTool* ZCoordinatesToolPropertyAdapter::AxesTool() const
{
    // Cast anew on each call, so the result follows mTool when the tool is changed or detached.
    return dynamic_cast<IOverlayAxesTool*>(mTool);
}
