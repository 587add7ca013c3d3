#include "CrossPlatform/calibration/CalibrateStressStrainApparatusDisplayWithToolButtons.h"

#include "CrossPlatform/calibration/CalibrationHelper.h"
#include "CrossPlatform/graph/VNSelvakSpecialLineGraph.h"
#include "CrossPlatform/meters/VNDataDigits.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/format/LabelTexts.h"
#include "hardware/catalog/ZHWResourceInfo.h"

namespace {

constexpr int ForceUnit = 1536;
constexpr int PositionUnit = 1282;
constexpr int GraphAreaAppearance = 9;
constexpr int GraphSetAppearance = 10;

ZDataToken ConstituentToken(const CalibrationHelper* helper, bool second)
{
    ZDataToken token;
    if (helper)
        helper->GetConstituentDataToken(token, second);
    return token;
}

QString ForceName()
{
    return ZHWResourceInfo::Instance().TranslateMeasurementString(QStringLiteral("Force"));
}

void SetForceLabel(VNDataDigits* digits)
{
    digits->SetMeasurementName(ForceName(), true);
}

} // namespace

CalibrateStressStrainApparatusDisplayWithToolButtons::CalibrateStressStrainApparatusDisplayWithToolButtons(
    QWidget* parent, int buttonSide, CalibrationHelper* helper, ICurveFitEditor* editor, const QUuid& pageId)
    : CalibrateInstrumentDisplayWithToolButtons(parent, buttonSide, ConstituentToken(helper, false),
        ConstituentToken(helper, true), QString::fromLatin1(Name), helper, editor, pageId)
{
    if (VNDataDigits* digits = GetDigits(false))
        SetForceLabel(digits);
    if (VNSelvakSpecialLineGraph* graph = GetGraph()) {
        graph->ApplyAdapterSettings(GraphAreaAppearance, GraphSetAppearance);
        SetAxisLabels(graph);
    }
}

void CalibrateStressStrainApparatusDisplayWithToolButtons::SetAxisLabels(VNSelvakSpecialLineGraph* graph)
{
    if (!graph)
        return;
    const ZHWResourceInfo& catalog = ZHWResourceInfo::Instance();
    const QString force = BuildMeasurementLabel(ForceName(), catalog.GetUnitName(ForceUnit), false, false);
    graph->SetAxisCaption(false, force, true, true, QString());
    const QString position
        = BuildMeasurementLabel(catalog.TranslateMeasurementString(QStringLiteral("Position")),
            catalog.GetUnitName(PositionUnit), false, false);
    graph->SetAxisCaption(true, position, true, true, catalog.TranslateSymbolString(QStringLiteral("x")));
}

void CalibrateStressStrainApparatusDisplayWithToolButtons::Rebind(
    CalibrateInstrumentDisplayWithToolButtons* display, CalibrationHelper* helper)
{
    if (!display)
        return;
    VNDataDigits* digits = display->GetDigits(true);
    VNSelvakSpecialLineGraph* graph = display->GetGraph();
    if (!digits || !graph)
        return;
    ZUndoStack* undo = ZUndoStack::Instance();
    const bool wasRecording = undo && undo->mRecordingEnabled;
    if (undo)
        undo->mRecordingEnabled = false;
    const ZDataToken first = ConstituentToken(helper, false);
    const ZDataToken second = ConstituentToken(helper, true);
    digits->SetDataToken(first);
    SetForceLabel(digits);
    graph->SetDataTokens(first, second);
    SetAxisLabels(graph);
    graph->ApplyAdapterSettings(GraphAreaAppearance, GraphSetAppearance);
    if (undo)
        undo->mRecordingEnabled = wasRecording;
}
