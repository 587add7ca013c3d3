#include "CrossPlatform/calibration/CalibrateInstrumentDisplayWithToolButtons.h"

#include "CrossPlatform/calibration/CalibrationHelper.h"
#include "CrossPlatform/calibration/CalibrationTool.h"
#include "CrossPlatform/calibration/DualDisplayGraphicsView.h"
#include "CrossPlatform/graph/VNSelvakSpecialLineGraph.h"
#include "CrossPlatform/graphtools/ICurveFitEditor.h"
#include "CrossPlatform/meters/VNDataDigits.h"
#include "CrossPlatform/pages/DisplayPluginDatabase.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitControls.h"
#include "framework/constants/DisplayConstants.h"

#include <QDebug>
#include <QMimeData>
#include <QUuid>

#include <cmath>
#include <memory>

namespace {

constexpr int DependentRangeUnit = 1280;
constexpr double DependentRange = 0.00025;

WorkbookItem* MakeItem(
    DualDisplayGraphicsView* view, const QString& className, const ZDataToken& main, const ZDataToken* second)
{
    DisplayPluginInfo kind;
    if (!DisplayPluginDatabase::Instance()->FindDisplay(className, kind)) {
        qWarning().noquote() << "Calibration: no display kind" << className;
        return nullptr;
    }
    QMimeData data;
    main.WriteToMimeData(data);
    if (second)
        second->WriteToMimeDataAlt(data);
    return CreateCalibrationDisplayItem(view, kind, &data);
}

} // namespace

CalibrateInstrumentDisplayWithToolButtons::CalibrateInstrumentDisplayWithToolButtons(QWidget* parent,
    int buttonSide, const ZDataToken& independent, const ZDataToken& dependent, const QString& objectName,
    CalibrationHelper* helper, ICurveFitEditor* editor, const QUuid& pageId)
    : SimpleDisplayWithToolButtons(parent, buttonSide)
    , mEditor(editor)
    , mEditorObject(dynamic_cast<QObject*>(editor))
{
    auto* view = new DualDisplayGraphicsView(this, QRectF(0, 0, 1, 1), DigitsRect());
    if (helper)
        helper->mNewCalibrationUnits = { { independent.GetUnitType(), dependent.GetUnitType() } };
    setObjectName(objectName);
    SetView(view);

    if (WorkbookItem* graphItem
        = MakeItem(view, DisplayClassNames::SpecialLineGraphClass, dependent, &independent)) {
        SingleDisplayGraphicsView::AddDisplay(view, graphItem, true, pageId);
        graphItem->SetFloatingToolBar(true);
    }
    if (VNSelvakSpecialLineGraph* graph = GetGraph()) {
        graph->DisableAxisSelectors();
        graph->SetCurveFitUser(this);
        mFitGraph = graph;
        graph->SetAxisRangeInUnit(true, -DependentRange, DependentRange, DependentRangeUnit);
        graph->SetCurveFitEditor(dynamic_cast<QObject*>(editor));
    }
    if (WorkbookItem* digitsItem = MakeItem(view, DisplayClassNames::DataDigitsClass, independent, nullptr)) {
        SingleDisplayGraphicsView::AddDisplay(view, digitsItem, false, pageId);
        digitsItem->SetToolBarEnabled(false);
    }
    if (VNDataDigits* digits = GetDigits(true)) {
        digits->DisableMeasurementSelector();
        digits->SetDataToken(independent);
    }
}

CalibrateInstrumentDisplayWithToolButtons::~CalibrateInstrumentDisplayWithToolButtons()
{
    ReleaseCurveFits(this);
    if (mFitGraph && mFitGraph->GetCurveFitUser() == this) {
        mFitGraph->DetachCurveFitUser();
        mFitGraph->SetCurveFitUser(nullptr);
    }
}

DualDisplayGraphicsView* CalibrateInstrumentDisplayWithToolButtons::GetDualView() const
{
    return qobject_cast<DualDisplayGraphicsView*>(GetView());
}

VNSelvakSpecialLineGraph* CalibrateInstrumentDisplayWithToolButtons::GetGraph() const
{
    DualDisplayGraphicsView* view = GetDualView();
    WorkbookItem* item = view ? view->GetItem() : nullptr;
    return item ? qobject_cast<VNSelvakSpecialLineGraph*>(item->GetContentWidget()) : nullptr;
}

VNDataDigits* CalibrateInstrumentDisplayWithToolButtons::GetDigits(bool hideAdornment) const
{
    DualDisplayGraphicsView* view = GetDualView();
    WorkbookItem* item = view ? view->GetSecondaryItem() : nullptr;
    if (!item)
        return nullptr;
    if (hideAdornment) {
        item->SetShowTitle(false);
        item->SetDrawBorder(false);
    }
    return qobject_cast<VNDataDigits*>(item->GetContentWidget());
}

void CalibrateInstrumentDisplayWithToolButtons::ReleaseCurveFits(
    CalibrateInstrumentDisplayWithToolButtons* display)
{
    VNSelvakSpecialLineGraph* graph = display ? display->GetGraph() : nullptr;
    if (!graph || graph->GetCurveFitUser() != display)
        return;
    graph->DetachCurveFitUser();
    graph->SetCurveFitUser(nullptr);
}

QList<double> CalibrateInstrumentDisplayWithToolButtons::GetLatestCoefficients() const
{
    QList<double> coefficients;
    VNSelvakSpecialLineGraph* graph = GetGraph();
    const ICurveFitControls* fit = graph ? graph->ActiveCurveFitBox() : nullptr;
    if (!fit || !fit->IsFitSuccessful())
        return coefficients;
    for (int i = 0; i < fit->GetCountOfShownParameters(); ++i) {
        const double value = fit->GetParameterResult(i);
        // A fit over too few samples has no coefficients to calibrate with.
        if (!std::isfinite(value))
            return QList<double>();
        coefficients.append(value);
    }
    return coefficients;
}

void CalibrateInstrumentDisplayWithToolButtons::CurveFitChanged(ICurveFitControls* fit)
{
    // The graph keeps the editor without feeding it: the wizard's curve-fit page shows this fit.
    if (fit && mEditor && mEditorObject)
        mEditor->SetCurveFit(fit);
    // A fit removed or no longer valid takes its coefficients with it: the wizard commits only what
    // the graph shows.
    const QList<double> coefficients = GetLatestCoefficients();
    PageToolManager* manager = PageToolManager::Instance();
    if (CalibrationTool* tool = manager ? manager->GetCalibrationTool() : nullptr)
        tool->SetCoefficients(coefficients);
}

void CalibrateInstrumentDisplayWithToolButtons::CurveFitGoingAway(ICurveFitControls* fit)
{
    // The editor first: the commit page reads its fit before the wizard's coefficients.
    if (fit && mEditor && mEditorObject)
        mEditor->RemoveCurveFit(fit);
    PageToolManager* manager = PageToolManager::Instance();
    if (CalibrationTool* tool = manager ? manager->GetCalibrationTool() : nullptr)
        tool->SetCoefficients(QList<double>());
}
