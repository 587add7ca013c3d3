/*
 * Joins a curve fit on a graph to the annotation box that shows its results. The base class holds
 * the fit and its curve; this class creates the box, passes colours, fonts and anchor to it, and
 * saves and loads its settings in the same element as the fit. InstallCreator has to run before
 * the base can produce fits of this kind. Visibility is decided in SetShown and again in
 * OnFitStatusChanged, from the item, its renderer and the success of the fit. The box colour also
 * follows the symbol of the data through a handler that FollowSymbol adds and removes.
 */
#include "CrossPlatform/graphtools/VNCurveFit.h"

#include "CrossPlatform/graphtools/VNCurveFitAnnotation.h"
#include "CrossPlatform/graphtools/VNCurveFitAnnotationToolWidget.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/CurveFitTypeTables.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDomElement>
#include <QLoggingCategory>

#include <limits>

namespace {
Q_LOGGING_CATEGORY(curveFitLog, "velmarin.graphtools.curvefit")

constexpr int VariableNameText = 18090;
} // namespace

VNCurveFit::VNCurveFit(QGraphicsItem* parent, ZGraphVisualLayerer* layerer, ZData::IDataBundle2D* dataBundle,
    ZTwoDimensionDataRender* dataRenderer, QObject* plotObject, ICurveFitDisplayItemOwner* owner,
    void* ownerContext, ZPlotArea* plotArea, ZLinearAxis* axis, int32_t fitType, bool restoring)
    : ZCurveFitDisplayItem(
        parent, dataBundle, dataRenderer, plotObject, owner, ownerContext, plotArea, axis, fitType, restoring)
{
    // Both flags are raised only for a restored fit and stay up until the end of the constructor,
    // so they cover the building of the texts and the box.
    mConstructing = restoring;
    mSuppressStart = restoring;

    // The base took the names from the fit's bundle; without one the product's own name stands in.
    const QString fromBundle = GetCurveFitBundle() ? GetIndependentName() : QString();
    // Two steps of fallback: the product's text, then the base's name if that text is empty. The
    // calls to the base are qualified, as a plain call would come back to the override.
    const QString variable = GetDefaultIndependentName();
    const QString symbol = GetDefaultExpressionSymbol();
    if (!GetCurveFitBundle() || fromBundle.isEmpty())
        SetVariableNames(variable.isEmpty() ? ZCurveFitDisplayItem::GetDefaultIndependentName() : variable,
            symbol.isEmpty() ? ZCurveFitDisplayItem::GetDefaultExpressionSymbol() : symbol);

    // The texts come after the variable names are settled and before the annotation, which
    // receives this object, is created.
    VNCurveFit::BuildNameAndFormula();
    VNCurveFit::BuildParameterDescriptions();
    VNCurveFit::BuildResultList();

    mAnnotation = new VNCurveFitAnnotation(parent, plotArea, this, axis);
    if (dataRenderer) {
        QColor colour = dataRenderer->mBaseColor;
        // The opacity is clamped to 0 to 255 before the cast drops its fraction: 300 becomes 255,
        // -5 becomes 0 and 127.9 becomes 127.
        if (dataRenderer->mApplyMasterOpacity)
            colour.setAlpha(static_cast<int>(std::max(0.0, std::min(255.0, dataRenderer->mMasterOpacity))));
        mAnnotation->SetBoxColor(colour);
    }
    FollowSymbol(true);
    // The annotation leaves the layerer it already has before SetLayerer replaces it; afterwards
    // GetLayerer would no longer lead to the old one. With a null layerer it is added to none.
    if (ZGraphVisualLayerer* previous = mAnnotation->GetLayerer())
        previous->RemoveItem(mAnnotation);
    mAnnotation->SetLayerer(layerer);
    if (layerer)
        layerer->AddItem(mAnnotation);

    mConstructing = false;
    mSuppressStart = false;
}

VNCurveFit::~VNCurveFit()
{
    // The member is cleared before the delete, so a call that arrives while the annotation is
    // being destroyed meets the null tests in this class.
    VNCurveFitAnnotation* annotation = mAnnotation;
    mAnnotation = nullptr;
    delete annotation;
    // Takes the handler off, so the data does not keep a delegate to a destroyed fit.
    FollowSymbol(false);
}

void VNCurveFit::InstallCreator()
{
    ZCurveFitDisplayItem::SetCreator(
        [](QGraphicsItem* parent, ZData::IDataBundle2D* dataBundle, ZTwoDimensionDataRender* dataRenderer,
            QObject* plotObject, ICurveFitDisplayItemOwner* owner, void* ownerContext, ZPlotArea* plotArea,
            ZLinearAxis* axis, int32_t fitType, bool restoring) -> ZCurveFitDisplayItem* {
            // The layerer is found through the renderer. A null renderer, or one that is not a
            // layering element, gives a null layerer, which the constructor accepts.
            auto* layered = dynamic_cast<ZGraphVisualLayeringManagedElement*>(dataRenderer);
            return new VNCurveFit(parent, layered ? layered->GetLayerer() : nullptr, dataBundle, dataRenderer,
                plotObject, owner, ownerContext, plotArea, axis, fitType, restoring);
        });
}

// Keeps at most one handler, on the data info in mSymbolInfo. Calling it twice with true for the
// same data changes nothing; if the data info has changed, the old handler goes before the new one
// is added, and false leaves none.
void VNCurveFit::FollowSymbol(bool follow)
{
    ZData::IDataBundle2D* bundle = GetDataBundle();
    ZData::IDataInfo* info = follow && bundle ? bundle->GetInputDataInfo(1) : nullptr;
    if (info == mSymbolInfo)
        return;
    if (mSymbolInfo)
        mSymbolInfo->SymbolChanged.RemoveHandler(ZTwoArgDelegate(this, &VNCurveFit::OnDataSymbolChanged));
    mSymbolInfo = info;
    if (mSymbolInfo)
        mSymbolInfo->SymbolChanged.AddHandler(ZTwoArgDelegate(this, &VNCurveFit::OnDataSymbolChanged));
}

void VNCurveFit::OnDataSymbolChanged(ZData::IDataInfo&, ZData::ZDataSymbolChangedEventArgs& args)
{
    // Only the box takes the new colour here; the curve's colour is not touched.
    if (mAnnotation)
        mAnnotation->SetBoxColor(QColor::fromRgb(args.mSymbol.GetColor()));
}

void VNCurveFit::SetParentGraphicsItem(QGraphicsItem* item)
{
    ZCurveFitDisplayItem::SetParentGraphicsItem(item);
    // The annotation is attached again to the plot area it already has, after the base has taken
    // the new parent.
    if (mAnnotation)
        mAnnotation->AttachToPlotArea(mAnnotation->GetPlotArea());
}

void VNCurveFit::SetPlotArea(ZPlotArea* plotArea)
{
    // A null plot area is ignored, so the annotation stays where it is.
    if (mAnnotation && plotArea)
        mAnnotation->AttachToPlotArea(plotArea);
}

void VNCurveFit::SetTextFonts(const QFont& font)
{
    if (!mAnnotation)
        return;
    mAnnotation->SetCurveFitTitleFont(font);
    mAnnotation->SetCurveFitExpressionFont(font);
    mAnnotation->SetCurveFitParameterFont(font);
}

// The annotation's anchor comes first; the base's value serves while there is no annotation.
QPointF VNCurveFit::GetAnchorValue() const
{
    if (mAnnotation && mAnnotation->GetAnnotation())
        return mAnnotation->GetAnnotation()->GetAnchorValue();
    return ZCurveFitDisplayItem::GetAnchorValue();
}

void VNCurveFit::SetShown(bool shown)
{
    // An item the renderer has not made active yet stays hidden, but its box still takes the texts.
    const bool effective = shown && IsActive();
    ZCurveFitDisplayItem::SetShown(effective);
    // The box and the curve are drawn only with the run they fit: a run the graph hides (a newer run
    // shown alone) takes them along, and they come back with it. The fit still counts as shown.
    const bool drawn = effective && (!GetDataRenderer() || IsParentRendererShown());
    // The curve needs a successful fit as well, while the box is drawn without one and can show
    // its status. For an active fit whose run is hidden, effective is true and drawn is false: box
    // and curve disappear, yet the base still has the fit as shown.
    ShowCurve(drawn && IsFitSuccessful());
    if (mAnnotation) {
        mAnnotation->SetAnnotationVisible(drawn);
        // Tests the request and not drawn, so the texts and the anchor are current when the run
        // appears again.
        if (shown) {
            if (VNCurveFitAnnotationToolWidget* content = mAnnotation->GetContentWidget())
                content->RefreshAll();
            mAnnotation->UpdateAnchor(GetStatus());
        }
    }
    // Uses the request too, so a colour change reaches the box while its run is hidden.
    FollowSymbol(shown);
}

void VNCurveFit::SetCurveActive(bool active)
{
    // Activating needs an active item; deactivating passes through in either case.
    ZCurveFitDisplayItem::SetCurveActive(active && IsActive());
}

void VNCurveFit::OnFitStatusChanged(int32_t status)
{
    // A status for an inactive item or a disabled fit changes neither the box nor the curve.
    if (!IsActive() || !IsFitEnabled())
        return;
    if (mAnnotation)
        mAnnotation->UpdateAnchor(status);
    // The same conditions as in SetShown, tested again because the success of the fit may have
    // changed with the status.
    ShowCurve(IsShown() && IsParentRendererShown() && IsFitSuccessful());
    update();
}

QString VNCurveFit::GetDefaultExpressionSymbol() const
{
    return ZResourceManager::GetString(VariableNameText);
}

QString VNCurveFit::GetDefaultIndependentName() const
{
    return ZResourceManager::GetString(VariableNameText);
}

QString VNCurveFit::GetStatusName() const
{
    return StatusText(GetStatus());
}

void VNCurveFit::SetCurveColor(const QColor& colour)
{
    // The base takes the colour for the fit, then the box is given the same one.
    ZCurveFitDisplayItem::SetCurveColor(colour);
    if (mAnnotation)
        mAnnotation->SetBoxColor(colour);
}

void VNCurveFit::SetUseRunColor(bool use)
{
    ZCurveFitDisplayItem::SetUseRunColor(use);
    ZData::IDataInfo* info = GetDataBundle() ? GetDataBundle()->GetInputDataInfo(1) : nullptr;
    // Switching to the run's colour recolours the box at once; switching it off leaves the box
    // colour until SetCurveColor or a symbol change sets another.
    if (use && info && mAnnotation)
        mAnnotation->SetBoxColor(QColor::fromRgb(info->GetColor()));
}

void VNCurveFit::Save(QDomElement& element) const
{
    ZCurveFitDisplayItem::Save(element);
    // Written into the fit's own element, where Load looks for it.
    if (mAnnotation)
        mAnnotation->WriteSettings(element);
}

// Both checks come before the base loads anything, so a rejected element leaves the fit and its
// box unchanged.
void VNCurveFit::Load(const QDomElement& element)
{
    // The element comes from a file: a fit of another or an unknown type, or a status no fit reports,
    // is not taken.
    bool typeRead = false;
    // A missing type leaves typeRead false, and the element is accepted without the comparison.
    const int savedType = element.attribute(QString::fromLatin1(FitTypeKey)).toInt(&typeRead);
    if (typeRead && (savedType != GetFitType() || !CurveFitTypes::IsValidType(savedType))) {
        qCWarning(curveFitLog) << "a saved fit of type" << element.attribute(QString::fromLatin1(FitTypeKey))
                               << "does not suit this fit of type" << GetFitType() << "; not restored";
        return;
    }
    const QString statusKey = QStringLiteral("ZCFDICurveFitCurveFitErrorStatus");
    if (element.hasAttribute(statusKey)) {
        bool statusRead = false;
        const int status = element.attribute(statusKey).toInt(&statusRead);
        // Both ends are allowed: -1 and StatusInProgress pass, -2 does not.
        if (!statusRead || status < -1 || status > CurveFitTypes::StatusInProgress) {
            qCWarning(curveFitLog) << "a saved fit status" << element.attribute(statusKey)
                                   << "is not one a fit reports; not restored";
            return;
        }
    }
    ZCurveFitDisplayItem::Load(element);
    if (mAnnotation) {
        // A QDomElement copy refers to the same node, so this gives ReadSettings a non-const
        // element without copying the content.
        QDomElement settings = element;
        mAnnotation->ReadSettings(settings);
    }
}

QColor VNCurveFit::GetFocusBackgroundColor() const
{
    // Without an annotation the result is an invalid QColor.
    return mAnnotation ? mAnnotation->GetAnnotation()->GetBox()->mFocusedFillColor : QColor();
}

void VNCurveFit::SetFocusBackgroundColor(const QColor& colour)
{
    if (!mAnnotation)
        return;
    mAnnotation->GetAnnotation()->GetBox()->mFocusedFillColor = colour;
    // The colour is written straight into the field, so the repaint has to be requested here.
    mAnnotation->GetAnnotation()->GetBox()->update();
}

QColor VNCurveFit::GetNoFocusBackgroundColor() const
{
    return mAnnotation ? mAnnotation->GetAnnotation()->GetBox()->mNotFocusedFillColor : QColor();
}

void VNCurveFit::SetNoFocusBackgroundColor(const QColor& colour)
{
    if (!mAnnotation)
        return;
    mAnnotation->GetAnnotation()->GetBox()->mNotFocusedFillColor = colour;
    mAnnotation->GetAnnotation()->GetBox()->update();
}

bool VNCurveFit::IsTransparentBackground() const
{
    if (!mAnnotation)
        return false;
    const ZSmartToolBox* box = mAnnotation->GetAnnotation()->GetBox();
    // Both states must be clear: alphas of 0 with focus and 255 without it give false.
    return box->mFocusedAlpha == 0 && box->mNotFocusedAlpha == 0;
}

void VNCurveFit::SetTransparentBackground(bool transparent)
{
    if (!mAnnotation)
        return;
    ZSmartToolBox* box = mAnnotation->GetAnnotation()->GetBox();
    // Only the alphas change, so the fill colours survive a switch to transparent and back.
    // Switching back gives 255, fully opaque, whatever alpha was there before.
    box->mFocusedAlpha = transparent ? 0 : 255;
    box->mNotFocusedAlpha = transparent ? 0 : 255;
    box->update();
}
