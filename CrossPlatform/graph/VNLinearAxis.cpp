/*
 * Turns what the user does with a graph axis into undoable changes and requests to the workspace:
 * typing an end, locking, moving or removing the axis, opening its menu or properties. A typed end
 * passes ParseFinite and then ZLinearScaleValues::IsUsableRange before it becomes a command on
 * ZUndoStack, whether it came from the property panel or from the double-click editor. The
 * double-click handler stores the screen point first, because the editor is placed by it. The
 * measurement selector is made on demand by GetDataSelector, and the floating buttons are laid out
 * around its geometry, so there are none until it exists.
 */
#include "CrossPlatform/graph/VNLinearAxis.h"

#include "CrossPlatform/graph/VNExtremumEditorDialog.h"
#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/UndoRedoLockAxisScaling.h"
#include "_OrvikGUILib/CrossPlatform/plot/UndoRedoLockAxisTranslation.h"
#include "_OrvikGUILib/CrossPlatform/plot/UndoRedoSetMinAndMaxAxisValues.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/ZLinearScaleValues.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSelector.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/ui/IUserAsker.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QtDebug>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

constexpr int SelectorSummaryFlags = 5;
constexpr int ButtonGap = ZToolFloatingButtonItem::Inset;
constexpr int ButtonSize = ZToolFloatingButtonItem::ButtonSize;

// A finite number, or false. The parser reads a text without digits (empty, a sign) as 0.
bool ParseFinite(const QString& text, double& value)
{
    // digitValue() is -1 for a character that is not a digit, so "-" is refused here instead of
    // setting an end to 0.
    const bool hasDigit
        = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.digitValue() >= 0; });
    bool error = false;
    // The output is overwritten even when the text is refused, so callers may use it only after a
    // true result.
    value = ZNumberFormatter::ParseNumberText(text, &error);
    return hasDigit && !error && std::isfinite(value);
}

} // namespace

// The plot area is held in a QPointer, which turns null when the plot area is deleted. That is why
// the methods test it on each use and do not rely on the pointer given here.
VNLinearAxis::VNLinearAxis(QGraphicsItem* parent, IInterdependentSizeObjectContainer* sizeContainer,
    ILinearAxisOwner* owner, VNPlotArea* plotArea, bool isIndependent)
    : ZLinearAxis(parent, sizeContainer, owner, isIndependent, true)
    , mPlotArea(plotArea)
    , mButtons(std::make_unique<ZFloatingButtonContainer>(this))
{
    connect(this, &VNLinearAxis::SignalPropertiesTriggered, this, &VNLinearAxis::SlotPropertiesTriggered);
    setZValue(99);
}

VNLinearAxis::~VNLinearAxis()
{
    // The buttons are child items of the axis: they go before the container that lists them.
    if (mButtons)
        mButtons->Clear();
}

// Orientation and calculation mode are read from IsHorizontal() once, when the selector is made;
// later calls return the same object unchanged. The connection is made last, so a request for
// connected sources emitted during the setup is not answered by this axis.
ZDataSelectorGraphicsItem* VNLinearAxis::GetDataSelector()
{
    if (mSelector)
        return mSelector;
    const bool horizontal = IsHorizontal();
    mSelector = new VNDataSelector(this, SelectorSummaryFlags);
    mSelector->SetQuickCalcMode(horizontal ? 2 : 3);
    mSelector->SetCustomName(ZResourceManager::GetString(11490));
    mSelector->SetData(GetBundleInput(), GetBundle());
    mSelector->SetPlainText(ZResourceManager::GetString(10087));
    mSelector->SetNameEditMode(true);
    mSelector->SetUnitEditMode(true);
    mSelector->setCursor(Qt::PointingHandCursor);
    mSelector->ApplyOrientation(horizontal ? Qt::Horizontal : Qt::Vertical, false);
    mSelector->show();
    connect(mSelector, &ZDataSelectorGraphicsItem::RequestConnectedDataSources, this,
        &VNLinearAxis::SlotRequestConnectedTokens);
    return mSelector;
}

QString VNLinearAxis::NumberText(double value)
{
    return ZNumberFormatter::FormatDouble(value, false, 6, false, false);
}

// The new end is checked against the current minimum, and the command carries both ends. On an
// axis from 0 to 10, "12" pushes the range 0 to 12, while "-5" would give 0 to -5 and is refused.
void VNLinearAxis::SetMaximumAxisValue(const QString& text)
{
    double value = 0.0;
    const double minimum = GetMinimum();
    if (!ParseFinite(text, value) || !ZLinearScaleValues::IsUsableRange(minimum, value)) {
        qWarning() << "VNLinearAxis: maximum" << text << "refused (the range must be ordered and lie within"
                   << ZLinearScaleValues::LargestLoadedEnd << "); the axis keeps" << minimum << "to"
                   << GetMaximum();
        // The text must be the Q_PROPERTY name exactly, since it is how the receiver knows which
        // value to read again.
        emit UpdateProperty(this, "MaximumAxisValue", true);
        return;
    }
    // The undo text is set before the push, as the command is not touched once PushOrRun has it.
    auto* command = new UndoRedoSetMinAndMaxAxisValues(this, minimum, value);
    command->setText(ZResourceManager::GetString(13091));
    ZUndoStack::PushOrRun(command);
}

// Mirror of SetMaximumAxisValue: the typed end is checked against the current maximum, so on an
// axis from 0 to 10 the text "15" is refused here. Moving the whole range past the other end is
// left to EditMinimum.
void VNLinearAxis::SetMinimumAxisValue(const QString& text)
{
    double value = 0.0;
    const double maximum = GetMaximum();
    if (!ParseFinite(text, value) || !ZLinearScaleValues::IsUsableRange(value, maximum)) {
        qWarning() << "VNLinearAxis: minimum" << text << "refused (the range must be ordered and lie within"
                   << ZLinearScaleValues::LargestLoadedEnd << "); the axis keeps" << GetMinimum() << "to"
                   << maximum;
        emit UpdateProperty(this, "MinimumAxisValue", true);
        return;
    }
    auto* command = new UndoRedoSetMinAndMaxAxisValues(this, value, maximum);
    command->setText(ZResourceManager::GetString(13093));
    ZUndoStack::PushOrRun(command);
}

// A refusal is only logged: there is no result and no UpdateProperty. A caller that must know the
// outcome has to test IsUsableRange itself first, as EditMaximum and EditMinimum do.
void VNLinearAxis::SetAxisRange(double minimum, double maximum)
{
    if (!ZLinearScaleValues::IsUsableRange(minimum, maximum)) {
        qWarning() << "VNLinearAxis: range" << minimum << "to" << maximum << "refused";
        return;
    }
    auto* command = new UndoRedoSetMinAndMaxAxisValues(this, minimum, maximum);
    command->setText(ZResourceManager::GetString(13091));
    ZUndoStack::PushOrRun(command);
}

// Both lock commands share one constructor signature, which is what lets one template serve them.
// The plot area's two lock values are read before the command runs, so it receives the state from
// before the change. The template is defined in this source file, so it can be instantiated only
// here.
template <typename Command> void VNLinearAxis::PushLock(int textId, bool locked)
{
    const bool originLocked = mPlotArea && mPlotArea->IsLockOrigin();
    const bool scalesLocked = mPlotArea && mPlotArea->IsLockScales();
    auto* command = new Command(mPlotArea, this, locked, originLocked, scalesLocked);
    command->setText(ZResourceManager::GetString(textId));
    ZUndoStack::PushOrRun(command);
}

void VNLinearAxis::SetLockTranslation(bool locked)
{
    PushLock<UndoRedoLockAxisTranslation>(11259, locked);
}

void VNLinearAxis::SetLockScaling(bool locked)
{
    PushLock<UndoRedoLockAxisScaling>(11262, locked);
}

bool VNLinearAxis::IsAutoScaleFromZero() const
{
    return mPlotArea && mPlotArea->IsAutoScaleFromZero();
}

void VNLinearAxis::SetAutoScaleFromZero(bool on)
{
    if (!mPlotArea)
        return;
    // The plot area's owner may be null or another kind of display; the cast then gives null and
    // the option stays as it is.
    if (auto* graph = dynamic_cast<VNLineGraph*>(mPlotArea->GetOwner()))
        graph->ChangeAutoScaleFromZeroUndoable(on);
}

void VNLinearAxis::SlotScaleFromZero()
{
    // The current value is handed back unchanged, so this works only as long as
    // ChangeAutoScaleFromZeroUndoable acts on an equal value too. An early return there for "no
    // change" would leave the button without effect.
    SetAutoScaleFromZero(IsAutoScaleFromZero());
}

// The text is written only when the dialog was accepted; after a cancel the caller's string is as
// it was.
bool VNLinearAxis::RunExtremumEditor(double value, int textId, QString& text)
{
    VNExtremumEditorDialog dialog(value, textId);
    int x = int(mDoubleClickScreenPoint.x());
    const int y = int(mDoubleClickScreenPoint.y());
    // For a horizontal axis or one on the right side the dialog opens to the left of the click:
    // with a click at x = 900 and a width of 200 it starts at 700. Otherwise its left edge is at
    // the click.
    if (IsHorizontal() || IsOnRightSide())
        x -= dialog.width();
    dialog.move(x, y);
    if (IUserAsker::Instance().RunDialog(&dialog) != QDialog::Accepted)
        return false;
    text = dialog.textValue();
    return true;
}

// There are three outcomes, shown on an axis from 0 to 10. A cancel or an unreadable text returns
// the old maximum, 10. Typing 12 changes this end alone and returns the maximum then in force.
// Typing -5 keeps the length of 10 and moves the range to -15 to -5, which is reported as DBL_MAX
// because the minimum changed as well. Typing exactly 0 counts as past the other end and gives -10
// to 0.
double VNLinearAxis::EditMaximum()
{
    const double minimum = GetMinimum();
    const double maximum = GetMaximum();
    QString text;
    double value = 0.0;
    if (!RunExtremumEditor(maximum, 13091, text) || !ParseFinite(text, value))
        return maximum;
    if (value > minimum) {
        SetMaximumAxisValue(text);
        // The value is read back from the axis, so a maximum refused by the setter returns the old
        // one.
        return GetMaximum();
    }
    // An end typed past the other one moves the whole range, unless the range cannot be laid out there.
    if (!ZLinearScaleValues::IsUsableRange(value - (maximum - minimum), value)) {
        // SetAxisRange makes the same test again, so this call changes nothing and serves only to
        // log the refusal.
        SetAxisRange(value - (maximum - minimum), value);
        return maximum;
    }
    SetAxisRange(value - (maximum - minimum), value);
    return DBL_MAX;
}

// Works as EditMaximum does, with the typed value as the lower end: on an axis from 0 to 10,
// typing 15 moves the range to 15 to 25 and returns -DBL_MAX.
double VNLinearAxis::EditMinimum()
{
    const double minimum = GetMinimum();
    const double maximum = GetMaximum();
    QString text;
    double value = 0.0;
    if (!RunExtremumEditor(minimum, 13093, text) || !ParseFinite(text, value))
        return minimum;
    if (value < maximum) {
        SetMinimumAxisValue(text);
        return GetMinimum();
    }
    if (!ZLinearScaleValues::IsUsableRange(value, value + (maximum - minimum))) {
        SetAxisRange(value, value + (maximum - minimum));
        return minimum;
    }
    SetAxisRange(value, value + (maximum - minimum));
    return -DBL_MAX;
}

VNPlotArea* VNLinearAxis::GetOwningPlotArea() const
{
    return mPlotArea;
}

QString VNLinearAxis::GetTranslationText() const
{
    return AxisUndoText(IsHorizontal() ? 11478 : 11480);
}

QString VNLinearAxis::GetScalingText() const
{
    return AxisUndoText(IsHorizontal() ? 11479 : 11481);
}

// The const_cast is needed because the calls for the token, the selector and the label want a
// non-const axis. Despite being const, this method can therefore create the selector as a side
// effect.
QString VNLinearAxis::AxisUndoText(int textId) const
{
    auto* self = const_cast<VNLinearAxis*>(this);
    ZDataToken token;
    GetSelectedDataToken(self, token);
    // Without a repository, or with a null id in the token, there is no source and the name stays
    // empty.
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source
        = repository && !token.GetEUID().isNull() ? repository->GetDataSource(token.GetEUID()) : nullptr;
    const QString name = source ? source->GetDisplayLongName() : QString();
    // The unit as the axis's selector names it. The axis's label of a measurement of its own unit, or
    // of none, is the measurement's name again.
    QString unit = self->GetDataSelector() ? self->GetDataSelector()->GetSelectedUnitName() : QString();
    if (unit.isEmpty() && !IsReservedNegativeCode(int16_t(self->GetMeasurementKind())))
        unit = self->GetAxisLabel();
    // The two-argument arg() replaces both places in one pass, so a measurement name that itself
    // contains "%2" is not filled with the unit. simplified() then removes the doubled or trailing
    // spaces left by an empty name or unit.
    return ZResourceManager::GetString(textId).arg(name, unit).simplified();
}

bool VNLinearAxis::IsOnRightSide() const
{
    return mPlotArea && mPlotArea->GetRightAxes().contains(const_cast<VNLinearAxis*>(this));
}

// An axis reported as synchronized with itself does not count as following, so it keeps its scale
// button.
bool VNLinearAxis::FollowsAnotherAxis() const
{
    ZLinearAxis* followed = GetSynchronizedAxis();
    return followed && followed != this;
}

void VNLinearAxis::CreateFloatingButtons(ZFloatingButtonContainer* container)
{
    if (!mSelector || !mPlotArea || !container)
        return;
    // Nothing while a file is opened or a gesture holds the pointer.
    if (mPlotArea->IsLoading() || (GetOwner() && GetOwner()->GetInteractionState() != 0))
        return;
    // Each call builds the set anew. The stored button pointer is reset together with the
    // clearing, because it would otherwise point to a removed button on the paths that do not make
    // one.
    container->Clear();
    mScaleFromZeroButton = nullptr;
    const QRectF r = mSelector->geometry();
    // The slot parameter is a pointer to a ZLinearAxis member. SlotScaleFromZero belongs to
    // VNLinearAxis and cannot be passed as one, so the scale button below is connected by hand.
    const auto add = [&](const char* icon, const QPointF& position, int tipId, void (ZLinearAxis::*slot)()) {
        ZToolFloatingButtonItem* button = container->AddButton(
            ZResourceManager::GetImagePath(QString::fromLatin1(icon)), this, position, true);
        button->setToolTip(ZResourceManager::GetString(tipId));
        button->setZValue(100);
        connect(button, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this, slot);
        return button;
    };
    IPlotAreaOwner* display = mPlotArea->GetOwner();
    if (IsHorizontal()) {
        if (display)
            add("addPlotarea.svg", QPointF(r.right() + ButtonGap, r.y() - 16), 11101,
                &ZLinearAxis::SlotAddPlotArea);
        if (!FollowsAnotherAxis()) {
            mScaleFromZeroButton
                = container->AddButton(ZResourceManager::GetImagePath(QStringLiteral("autoScale.svg")), this,
                    QPointF(r.x() - ButtonSize - ButtonGap, r.y() - 16), true);
            mScaleFromZeroButton->setToolTip(ZResourceManager::GetString(11089));
            mScaleFromZeroButton->setZValue(100);
            connect(mScaleFromZeroButton, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
                &VNLinearAxis::SlotScaleFromZero);
        }
        return;
    }
    // On the right side the buttons start 10 units left of the label; on the left side they start
    // at the axis's own left edge.
    const double x = IsOnRightSide() ? r.x() - 10 : 0.0;
    add("addYaxis.svg", QPointF(x, r.y()), 11094, &ZLinearAxis::SlotAddAxis);
    if (mPlotArea->CanDeleteAxis())
        add("deleteTool.svg", QPointF(x, r.y() + ButtonSize), 11466, &ZLinearAxis::SlotRemoveAxis);
    // The move buttons sit above the label by half its width and 22 more: with r.y() at 100 and a
    // width of 80, y is 38. Their x positions are fixed, so "right" keeps its place when "left" is
    // not offered.
    const double y = r.y() - r.width() / 2 - 22;
    if (mPlotArea->CanMoveAxisLeft(this))
        add("alignToLeft.svg", QPointF(0, y), 13470, &ZLinearAxis::SlotAxisMoveLeft);
    if (mPlotArea->CanMoveAxisRight(this))
        add("alignToRight.svg", QPointF(ButtonSize, y), 13470, &ZLinearAxis::SlotAxisMoveRight);
}

// Focus moving to a floating button must not clear the set, or the button being pressed would be
// removed before its click is handled. A null new item, when focus leaves the scene's items,
// passes both tests and clears the buttons.
void VNLinearAxis::OnFocusItemChanged(QGraphicsItem* newFocusItem, QGraphicsItem*, Qt::FocusReason)
{
    if (newFocusItem == this || dynamic_cast<ZToolFloatingButtonItem*>(newFocusItem))
        return;
    qDebug() << "OnFocusItemChanged: focus changed: hide floating buttons";
    mButtons->Clear();
}

void VNLinearAxis::ShowFloatingButtons()
{
    mButtons->ShowButtons();
}

void VNLinearAxis::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    // The base class handles the new size first, and the selector is placed afterwards.
    ZLinearAxis::resizeEvent(event);
    PositionSelector();
}

void VNLinearAxis::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    // Stored before the base handler runs, since that handler can open the editor, which reads
    // this point.
    mDoubleClickScreenPoint = event->screenPos();
    ZLinearAxis::mouseDoubleClickEvent(event);
}

void VNLinearAxis::SlotPropertiesTriggered()
{
    if (IWorkspace* workspace = GetCurrentWorkspace())
        workspace->ShowItemPropertyDialog(
            this, { qMakePair<QObject*, int>(this, 1) }, sceneBoundingRect(), QUuid());
}

void VNLinearAxis::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    IWorkspace* workspace = GetCurrentWorkspace();
    if (!workspace) {
        // An ignored context menu event is offered by Qt to the items beneath; an accepted one
        // stops here.
        event->ignore();
        return;
    }
    workspace->ShowPropertyContextMenu({ this });
    event->accept();
}

// A horizontal axis reports the one independent measurement, a vertical axis the inputs of its
// render set, in both cases without null ids. When there is no plot area or no render set, the set
// is empty and replaces whatever the selector had.
void VNLinearAxis::SlotRequestConnectedTokens(ZDataSelectorGraphicsItem* selector)
{
    if (!selector)
        return;
    QSet<QUuid> connected;
    if (mPlotArea) {
        if (IsHorizontal()) {
            const QUuid id = mPlotArea->GetIndependentAxisToken().GetEUID();
            if (!id.isNull())
                connected.insert(id);
        } else if (const ZRenderSet* renderSet = mPlotArea->FindRenderSetOfAxis(this)) {
            for (const ZDataToken& token : renderSet->GetInputTokens()) {
                if (!token.GetEUID().isNull())
                    connected.insert(token.GetEUID());
            }
        }
    }
    // ConnectedSources() gives a reference that can be assigned through; it is written only when
    // the set differs.
    if (selector->ConnectedSources() != connected)
        selector->ConnectedSources() = connected;
}

// Describes one property as XML for the property panel. A name that is not in the table is not an
// error: it gets the default description with a facing of 5.
QString VNLinearAxis::GetMetaData(QString propertyName)
{
    struct Entry
    {
        const char* name;
        int display, toolTip, whatsThis, category, facing;
        bool userUndo;
    };
    // The names must match the Q_PROPERTY names, or the lookup misses and the defaults are used. A
    // 0 for the tool tip or the category means that none is set. The last column is true for the
    // properties whose setters make their own undo step, so a new property of that kind needs it
    // too.
    static const Entry entries[] = {
        { "MajorGridColor", 11486, 0, 11487, 11091, 1, false },
        { "MinorGridColor", 11488, 0, 11489, 11091, 1, false },
        { "ShowMajorDivisions", 11482, 0, 11483, 11091, 5, false },
        { "ShowMinorDivisions", 11484, 0, 11485, 11091, 5, false },
        { "ScaleValueColor", 11253, 11254, 11255, 11091, 1, false },
        { "ShowScaleValues", 11256, 11257, 11258, 11091, 5, false },
        { "LockTranslation", 11259, 11260, 11261, 13090, 5, true },
        { "LockScaling", 11262, 11263, 11264, 13090, 5, true },
        { "AutoScaleFromZero", 13095, 13095, 13096, 13090, 5, true },
        { "Properties", 11315, 11316, 11317, 0, 4, false },
        { "ShowCustomName", 11268, 11269, 11270, 11093, 1, false },
        { "CustomName", 11271, 11271, 11271, 11093, 1, false },
        { "MinimumAxisValue", 13093, 13093, 13094, 13090, 5, true },
        { "MaximumAxisValue", 13091, 13091, 13092, 13090, 5, true },
    };
    ZPropertyMetaData data(propertyName);
    data.SetFacing(5);
    // Decided before the table lookup, because the "Properties" entry would set the facing to 4
    // again.
    if (propertyName == QLatin1String("Properties") && HasOwnPropertiesCommand()) {
        data.SetFacing(0);
        return data.ToXml();
    }
    const auto entry = std::find_if(std::begin(entries), std::end(entries),
        [&](const Entry& e) { return propertyName == QLatin1String(e.name); });
    if (entry == std::end(entries))
        return data.ToXml();
    data.SetDisplayName(ZResourceManager::GetString(entry->display));
    if (entry->toolTip)
        data.SetToolTip(ZResourceManager::GetString(entry->toolTip));
    data.SetWhatsThis(ZResourceManager::GetString(entry->whatsThis));
    if (entry->category)
        data.SetCategory(ZResourceManager::GetString(entry->category));
    data.SetFacing(entry->facing);
    data.SetUserControlledUndoCommand(entry->userUndo);
    if (propertyName == QLatin1String("LockTranslation"))
        data.SetToolBarSeparatorBefore(true);
    if (propertyName == QLatin1String("Properties")) {
        data.SetIcon(QStringLiteral("general_Options.ico"));
        data.SetMenuSeparatorBefore(true);
    }
    // Of the table's names, this suffix fits just the two ends. They are text properties that hold
    // numbers, and they are disabled while the axis shows times.
    if (propertyName.endsWith(QLatin1String("AxisValue"))) {
        data.SetStringAsDouble(true);
        if (ShowsTimeScale())
            data.SetEnabled(false);
    }
    return data.ToXml();
}
