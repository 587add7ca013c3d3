/*
 * Turns clicks on the floating buttons, keys on the box and writes to the list properties into
 * undo commands. Data requests meet in PushDataRequest, which picks the command and, where the
 * step has more than one part, wraps it in a macro. Moves and resizes check the new rectangle
 * against the parent first, then push a command and bring the selections in line with the box. The
 * availability flags are a snapshot taken by the two Update methods, so they must run before the
 * flags or the operation lists are read.
 */
#include "CrossPlatform/graphtools/VNGraphSelectionTool.h"

#include "CrossPlatform/graphtools/VNUndoRedoDeleteAllExcluded.h"
#include "CrossPlatform/graphtools/VNUndoRedoDeleteSelectedDataPoints.h"
#include "CrossPlatform/graphtools/VNUndoRedoDisableSelection.h"
#include "CrossPlatform/graphtools/VNUndoRedoEnableSelection.h"
#include "CrossPlatform/graphtools/VNUndoRedoExcludeSelection.h"
#include "CrossPlatform/graphtools/VNUndoRedoIncludeAllExcluded.h"
#include "CrossPlatform/graphtools/VNUndoRedoIncludeSelection.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/UndoSmartToolBoxMouseMove.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ResizeUndoCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZPersistentContextMenu.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"

#include <QCursor>
#include <QGraphicsSceneContextMenuEvent>
#include <QKeyEvent>
#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

namespace {
Q_LOGGING_CATEGORY(selectionToolLog, "velmarin.graphtools.selection")

constexpr int SelectionBoxText = 11506;
constexpr int SelectionResizeText = 11507;
// Serves both as the distance between neighbouring buttons and as their height above the box. With
// the middle of the box at x = 200 the five buttons are placed at 112, 156, 200, 244 and 288.
constexpr double SelectionButtonSpacing = 44.0;

// A keyboard resize of the selection box: the box takes the rectangle, and the selections follow it
// after every undo and redo.
class SelectionBoxResizeCommand : public ResizeUndoCommand
{
public:
    SelectionBoxResizeCommand(
        VNGraphSelectionTool* tool, QGraphicsWidget* box, const QRectF& before, const QRectF& after)
        : ResizeUndoCommand(box, before, after)
        , mTool(tool)
    {
    }
    void undo() override
    {
        // The base goes first because ApplyBoxGeometry reads the rectangle back from the box; the
        // other way round the selections would follow the old geometry.
        ResizeUndoCommand::undo();
        if (mTool)
            mTool->ApplyBoxGeometry();
    }
    void redo() override
    {
        ResizeUndoCommand::redo();
        if (mTool)
            mTool->ApplyBoxGeometry();
    }

private:
    // The undo stack can keep the command longer than the tool lives, so the pointer must be able
    // to turn null.
    QPointer<VNGraphSelectionTool> mTool;
};

bool SelectionToolIsOpeningExperiment()
{
    // Without a workspace the answer is false, so box updates are not held back then.
    const IWorkspace* workspace = GetCurrentWorkspace();
    return workspace && workspace->IsLoadingExperiment();
}

} // namespace

VNGraphSelectionTool::VNGraphSelectionTool(QGraphicsWidget* parent, const QUuid& selectionScopeId,
    ZPlotArea* plotArea, ZGraphVisualLayerer* layering, int slotIndex)
    : ZGraphSelectionTool(parent, selectionScopeId, plotArea, layering, slotIndex)
{
    ZAttachableAnnotation* annotation = GetAnnotation();
    annotation->SetUndoText(ZResourceManager::GetString(SelectionBoxText));
    ZSmartToolBox* box = annotation->GetBox();
    // The event lists refuse a handler they already hold.
    box->ContextMenuRequested.AddHandler(ZTwoArgDelegate(this, &VNGraphSelectionTool::OnBoxContextMenu));
    box->KeyPressed.AddHandler(ZOneArgDelegate(this, &VNGraphSelectionTool::OnBoxKeyPress));
    annotation->mIgnoreAxesChanges = true;
    // The notify signal of the DeleteSelection property is tied to the tool's own slot, so
    // emitting it is enough to ask for the tool's removal.
    connect(this, &VNGraphSelectionTool::SignalDeleteSelectionRequested, this,
        &VNGraphSelectionTool::SlotDeleteSelectionRequested);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::OpenHandCursor);
    // The same limit is tested in ResizeBoxTo; the two must stay equal, or a resize could be
    // pushed that the box doesn't take as given.
    box->setMinimumSize(MinimumBoxSide, MinimumBoxSide);
}

VNGraphSelectionTool::~VNGraphSelectionTool()
{
    // The pointer is set only while a menu runs modally, so this matters when the tool goes during
    // such a run; at other times it deletes null, which does nothing.
    delete mOpenMenu;
    mOpenMenu = nullptr;
    if (ZSmartToolBox* box = Box()) {
        // Both delegates hold this tool, so they are taken off the box before the tool is gone.
        // They must name the same methods as in the constructor to match.
        box->ContextMenuRequested.RemoveHandler(
            ZTwoArgDelegate(this, &VNGraphSelectionTool::OnBoxContextMenu));
        box->KeyPressed.RemoveHandler(ZOneArgDelegate(this, &VNGraphSelectionTool::OnBoxKeyPress));
    }
}

ZSmartToolBox* VNGraphSelectionTool::Box() const
{
    return GetAnnotation() ? GetAnnotation()->GetBox() : nullptr;
}

QRectF VNGraphSelectionTool::GetBoxRect() const
{
    ZSmartToolBox* box = Box();
    // An empty rectangle stands for a missing box, so callers needn't test for one.
    return box ? box->geometry() : QRectF();
}

void VNGraphSelectionTool::ApplyBoxGeometry()
{
    // The rectangle is passed on even while the selection is disabled; only the update of the
    // selections waits for it to be enabled.
    const QRectF rect = GetBoxRect();
    SetSelectionRect(rect);
    if (IsSelectionEnabled())
        UpdateSelectionFromBox();
}

void VNGraphSelectionTool::SetBoxShown(bool shown)
{
    ZAttachableAnnotation* annotation = GetAnnotation();
    ZSmartToolBox* box = Box();
    if (!annotation || !box)
        return;
    // The annotation's flag, the box's own flag and the item's visibility are set together here so
    // they can't disagree. Hiding also clears the buttons, which would otherwise stay above a box
    // that isn't there.
    annotation->mShowBox = shown;
    box->SetShow(shown);
    box->setVisible(shown);
    if (!shown)
        ClearFloatingButtons();
}

bool VNGraphSelectionTool::IsBoxShown() const
{
    ZSmartToolBox* box = Box();
    // Qt counts an item under a hidden parent as not visible, so this can be false even after
    // SetBoxShown(true).
    return box && box->isVisible();
}

bool VNGraphSelectionTool::IsBoxUpdateSuspended() const
{
    // Updates from the box are suspended for as long as the workspace is loading an experiment.
    return SelectionToolIsOpeningExperiment();
}

// Availability of the operations.

void VNGraphSelectionTool::UpdateExclusionOperations()
{
    // Starts from an empty list at each call, since the entries are appended below and would
    // otherwise pile up.
    mExclusionOperations = ZListType();
    if (CanExcludeData()) {
        mExcludeSelectedAvailable = SelectionHasIncludedPoints() || HasSelection();
        mIncludeSelectedAvailable = HasExcludedSelection();
        mIncludeAllAvailable = HasExcludedData();
    } else {
        // All three flags are cleared when the data can't be excluded, so nothing is left over
        // from an earlier state; the entries are still listed, but as unavailable.
        mExcludeSelectedAvailable = false;
        mIncludeSelectedAvailable = false;
        mIncludeAllAvailable = false;
    }
    mExclusionAvailable = mExcludeSelectedAvailable || mIncludeSelectedAvailable || mIncludeAllAvailable;
    // The order of the entries is a contract: SetDataExclusionOperations reads index 0 as exclude
    // selected, 1 as include selected and 2 as include all.
    mExclusionOperations.Append(ZResourceManager::GetString(11528), mExcludeSelectedAvailable);
    mExclusionOperations.Append(ZResourceManager::GetString(11534), mIncludeSelectedAvailable);
    mExclusionOperations.Append(ZResourceManager::GetString(11537), mIncludeAllAvailable);
}

void VNGraphSelectionTool::UpdateDeletionOperations()
{
    mDeletionOperations = ZListType();
    mDeleteSelectedAvailable = false;
    mDeleteAllExcludedAvailable = false;
    if (CanDeleteData()) {
        // Deleting the selected points needs both a selection and at least one included point in
        // it, while deleting the excluded ones depends on the data alone.
        mDeleteSelectedAvailable = SelectionHasIncludedPoints() && HasSelection();
        mDeleteAllExcludedAvailable = HasExcludedData();
    }
    mDeletionAvailable = mDeleteSelectedAvailable || mDeleteAllExcludedAvailable;
    // Entry 0 must stay delete selected and entry 1 delete all excluded, as
    // SetDataDeletionOperations goes by the index.
    mDeletionOperations.Append(ZResourceManager::GetString(11531), mDeleteSelectedAvailable);
    mDeletionOperations.Append(ZResourceManager::GetString(11540), mDeleteAllExcludedAvailable);
}

void VNGraphSelectionTool::SetDataExclusionOperations(const ZListType& value)
{
    // Writing the property runs the operation at the list's index and stores nothing; the getter
    // goes on giving the list from the last update. An index outside the cases is ignored.
    switch (value.GetIndex()) {
    case 0:
        SlotExcludeSelectedPointsRequested();
        break;
    case 1:
        SlotIncludeSelectedPointsRequested();
        break;
    case 2:
        SlotIncludeAllPointsRequested();
        break;
    case 3:
        SlotExcludeNonSelectedPointsRequested();
        break;
    default:
        break;
    }
}

void VNGraphSelectionTool::SetDataDeletionOperations(const ZListType& value)
{
    // Works as the exclusion setter does, with its own numbering: the same index means a different
    // operation in each of the two lists.
    switch (value.GetIndex()) {
    case 0:
        SlotDeleteSelectedPointsRequested();
        break;
    case 1:
        SlotDeleteAllExcludedPointsRequested();
        break;
    case 2:
        SlotDeleteNonSelectedPointsRequested();
        break;
    default:
        break;
    }
}

QString VNGraphSelectionTool::GetMetaData(QString propertyName)
{
    ZPropertyMetaData data(propertyName);
    data.SetFacing(4);
    // Takes four string ids in the order name, tool tip, long help and category; several
    // properties below pass one id for more than one role.
    const auto texts = [&data](int name, int tip, int what, int category) {
        data.SetDisplayName(ZResourceManager::GetString(name));
        data.SetToolTip(ZResourceManager::GetString(tip));
        data.SetWhatsThis(ZResourceManager::GetString(what));
        data.SetCategory(ZResourceManager::GetString(category));
    };
    if (propertyName == QLatin1String("DeleteSelection")) {
        texts(11522, 11523, 11524, 11517);
    } else if (propertyName == QLatin1String("EnableSelection")) {
        texts(11525, 11526, 11527, 11517);
        // OnSelectionEnabledChanged pushes its own undo command, and the flag marks the property
        // accordingly.
        data.SetUserControlledUndoCommand(true);
    } else if (propertyName == QLatin1String("DataExclusionOperations")) {
        // Asking for the metadata refreshes the flags and the list first, so the enabled state
        // reported here fits the data as it is now. The call therefore changes the tool's members.
        UpdateExclusionOperations();
        texts(11520, 11520, 11520, 11520);
        data.SetEnabled(mExclusionAvailable);
    } else if (propertyName == QLatin1String("DataDeletionOperations")) {
        UpdateDeletionOperations();
        texts(11521, 11521, 11521, 11091);
        data.SetEnabled(mDeletionAvailable);
    }
    // A name that matches none of the branches still gives XML, with just the name and the facing
    // filled in.
    return data.ToXml();
}

// Requests.

void VNGraphSelectionTool::SlotDeleteSelectionRequested()
{
    RaiseRemovalRequest();
}

void VNGraphSelectionTool::PushDataRequest(Request request)
{
    // All data requests stop here while the selection is disabled, whether they came from a key, a
    // button or a property.
    if (!IsSelectionEnabled())
        return;
    ZUndoStack* stack = ZUndoStack::Instance();
    QUndoCommand* command = nullptr;
    bool macro = false;
    switch (request) {
    case Request::ExcludeSelected:
        command = new VNUndoRedoExcludeSelection(this);
        macro = true;
        break;
    case Request::IncludeSelected:
        command = new VNUndoRedoIncludeSelection(this);
        break;
    case Request::IncludeAll:
        command = new VNUndoRedoIncludeAllExcluded(this);
        break;
    case Request::DeleteSelected:
        command = new VNUndoRedoDeleteSelectedDataPoints(this);
        macro = true;
        break;
    case Request::DeleteAllExcluded:
        command = new VNUndoRedoDeleteAllExcluded(this);
        break;
    case Request::ExcludeNonSelected:
    case Request::DeleteNonSelected:
        // Nothing stands behind these two: an undo step that changes nothing would only confuse.
        qCInfo(selectionToolLog) << "no operation behind"
                                 << (request == Request::ExcludeNonSelected ? "excluding" : "deleting")
                                 << "the points outside the selection; nothing pushed";
        return;
    }
    // The macro must be open before the push so that the command lands inside it. The text is read
    // now because the command is given away in the next step and must not be touched after that.
    if (macro && stack)
        stack->BeginMacro(command->text());
    ZUndoStack::PushOrRun(command);
    // Deleting the points also asks for the removal of the tool itself. As the macro is still
    // open, whatever the removal pushes meanwhile joins the same undo step.
    if (request == Request::DeleteSelected)
        SlotDeleteSelectionRequested();
    // Tests the same condition as the opening, so each begun macro is ended; one left open would
    // swallow all later steps.
    if (macro && stack)
        stack->EndMacro();
}

void VNGraphSelectionTool::SlotExcludeSelectedPointsRequested()
{
    PushDataRequest(Request::ExcludeSelected);
}

void VNGraphSelectionTool::SlotIncludeSelectedPointsRequested()
{
    PushDataRequest(Request::IncludeSelected);
}

void VNGraphSelectionTool::SlotIncludeAllPointsRequested()
{
    PushDataRequest(Request::IncludeAll);
}

void VNGraphSelectionTool::SlotDeleteSelectedPointsRequested()
{
    PushDataRequest(Request::DeleteSelected);
}

void VNGraphSelectionTool::SlotDeleteAllExcludedPointsRequested()
{
    PushDataRequest(Request::DeleteAllExcluded);
}

void VNGraphSelectionTool::SlotExcludeNonSelectedPointsRequested()
{
    PushDataRequest(Request::ExcludeNonSelected);
}

void VNGraphSelectionTool::SlotDeleteNonSelectedPointsRequested()
{
    PushDataRequest(Request::DeleteNonSelected);
}

void VNGraphSelectionTool::OnSelectionEnabledChanged(bool selectionEnabled)
{
    // Nothing is switched here directly: enabling and disabling each have their own command, so
    // the property, the E key and the toggle button all end in an undo step.
    if (selectionEnabled)
        ZUndoStack::PushOrRun(new VNUndoRedoEnableSelection(this));
    else
        ZUndoStack::PushOrRun(new VNUndoRedoDisableSelection(this));
}

void VNGraphSelectionTool::OnFocusItemChanged(QGraphicsItem*, QGraphicsItem*, Qt::FocusReason)
{
}

void VNGraphSelectionTool::SlotEnableDisableSelectionPressed()
{
    OnSelectionEnabledChanged(!IsSelectionEnabled());
    // The buttons were made for the former state, with its tips and enabled flags, so the set is
    // dropped rather than patched.
    ClearFloatingButtons();
}

void VNGraphSelectionTool::SlotToggleExcludeSelectionPressed()
{
    // Goes by the flag from the last UpdateExclusionOperations, which CreateFloatingButtons calls
    // before it makes the button.
    if (mExcludeSelectedAvailable)
        SlotExcludeSelectedPointsRequested();
}

void VNGraphSelectionTool::SlotMenuAboutToHide()
{
    if (ZFloatingButtonContainer* buttons = GetFloatingButtons())
        buttons->Clear();
}

// Floating buttons.

void VNGraphSelectionTool::CreateFloatingButtons(ZFloatingButtonContainer* container)
{
    // Comes before the early return, so the exclusion flags are fresh even when no buttons can be
    // made.
    UpdateExclusionOperations();
    ZPlotArea* plotArea = GetPlotArea();
    ZSmartToolBox* box = Box();
    if (!container || !plotArea || !box)
        return;
    // Shown again at every release of the box or a handle: one set, made for the box's state now,
    // never a new set over the last one.
    container->Clear();
    const QRectF rect = box->geometry();
    // The buttons are placed in plot area coordinates, so the corner is mapped there; the width is
    // used as it is, which holds as long as the two differ by a shift only.
    const QPointF corner = mapToItem(plotArea, rect.topLeft());
    const double middle = corner.x() + rect.width() / 2;
    // Above the box, but never above the plot area: there the display's tool bar stands over them.
    const double top = std::max(corner.y() - SelectionButtonSpacing, 0.0);
    const bool enabled = IsSelectionEnabled();
    // Gives each button its tip and enabled state and a high z value, then returns it so that
    // creation and set-up fit in one expression.
    const auto place = [&](ZToolFloatingButtonItem* button, const QString& tip, bool on) {
        button->setZValue(100);
        button->setToolTip(tip);
        button->setEnabled(on);
        return button;
    };
    const auto add = [&](const char* image, double x) {
        return container->AddButton(
            ZResourceManager::GetImagePath(QString::fromLatin1(image)), plotArea, QPointF(x, top), true);
    };

    ZToolFloatingButtonItem* fits = place(add("curveFit.svg", middle - 2 * SelectionButtonSpacing),
        ZResourceManager::GetString(11143), enabled);
    connect(fits, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
        &VNGraphSelectionTool::SlotCurveFitPressed);

    // String 13474 is preferred; when it is absent or empty, the tip falls back to 10822.
    const QString statisticsTip
        = ZResourceManager::HasString(13474) ? ZResourceManager::GetString(13474) : QString();
    ZToolFloatingButtonItem* statistics = place(add("statistics.svg", middle - SelectionButtonSpacing),
        statisticsTip.isEmpty() ? ZResourceManager::GetString(10822) : statisticsTip, enabled);
    connect(statistics, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
        &VNGraphSelectionTool::SlotStatisticsPressed);

    ZToolFloatingButtonItem* toggle
        = container->AddCheckableButton(ZResourceManager::GetImagePath(QStringLiteral("enableSelection.svg")),
            ZResourceManager::GetImagePath(QStringLiteral("disableSelection.svg")), plotArea,
            QPointF(middle, top), true);
    // The toggle stays enabled in both states, as it is the button that turns a disabled selection
    // on again; its tip and checked mark show the current state.
    place(toggle, ZResourceManager::GetString(enabled ? 13471 : 11525), true);
    toggle->SetChecked(enabled);
    connect(toggle, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
        &VNGraphSelectionTool::SlotEnableDisableSelectionPressed);

    // The enabled state is worked out here from HasSelection() and CanExcludeData(), while a click
    // is tested once more against mExcludeSelectedAvailable.
    ZToolFloatingButtonItem* exclude = place(add("excludeDataPoints.svg", middle + SelectionButtonSpacing),
        ZResourceManager::GetString(11528), HasSelection() && CanExcludeData());
    connect(exclude, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
        &VNGraphSelectionTool::SlotToggleExcludeSelectionPressed);

    QString deleteTip = ZResourceManager::GetString(11112);
    deleteTip.replace(QLatin1String("%1"), ZResourceManager::GetString(13467));
    ZToolFloatingButtonItem* remove
        = place(add("deleteTool.svg", middle + 2 * SelectionButtonSpacing), deleteTip, true);
    // Goes to the base tool's delete slot and not to a data request, so this button works with the
    // selection disabled too and leaves the points out of it.
    connect(remove, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
        &ZGraphTool::SlotDeleteToolPressed);

    // Qt accepts a scene event filter only between items of the same scene, so nothing is
    // installed before the tool and the buttons share one.
    if (scene() && fits->scene() == scene()) {
        fits->installSceneEventFilter(this);
        statistics->installSceneEventFilter(this);
    }
}

bool VNGraphSelectionTool::sceneEventFilter(QGraphicsItem* watched, QEvent* event)
{
    // A button with the filter that loses the focus takes it straight back, and returning true
    // keeps the event from reaching it. The filter is installed on the curve-fit and statistics
    // buttons only.
    if (event->type() == QEvent::FocusOut && dynamic_cast<ZToolFloatingButtonItem*>(watched)) {
        qCDebug(selectionToolLog) << "sceneEventFilter: FocusOut on floatingButtonItem";
        watched->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QGraphicsItem::sceneEventFilter(watched, event);
}

// Keyboard, moves and resizes.

void VNGraphSelectionTool::OnBoxKeyPress(QKeyEvent* event)
{
    if (event)
        HandleBoxKey(event);
}

bool VNGraphSelectionTool::HandleBoxKey(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Shift changes the step from 5 to 50 and combines with the other modifiers. Alt wins over
    // Control when both are held.
    const int step = (modifiers & Qt::ShiftModifier) ? ShiftKeyStep : KeyStep;
    const bool alt = modifiers & Qt::AltModifier;
    const bool control = !alt && (modifiers & Qt::ControlModifier);
    const QRectF rect = GetBoxRect();
    QRectF resized = rect;
    QPointF moved = rect.topLeft();
    bool resize = alt || control;
    switch (event->key()) {
    // The letter keys act whatever modifiers are held and return at once, so they never reach the
    // move or resize below.
    case Qt::Key_D:
        SlotDeleteSelectedPointsRequested();
        event->accept();
        update();
        return true;
    case Qt::Key_E:
        OnSelectionEnabledChanged(!IsSelectionEnabled());
        event->accept();
        update();
        return true;
    case Qt::Key_X:
        SlotExcludeSelectedPointsRequested();
        event->accept();
        update();
        return true;
    // Plain arrows move the box, Alt pushes the edge on the arrow's side outwards, and Control
    // pulls the opposite edge inwards. For a box from x = 100 to 200, Left gives 95 to 195,
    // Alt+Left 95 to 200 and Control+Left 100 to 195.
    case Qt::Key_Left:
        if (alt)
            resized.setLeft(rect.left() - step);
        else if (control)
            resized.setRight(rect.right() - step);
        else
            moved.rx() -= step;
        break;
    case Qt::Key_Right:
        if (alt)
            resized.setRight(rect.right() + step);
        else if (control)
            resized.setLeft(rect.left() + step);
        else
            moved.rx() += step;
        break;
    case Qt::Key_Up:
        if (alt)
            resized.setTop(rect.top() - step);
        else if (control)
            resized.setBottom(rect.bottom() - step);
        else
            moved.ry() -= step;
        break;
    case Qt::Key_Down:
        if (alt)
            resized.setBottom(rect.bottom() + step);
        else if (control)
            resized.setTop(rect.top() + step);
        else
            moved.ry() += step;
        break;
    default:
        // Other keys are left unaccepted so that Qt can offer them elsewhere.
        event->ignore();
        return false;
    }
    // The result is not looked at: an arrow counts as handled even when the box refuses the step,
    // so it doesn't move on to another item.
    if (resize)
        ResizeBoxTo(resized);
    else
        MoveBoxTo(moved);
    event->accept();
    update();
    return true;
}

bool VNGraphSelectionTool::MoveBoxTo(const QPointF& topLeft)
{
    ZSmartToolBox* box = Box();
    if (!box)
        return false;
    const QRectF rect = box->geometry();
    const QRectF moved(topLeft, rect.size());
    QGraphicsWidget* parent = box->parentWidget();
    const QRectF bounds = parent ? QRectF(QPointF(0, 0), parent->size()) : QRectF();
    // The box must lie strictly inside its parent. In a parent 800 wide, a box 100 wide may have
    // its left edge at 699 but not at 700, nor at 0. A step too far is refused, not shortened:
    // from x = 3, a step of 5 to the left leaves the box at 3. Without a parent the bounds are
    // empty and each move is refused.
    if (!(moved.left() > bounds.left() && moved.top() > bounds.top() && moved.right() < bounds.right()
            && moved.bottom() < bounds.bottom()))
        return false;
    // The command takes the new corner first and the old one second; the old one comes from the
    // geometry read before the push.
    auto* command = new UndoSmartToolBoxMouseMove(box, topLeft, rect.topLeft(), false);
    command->setText(ZResourceManager::GetString(SelectionBoxText));
    ZUndoStack::PushOrRun(command);
    // The box's move command knows nothing of this tool's rectangle, so the selections are brought
    // in line here, after the push.
    SetSelectionRect(moved);
    if (IsSelectionEnabled())
        UpdateSelectionFromBox();
    return true;
}

bool VNGraphSelectionTool::ResizeBoxTo(const QRectF& rect)
{
    ZSmartToolBox* box = Box();
    QGraphicsWidget* parent = parentWidget();
    if (!box || !parent)
        return false;
    const QRectF bounds(QPointF(0, 0), parent->size());
    // A step larger than the box turns the rectangle over: Control+Shift+Left on a box 40 wide
    // leaves a width of -10, which is refused here.
    if (!(rect.left() < rect.right() && rect.top() < rect.bottom()))
        return false;
    if (!(rect.left() > bounds.left() && rect.top() > bounds.top() && rect.right() < bounds.right()
            && rect.bottom() < bounds.bottom()))
        return false;
    // The box keeps its minimum size; a step below it would only be clamped by the layout.
    if (rect.width() < MinimumBoxSide || rect.height() < MinimumBoxSide)
        return false;
    // Must be read before the push, since the redo run by the push changes the geometry and undo
    // needs the old one.
    const QRectF before = box->geometry();
    auto* command = new SelectionBoxResizeCommand(this, box, before, rect);
    command->setText(ZResourceManager::GetString(SelectionResizeText));
    SetSelectionRect(rect);
    // Unlike MoveBoxTo, no update of the selections follows: the command's redo calls
    // ApplyBoxGeometry, which does it now and again at each later redo.
    ZUndoStack::PushOrRun(command);
    return true;
}

void VNGraphSelectionTool::OnBoxContextMenu(QGraphicsSceneContextMenuEvent* event, ZSmartToolBox*)
{
    IWorkspace* workspace = GetCurrentWorkspace();
    if (!workspace) {
        // With no workspace there is no menu to show, so the event is left for others; it may also
        // be null, hence the tests.
        if (event)
            event->ignore();
        return;
    }
    // The menu is built for this tool alone, so its entries come from the tool's properties.
    workspace->ShowPropertyContextMenu({ this });
    if (event)
        event->accept();
}
