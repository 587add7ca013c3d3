/*
 * Passes property reads and writes on to one overlay tool held by raw pointer, and turns the
 * tool's events into menus and undo commands. SetTool adds three handlers to the tool, and letting
 * go of it takes the same three off, so mTool is set just while they are attached. The two command
 * properties carry an empty value; their notify signals are wired in the constructor to slots that
 * act on the tool. Metadata comes from static helpers that look a property name up in a table of
 * text ids, for derived adapters to call from GetMetaData.
 */
#include "CrossPlatform/movie/ZMeasurementToolPropertyAdapterBase.h"

#include "CrossPlatform/movie/SetToolPositionCommand.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/properties/ui/controllers/ZPropertyContextMenu.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayMeasurementTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"

#include <QApplication>
#include <QClipboard>
#include <QGraphicsItem>
#include <QMenu>
#include <QUuid>

#include <limits>

namespace {
const int SubmenuText = 11385;
const int MoveToolText = 12504;
// The position is the tool's thickness value, so the order of the ids must follow the values 0 to
// 2.
const int LineThicknessTexts[3] = { 18194, 18195, 18196 };
const int NeutralPrecision = 2;
const int OpaqueValue = 255;

QString AdapterText(int id)
{
    return ZResourceManager::GetString(id);
}
} // namespace

ZMeasurementToolPropertyAdapterBase::ZMeasurementToolPropertyAdapterBase()
{
    // The adapter listens to its own signal: emitting signalProperties is what opens the dialog.
    connect(this, &ZMeasurementToolPropertyAdapterBase::signalProperties, this,
        &ZMeasurementToolPropertyAdapterBase::slotProperties, Qt::UniqueConnection);
    connect(this, &ZMeasurementToolPropertyAdapterBase::signalCopyValue, this,
        &ZMeasurementToolPropertyAdapterBase::slotCopyValue);
}

ZMeasurementToolPropertyAdapterBase::~ZMeasurementToolPropertyAdapterBase()
{
    if (mContextMenu) {
        // Its destroyed() must not reach a half-destroyed adapter.
        disconnect(mContextMenu, nullptr, this, nullptr);
        // The menu was made without a parent, so the adapter has to delete it.
        delete mContextMenu;
        mContextMenu = nullptr;
    }
    // Takes the handlers off a tool that outlives the adapter, which would otherwise call into a
    // destroyed object. Virtual calls no longer reach derived classes here, and the qualified name
    // makes that plain.
    ZMeasurementToolPropertyAdapterBase::SetTool(nullptr);
}

bool ZMeasurementToolPropertyAdapterBase::IsVisible()
{
    return mTool ? mTool->IsVisible() : false;
}

void ZMeasurementToolPropertyAdapterBase::SetVisible(bool visible)
{
    if (!mTool)
        return;
    mTool->SetVisible(visible);
    // Comes after the write, so a surface that reads back on the signal sees the new state.
    emit UpdateProperties(true);
}

QColor ZMeasurementToolPropertyAdapterBase::GetColor()
{
    return mTool ? mTool->GetColor() : QColor();
}

void ZMeasurementToolPropertyAdapterBase::SetColor(QColor color)
{
    if (mTool)
        mTool->SetColor(color);
}

ZListType ZMeasurementToolPropertyAdapterBase::GetLineThickness()
{
    ZListType list;
    for (int i = 0; i < 3; ++i)
        list.Append(AdapterText(LineThicknessTexts[i]));
    const int value = mTool ? mTool->GetLineThickness() : -1;
    // Thickness 1 selects the second text; a value such as 7, or the -1 used without a tool,
    // selects nothing.
    list.SetIndex(value >= 0 && value <= 2 ? value : -1);
    return list;
}

void ZMeasurementToolPropertyAdapterBase::SetLineThickness(ZListType thickness)
{
    const int index = thickness.GetIndex();
    // A list without a selection has index -1 and leaves the tool as it was.
    if (mTool && index >= 0 && index <= 2)
        mTool->SetLineThickness(index);
}

bool ZMeasurementToolPropertyAdapterBase::GetApplyOpacity()
{
    return mTool ? mTool->GetApplyOpacity() : false;
}

void ZMeasurementToolPropertyAdapterBase::SetApplyOpacity(bool apply)
{
    if (mTool)
        mTool->SetApplyOpacity(apply);
}

int ZMeasurementToolPropertyAdapterBase::GetPrecision()
{
    return mTool ? mTool->GetPrecision() : NeutralPrecision;
}

void ZMeasurementToolPropertyAdapterBase::SetPrecision(int precision)
{
    if (mTool)
        mTool->SetPrecision(precision);
}

ZIntRangeSliderType ZMeasurementToolPropertyAdapterBase::GetOpacity()
{
    // Without a tool the slider stands at 255, the top of its range.
    return ZIntRangeSliderType(0, OpaqueValue, mTool ? mTool->GetOpacity() : OpaqueValue);
}

void ZMeasurementToolPropertyAdapterBase::SetOpacity(ZIntRangeSliderType opacity)
{
    if (mTool)
        mTool->SetOpacity(opacity.mValue);
}

ZDataValue ZMeasurementToolPropertyAdapterBase::GetValue()
{
    return mTool ? mTool->GetValue() : ZDataValue();
}

void ZMeasurementToolPropertyAdapterBase::DetachTool()
{
    if (!mTool)
        return;
    // Must come before the pointer is cleared, because DetachDelegates calls through mTool.
    DetachDelegates();
    mTool = nullptr;
}

void ZMeasurementToolPropertyAdapterBase::SetTool(IOverlayMeasurementTool* tool)
{
    // Setting the same tool again returns early, so its handlers are not added a second time.
    if (tool == mTool)
        return;
    // The old tool is released first: once mTool is overwritten its handlers could no longer be
    // reached.
    if (mTool)
        DetachDelegates();
    mTool = tool;
    if (mTool)
        AttachDelegates();
}

void ZMeasurementToolPropertyAdapterBase::OnToolPositionRequest(
    IOverlayMeasurementTool*, const QVector<QPointF>& points)
{
    if (!mTool)
        return;
    // GetPoints is read before the command is run, which makes it the position an undo returns to.
    // The sender argument is ignored in favour of the attached tool.
    ZUndoStack::PushOrRun(new SetToolPositionCommand(
        mTool->GetVideoOverlay(), AdapterText(MoveToolText), mTool, mTool->GetPoints(), points));
}

QString ZMeasurementToolPropertyAdapterBase::GetMetaData(QString)
{
    return QString();
}

void ZMeasurementToolPropertyAdapterBase::slotProperties()
{
    IWorkspace* workspace = GetCurrentWorkspace();
    if (!mTool || !workspace)
        return;
    QGraphicsItem* item = mTool->GetGraphicsItem();
    IVideoOverlay* overlay = mTool->GetVideoOverlay();
    if (!item || !overlay)
        return;
    // The overlay's rectangle is in the overlay's item; the workspace takes the tool item's.
    QRectF rectangle = overlay->GetBoundingRect();
    // If the tool's item sits unrotated at (100, 50) in the overlay's item, a rectangle at (0, 0)
    // of 640 by 480 becomes one at (-100, -50) of the same size. Without an overlay item the
    // rectangle is passed on unmapped.
    if (QGraphicsItem* overlayItem = overlay->GetGraphicsItem())
        rectangle = item->mapRectFromItem(overlayItem, rectangle);
    workspace->ShowItemPropertyDialog(
        item, { qMakePair(static_cast<QObject*>(this), 1) }, rectangle, QUuid());
}

void ZMeasurementToolPropertyAdapterBase::slotContextMenuDestroyed()
{
    // Forgets a menu that was deleted from elsewhere, so the next request builds a new one and the
    // destructor does not delete it twice.
    mContextMenu = nullptr;
}

void ZMeasurementToolPropertyAdapterBase::slotCopyValue()
{
    if (!mTool)
        return;
    const ZDataValue value = mTool->GetValue();
    // An unset value is copied as 0.00.
    const double number = value.IsUnset() ? 0.0 : value.GetRealValue();
    // Two decimals with a point whatever the locale, and independent of the Precision property:
    // 12.3456 is copied as 12.35.
    if (QClipboard* clipboard = QApplication::clipboard())
        clipboard->setText(QString::number(number, 'f', 2), QClipboard::Clipboard);
}

void ZMeasurementToolPropertyAdapterBase::SetTexts(
    ZPropertyMetaData& data, int display, int whatsThis, int toolTip)
{
    // An id of 0 skips the call, so the field keeps what the metadata object already had.
    if (display)
        data.SetDisplayName(AdapterText(display));
    if (whatsThis)
        data.SetWhatsThis(AdapterText(whatsThis));
    if (toolTip)
        data.SetToolTip(AdapterText(toolTip));
    data.SetEnabled(true);
}

// A name outside the table still returns XML with the category, but without texts, facing or the
// enabled mark. Names in the table are distinct, so at most one row applies although the loop runs
// to its end.
QString ZMeasurementToolPropertyAdapterBase::MeasuringToolMetaData(const QString& propertyName, int category)
{
    struct Row
    {
        const char* name;
        int display;
        int whatsThis;
        int toolTip;
        int facing;
    };
    static const Row rows[] = {
        { "Visible", 12567, 0, 12568, 5 },
        { "Color", 12666, 12667, 0, 1 },
        { "Opacity", 12670, 12671, 0, 1 },
        { "Precision", 12972, 12973, 0, 1 },
        { "ApplyOpacity", 12668, 12669, 0, 1 },
        { "LineThickness", 12672, 12673, 0, 1 },
        { "CopyValue", 12678, 0, 0, 4 },
        { "Properties", 12309, 12310, 12311, 4 },
    };
    ZPropertyMetaData data(propertyName);
    data.SetCategory(AdapterText(category));
    for (const Row& row : rows) {
        if (propertyName != QLatin1String(row.name))
            continue;
        SetTexts(data, row.display, row.whatsThis, row.toolTip);
        // 12972 is the display text of the Precision row alone, so this picks out that property
        // and limits it to 0 to 12. Changing the id in the table means changing it here too.
        if (row.display == 12972)
            data.SetIntRange(0, 12, 1);
        data.SetFacing(row.facing);
    }
    return data.ToXml();
}

// Leaves the category to the caller, and leaves the metadata untouched when it returns false.
bool ZMeasurementToolPropertyAdapterBase::SetPlacementToolRow(
    ZPropertyMetaData& data, const QString& propertyName)
{
    struct Row
    {
        const char* name;
        int display;
        int whatsThis;
        int toolTip;
        int facing;
    };
    // There are no rows for Precision and CopyValue, unlike the measuring tools' table.
    static const Row rows[] = {
        { "Visible", 12276, 12277, 12278, 7 },
        { "Color", 12448, 12449, 12450, 1 },
        { "Opacity", 12594, 12595, 0, 1 },
        { "ApplyOpacity", 12668, 12669, 0, 1 },
        { "LineThickness", 12585, 12586, 0, 1 },
        { "Properties", 12309, 12310, 12311, 4 },
    };
    for (const Row& row : rows) {
        if (propertyName != QLatin1String(row.name))
            continue;
        SetTexts(data, row.display, row.whatsThis, row.toolTip);
        data.SetFacing(row.facing);
        return true;
    }
    return false;
}

// Needs a non-null mTool, which SetTool checks before calling.
void ZMeasurementToolPropertyAdapterBase::AttachDelegates()
{
    mTool->ObjectDeleted.AddHandler(
        ZOneArgDelegate(this, &ZMeasurementToolPropertyAdapterBase::OnToolDestroyed));
    mTool->ContextMenuRequested.AddHandler(
        ZTwoArgDelegate(this, &ZMeasurementToolPropertyAdapterBase::OnContextMenuRequested));
    mTool->PointsChanged.AddHandler(
        ZTwoArgDelegate(this, &ZMeasurementToolPropertyAdapterBase::OnToolPositionRequest));
}

// Builds its delegates again from the same object and methods, so the list here has to match
// AttachDelegates: a handler missing here would stay on the tool.
void ZMeasurementToolPropertyAdapterBase::DetachDelegates()
{
    mTool->ObjectDeleted.RemoveHandler(
        ZOneArgDelegate(this, &ZMeasurementToolPropertyAdapterBase::OnToolDestroyed));
    mTool->ContextMenuRequested.RemoveHandler(
        ZTwoArgDelegate(this, &ZMeasurementToolPropertyAdapterBase::OnContextMenuRequested));
    mTool->PointsChanged.RemoveHandler(
        ZTwoArgDelegate(this, &ZMeasurementToolPropertyAdapterBase::OnToolPositionRequest));
}

void ZMeasurementToolPropertyAdapterBase::OnToolDestroyed(IOverlayObject*)
{
    // The tool is still announcing its deletion here, so the handlers come off before the pointer
    // is dropped; later reads then give neutral values.
    DetachTool();
}

void ZMeasurementToolPropertyAdapterBase::OnContextMenuRequested(
    IOverlayObject*, const ContextMenuRequestEventArgs& arguments)
{
    // Without a menu to extend, the workspace shows a property menu of its own; otherwise the
    // properties become a submenu of the menu handed in.
    if (!arguments.mMenu) {
        if (IWorkspace* workspace = GetCurrentWorkspace())
            workspace->ShowPropertyContextMenu({ this });
        return;
    }
    // Built at the first request and kept for later ones.
    if (!mContextMenu) {
        mContextMenu = new ZPropertyContextMenu(nullptr);
        connect(mContextMenu, &QObject::destroyed, this,
            &ZMeasurementToolPropertyAdapterBase::slotContextMenuDestroyed);
        mContextMenu->setTitle(AdapterText(SubmenuText));
        mContextMenu->SetObjects({ ObjectEntry { this, true } });
    }
    arguments.mMenu->addSeparator();
    // QMenu::addMenu does not take ownership, so the submenu outlives the menu it is shown in and
    // can be added to the next one.
    arguments.mMenu->addMenu(mContextMenu);
}
