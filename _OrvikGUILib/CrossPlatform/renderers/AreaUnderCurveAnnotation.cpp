/*
 * Keeps the delete button of the area's text box in step with the box. The constructor subscribes
 * to the box's move and release events: a move clears the button, while a release or a focus
 * change shows it again. Construction and focus changes show nothing while an experiment is
 * loading. A click on the button sets the area to 0 through the plot area, and the destructor
 * takes the subscriptions back.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/AreaUnderCurveAnnotation.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZMouseReleaseEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaUndoableControls.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"

namespace {
bool AreaOpeningExperiment()
{
    // With no current workspace the answer is false, so the buttons are shown.
    const IWorkspace* workspace = GetCurrentWorkspace();
    return workspace && workspace->IsLoadingExperiment();
}
} // namespace

AreaUnderCurveAnnotation::AreaUnderCurveAnnotation(QGraphicsObject* parent, ZPlotArea* plotArea)
    : ZAnnotationToolBase(parent, plotArea, QSizeF(100, 100), QPointF(100, 200), QPointF(200, 100), nullptr)
{
    ZSmartToolBox* box = GetAnnotation()->GetBox();
    box->Moved.AddHandler(ZTwoArgDelegate(this, &AreaUnderCurveAnnotation::OnBoxMoved));
    box->MouseReleased.AddHandler(ZTwoArgDelegate(this, &AreaUnderCurveAnnotation::OnBoxReleased));
    if (!AreaOpeningExperiment())
        GetFloatingButtons()->ShowButtons();
}

AreaUnderCurveAnnotation::~AreaUnderCurveAnnotation()
{
    // The handlers are removed with the same object and method pairs that were added, so the box
    // cannot call into a destroyed annotation.
    if (ZAttachableAnnotation* annotation = GetAnnotation()) {
        if (ZSmartToolBox* box = annotation->GetBox()) {
            box->Moved.RemoveHandler(ZTwoArgDelegate(this, &AreaUnderCurveAnnotation::OnBoxMoved));
            box->MouseReleased.RemoveHandler(ZTwoArgDelegate(this, &AreaUnderCurveAnnotation::OnBoxReleased));
        }
        // Needs only the annotation, so it runs even when the box is gone.
        annotation->ForgetObjectOwner();
    }
}

void AreaUnderCurveAnnotation::OnBoxMoved(QGraphicsWidget&, const QPointF&)
{
    // The button's position is computed once from the box's geometry, so during a drag it would
    // stay behind at the old place.
    GetFloatingButtons()->Clear();
}

void AreaUnderCurveAnnotation::OnBoxReleased(bool&, ZMouseReleaseEventArgs&)
{
    GetFloatingButtons()->ShowButtons();
}

void AreaUnderCurveAnnotation::SetFocused(bool focused)
{
    ZAnnotationToolBase::SetFocused(focused);
    // The base class has taken the focus change by now, so a missing box skips only the box and
    // button steps.
    ZSmartToolBox* box = GetAnnotation() ? GetAnnotation()->GetBox() : nullptr;
    if (!box)
        return;
    box->SetFocused(focused);
    box->setFocus(Qt::OtherFocusReason);
    if (!AreaOpeningExperiment())
        GetFloatingButtons()->ShowButtons();
}

void AreaUnderCurveAnnotation::CreateFloatingButtons(ZFloatingButtonContainer* container)
{
    ZPlotArea* plotArea = GetPlotArea();
    ZSmartToolBox* box = GetAnnotation() ? GetAnnotation()->GetBox() : nullptr;
    // The container takes the button, the plot area is its coordinate target and the box gives its
    // place, so without one of them no button is made.
    if (!container || !plotArea || !box)
        return;
    const QRectF geometry = box->geometry();
    // Maps the corner from this item's coordinates to the plot area's; a mapped x of 300 puts the
    // button at x 305.
    const QPointF topRight = mapToItem(plotArea, geometry.topRight());
    ZToolFloatingButtonItem* button
        = container->AddButton(ZResourceManager::GetImagePath(QStringLiteral("deleteTool.svg")), plotArea,
            QPointF(topRight.x() + 5, geometry.top()), true);
    button->setZValue(100);
    button->setToolTip(ZResourceManager::GetString(ChangeText).arg(ZResourceManager::GetString(AreaText)));
    connect(button, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
        &AreaUnderCurveAnnotation::SlotRemoveAreaUnderCurveTriggered);
}

void AreaUnderCurveAnnotation::SlotRemoveAreaUnderCurveTriggered()
{
    // Without a plot area the area setting stays as it is, but the buttons are still cleared.
    if (ZPlotArea* plotArea = GetPlotArea())
        static_cast<IPlotAreaUndoableControls*>(plotArea)->SetAreaUnderCurveOfActiveRenderers(0);
    GetFloatingButtons()->Clear();
}
