/*
 * Sets up the oscilloscope pane: its axes, trace look, colours and ranges are fixed in the
 * constructor, which ends by registering with the experiment controller; the destructor takes that
 * registration back. CreateRenderSet serves both the constructor and later callers, so new render
 * sets start alike. The remaining methods narrow the graph pane's behaviour: hidden properties,
 * framework content only when saving and loading, a swallowed key and a single hover button.
 */
#include "CrossPlatform/graph/VNPlotAreaScope.h"

#include "CrossPlatform/graph/VNScopeRenderSet.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZAxisUsage.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetAggregator.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/settings/ZSettings.h"

#include <QKeyEvent>

#include <algorithm>

namespace {

// The colour of the scope's grid and origin lines unless the settings hold another.
QColor ScopeLineColour()
{
    QColor colour(Qt::lightGray);
    // 166 of 255 is about 65 % opaque, so what lies behind the lines shows through.
    colour.setAlpha(166);
    return colour;
}

} // namespace

VNPlotAreaScope::VNPlotAreaScope(QGraphicsItem* parent, IPlotAreaOwner* owner,
    ZData::IDataBundle* independentSourceProvider, bool createDependentAxis)
    : VNPlotArea(parent, owner, nullptr, independentSourceProvider, false)
{
    mPlotAreaFlag = false;
    // The render set is made only together with its axis. With the flag off, this constructor adds
    // neither a left axis nor a render set.
    if (createDependentAxis) {
        ZLinearAxis* axis = CreateLinearAxis(false);
        AddAxis(axis, ZAxisUsage(this, ZAxisUsage::LeftRole, 0));
        // Inside a constructor a virtual call reaches this class's own version, so an override in
        // a subclass would not be used here.
        ZRenderSet* renderSet = CreateRenderSet();
        renderSet->SetDependentAxis(axis);
        AddRenderSet(renderSet);
    }
    // The independent axis the pane has so far is taken out and a new one put in its place, before
    // any setting below that addresses the independent axis.
    RemoveIndependentAxis();
    ZLinearAxis* time = CreateLinearAxis(true);
    time->SetScaleValueFont(ZPlotAreaAppearanceControl::mFont);
    SetIndependentAxis(time);
    // The axis takes the bundle's first input as its measurement; without a provider it is given
    // none.
    if (ZData::IDataBundle* provider = GetAxisBundleSource())
        SetIndependentMeasurement(provider->GetInputToken(0));

    // The look of new traces: a thin continuous line.
    mShowDataPoints = false;
    // The fields of this group are written directly, so each needs its Changed call to announce
    // the new value. A further default added here needs both steps.
    ShowDataPointsChanged();
    mShowDataSymbol = false;
    ShowDataSymbolChanged();
    mUseSolidLine = true;
    UseSolidLineChanged();
    mLineThicknessSetting = 2;
    LineThicknessSettingChanged();
    mAntialiasedDrawing = true;
    AntialiasedDrawingChanged();

    // The person's saved colours and border win; the values given here apply only where the
    // settings hold none.
    const ZSettings settings;
    SetOriginColor(ReadSettingsColour(settings, QStringLiteral("OriginColor"), ScopeLineColour()));
    GetDataArea()->SetShowBorder(settings.ReadBool(QStringLiteral("DrawBorder"), false));
    SetMajorGridLineColor(
        ReadSettingsColour(settings, QStringLiteral("MajorGridLineColor"), ScopeLineColour()));
    SetMinorGridLineColor(
        ReadSettingsColour(settings, QStringLiteral("MinorGridLineColor"), ScopeLineColour()));
    SetShowMinorGridLines(false);

    // The limits get the values -1 and 10 but are both switched off, so they do not bound the time
    // axis.
    SetLowerLimit(-1, IndependentAxisOnly);
    SetHasLowerLimit(false, IndependentAxisOnly);
    SetUpperLimit(10, IndependentAxisOnly);
    SetHasUpperLimit(false, IndependentAxisOnly);

    // Ten divisions across the screen's time and the traces' level, five labelled on the time axis.
    SetAxisFixedDivisionCount(5, IndependentAxisOnly);
    SetAxisMajorTickLength(10, IndependentAxisOnly);
    SetAxisFixedDivisionCount(10, DependentAxes);

    mAutoScalingBehaviorWhenDataPointChanges = 0;
    SetAutoScalingBehaviorWhenDataPointChanges(0);
    mAutoScalingBehaviorWhenNewDataSetAdded = 0;
    SetBehaviorWhenNewDataSetAdded(1);

    // Split into the 5 fixed divisions set above, this range gives 0.002 s for each.
    if (ZLinearAxis* axis = GetIndependentAxis())
        axis->SetRange(0, 0.01);
    // Comes last, so that no controller event can reach a pane that is still being set up.
    SubscribeController(true);
}

VNPlotAreaScope::~VNPlotAreaScope()
{
    // The controller's events must not keep handlers that point to a destroyed pane.
    SubscribeController(false);
}

void VNPlotAreaScope::SubscribeController(bool subscribe)
{
    using namespace ExperimentControls;
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (!control)
        return;
    // Adding and removing run through the same list below, so the destructor takes back exactly
    // the kinds of handler the constructor added. A new event needs just one more line.
    const auto follow = [this, subscribe](auto& event, auto handler) {
        if (subscribe)
            event.AddHandler(ZTwoArgDelegate(this, handler));
        else
            event.RemoveHandler(ZTwoArgDelegate(this, handler));
    };
    // The template argument has to be the argument type of the event it is attached to, which is
    // why it differs down the list.
    follow(control->StateChanging, &VNPlotAreaScope::IgnoreControllerEvent<ZExperimentControlEventArgs>);
    follow(control->StateChanged, &VNPlotAreaScope::IgnoreControllerEvent<ZExperimentControlEventArgs>);
    follow(
        control->RecordingModeChanged, &VNPlotAreaScope::IgnoreControllerEvent<ZExperimentControlEventArgs>);
    follow(control->ActiveSettingsChanging,
        &VNPlotAreaScope::IgnoreControllerEvent<ZExperimentControlEventArgs>);
    follow(control->SettingsChanged, &VNPlotAreaScope::IgnoreControllerEvent<ZExperimentControlEventArgs>);
    follow(control->SamplingStarted, &VNPlotAreaScope::IgnoreControllerEvent<ZEventArgs>);
    follow(control->RunCreated, &VNPlotAreaScope::IgnoreControllerEvent<ZRunEventArgs>);
    follow(control->RunRemoved, &VNPlotAreaScope::IgnoreControllerEvent<ZRunEventArgs>);
    follow(control->RunDeleted, &VNPlotAreaScope::IgnoreControllerEvent<ZRunEventArgs>);
    follow(control->RunRestored, &VNPlotAreaScope::IgnoreControllerEvent<ZRunEventArgs>);
    follow(control->CurrentRunChanged, &VNPlotAreaScope::IgnoreControllerEvent<ZRunEventArgs>);
    follow(control->SamplingRateChanged, &VNPlotAreaScope::IgnoreControllerEvent<ZSamplingRateEventArgs>);
}

ZRenderSet* VNPlotAreaScope::CreateRenderSet()
{
    auto* renderSet = new VNScopeRenderSet(this, GetRenderSetAggregator());
    renderSet->SetFont(ZPlotAreaAppearanceControl::mFont);
    // Asked for nearest points and ranges only once it is added and shown here.
    renderSet->SetRenderSetAggregator(nullptr);
    return renderSet;
}

QString VNPlotAreaScope::GetMetaData(const QString& propertyName)
{
    struct Entry
    {
        const char* name;
        int display, toolTip, whatsThis;
    };
    // Holds resource ids, not texts: the table is built once, while the strings are looked up at
    // every call.
    static const Entry entries[] = {
        { "ShowRunSymbols", 11192, 11193, 11194 },
        { "ShowDataPoints", 11200, 11201, 11202 },
        { "ShowConnectingLines", 11212, 11213, 11214 },
    };
    // The whole name has to match, including upper and lower case.
    const auto entry = std::find_if(std::begin(entries), std::end(entries),
        [&](const Entry& e) { return propertyName == QLatin1String(e.name); });
    if (entry == std::end(entries))
        return VNPlotArea::GetMetaData(propertyName);
    ZPropertyMetaData data(propertyName);
    data.SetDisplayName(ZResourceManager::GetString(entry->display));
    data.SetToolTip(ZResourceManager::GetString(entry->toolTip));
    data.SetWhatsThis(ZResourceManager::GetString(entry->whatsThis));
    data.SetFacing(4);
    data.SetUserControlledUndoCommand(true);
    data.SetVisible(false);
    return data.ToXml();
}

void VNPlotAreaScope::Save(QDomNode& parent)
{
    ZPlotArea::Save(parent);
}

void VNPlotAreaScope::Load(const QDomNode& parent)
{
    // Has to go to the same base class as Save, since both pass over the graph pane's own version.
    ZPlotArea::Load(parent);
}

bool VNPlotAreaScope::IsAxisUsageShared(const ZAxisUsage& usage) const
{
    // With one left axis 1 > 1 is false and the axis counts as alone; with two it is shared. Other
    // roles keep the framework's rule.
    if (usage.mAxisRole == ZAxisUsage::LeftRole)
        return GetLeftAxes().size() > 1;
    return ZPlotArea::IsAxisUsageShared(usage);
}

void VNPlotAreaScope::keyPressEvent(QKeyEvent* event)
{
    // The key code ignores modifiers, so Ctrl+X is swallowed as well. Accepting the event and
    // returning keeps it from the graph pane's handler.
    if (event->key() == Qt::Key_X) {
        event->accept();
        update();
        return;
    }
    VNPlotArea::keyPressEvent(event);
}

void VNPlotAreaScope::CreateFloatingButtons(ZFloatingButtonContainer* container)
{
    // Every case that makes no button also marks the tool buttons as not shown, so the flag does
    // not stay on from an earlier hover.
    if (GetHoverState() != 1 || !GetHoverMarker() || !container) {
        SetToolButtonsShown(false);
        return;
    }
    SetToolButtonsShown(true);
    constexpr double spacing = ZToolFloatingButtonItem::ButtonSize;
    const QPointF mouse = mapFromScene(mLastHoverPosition);
    double y = mouse.y() - 1.5 * spacing;
    // The button starts one and a half sizes above the mouse. If that is above the pane, the
    // offset is cancelled and it goes 25 below the mouse instead: for a size of 20 and a mouse at
    // 10, y is -20 and becomes 35.
    if (y < 0)
        y += 1.5 * spacing + 25;
    ZToolFloatingButtonItem* button
        = container->AddButton(ZResourceManager::GetImagePath(QStringLiteral("coordinateTool.svg")), this,
            QPointF(mouse.x() - spacing / 2, y), true);
    // Stacks the button above sibling items with a lower z value.
    button->setZValue(100);
    button->setToolTip(ZResourceManager::GetString(12832));
    connect(button, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
        &VNPlotAreaScope::SlotCreateCoordinateTool);
}
