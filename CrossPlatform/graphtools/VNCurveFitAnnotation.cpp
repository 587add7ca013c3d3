/*
 * Puts one curve fit's results in a box on the plot area, tied by an anchor to a point on the
 * fitted curve. The box holds a content widget that owns the texts; when that widget reports a new
 * size, a queued slot measures it, resizes the box and, the first time, finds it a place. Focus
 * and mouse events arrive through delegates that live from the constructor to the destructor, and
 * the floating buttons lead to slots that remove the fit, open the editor or show the properties.
 * After construction the fit is reached only through the content widget, and the answer is tested
 * for null before use.
 */
#include "CrossPlatform/graphtools/VNCurveFitAnnotation.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graphtools/CurveFitParameterWidget.h"
#include "CrossPlatform/graphtools/ICurveFitEditor.h"
#include "CrossPlatform/graphtools/VNCurveFitAnnotationToolWidget.h"
#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitControls.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZMouseReleaseEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"

#include <QDomElement>
#include <QGraphicsLinearLayout>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QPointer>
#include <QUuid>

#include <cmath>

namespace {
Q_LOGGING_CATEGORY(curveFitBoxLog, "velmarin.graphtools.curvefitbox")

constexpr int MoveBoxText = 18200;
// A template with a place for one argument: the remove button's tip is this text with
// RemoveFitText filled in.
constexpr int ChangeTemplateText = 13467;
constexpr int RemoveFitText = 13479;
constexpr int OpenEditorText = 13480;
constexpr int PropertiesText = 18147;

// Lets the constructor's initializer list hand a data area to the base class even without a plot
// area; the answer is then null.
QGraphicsObject* DataAreaOf(ZPlotArea* plotArea)
{
    return plotArea ? plotArea->GetDataArea() : nullptr;
}

// One undo step: the type leaves the plot area's curve-fit menu and every render set of the plot area.
void SwitchCurveFitOff(ZPlotArea& plotArea, int type)
{
    // The menu is edited in this local value and handed back as a whole by SetCurveFitSelections
    // below.
    ZCheckListWithStateType menu = plotArea.GetCurveFitSelections();
    // The keys are menu indices, not fit types, so each is translated before it is compared. The
    // loop runs on after a match and clears every entry that maps to the type.
    for (auto entry = menu.mChecks.begin(); entry != menu.mChecks.end(); ++entry) {
        if (plotArea.CurveFitMenuIndexToType(entry.key()) == type)
            entry.value() = false;
    }
    // Without an undo stack the changes are still made, only not grouped. The same test guards
    // BeginMacro and EndMacro, which must stay paired, so no early return may come between them.
    ZUndoStack* stack = ZUndoStack::Instance();
    if (stack)
        stack->BeginMacro(plotArea.RemoveCurveFitText().arg(plotArea.CurveFitName(type)));
    plotArea.SetCurveFitSelections(menu);
    for (ZRenderSet* renderSet : plotArea.GetRenderSets())
        renderSet->RequestCurveFitChange(type, false, true);
    if (stack)
        stack->EndMacro();
}
} // namespace

// The order of the steps matters: the box must be known before Subscribe uses it and before it can
// parent the content widget, and the content widget must sit in the layout before the box is
// measured.
VNCurveFitAnnotation::VNCurveFitAnnotation(
    QGraphicsItem* parent, ZPlotArea* plotArea, ICurveFitControls* curveFit, ZLinearAxis* axis)
    : ZAnnotationToolBase(
        DataAreaOf(plotArea), plotArea, QSizeF(100, 100), QPointF(100, 200), QPointF(200, 100), nullptr)
    , mAxis(axis)
{
    ZAttachableAnnotation* annotation = GetAnnotation();
    mTextBox = annotation->GetBox();
    annotation->AttachToPlotArea(plotArea, mAxis);
    Subscribe(true);
    annotation->mHideBoxIfAnchorOffScreen = false;
    annotation->mKeepBoxOnScreen = true;
    // A drag of the box is named for what it did in the Edit menu.
    annotation->SetUndoText(ZResourceManager::GetString(MoveBoxText));

    mContentWidget = new VNCurveFitAnnotationToolWidget(curveFit, parent ? parent : mTextBox);
    // Queued, so that the box is measured after the content widget has finished the change that
    // emitted the signal, not in the middle of it.
    connect(mContentWidget, &VNCurveFitAnnotationToolWidget::SignalUpdateSize, this,
        &VNCurveFitAnnotation::SlotUpdateSize, Qt::QueuedConnection);
    auto* layout = new QGraphicsLinearLayout(Qt::Horizontal);
    layout->setContentsMargins(0.5, 0.5, 0.5, 0.5);
    layout->setSpacing(0);
    layout->addItem(mContentWidget);
    layout->setAlignment(mContentWidget, Qt::AlignCenter);
    layout->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Setting the layout makes the box the parent of the widgets in it, so the content widget ends
    // up as the box's child even when another parent was passed to it above.
    mTextBox->setLayout(layout);
    // Sized here directly, because nothing emitted while the content widget was being built could
    // reach a slot connected afterwards. mPlaced stays false, which leaves the placing to the
    // first SlotUpdateSize.
    annotation->SetBoxSize(BoxSizeForContent());
    // Zero lies in the range UpdateAnchor accepts, so the anchor starts from the point the fit
    // answers now, before any status has been reported.
    UpdateAnchor(0);
}

VNCurveFitAnnotation::~VNCurveFitAnnotation()
{
    if (ZGraphVisualLayerer* layerer = GetLayerer())
        layerer->RemoveItem(this);
    // The delegates carry a pointer to this object. They have to go while the annotation and its
    // box can still be reached, which is before the base destructor runs.
    Subscribe(false);
    // The buttons' fade timers run on the program's clock; none outlives the box.
    ClearFloatingButtons();
}

// Adds or removes all four handlers together. The delegates are built anew on each call, so
// removal relies on two delegates with the same object and method being equal, not on keeping the
// ones first added. A handler added here needs its removal here as well.
void VNCurveFitAnnotation::Subscribe(bool subscribe)
{
    ZAttachableAnnotation* annotation = GetAnnotation();
    // mTextBox is kept as a plain QGraphicsWidget but is set only from the annotation's GetBox, so
    // the cast gives back the type it had.
    auto* box = static_cast<ZSmartToolBox*>(mTextBox);
    const ZOneArgDelegate focus(this, &VNCurveFitAnnotation::OnFocusChanged);
    const ZOneArgDelegate pressed(this, &VNCurveFitAnnotation::OnToolPressed);
    const ZTwoArgDelegate released(this, &VNCurveFitAnnotation::OnBoxReleased);
    const ZOneArgDelegate doubleClicked(this, &VNCurveFitAnnotation::OnBoxDoubleClicked);
    // Removed first, so that no handler is ever subscribed twice.
    annotation->FocusChanged.RemoveHandler(focus);
    box->MousePressed.RemoveHandler(pressed);
    box->MouseReleased.RemoveHandler(released);
    box->DoubleClicked.RemoveHandler(doubleClicked);
    if (!subscribe)
        return;
    annotation->FocusChanged.AddHandler(focus);
    box->MousePressed.AddHandler(pressed);
    box->MouseReleased.AddHandler(released);
    box->DoubleClicked.AddHandler(doubleClicked);
}

// Answers the content's preferred size plus the layout's margins: with 0.5 on each side, content
// that prefers 180 by 90 gives a box of 181 by 91. The content widget must exist; the constructor
// has just made it and SlotUpdateSize tests for it.
QSizeF VNCurveFitAnnotation::BoxSizeForContent() const
{
    // The rows' new measure reaches the content widget only on a later turn of the event loop, after
    // this slot: asked now, it would answer the old texts' size, and a longer text would be cut. The
    // measures kept are dropped from the rows up (a layout item's, public there).
    if (QGraphicsLayoutItem* rows = mContentWidget->GetParameterWidget())
        rows->updateGeometry();
    static_cast<QGraphicsLayoutItem*>(mContentWidget)->updateGeometry();
    QSizeF size = mContentWidget->effectiveSizeHint(Qt::PreferredSize);
    // The box's own margins around the content, or the content is squeezed by them.
    if (const QGraphicsLayout* layout = mTextBox->layout()) {
        qreal left = 0;
        qreal top = 0;
        qreal right = 0;
        qreal bottom = 0;
        layout->getContentsMargins(&left, &top, &right, &bottom);
        size += QSizeF(left + right, top + bottom);
    }
    return size;
}

void VNCurveFitAnnotation::SlotUpdateSize()
{
    // A hidden content widget is not measured, and the request is dropped rather than kept: the
    // box gets its new size at the next signal that finds the content visible.
    if (!mContentWidget || !mContentWidget->isVisible())
        return;
    GetAnnotation()->SetBoxSize(BoxSizeForContent());
    // The place is sought after the size is set, since it depends on it, and only once: later
    // results may resize the box but do not move it from where the user dragged it.
    if (!mPlaced) {
        mPlaced = true;
        GetAnnotation()->PlaceBoxClearOfReadouts();
    }
}

void VNCurveFitAnnotation::SlotRemoveCurveFitTriggered()
{
    ClearFloatingButtons();
    if (!mContentWidget || !mContentWidget->GetCurveFit())
        return;
    ZPlotArea* plotArea = GetPlotArea();
    if (!plotArea) {
        qCWarning(curveFitBoxLog) << "a curve-fit box without a plot area cannot remove its fit";
        return;
    }
    // Switching the type off deletes the fit and this box with it: from the event loop, once the
    // button's click is over.
    const int type = mContentWidget->GetCurveFit()->GetFitType();
    // The lambda captures the plot area and the type by value and not this box, which the work
    // itself deletes. The guarded pointer reads null if the plot area has been deleted by then.
    const QPointer<ZPlotArea> area(plotArea);
    QMetaObject::invokeMethod(
        plotArea,
        [area, type] {
            if (area)
                SwitchCurveFitOff(*area, type);
        },
        Qt::QueuedConnection);
}

void VNCurveFitAnnotation::SlotOpenCurveFitEditorPressed()
{
    // Without a workspace the palette is not shown, but the fit is still handed to the editor
    // below.
    if (IWorkspace* workspace = GetCurrentWorkspace())
        workspace->ShowPageTool(CurveFitEditorPaletteIndex, true);
    // The editor opens on this box's fit; shown alone it would have no fit to edit.
    ZPlotArea* plotArea = GetPlotArea();
    // Each step may yield null: no plot area, an owner that is not a VNLineGraph, or an editor
    // that is not an ICurveFitEditor. All of them end in the warning, and the editor keeps the fit
    // it had.
    auto* graph = plotArea ? dynamic_cast<VNLineGraph*>(plotArea->GetOwner()) : nullptr;
    auto* editor = graph ? dynamic_cast<ICurveFitEditor*>(graph->GetCurveFitEditor()) : nullptr;
    ICurveFitControls* fit = mContentWidget ? mContentWidget->GetCurveFit() : nullptr;
    if (editor && fit)
        editor->SetCurveFit(fit);
    else
        qCWarning(curveFitBoxLog) << "the fit's box has no page editor to open its fit in";
}

void VNCurveFitAnnotation::SlotOpenCurveFitPropertiesPressed()
{
    if (!mContentWidget)
        return;
    QList<QPair<QObject*, bool>> adapters;
    mContentWidget->AddPropertyAdapters(adapters);
    IWorkspace* workspace = GetCurrentWorkspace();
    if (!workspace)
        return;
    QList<QPair<QObject*, int>> objects;
    // The dialog takes an int beside each object where the content widget gives a bool: true
    // becomes 1 and false 0.
    for (const auto& entry : qAsConst(adapters))
        objects.append(qMakePair(entry.first, entry.second ? 1 : 0));
    workspace->ShowItemPropertyDialog(mTextBox, objects, mContentWidget->geometry(), QUuid());
}

void VNCurveFitAnnotation::OnFocusChanged(bool focused)
{
    if (!mContentWidget || !mContentWidget->GetCurveFit())
        return;
    qCDebug(curveFitBoxLog) << "VNCurveFitAnnotation::OnFocusChanged" << focused;
    // Gained or lost, the fit becomes the active one.
    mContentWidget->GetCurveFit()->Activate();
}

// Subscribed through a pointer to a virtual method, so an override in a derived class is the one
// called.
void VNCurveFitAnnotation::OnToolPressed(QGraphicsSceneMouseEvent*)
{
    // The buttons stay out of the way while the box is pressed; the release brings them back.
    ClearFloatingButtons();
}

// Neither argument is changed, so the release goes on to its other handlers as it came.
void VNCurveFitAnnotation::OnBoxReleased(bool&, ZMouseReleaseEventArgs&)
{
    if (ZFloatingButtonContainer* buttons = GetFloatingButtons())
        buttons->ShowButtons();
}

void VNCurveFitAnnotation::OnBoxDoubleClicked(QPointF&)
{
    SlotOpenCurveFitEditorPressed();
}

// Positions are worked out in the plot area's coordinates, because the plot area is what the
// buttons are handed to. They are taken from the box as it is now, so a box that has moved or
// grown needs this run again.
void VNCurveFitAnnotation::CreateFloatingButtons(ZFloatingButtonContainer* container)
{
    ZPlotArea* plotArea = GetPlotArea();
    if (!container || !plotArea || !mTextBox)
        return;
    // Emptied first, so that a second call replaces the buttons instead of adding three more.
    container->Clear();
    const QRectF box = mTextBox->geometry();
    const QPointF topRight = mapToItem(plotArea, box.topRight());
    const QPointF topMiddle = mapToItem(plotArea, QPointF(box.center().x(), box.top()));
    const QPointF topLeft = mapToItem(plotArea, box.topLeft());
    // Each button differs only in icon, place, tip and slot; the click is connected straight to
    // the member function passed in.
    const auto add = [&](const char* icon, const QPointF& position, const QString& tip,
                         void (VNCurveFitAnnotation::*slot)()) {
        ZToolFloatingButtonItem* button = container->AddButton(
            ZResourceManager::GetImagePath(QString::fromLatin1(icon)), plotArea, position, true);
        button->setZValue(100);
        button->setToolTip(tip);
        connect(button, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this, slot);
    };
    add("deleteTool.svg", QPointF(topRight.x() + 5, box.top()),
        ZResourceManager::GetString(ChangeTemplateText).arg(ZResourceManager::GetString(RemoveFitText)),
        &VNCurveFitAnnotation::SlotRemoveCurveFitTriggered);
    // Worked out from the middle of the top edge: with that at (300, 200) the button goes to (278,
    // 156).
    add("openCurveFitEditor.svg", topMiddle - QPointF(22, 44), ZResourceManager::GetString(OpenEditorText),
        &VNCurveFitAnnotation::SlotOpenCurveFitEditorPressed);
    // Uses the left edge for x but the same 44 above the top as the editor button, so the two
    // stand level: a left edge at 240 and a top at 200 give (191, 156).
    add("curveFitProperties.svg", QPointF(topLeft.x() - 49, topMiddle.y() - 44),
        ZResourceManager::GetString(PropertiesText),
        &VNCurveFitAnnotation::SlotOpenCurveFitPropertiesPressed);
}

void VNCurveFitAnnotation::UpdateAnchor(int32_t fitStatus)
{
    ICurveFitControls* fit = mContentWidget ? mContentWidget->GetCurveFit() : nullptr;
    // The cast folds two tests into one: -1 becomes 4294967295 and fails like anything above 3, so
    // only 0 to 3 go on. For the rest, such as the cancelled code 11, the anchor stays where it
    // was.
    if (!fit || static_cast<uint32_t>(fitStatus) > 3)
        return;
    ZAttachableAnnotation* annotation = GetAnnotation();
    ZLinearAxis* horizontal = annotation->GetHorizontalAxis();
    ZLinearAxis* vertical = annotation->GetAnchorVerticalAxis();
    if (!horizontal || !vertical)
        return;
    // The fit answers a pixel on its curve; the anchor keeps data values.
    const QPointF pixel = fit->GetAnchorPoint();
    // Each coordinate goes through its own axis. Kept as data values, the anchor stays on the
    // curve when the axes are scrolled or rescaled.
    const QPointF value(horizontal->PixelToValue(pixel.x()), vertical->PixelToValue(pixel.y()));
    // A conversion that gives infinity or NaN leaves the former anchor in place.
    if (std::isfinite(value.x()) && std::isfinite(value.y()))
        annotation->SetAnchorValue(value, true, true);
}

void VNCurveFitAnnotation::SetBoxColor(const QColor& colour)
{
    // The run's colour frames the box; its fill is a light tint of it, so that the black text reads.
    const QColor run = colour.toRgb();
    // Moves a colour part 85 percent of the way to 255, in whole numbers: 0 gives 216, 200 gives
    // 246 and 255 stays 255. The multiplication must come first, since 85 / 100 alone is 0.
    const auto tint = [](int part) { return part + (255 - part) * 85 / 100; };
    // The fill keeps the run's alpha, while the border below is built from three parts and is
    // therefore opaque.
    const QColor fill(tint(run.red()), tint(run.green()), tint(run.blue()), run.alpha());
    GetAnnotation()->SetBoxColors(fill, fill);
    if (ZSmartToolBox* box = GetAnnotation()->GetBox()) {
        box->mActiveBorderColor = QColor(run.red(), run.green(), run.blue());
        box->mInactiveBorderColor = box->mActiveBorderColor;
        box->update();
    }
}

void VNCurveFitAnnotation::AttachToPlotArea(ZPlotArea* plotArea)
{
    // The axis is the one given at construction; moving to another plot area does not choose a new
    // one.
    GetAnnotation()->AttachToPlotArea(plotArea, mAxis);
}

void VNCurveFitAnnotation::SetAnnotationVisible(bool visible)
{
    ZAttachableAnnotation* annotation = GetAnnotation();
    // This also decides whether SlotUpdateSize measures the content, since it skips a hidden one.
    if (mContentWidget)
        mContentWidget->setVisible(visible);
    mTextBox->setVisible(visible);
    annotation->SetShow(visible);
    // Both the annotation's flags and the items themselves are set, so that what the annotation
    // remembers agrees with what is on screen.
    annotation->mShowBox = visible;
    annotation->mShowAnchor = visible;
    annotation->mShowLine = visible;
    // The casts give box, anchor and line the one common type that a braced list needs.
    for (QGraphicsWidget* part : { static_cast<QGraphicsWidget*>(annotation->GetBox()),
             static_cast<QGraphicsWidget*>(annotation->GetAnchor()),
             static_cast<QGraphicsWidget*>(annotation->GetLine()) }) {
        part->setVisible(visible);
        part->update();
    }
    // Done last, when the box and the anchor that the line joins are already visible.
    if (visible)
        annotation->GetLine()->UpdateGeometry();
}

void VNCurveFitAnnotation::SetCurveFitTitleFont(const QFont& font)
{
    // The content widget keeps the font and emits its size signal, so the box follows on a later
    // turn of the event loop. The two setters below work the same way.
    if (mContentWidget)
        mContentWidget->SetCurveFitTitleFont(font);
}

void VNCurveFitAnnotation::SetCurveFitExpressionFont(const QFont& font)
{
    if (mContentWidget)
        mContentWidget->SetCurveFitExpressionFont(font);
}

void VNCurveFitAnnotation::SetCurveFitParameterFont(const QFont& font)
{
    if (mContentWidget)
        mContentWidget->SetCurveFitParameterFont(font);
}

void VNCurveFitAnnotation::SetFont(const QFont& font)
{
    if (mContentWidget)
        mContentWidget->setFont(font);
}

QFont VNCurveFitAnnotation::GetFont() const
{
    // Without a content widget the answer is a default font.
    return mContentWidget ? mContentWidget->font() : QFont();
}

void VNCurveFitAnnotation::WriteSettings(QDomNode& parent)
{
    // The annotation's settings and the content's go into the same node, so their names must not
    // clash. A node that is not an element gets the annotation's part only.
    GetAnnotation()->WriteSettings(parent);
    if (mContentWidget && parent.isElement()) {
        // A QDomElement is a handle to a shared node: what is written through this local one lands
        // in the caller's document.
        QDomElement element = parent.toElement();
        mContentWidget->WriteSettings(element);
    }
}

void VNCurveFitAnnotation::ReadSettings(const QDomNode& parent)
{
    // A node that is not an element converts to a null one; nothing is then read and the box keeps
    // its present settings.
    QDomElement element = parent.toElement();
    if (element.isNull())
        return;
    // Opened again, the box stays where it was saved while that is free and inside the plot as it now
    // shows; else it takes its place among the others as a new one does.
    GetAnnotation()->ReadSettings(element);
    if (mContentWidget)
        mContentWidget->ReadSettings(element);
}
