/*
 * Shows the x of a line across several plot areas in the handle's box and the value of a series
 * there in its readout's box. Texts use the formats of the data bundles, input 0 for x and input 1
 * for the value, until an override puts the tool's own format in their place. Two adapters offer
 * these formats to the property panel; a change there returns through
 * SlotNumberFormatterTriggered, which turns the override on. Format changes in the data arrive
 * through handlers on the watched bundles and are dropped while the matching override is on.
 */
#include "CrossPlatform/graphtools/VNSpanMultiPlotAreaCoordinatesTool.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/propertyadapters/PropertyNumberFormatterAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZInputNumberFormatterChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/NumberFormatterXml.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>
#include <QGraphicsSceneContextMenuEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QtDebug>

#include <cmath>

// WriteSettings gives this tag to the saved element; a new value would no longer match the
// elements in existing files.
const char* const VNSpanMultiPlotAreaCoordinatesTool::ElementName = "MultiCoordinatesTool";

namespace {

// The property browser splits a category at this code unit into nested groups.
const QChar SpanCategorySeparator(0xD83D);

// The keys are part of the saved layout, so they must stay as they are for older files to load.
// SpanConnectedKey serves twice: on the tool's element for the whole tool and on a label for one
// series.
const QString SpanDistanceKey = QStringLiteral("SnapToDistanceInPixels");
const QString SpanConnectedKey = QStringLiteral("IsConnectedToData");
const QString SpanSnapKey = QStringLiteral("SnapToData");
const QString SpanXKey = QStringLiteral("MultiCoordinatesTool_X_AxisUnitValue");
const QString SpanXFormatKey = QStringLiteral("SmartToolDeltaNumberFormatterXAxis");
const QString SpanOverrideXKey = QStringLiteral("SmartToolDeltaOverrideNumberFormatterX");
const QString SpanOverrideYKey = QStringLiteral("SmartToolDeltaOverrideNumberFormatterY");
const QString SpanLabelKey = QStringLiteral("MultiCoordinatesToolLabel");
const QString SpanEuidKey = QStringLiteral("EUID");
const QString SpanYFormatKey = QStringLiteral("SmartToolDeltaNumberFormatterYAxis");

// Only the first text element counts; a missing box or a box without texts gives an empty string.
QString SpanBoxText(const ZSmartToolBox* box)
{
    if (!box || box->GetTextElements().isEmpty())
        return QString();
    return box->GetTextElements().first()->GetText();
}

// A saved flag written as 0 or 1: any integer, non-zero true; false when missing or no integer.
bool ReadSpanFlag(const QDomElement& element, const QString& key, bool& flag)
{
    if (!element.hasAttribute(key))
        return false;
    bool ok = false;
    // Both false returns leave the caller's flag as it was, which lets ReadSettings reuse one
    // variable for several keys. For example " 1 " and "-1" read as true and "0" as false, while
    // "true" or "1.5" is logged and refused.
    const qlonglong value = element.attribute(key).trimmed().toLongLong(&ok);
    if (!ok) {
        qWarning().noquote() << "VNSpanMultiPlotAreaCoordinatesTool:" << key << "is no number; ignored";
        return false;
    }
    flag = value != 0;
    return true;
}

} // namespace

VNSpanMultiPlotAreaCoordinatesTool::VNSpanMultiPlotAreaCoordinatesTool(
    QGraphicsWidget* parent, const QList<ZPlotArea*>& plotAreas, ZGraphVisualLayerer* layerer)
    : ZSpanMultiplePlotAreaTool(parent, plotAreas)
    , mHorizontalCategory(
          ZResourceManager::GetString(11009) + SpanCategorySeparator + ZResourceManager::GetString(11975))
    , mValueCategory(
          ZResourceManager::GetString(11009) + SpanCategorySeparator + ZResourceManager::GetString(11976))
{
    // Comes before the first text, because it may replace mNumberFormatter with the format of the
    // data.
    EnsureHorizontalAdapter();
    ShowXValue(mCurrentX);
    // Readouts that exist before this body runs are set up here: a call made from a base
    // constructor would not reach this class's function.
    for (const std::unique_ptr<BundleReadout>& readout : GetReadouts())
        OnReadoutCreated(*readout);
    GetAnnotation()->setObjectName(ZResourceManager::GetString(12836));
    GetHandle()->ContextMenuRequested.AddHandler(
        ZTwoArgDelegate(this, &VNSpanMultiPlotAreaCoordinatesTool::OnValueBoxContextMenu));
    connect(this, &VNSpanMultiPlotAreaCoordinatesTool::SignalPropertiesTriggered, this,
        &VNSpanMultiPlotAreaCoordinatesTool::SlotPropertiesTriggered);
    connect(this, &VNSpanMultiPlotAreaCoordinatesTool::NotifyDeleteMultiCoordinateTool, this,
        &VNSpanMultiPlotAreaCoordinatesTool::SlotDeleteMultiCoordinateTool);
    SetLayerer(layerer);
    // mRegisteredLayerer is set only together with AddItem, so it records a real registration and
    // not merely a layerer that was passed in.
    if (layerer) {
        layerer->AddItem(this);
        mRegisteredLayerer = layerer;
    }
    // The tool is the timer's context object, so Qt drops the call if the tool is destroyed within
    // the 100 milliseconds.
    QTimer::singleShot(100, this, &VNSpanMultiPlotAreaCoordinatesTool::SlotShowButtonsOnCreateTimerElapsed);
}

// Undoes what the constructor, OnReadoutCreated and WatchBundle registered. This has to happen
// while the readouts and the handle still exist, since the handlers are taken off their boxes.
VNSpanMultiPlotAreaCoordinatesTool::~VNSpanMultiPlotAreaCoordinatesTool()
{
    ClearFloatingButtons();
    SetLayerer(nullptr);
    GetHandle()->ContextMenuRequested.RemoveHandler(
        ZTwoArgDelegate(this, &VNSpanMultiPlotAreaCoordinatesTool::OnValueBoxContextMenu));
    for (const std::unique_ptr<BundleReadout>& readout : GetReadouts()) {
        if (readout->annotation)
            readout->annotation->GetBox()->ContextMenuRequested.RemoveHandler(
                ZTwoArgDelegate(this, &VNSpanMultiPlotAreaCoordinatesTool::OnValueBoxContextMenu));
    }
    // A bundle can outlive the tool, and a handler left on it would call into a destroyed object.
    UnwatchBundles();
    // The adapters are created without a parent, so no QObject tree frees them and the tool has
    // to. Either may still be null, which delete accepts.
    delete mHorizontalAdapter;
    delete mValueAdapter;
}

PropertyNumberFormatterAdapter* VNSpanMultiPlotAreaCoordinatesTool::GetHorizontalAdapter() const
{
    return mHorizontalAdapter;
}

// Null until a context menu has been opened on a series' box. The next such menu replaces the
// adapter and schedules the old one for deletion, so the pointer must not be kept.
PropertyNumberFormatterAdapter* VNSpanMultiPlotAreaCoordinatesTool::GetValueAdapter() const
{
    return mValueAdapter;
}

// Null before the buttons are created and again once the button has announced its deletion;
// callers have to check. The same holds for the right button.
ZToolFloatingButtonItem* VNSpanMultiPlotAreaCoordinatesTool::GetStepLeftButton() const
{
    return mStepLeftButton.data();
}

ZToolFloatingButtonItem* VNSpanMultiPlotAreaCoordinatesTool::GetStepRightButton() const
{
    return mStepRightButton.data();
}

// Makes the x format adapter once, as soon as some plot area has data. It is called from the
// constructor, for new readouts and on plot area changes, and does nothing after the first
// success.
void VNSpanMultiPlotAreaCoordinatesTool::EnsureHorizontalAdapter()
{
    if (mHorizontalAdapter)
        return;
    ZData::IDataBundle2D* last = nullptr;
    for (ZPlotArea* plotArea : GetPlotAreas()) {
        if (!plotArea)
            continue;
        for (ZRenderSet* renderSet : plotArea->GetRenderSets()) {
            for (ZTwoDimensionDataRender* renderer : renderSet->GetRenderers()) {
                if (renderer && renderer->GetBundle()) {
                    last = renderer->GetBundle();
                    // Leaves only the loop over renderers, so a later render set still replaces
                    // the choice. With sets A and B on the first plot area and C on the second,
                    // all with data, the first renderer of C that has a bundle supplies the
                    // format.
                    break;
                }
            }
        }
    }
    // Without data there is no format to publish yet; the tool's own formatter stands meanwhile.
    if (!last)
        return;
    mNumberFormatter = last->GetInputNumberFormatter(0);
    mHorizontalAdapter = new PropertyNumberFormatterAdapter();
    mHorizontalAdapter->SetCategory(mHorizontalCategory);
    mHorizontalAdapter->SetFormatter(mNumberFormatter);
    // Connected after SetFormatter on purpose: the initial format would otherwise reach
    // SlotNumberFormatterTriggered and count as a user's choice, turning the override on.
    connect(mHorizontalAdapter, &PropertyNumberFormatterAdapter::SignalNumberFormatterChanged, this,
        &VNSpanMultiPlotAreaCoordinatesTool::SlotNumberFormatterTriggered);
}

// Picks the x format of the data without regard to the override, which callers test themselves.
// The first plot area's axis comes first, then the first readout that has a bundle, and last the
// tool's own formatter, so there is a result even without data.
ZNumberFormatter VNSpanMultiPlotAreaCoordinatesTool::HorizontalDataFormat() const
{
    ZPlotArea* plotArea = GetPlotAreas().value(0);
    ZLinearAxis* axis = plotArea ? plotArea->GetIndependentAxis() : nullptr;
    ZData::IDataBundle* bundle = axis ? axis->GetBundle() : nullptr;
    if (bundle && bundle->HasInputDataSource(0))
        return bundle->GetInputNumberFormatter(0);
    // An axis without data: the format of the series' x.
    for (const std::unique_ptr<BundleReadout>& readout : GetReadouts()) {
        if (readout->bundle)
            return readout->bundle->GetInputNumberFormatter(0);
    }
    return mNumberFormatter;
}

// The group of the data on the value input, or -1 without a bundle or source. Callers must treat a
// negative result as belonging to no group; comparing two of them would make unrelated series look
// related.
int VNSpanMultiPlotAreaCoordinatesTool::DataGroupOf(ZData::IDataBundle2D* bundle)
{
    ZData::IDataSource* source = bundle ? bundle->GetInputDataSource(1) : nullptr;
    return source ? source->GetDataGroup() : -1;
}

// Texts

void VNSpanMultiPlotAreaCoordinatesTool::ShowXValue(double value)
{
    // Stored before the handle is checked, so a later redraw has the right x even when nothing can
    // be shown now.
    mCurrentX = value;
    // Without the override the format is fetched again at each call, so a change in the data shows
    // up without mNumberFormatter being updated.
    ZNumberFormatter formatter = mOverrideHorizontal ? mNumberFormatter : HorizontalDataFormat();
    ZSmartToolBox* handle = GetHandle();
    if (!handle)
        return;
    handle->mTextColor = Qt::black;
    handle->SetText(formatter.FormatValue(value), mFont);
}

void VNSpanMultiPlotAreaCoordinatesTool::ShowReadoutWith(BundleReadout& readout, ZNumberFormatter formatter)
{
    const QString text = formatter.FormatValue(readout.shownValue);
    if (text.isEmpty() || !readout.annotation)
        return;
    ZSmartToolBox* box = readout.annotation->GetBox();
    box->mTextColor = Qt::black;
    box->SetText(text, mFont);
}

// The value is stored first because ShowReadoutWith formats shownValue. The readout's own
// formatter is used under the override and also when there is no bundle to ask.
void VNSpanMultiPlotAreaCoordinatesTool::ShowReadoutValue(BundleReadout& readout, double value)
{
    readout.shownValue = value;
    if (mOverrideValue || !readout.bundle)
        ShowReadoutWith(readout, readout.formatter);
    else
        ShowReadoutWith(readout, readout.bundle->GetInputNumberFormatter(1));
}

QString VNSpanMultiPlotAreaCoordinatesTool::GetHorizontalText() const
{
    return SpanBoxText(GetHandle());
}

QString VNSpanMultiPlotAreaCoordinatesTool::GetReadoutText(const BundleReadout& readout) const
{
    return SpanBoxText(readout.annotation ? readout.annotation->GetBox() : nullptr);
}

// Gives a new readout its format, its first text, the context menu handler and the watch on its
// bundle. Under the override the readout keeps its own formatter and the bundle's format is not
// taken.
void VNSpanMultiPlotAreaCoordinatesTool::OnReadoutCreated(BundleReadout& readout)
{
    // The first data on plot areas that had none brings the horizontal format.
    EnsureHorizontalAdapter();
    if (readout.bundle && !mOverrideValue)
        readout.formatter = readout.bundle->GetInputNumberFormatter(1);
    ShowReadoutWith(readout, readout.formatter);
    if (readout.annotation)
        readout.annotation->GetBox()->ContextMenuRequested.AddHandler(
            ZTwoArgDelegate(this, &VNSpanMultiPlotAreaCoordinatesTool::OnValueBoxContextMenu));
    WatchBundle(readout.bundle);
}

// Registers the two handlers once for a bundle, however many readouts share it. The set is also
// the record from which UnwatchBundles removes them, so adding a handler here means removing it
// there and in OnWatchedBundleDeleted.
void VNSpanMultiPlotAreaCoordinatesTool::WatchBundle(ZData::IDataBundle2D* bundle)
{
    if (!bundle || mWatchedBundles.contains(bundle))
        return;
    mWatchedBundles.insert(bundle);
    bundle->InputNumberFormatterChanged.AddHandler(
        ZTwoArgDelegate(this, &VNSpanMultiPlotAreaCoordinatesTool::OnBundleFormatChanged));
    bundle->BundleDeleted.AddHandler(
        ZTwoArgDelegate(this, &VNSpanMultiPlotAreaCoordinatesTool::OnWatchedBundleDeleted));
}

// Dereferences the pointers in the set, so it relies on OnWatchedBundleDeleted having taken out
// those whose bundles are gone.
void VNSpanMultiPlotAreaCoordinatesTool::UnwatchBundles()
{
    for (ZData::IDataBundle2D* bundle : qAsConst(mWatchedBundles)) {
        bundle->InputNumberFormatterChanged.RemoveHandler(
            ZTwoArgDelegate(this, &VNSpanMultiPlotAreaCoordinatesTool::OnBundleFormatChanged));
        bundle->BundleDeleted.RemoveHandler(
            ZTwoArgDelegate(this, &VNSpanMultiPlotAreaCoordinatesTool::OnWatchedBundleDeleted));
    }
    mWatchedBundles.clear();
}

// Drops the pointers this class holds to a bundle that is going away, in the watch set and as the
// source of the value adapter. The cast works only while the object is still a whole
// IDataBundle2D.
void VNSpanMultiPlotAreaCoordinatesTool::OnWatchedBundleDeleted(
    ZData::IDataBundle& bundle, ZData::ZDataBundleDeletedEventArgs&)
{
    auto* gone = dynamic_cast<ZData::IDataBundle2D*>(&bundle);
    if (!gone)
        return;
    gone->InputNumberFormatterChanged.RemoveHandler(
        ZTwoArgDelegate(this, &VNSpanMultiPlotAreaCoordinatesTool::OnBundleFormatChanged));
    gone->BundleDeleted.RemoveHandler(
        ZTwoArgDelegate(this, &VNSpanMultiPlotAreaCoordinatesTool::OnWatchedBundleDeleted));
    mWatchedBundles.remove(gone);
    // With this null, ApplyValueFormat takes its first branch and redraws the readouts one by one
    // instead of reading the lost bundle. The value adapter itself stays.
    if (mValueAdapterBundle == gone)
        mValueAdapterBundle = nullptr;
}

// Input 0 redraws the x and input 1 the values; other inputs are ignored. The new value format is
// taken from the event and is only shown, not stored in the readouts.
void VNSpanMultiPlotAreaCoordinatesTool::OnBundleFormatChanged(
    ZData::IDataBundle& bundle, ZData::ZInputNumberFormatterChangedEventArgs& args)
{
    if (args.mInputIndex == 0) {
        if (!mOverrideHorizontal)
            ShowXValue(mCurrentX);
        return;
    }
    if (args.mInputIndex != 1 || mOverrideValue)
        return;
    auto* changed = dynamic_cast<ZData::IDataBundle2D*>(&bundle);
    ZData::IDataSource* source = changed ? changed->GetInputDataSource(1) : nullptr;
    const int group = DataGroupOf(changed);
    for (const std::unique_ptr<BundleReadout>& readout : GetReadouts()) {
        if (readout->bundle == changed) {
            // The readout of the changed bundle needs no group. If A and B are in group 3 and C is
            // in group 5, a change on A redraws A here and B below and leaves C alone; with group
            // -1 only A is redrawn.
            ShowReadoutWith(*readout, args.mNewFormat);
            continue;
        }
        // Other measurements of the same data group take the new format too.
        ZData::IDataSource* other = readout->bundle ? readout->bundle->GetInputDataSource(1) : nullptr;
        if (group >= 0 && other && other != source && DataGroupOf(readout->bundle) == group)
            ShowReadoutWith(*readout, args.mNewFormat);
    }
}

// Spreads the value format from the series whose box opened the adapter to the series of its data
// group. Readouts outside that group keep their present text.
void VNSpanMultiPlotAreaCoordinatesTool::ApplyValueFormat(bool override)
{
    ZData::IDataBundle2D* source = mValueAdapterBundle;
    // Reached when no series' menu has been opened yet or its bundle has been deleted.
    // ShowReadoutValue then chooses between own and data format by mOverrideValue, so the flag
    // must be set before the call.
    if (!source || !mValueAdapter) {
        for (const std::unique_ptr<BundleReadout>& readout : GetReadouts())
            ShowReadoutValue(*readout, readout->shownValue);
        return;
    }
    const ZNumberFormatter adapted = mValueAdapter->GetFormatter();
    for (const std::unique_ptr<BundleReadout>& readout : GetReadouts()) {
        if (readout->bundle != source)
            continue;
        ZNumberFormatter used = source->GetInputNumberFormatter(1);
        if (override) {
            readout->formatter = adapted;
            used = adapted;
        }
        const int group = DataGroupOf(source);
        for (const std::unique_ptr<BundleReadout>& other : GetReadouts()) {
            // The source's own readout passes whatever its group; others need the same group, and
            // a negative group matches none. With the source in group 2, another readout in group
            // 2 follows and one in group 4 does not.
            if (other.get() != readout.get() && (group < 0 || DataGroupOf(other->bundle) != group))
                continue;
            ShowReadoutWith(*other, used);
            // The adapter's format is stored whether the override goes on or off; only the text
            // shown depends on it. Turning the override on again thus finds the format chosen
            // earlier.
            other->formatter = adapted;
        }
    }
}

// Properties

void VNSpanMultiPlotAreaCoordinatesTool::SetSnapToDataProperty(bool snap)
{
    SetSnapToData(snap);
}

// A value out of range is moved to the nearer limit and logged instead of refused, so a saved file
// with an odd distance still loads.
void VNSpanMultiPlotAreaCoordinatesTool::SetSnapDistance(int distance)
{
    const int clamped = qBound(MinimumSnapDistance, distance, MaximumSnapDistance);
    if (clamped != distance)
        qWarning().noquote() << "VNSpanMultiPlotAreaCoordinatesTool: snap distance" << distance
                             << "clamped to" << clamped;
    mSnapDistance = clamped;
}

// Switching off goes back to the format of the data but leaves the adapter's formatter alone, so
// switching on again restores the user's choice. Without an adapter, switching on keeps the
// present mNumberFormatter.
void VNSpanMultiPlotAreaCoordinatesTool::SetOverrideHorizontal(bool override)
{
    mOverrideHorizontal = override;
    emit UpdateProperty(this, "OverrideXAxisNumberFormatter", true);
    if (override && mHorizontalAdapter)
        mNumberFormatter = mHorizontalAdapter->GetFormatter();
    else if (!override)
        mNumberFormatter = HorizontalDataFormat();
    ShowXValue(mCurrentX);
}

// The flag is stored before ApplyValueFormat runs, since its fallback reads the member and not the
// argument.
void VNSpanMultiPlotAreaCoordinatesTool::SetOverrideValue(bool override)
{
    mOverrideValue = override;
    emit UpdateProperty(this, "OverrideYAxisNumberFormatter", true);
    ApplyValueFormat(override);
}

// The value adapter is left out: it stands for one series picked by a context menu, and
// SlotPropertiesTriggered offers it instead.
void VNSpanMultiPlotAreaCoordinatesTool::CollectPropertyObjects(QList<QPair<QObject*, bool>>& objects)
{
    objects.append(qMakePair(static_cast<QObject*>(this), true));
    if (mHorizontalAdapter)
        objects.append(qMakePair(static_cast<QObject*>(mHorizontalAdapter), true));
}

void VNSpanMultiPlotAreaCoordinatesTool::OnPlotAreasChanged()
{
    // The base class goes first; a plot area that has just arrived may bring the data the adapter
    // was waiting for.
    ZSpanMultiplePlotAreaTool::OnPlotAreasChanged();
    EnsureHorizontalAdapter();
}

// Slots

void VNSpanMultiPlotAreaCoordinatesTool::SlotPropertiesTriggered()
{
    QList<QPair<QObject*, int>> objects { qMakePair(static_cast<QObject*>(this), 1) };
    // Both tests are needed: the adapter of an earlier menu can still exist after a menu on the
    // handle or the line, and only the flag tells that it does not belong to the present one.
    if (mHasValueAdapter && mValueAdapter)
        objects.append(qMakePair(static_cast<QObject*>(mValueAdapter), 1));
    if (mHorizontalAdapter)
        objects.append(qMakePair(static_cast<QObject*>(mHorizontalAdapter), 1));
    IWorkspace* workspace = GetCurrentWorkspace();
    ZSmartToolBox* handle = GetHandle();
    if (!workspace || !handle)
        return;
    workspace->ShowItemPropertyDialog(
        this, objects, mapRectFromItem(handle->parentItem(), handle->geometry()), QUuid());
}

// The buttons are created under the tool's parent widget, not under the tool, so they are cleared
// explicitly before the removal is requested.
void VNSpanMultiPlotAreaCoordinatesTool::SlotDeleteMultiCoordinateTool()
{
    ClearFloatingButtons();
    RequestRemoval();
}

// Serves both adapters and tells them apart by sender(), so a direct call does nothing. Changing a
// format in the panel turns the matching override on by itself. A replaced value adapter still
// waiting for deletion no longer equals mValueAdapter, and its signals have no effect.
void VNSpanMultiPlotAreaCoordinatesTool::SlotNumberFormatterTriggered()
{
    QObject* from = sender();
    if (from && from == mHorizontalAdapter) {
        mOverrideHorizontal = true;
        emit UpdateProperty(this, "OverrideXAxisNumberFormatter", true);
        mNumberFormatter = mHorizontalAdapter->GetFormatter();
        ShowXValue(mCurrentX);
    } else if (from && from == mValueAdapter) {
        mOverrideValue = true;
        emit UpdateProperty(this, "OverrideYAxisNumberFormatter", true);
        ApplyValueFormat(true);
    }
}

void VNSpanMultiPlotAreaCoordinatesTool::MarkStepButtonsHovered()
{
    for (ZToolFloatingButtonItem* button : { mStepLeftButton.data(), mStepRightButton.data() }) {
        if (button)
            button->mKeepVisible = true;
    }
}

// Left is a step down and right a step up, as with the arrow keys. The buttons ask for the small
// step, and both are checked again afterwards because a step can reach or leave the end of the
// data.
void VNSpanMultiPlotAreaCoordinatesTool::SlotMoveLeftPressed()
{
    MarkStepButtonsHovered();
    RequestStepDown(false);
    UpdateStepAvailability();
}

void VNSpanMultiPlotAreaCoordinatesTool::SlotMoveRightPressed()
{
    MarkStepButtonsHovered();
    RequestStepUp(false);
    UpdateStepAvailability();
}

// Connected for the two step buttons only. Clearing the member keeps UpdateStepAvailability and
// MarkStepButtonsHovered from touching a button that is about to go.
void VNSpanMultiPlotAreaCoordinatesTool::SlotFloatingButtonAboutToBeDeleted()
{
    QObject* button = sender();
    if (!button)
        return;
    if (button == mStepLeftButton.data() || button == mStepRightButton.data()) {
        disconnect(button, nullptr, this, SLOT(SlotFloatingButtonAboutToBeDeleted()));
        if (button == mStepLeftButton.data())
            mStepLeftButton = nullptr;
        else
            mStepRightButton = nullptr;
    }
}

void VNSpanMultiPlotAreaCoordinatesTool::SlotShowButtonsOnCreateTimerElapsed()
{
    // The buttons may have been cleared, or not yet created, when the timer fires, hence the
    // check.
    if (ZFloatingButtonContainer* container = GetFloatingButtons())
        container->ShowButtons();
}

// Menus, buttons and keys

void VNSpanMultiPlotAreaCoordinatesTool::OnValueBoxContextMenu(
    QGraphicsSceneContextMenuEvent* event, ZSmartToolBox* box)
{
    // Reset first, so that a menu on the handle, which matches no readout below, offers no value
    // format left from an earlier menu.
    mHasValueAdapter = false;
    IWorkspace* workspace = GetCurrentWorkspace();
    if (!workspace) {
        if (event)
            event->ignore();
        return;
    }
    // One handler serves the handle and the readouts; the box tells which was clicked. A readout
    // without a bundle is passed over, as it has no data to take a format from.
    for (const std::unique_ptr<BundleReadout>& readout : GetReadouts()) {
        if (!readout->annotation || readout->annotation->GetBox() != box || !readout->bundle)
            continue;
        // The previous adapter may still be shown by a panel: it goes once control is back.
        if (mValueAdapter)
            mValueAdapter->deleteLater();
        mValueAdapter = new PropertyNumberFormatterAdapter();
        mValueAdapter->SetCategory(mValueCategory);
        mValueAdapter->SetFormatter(readout->formatter);
        // Connected only after the formatter is set, for the same reason as the horizontal
        // adapter: presenting a format must not switch the override on.
        connect(mValueAdapter, &PropertyNumberFormatterAdapter::SignalNumberFormatterChanged, this,
            &VNSpanMultiPlotAreaCoordinatesTool::SlotNumberFormatterTriggered);
        mValueAdapterBundle = readout->bundle;
        mHasValueAdapter = true;
        break;
    }
    QList<QObject*> objects { this };
    if (mHasValueAdapter)
        objects.append(mValueAdapter);
    // The flag and the adapter have to be final by now, because GetMetaData answers for the value
    // override according to mHasValueAdapter.
    workspace->ShowPropertyContextMenu(objects);
    if (event)
        event->accept();
}

// The line belongs to no single series, so the flag is cleared and the menu offers only the tool's
// own properties.
void VNSpanMultiPlotAreaCoordinatesTool::OnLineRightClicked()
{
    ClearFloatingButtons();
    mHasValueAdapter = false;
    if (IWorkspace* workspace = GetCurrentWorkspace())
        workspace->ShowPropertyContextMenu({ this });
}

void VNSpanMultiPlotAreaCoordinatesTool::OnBoxMouseReleased(bool& handled, ZMouseReleaseEventArgs& args)
{
    // The base class handles the release first, so that the buttons are judged by the place where
    // the tool ends up.
    ZSpanMultiplePlotAreaTool::OnBoxMouseReleased(handled, args);
    UpdateStepAvailability();
}

void VNSpanMultiPlotAreaCoordinatesTool::UpdateStepAvailability()
{
    if (mStepLeftButton)
        mStepLeftButton->setEnabled(CanStepDown());
    if (mStepRightButton)
        mStepRightButton->setEnabled(CanStepUp());
}

// Places the buttons around the handle's box and makes none when the container, handle or parent
// is missing.
void VNSpanMultiPlotAreaCoordinatesTool::CreateFloatingButtons(ZFloatingButtonContainer* container)
{
    ZSmartToolBox* handle = GetHandle();
    QGraphicsWidget* parent = parentWidget();
    if (!container || !handle || !parent)
        return;
    // The buttons live in the parent widget's coordinates. For a box from x 100 to 160 with its
    // top at 50, delete goes to (165, 47), step left to (83, 6) and step right to (133, 6).
    const QRectF b = handle->mapRectToItem(parent, handle->rect());
    const auto add = [&](const char* image, const QPointF& position, int tipId) {
        ZToolFloatingButtonItem* button = container->AddButton(
            ZResourceManager::GetImagePath(QString::fromLatin1(image)), parent, position, true);
        button->setZValue(100);
        button->setToolTip(ZResourceManager::GetString(tipId));
        return button;
    };
    ZToolFloatingButtonItem* remove = add("deleteTool.svg", QPointF(b.right() + 5, b.top() - 3), 12837);
    // No member is kept for the delete button: its click goes straight to the base class's slot
    // and its state does not change later.
    connect(remove, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
        &ZGraphTool::SlotDeleteToolPressed);
    mStepLeftButton = add("alignToLeft.svg", QPointF(b.center().x() - 44 - 3, b.top() - 44), 13468);
    connect(mStepLeftButton.data(), &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
        &VNSpanMultiPlotAreaCoordinatesTool::SlotMoveLeftPressed);
    mStepRightButton = add("alignToRight.svg", QPointF(b.center().x() + 3, b.top() - 44), 13469);
    connect(mStepRightButton.data(), &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
        &VNSpanMultiPlotAreaCoordinatesTool::SlotMoveRightPressed);
    for (ZToolFloatingButtonItem* button : { mStepLeftButton.data(), mStepRightButton.data() })
        connect(button, &ZToolFloatingButtonItem::AboutToBeDeleted, this,
            &VNSpanMultiPlotAreaCoordinatesTool::SlotFloatingButtonAboutToBeDeleted);
    // New buttons start with the state that fits the present position, not enabled until the first
    // step.
    UpdateStepAvailability();
}

// Shift turns an arrow key into a large step. Keys not handled here are ignored, so that Qt can
// offer them to the parent item, and skip the update below.
void VNSpanMultiPlotAreaCoordinatesTool::keyReleaseEvent(QKeyEvent* event)
{
    const bool large = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        // Runs SlotDeleteMultiCoordinateTool through the constructor's connection and then returns
        // here, so the removal must not destroy the tool at once. The owner keeps it alive for the
        // undo.
        emit NotifyDeleteMultiCoordinateTool();
        break;
    case Qt::Key_Left:
    case Qt::Key_Down:
        RequestStepDown(large);
        break;
    case Qt::Key_Up:
    case Qt::Key_Right:
        RequestStepUp(large);
        break;
    default:
        event->ignore();
        return;
    }
    UpdateStepAvailability();
    event->accept();
}

// The undo texts

QString VNSpanMultiPlotAreaCoordinatesTool::GetCreateToolText() const
{
    return ZResourceManager::GetString(12835);
}

// The same text also names the annotation in the constructor and the mouse release below; changing
// its resource changes all three.
QString VNSpanMultiPlotAreaCoordinatesTool::GetMoveToolText() const
{
    return ZResourceManager::GetString(12836);
}

QString VNSpanMultiPlotAreaCoordinatesTool::GetDeleteToolText() const
{
    return ZResourceManager::GetString(12837);
}

QString VNSpanMultiPlotAreaCoordinatesTool::GetReleaseMouseText() const
{
    return ZResourceManager::GetString(12836);
}

QString VNSpanMultiPlotAreaCoordinatesTool::GetMoveLabelText() const
{
    return ZResourceManager::GetString(12838);
}

QString VNSpanMultiPlotAreaCoordinatesTool::GetStepUpText() const
{
    return ZResourceManager::GetString(12842);
}

QString VNSpanMultiPlotAreaCoordinatesTool::GetStepDownText() const
{
    return ZResourceManager::GetString(12843);
}

// Metadata

QString VNSpanMultiPlotAreaCoordinatesTool::GetMetaData(QString propertyName)
{
    ZPropertyMetaData data(propertyName);
    data.SetCategory(ZResourceManager::GetString(12839));
    data.SetVisible(true);
    // A zero for the last id means that no longer help text is set.
    const auto texts = [&](int name, int tip, int whatsThis) {
        data.SetDisplayName(ZResourceManager::GetString(name));
        data.SetToolTip(ZResourceManager::GetString(tip));
        if (whatsThis)
            data.SetWhatsThis(ZResourceManager::GetString(whatsThis));
    };
    if (propertyName == QLatin1String("ToolRequestedDelete")) {
        texts(11301, 11302, 11302);
        data.SetCheckable(true);
        data.SetFacing(4);
        data.SetUserControlledUndoCommand(true);
    } else if (propertyName == QLatin1String("Properties")) {
        texts(11283, 11284, 0);
        data.SetFacing(4);
        data.SetMenuSeparatorBefore(true);
        data.SetIcon(QStringLiteral("general_Options.ico"));
    } else if (propertyName == QLatin1String("MultiPlotAreaToolSnapToPixelDistance")) {
        texts(11299, 11300, 11300);
        data.SetCheckable(true);
        data.SetFacing(1);
        data.SetIntRange(MinimumSnapDistance, MaximumSnapDistance, 1);
    } else if (propertyName == QLatin1String("SnapToData")) {
        texts(12840, 12840, 12841);
        data.SetCheckable(true);
        data.SetFacing(4);
    } else if (propertyName == QLatin1String("OverrideXAxisNumberFormatter")) {
        // Replaces the general category with the one given to the horizontal adapter, which puts
        // the check box and the format it governs in one group.
        data.SetCategory(mHorizontalCategory);
        texts(11321, 11322, 11323);
        data.SetCheckable(true);
        data.SetFacing(1);
        data.SetIntRange(1, 15, 1);
    } else if (propertyName == QLatin1String("OverrideYAxisNumberFormatter") && mHasValueAdapter) {
        data.SetCategory(mValueCategory);
        texts(11321, 11325, 11326);
        data.SetCheckable(true);
        data.SetFacing(1);
        data.SetIntRange(1, 15, 1);
    }
    return data.ToXml();
}

// Saved settings

void VNSpanMultiPlotAreaCoordinatesTool::WriteSettings(QDomNode& parent)
{
    QDomDocument document = parent.isDocument() ? parent.toDocument() : parent.ownerDocument();
    QDomElement element = document.createElement(QLatin1String(ElementName));
    XmlWriteIntAttribute(element, SpanDistanceKey, mSnapDistance);
    // A step lands on a series' point without the drag's snap: the tool is on data all the same.
    bool connected = mSnapped;
    // Hidden readouts do not count: with mSnapped false, one visible snapped series writes 1, but
    // a hidden one alone writes 0. ReadSettings puts the result into mSnapped.
    for (const std::unique_ptr<BundleReadout>& readout : GetReadouts())
        connected = connected || (readout->visible && readout->snapped);
    XmlWriteIntAttribute(element, SpanConnectedKey, connected ? 1 : 0);
    XmlWriteIntAttribute(element, SpanSnapKey, mSnapToData ? 1 : 0);
    XmlWriteDoubleAttribute(element, SpanXKey, mCurrentX);
    ZRestrictedMoveTool::WriteSettings(element);
    // Written even when the override is off; the flags that follow say whether it applies.
    XmlWriteNumberFormatter(element, SpanXFormatKey, mNumberFormatter);
    XmlWriteIntAttribute(element, SpanOverrideXKey, mOverrideHorizontal ? 1 : 0);
    XmlWriteIntAttribute(element, SpanOverrideYKey, mOverrideValue ? 1 : 0);
    for (const std::unique_ptr<BundleReadout>& readout : GetReadouts()) {
        // A readout without a bundle has no id under which ReadSettings could find it again.
        if (!readout->bundle)
            continue;
        QDomElement label = document.createElement(SpanLabelKey);
        label.setAttribute(SpanEuidKey, readout->bundle->GetInputToken(1).GetEUID().toString());
        XmlWriteIntAttribute(label, SpanConnectedKey, readout->snapped ? 1 : 0);
        XmlWriteNumberFormatter(label, SpanYFormatKey, readout->formatter);
        element.appendChild(label);
    }
    parent.appendChild(element);
}

// The order matters: snap and base settings, then formats and overrides, then the labels, then the
// x, and the texts last. A node that is no element changes no setting and only ends a drag and
// redraws the values.
void VNSpanMultiPlotAreaCoordinatesTool::ReadSettings(const QDomNode& node)
{
    const QDomElement element = node.toElement();
    if (!element.isNull()) {
        int distance = 0;
        if (element.hasAttribute(SpanDistanceKey)) {
            if (XmlReadIntAttribute(element, SpanDistanceKey, distance))
                SetSnapDistance(distance);
            else
                qWarning().noquote() << "VNSpanMultiPlotAreaCoordinatesTool:" << SpanDistanceKey
                                     << "is no number; ignored";
        }
        bool flag = false;
        // The snap setting first: setting it drops the connection, which the file then gives back.
        if (ReadSpanFlag(element, SpanSnapKey, flag))
            SetSnapToData(flag);
        if (ReadSpanFlag(element, SpanConnectedKey, flag))
            mSnapped = flag;
        ZSpanMultiplePlotAreaTool::ReadSettings(element);
        ZNumberFormatter formatter;
        if (XmlReadNumberFormatter(element, SpanXFormatKey, formatter)) {
            mNumberFormatter = formatter;
            if (mHorizontalAdapter) {
                // Given, not chosen: the override follows the saved flag below.
                const QSignalBlocker blocker(mHorizontalAdapter);
                mHorizontalAdapter->SetFormatter(mNumberFormatter);
            }
        }
        // The members are set directly, since the setters would emit UpdateProperty and could
        // replace the format just read.
        if (ReadSpanFlag(element, SpanOverrideXKey, flag))
            mOverrideHorizontal = flag;
        if (ReadSpanFlag(element, SpanOverrideYKey, flag))
            mOverrideValue = flag;
        for (QDomElement label = element.firstChildElement(SpanLabelKey); !label.isNull();
             label = label.nextSiblingElement(SpanLabelKey)) {
            const QUuid euid(label.attribute(SpanEuidKey));
            // Qt gives a null id for missing or malformed text; such a label is skipped before it
            // could match a series whose own id is null.
            if (euid.isNull())
                continue;
            for (const std::unique_ptr<BundleReadout>& readout : GetReadouts()) {
                // Matched by the id of the value data, not by position, so a changed order of
                // series does no harm. A label whose series is gone is ignored, and readouts that
                // share an id all take its settings.
                if (!readout->bundle || readout->bundle->GetInputToken(1).GetEUID() != euid)
                    continue;
                ZNumberFormatter own;
                if (XmlReadNumberFormatter(label, SpanYFormatKey, own))
                    readout->formatter = own;
                if (ReadSpanFlag(label, SpanConnectedKey, flag))
                    readout->snapped = flag;
            }
        }
        if (element.hasAttribute(SpanXKey)) {
            bool ok = false;
            const double x = XmlDoubleAttributeOr(element, SpanXKey, 0.0, &ok);
            ZPlotArea* first = GetPlotAreas().value(0);
            ZLinearAxis* axis = first ? first->GetIndependentAxis() : nullptr;
            // Not-a-number stands for a missing axis or unreadable text, so the one finite test
            // below covers both and also an x the axis cannot place.
            const double pixel = axis && ok ? axis->ValueToPixel(x) : std::nan("");
            if (ok && std::isfinite(x) && std::isfinite(pixel)) {
                // The line stands at the saved x, whatever the handle's saved box said; every series
                // is asked for its value there, and no nearest point asked for where the new tool was
                // placed moves it away.
                DropPendingNearest();
                // The axis counts pixels from the left edge of the data region: with the edge at
                // 60 and a pixel of 140.5 the line stands at 200.5. The handle keeps its height.
                const double line = GetDataRegion().left() + pixel;
                ApplyPosition(CurrentSnapStates(), QPointF(line, GetHandleCentre().y()));
                // Shown from the saved number itself, not from one worked back from the pixel
                // position.
                ShowXValue(x);
                // The value's text changes the handle's width: it stays centred on the line.
                MoveHandleCentreX(line);
            } else {
                qWarning().noquote() << "VNSpanMultiPlotAreaCoordinatesTool:" << SpanXKey
                                     << "is not a finite number; ignored";
            }
        }
    }
    // A restored tool is not being dragged, whatever was under way before loading.
    mDragging = false;
    // Redraws the values already held, now that formats and overrides are known; shownValue itself
    // does not change.
    for (const std::unique_ptr<BundleReadout>& readout : GetReadouts())
        ShowReadoutValue(*readout, readout->shownValue);
}
