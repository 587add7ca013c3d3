// ZGraphSelectionTool: suspension with its data set, and the saved form.
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphSelectionTool.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "framework/constants/XmlAttributeNames.h"

#include <QDomDocument>
#include <QDomElement>
#include <QtDebug>

#include <cmath>

namespace {

const QString SelectionToolRendererIdKey = QStringLiteral("ZTDDRUniqueId");
const QString SelectionToolEnabledKey = QStringLiteral("LineGraphSelectionEnabled");
const QString SelectionToolDefinitionKey = QStringLiteral("LineGraphIndividualSelectionDefinitionElement");
const QString SelectionToolIndependentKey
    = QStringLiteral("LineGraphIndividualSelectionUnitIndependentElement");
const QString SelectionToolDependentKey = QStringLiteral("LineGraphIndividualSelectionUnitDependentElement");

} // namespace

// Walks the whole of mInputGroups, not just the bound definition, so a renderer that occurs in two
// inputs is told twice. Inputs without an owner are passed over.
void ZGraphSelectionTool::TellRenderersSelectionShown(bool shown)
{
    for (const QList<ZTwoDimensionDataRendererInputDefinition>& group : qAsConst(mInputGroups)) {
        for (const ZTwoDimensionDataRendererInputDefinition& input : group) {
            if (ZTwoDimensionDataRender* renderer = input.GetOwner()) {
                // The renderers know the fits made on this selection by the tool as their data owner.
                renderer->SetCurveFitShown(this, shown);
                renderer->RestartDrawing();
            }
        }
    }
}

// Does nothing unless both ids of the token are the tool's and a renderer is bound, so hiding
// another data set leaves the tool alone. RestoreTool makes the same test, so the renderer must
// still be bound by then for the tool to come back.
void ZGraphSelectionTool::SuspendTool(const ZDataToken& token)
{
    if (!MatchesIdentity(token) || !mDefinition.GetRenderer())
        return;
    // The data events go first, so that no change of the data calls into the tool while its box
    // and selections are being taken down.
    UnsubscribeFromDataEvents();
    HideControlPoints();
    if (mAnnotation) {
        mAnnotation->mShowBox = false;
        mAnnotation->GetBox()->SetShow(false);
        mAnnotation->GetBox()->hide();
    }
    RemoveSelections();
    TellRenderersSelectionShown(false);
    SetSelectionEnabled(false);
    // The qualified name calls the base version directly, so an override in the annotation's class
    // does not run. RestoreTool sets the flag back the same way.
    if (mAnnotation)
        mAnnotation->ZSmartToolBase::SetShow(false);
    ClearFloatingButtons();
}

void ZGraphSelectionTool::RestoreTool(const ZDataToken& token)
{
    if (!MatchesIdentity(token) || !mDefinition.GetRenderer())
        return;
    if (mAnnotation) {
        mAnnotation->mShowBox = true;
        mAnnotation->GetBox()->SetShow(true);
        mAnnotation->GetBox()->show();
        mAnnotation->ZSmartToolBase::SetShow(true);
    }
    SetSelectionEnabled(true);
    if (ZFloatingButtonContainer* buttons = GetFloatingButtons())
        buttons->ShowButtons();
    SubscribeToDataEvents(true);
    // The axes may have been zoomed or scrolled while the box was hidden, so its old pixels can be
    // stale and are computed anew from the bounds. That needs a first axis in both lists; without
    // one the box comes back where it stood.
    if (!mHorizontalAxes.isEmpty() && !mVerticalAxes.isEmpty())
        SetBoxGeometry(RectFromBounds(BoxGeometry()));
    TellRenderersSelectionShown(true);
}

// The parent must be an element, since the renderer id and the enabled flag go onto it as
// attributes; for another kind of node nothing is written at all. The annotation, the base class
// and the two selections then share that same element.
void ZGraphSelectionTool::WriteSettings(QDomNode& parent)
{
    QDomElement element = parent.toElement();
    if (element.isNull())
        return;
    ZTwoDimensionDataRender* renderer = mDefinition.GetRenderer();
    // An unbound tool still writes the attribute, with the text of a null id.
    element.setAttribute(
        SelectionToolRendererIdKey, renderer ? renderer->GetUniqueId().toString() : QUuid().toString());
    element.setAttribute(SelectionToolEnabledKey, mSelectionEnabled ? XmlTrueText : XmlFalseText);
    if (mAnnotation)
        mAnnotation->WriteSettings(parent);
    ZGraphTool::WriteSettings(parent);
    // Created elements belong to the document but stand nowhere in its tree until they are
    // appended, so both halves are filled first and the finished definition is hung in last.
    // ReadSettings looks it up by name, so its place among the other children does not matter.
    QDomDocument document = element.ownerDocument();
    QDomElement definition = document.createElement(SelectionToolDefinitionKey);
    QDomElement independent = document.createElement(SelectionToolIndependentKey);
    mDefinition.mIndependentSelection.Save(independent);
    QDomElement dependent = document.createElement(SelectionToolDependentKey);
    mDefinition.mDependentSelection.Save(dependent);
    definition.appendChild(independent);
    definition.appendChild(dependent);
    element.appendChild(definition);
}

// The order matters: the selections are loaded first because the box is derived from them, then
// the box and its bounds are set, and the base part comes late because its shown flag and token
// decide the last step.
void ZGraphSelectionTool::ReadSettings(const QDomNode& parent)
{
    QDomElement element = parent.toElement();
    const QDomElement definition = element.firstChildElement(SelectionToolDefinitionKey);
    if (!definition.isNull()) {
        QDomElement independent = definition.firstChildElement(SelectionToolIndependentKey);
        if (!independent.isNull())
            mDefinition.mIndependentSelection.Load(independent);
        QDomElement dependent = definition.firstChildElement(SelectionToolDependentKey);
        if (!dependent.isNull())
            mDefinition.mDependentSelection.Load(dependent);
        mDefinition.PushSelections();
    }
    // The number of groups and of inputs stays as it was, but each input becomes the definition's
    // one renderer input.
    for (QList<ZTwoDimensionDataRendererInputDefinition>& group : mInputGroups) {
        for (ZTwoDimensionDataRendererInputDefinition& input : group)
            input = mDefinition.GetRendererInput();
    }
    // This token is a starting value: a well-formed GraphToolElement read by
    // ZGraphTool::ReadSettings below replaces it.
    if (ZTwoDimensionDataRender* renderer = mDefinition.GetRenderer())
        SetDataToken(renderer->GetDataToken());

    QRectF rect;
    if (mAnnotation && !element.isNull()) {
        mAnnotation->ReadSettings(element);
        rect = BoxGeometry();
        ZDataValue xBegin;
        ZDataValue xEnd;
        ZDataValue yBegin;
        ZDataValue yEnd;
        mDefinition.mIndependentSelection.GetValueRange(xBegin, xEnd);
        mDefinition.mDependentSelection.GetValueRange(yBegin, yEnd);
        // IsSet is tested for all four ends before a value is taken. An infinite end counts as not
        // finite, like a missing one.
        const bool finite = xBegin.IsSet() && xEnd.IsSet() && yBegin.IsSet() && yEnd.IsSet()
            && std::isfinite(xBegin.GetValue()) && std::isfinite(xEnd.GetValue())
            && std::isfinite(yBegin.GetValue()) && std::isfinite(yEnd.GetValue());
        // With a finite range but no axis on one side neither branch runs, and the geometry read
        // with the annotation is used without a warning.
        if (finite && !mHorizontalAxes.isEmpty() && !mVerticalAxes.isEmpty()) {
            ZLinearAxis* horizontal = mHorizontalAxes.first();
            ZLinearAxis* vertical = mVerticalAxes.first();
            const double left = horizontal->ValueToPixel(xBegin.GetValue());
            const double right = horizontal->ValueToPixel(xEnd.GetValue());
            // With x from 1 to 5 at pixels 100 and 300, and y from 2 to 8 where 8 lies at pixel 40
            // and 2 at 160, the box runs from (100, 40) to (300, 160). The min and max below also
            // keep it upright on an axis that runs the other way.
            const double top = vertical->ValueToPixel(std::max(yBegin.GetValue(), yEnd.GetValue()));
            const double bottom = vertical->ValueToPixel(std::min(yBegin.GetValue(), yEnd.GetValue()));
            // Pixels grow downwards: the larger value is the top edge, so the height is not negative.
            rect = QRectF(QPointF(std::min(left, right), std::min(top, bottom)),
                QPointF(std::max(left, right), std::max(top, bottom)));
        } else if (!finite) {
            qWarning().noquote() << "ZGraphSelectionTool: saved selection without a finite range; the box"
                                    " keeps its geometry";
        }
        SetBoxGeometry(rect);
        SetSelectionRect(rect);
    }
    const QString enabled = element.attribute(SelectionToolEnabledKey, XmlTrueText);
    // A missing attribute means enabled; a present one enables only as the true text or "1", and
    // other text disables.
    SetSelectionEnabled(enabled == XmlTrueText || enabled == QLatin1String("1")
        || !element.hasAttribute(SelectionToolEnabledKey));
    ChangeSelectionRange(rect);
    ZGraphTool::ReadSettings(parent);
    // Comes after SetSelectionEnabled, as it passes on the flag set there.
    SetActivationOfSelectionsInAssociatedBundles(mSelectionEnabled);
    // Saved while its run was hidden: the box stays away, as it went then, until the run is shown again;
    // drawn now it would stand with its run's band over another run.
    if (!IsShown())
        SuspendTool(GetDataToken());
}
