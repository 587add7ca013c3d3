/*
 * Builds the frequency pane's axes and render sets, holds the settings its FFT bundles share and
 * passes changes on to them. A setter changes the bundles first and then brings the capture into
 * line, through UpdateCaptureWindow after a change of size and through UpdateCapture after one of
 * normalisation or on leaving manual mode. The constructor subscribes to the controller, which
 * also creates the frame trigger, and the destructor undoes this in the opposite order. Load
 * restores the saved flags and unit before it refreshes the labels, since the refresh reads them.
 */
#include "CrossPlatform/graph/VNPlotAreaFFT.h"

#include "CrossPlatform/graph/VNRedoUndoVNPlotAreaFFTIncreaseDecreaseSampleSize.h"
#include "CrossPlatform/graph/VNRenderSetFFT.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleFFT.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZTriggerManager.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZAxisUsage.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetAggregator.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSelector.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QDomElement>
#include <QKeyEvent>
#include <QLoggingCategory>

#include <algorithm>

namespace {
Q_LOGGING_CATEGORY(fftPaneLog, "velmarin.graph.fftpane")

const QString NormalizationKey = QStringLiteral("SpectralAnalyzerNormalization");
// Save and Load share these attribute names. If one is renamed, Load misses the value in existing
// files: normalisation and manual mode then read as off, and the unit stays what the pane has.
const QString UnitTypeKey = QStringLiteral("IndependentAxisUnitType");
const QString ManualModeKey = QStringLiteral("SpectralAnalyzerManualMode");
constexpr int FrequencyLabelText = 11043;
// UpdateRenderSetLabel puts the selector's text into this string with arg, so each translation
// needs a marker such as %1; without one Qt warns and the quantity's own name is lost.
constexpr int NormalizedLabelText = 11048;

// The frequency units the axis offers, Hz first.
constexpr int FrequencyUnits[] = { 7936, 7937, 7938, 7939 };

// The label has the unit's name built in, so it must be made anew and handed to the selector
// whenever mFrequencyUnit changes.
QString FrequencyAxisLabel(int unit)
{
    return BuildMeasurementLabel(ZResourceManager::GetString(FrequencyLabelText),
        ZHWResourceInfo::Instance().GetUnitName(unit), false, false);
}

// A unit from a file: a frequency unit, or the one the pane has.
int ReadFrequencyUnit(const QDomElement& element, int current)
{
    bool ok = false;
    // An empty or non-numeric attribute clears ok; a number such as 12 parses but then fails the
    // list, while 7937 passes both tests.
    const int unit = element.attribute(UnitTypeKey).toInt(&ok);
    if (ok
        && std::find(std::begin(FrequencyUnits), std::end(FrequencyUnits), unit) != std::end(FrequencyUnits))
        return unit;
    qCInfo(fftPaneLog) << "the saved frequency unit" << element.attribute(UnitTypeKey)
                       << "is no frequency unit; the pane keeps" << current;
    return current;
}

// A size from the display or a file: the power of two at or below it within the bundles' bounds.
unsigned ClampSampleSize(unsigned size)
{
    // Doubling starts at the minimum, so a size below it, 0 included, is raised to the minimum.
    // With bounds that include 512 and 1024, a size of 1000 gives 512, because the next step,
    // 1024, would exceed it. The result is a power of two as long as the minimum is one.
    unsigned clamped = ZDataBundleFFT::MinimumSampleSize;
    while (clamped < ZDataBundleFFT::LargestSampleSize && clamped * 2 <= size)
        clamped *= 2;
    if (clamped != size)
        qCInfo(fftPaneLog) << "the sample size" << size << "is held to" << clamped;
    return clamped;
}

} // namespace

// The virtual calls in this constructor reach this class's own CreateLinearAxis and
// CreateRenderSet, not those of a class derived from it.
VNPlotAreaFFT::VNPlotAreaFFT(QGraphicsItem* parent, IPlotAreaOwner* owner,
    ZGraphVisualLayerer* displayContext, bool createDependentAxis,
    ZData::IDataBundle* independentSourceProvider, bool manualMode, bool normalisation)
    : VNPlotArea(parent, owner, displayContext, independentSourceProvider, false)
    , mManualMode(manualMode)
    , mNormalization(normalisation)
{
    if (createDependentAxis) {
        ZLinearAxis* axis = CreateLinearAxis(false);
        AddAxis(axis, ZAxisUsage(this, ZAxisUsage::LeftRole, 0));
        ZRenderSet* renderSet = CreateRenderSet();
        renderSet->SetDependentAxis(axis);
        AddRenderSet(renderSet);
    }
    // Any independent axis already present goes first, so that the frequency axis made below takes
    // its place.
    RemoveIndependentAxis();
    if (independentSourceProvider) {
        // The unit has to be known before CreateLinearAxis(true), which writes it into the
        // selector's label. A provider with 7937 starts the pane in kHz; one without a frequency
        // unit leaves it at 7936.
        const int unit = independentSourceProvider->GetInputUnit(0);
        if (std::find(std::begin(FrequencyUnits), std::end(FrequencyUnits), unit) != std::end(FrequencyUnits))
            mFrequencyUnit = unit;
    }
    // Adopting the axis makes the pane its customer.
    ZLinearAxis* frequency = CreateLinearAxis(true);
    frequency->SetScaleValueFont(ZPlotAreaAppearanceControl::mFont);
    SetIndependentAxis(frequency);
    if (independentSourceProvider)
        SetIndependentMeasurement(independentSourceProvider->GetInputToken(0));

    // Without a controller this does nothing and mTriggerManager stays null, which the capture
    // methods check for.
    SubscribeController(true);

    // Each default goes into its field before the matching Changed call, so that whatever reacts
    // to the call reads the new value.
    mShowDataPoints = false;
    ShowDataPointsChanged();
    mShowDataSymbol = false;
    ShowDataSymbolChanged();
    mShowConnectingLines = true;
    ShowConnectingLinesChanged();
    mUseSolidLine = true;
    UseSolidLineChanged();
    mConnectingLineStyle = 4;
    ConnectingLineStyleChanged();
    mLineThicknessSetting = 1;
    LineThicknessSettingChanged();
    mUseBlackForConnectingLine = true;
    UseBlackForConnectingLineChanged();
    mFillDescenderOrRectangle = true;
    FillDescenderOrRectangleChanged();
    mColorChoiceStrategy = 2;
    ColorChoiceStrategyChanged();

    mAutoScalingBehaviorWhenDataPointChanges = 0;
    SetAutoScalingBehaviorWhenDataPointChanges(0);
}

VNPlotAreaFFT::~VNPlotAreaFFT()
{
    // Must come first: the handlers on the trigger's events are removed through mTriggerManager,
    // which is given back below, and no event may reach a pane that is being destroyed.
    SubscribeController(false);
    // Passing null deletes the source bundle the pane owns through the repository.
    SetSourceBundle(nullptr);
    // The frame trigger was made for this pane; the controller deletes only live managers.
    if (mTriggerManager) {
        ZExperimentControl* control = ZExperimentControl::Instance();
        if (mTriggerManager->IsRemoved())
            control->RestoreTrigger(mTriggerManager);
        control->RemoveTrigger(mTriggerManager, false);
        mTriggerManager = nullptr;
    }
}

// Removal builds new delegates from the same object and method as adding did, so both halves must
// name the same handlers. One that is added but not removed would still point at the pane after
// its end.
void VNPlotAreaFFT::SubscribeController(bool subscribe)
{
    using namespace ExperimentControls;
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (!control)
        return;
    if (subscribe) {
        control->StateChanged.AddHandler(ZTwoArgDelegate(this, &VNPlotAreaFFT::OnControllerStateChanged));
        control->StateChanging.AddHandler(ZTwoArgDelegate(
            this, &VNPlotAreaFFT::IgnoreEvent<IExperimentControl, ZExperimentControlEventArgs>));
        // The manager is made once and kept on a second subscription. CreateTrigger fills in the
        // member through its argument, hence the separate test before handlers are attached.
        if (!mTriggerManager)
            control->CreateTrigger(mTriggerManager, ZTriggerManager::FrameTrigger);
        if (mTriggerManager) {
            mTriggerManager->SensorSamplingRateChanged.AddHandler(
                ZTwoArgDelegate(this, &VNPlotAreaFFT::OnSamplingRateChanged));
            mTriggerManager->SensorSamplingRateChanging.AddHandler(ZTwoArgDelegate(this,
                &VNPlotAreaFFT::IgnoreEvent<IExperimentControl, Conditions::ZSensorSamplingRateEventArgs>));
        }
        return;
    }
    control->StateChanged.RemoveHandler(ZTwoArgDelegate(this, &VNPlotAreaFFT::OnControllerStateChanged));
    control->StateChanging.RemoveHandler(
        ZTwoArgDelegate(this, &VNPlotAreaFFT::IgnoreEvent<IExperimentControl, ZExperimentControlEventArgs>));
    // Only the handlers go here; the manager itself lives on until the destructor removes it.
    if (mTriggerManager) {
        mTriggerManager->SensorSamplingRateChanged.RemoveHandler(
            ZTwoArgDelegate(this, &VNPlotAreaFFT::OnSamplingRateChanged));
        mTriggerManager->SensorSamplingRateChanging.RemoveHandler(ZTwoArgDelegate(
            this, &VNPlotAreaFFT::IgnoreEvent<IExperimentControl, Conditions::ZSensorSamplingRateEventArgs>));
    }
}

// States other than 4 and 2 leave the frame mode alone. In state 4 the window decides: 512 samples
// at 1000 Hz need 512 × 0.001 × 1.04 = 0.532 s, more than half a second, so mode 2; at 2000 Hz it
// is 0.266 s, so mode 1.
void VNPlotAreaFFT::OnControllerStateChanged(
    ExperimentControls::IExperimentControl&, ExperimentControls::ZExperimentControlEventArgs& args)
{
    // Monitoring captures by the window; recording takes every sample.
    if (args.NewState == 4)
        UpdateTriggerMode();
    else if (args.NewState == 2 && mTriggerManager)
        mTriggerManager->SetFrameMode(0);
}

ZRenderSet* VNPlotAreaFFT::CreateRenderSet()
{
    // The set is constructed with the pane's aggregator but is handed out with none. The caller
    // has to add it to the pane, as the constructor does.
    auto* renderSet = new VNRenderSetFFT(this, GetRenderSetAggregator());
    renderSet->SetFont(ZPlotAreaAppearanceControl::mFont);
    renderSet->SetRenderSetAggregator(nullptr);
    return renderSet;
}

// The independent axis gets the frequency units and label; a dependent one starts with an empty
// custom name, which UpdateRenderSetLabel replaces while normalisation is on.
ZLinearAxis* VNPlotAreaFFT::CreateLinearAxis(bool isIndependent)
{
    ZLinearAxis* axis = VNPlotArea::CreateLinearAxis(isIndependent);
    if (ZDataSelectorGraphicsItem* selector = axis->GetDataSelector()) {
        if (isIndependent)
            SetUpFrequencySelector(selector);
        else if (auto* product = qobject_cast<VNDataSelector*>(selector))
            product->SetCustomName(QString());
    }
    // The limits are numbers in the axis's own unit: 1e8 means 100 MHz on an axis in Hz, but 1e11
    // Hz on one in kHz.
    axis->SetUpperLimit(1e8);
    axis->SetLowerLimit(0);
    axis->SetHasLowerLimit(true);
    return axis;
}

// Runs when the axis is made and again in Load, because the label depends on mFrequencyUnit, which
// the file may change.
void VNPlotAreaFFT::SetUpFrequencySelector(ZDataSelectorGraphicsItem* selector)
{
    QList<QPair<int, QString>> units;
    for (int unit : FrequencyUnits)
        units.append({ unit, ZHWResourceInfo::Instance().GetUnitName(unit) });
    selector->SetUnitChoices(units);
    selector->SetShowName(ZData::NamingConventionID::CustomName);
    selector->SetCustomName(FrequencyAxisLabel(mFrequencyUnit));
    // The selector may be edited to choose a unit, but its name may not be typed: the next change
    // of unit would overwrite it.
    selector->SetEditPermission(true);
    selector->SetNameEditMode(false);
}

bool VNPlotAreaFFT::IsFrequencyUnit(int unit)
{
    return std::find(std::begin(FrequencyUnits), std::end(FrequencyUnits), unit) != std::end(FrequencyUnits);
}

// Works on the pane's own axis, whichever selector is passed. It changes the stored unit and the
// label only; the numbers of the axis range are not converted here.
void VNPlotAreaFFT::UpdateIndependentAxisUnitDisplay(ZDataSelectorGraphicsItem*, ZData::UnitType::Enum unitID)
{
    // A bundle or selector without a frequency unit (-1 for none) leaves the pane's.
    if (!IsFrequencyUnit(int(unitID))) {
        qCInfo(fftPaneLog) << "the unit" << int(unitID) << "is no frequency unit; the axis keeps"
                           << mFrequencyUnit;
        return;
    }
    // Stored even when there is no axis, so that an axis created later is labelled with it.
    mFrequencyUnit = int(unitID);
    ZLinearAxis* axis = GetIndependentAxis();
    if (ZDataSelectorGraphicsItem* selector = axis ? axis->GetDataSelector() : nullptr)
        selector->SetCustomName(FrequencyAxisLabel(mFrequencyUnit));
}

// Renderers with no bundle or one of another kind drop out through the cast. The order matters to
// callers: the capture code takes the last entry as the source of the sampling rate.
QList<ZDataBundleFFT*> VNPlotAreaFFT::GetFFTBundles() const
{
    QList<ZDataBundleFFT*> bundles;
    for (ZRenderSet* renderSet : GetRenderSets()) {
        for (ZTwoDimensionDataRender* renderer : renderSet->GetRenderers()) {
            if (auto* bundle = dynamic_cast<ZDataBundleFFT*>(renderer->GetBundle()))
                bundles.append(bundle);
        }
    }
    return bundles;
}

QList<ZDataBundleFFT*> VNPlotAreaFFT::GetVisibleFFTBundles() const
{
    QList<ZDataBundleFFT*> bundles;
    for (ZRenderSet* renderSet : GetRenderSets()) {
        for (ZTwoDimensionDataRender* renderer : renderSet->GetRenderers()) {
            auto* bundle = dynamic_cast<ZDataBundleFFT*>(renderer->GetBundle());
            if (bundle && renderer->GetBasicProperties().mActive)
                bundles.append(bundle);
        }
    }
    return bundles;
}

// The result is also null when that renderer's bundle is not an FFT bundle. Whether the renderer
// is active plays no part.
ZDataBundleFFT* VNPlotAreaFFT::GetKeyBundle() const
{
    const ZRenderSet* first = GetRenderSet(0);
    if (!first || first->GetRenderers().isEmpty())
        return nullptr;
    return dynamic_cast<ZDataBundleFFT*>(first->GetRenderers().last()->GetBundle());
}

void VNPlotAreaFFT::SetLargestSampleSize(unsigned size)
{
    size = ClampSampleSize(size);
    // Hidden bundles take the limit too, so it already holds when they are shown. The stored value
    // serves ConfigureBundle for bundles that join later.
    for (ZDataBundleFFT* bundle : GetFFTBundles())
        bundle->SetMaximumSampleSize(size);
    mLargestSampleSize = size;
    UpdateCaptureWindow();
}

void VNPlotAreaFFT::SetSampleSize(unsigned size)
{
    size = ClampSampleSize(size);
    // A bundle's own maximum still applies: 4096 asked of one limited to 1024 sets 1024.
    // Recomputing is skipped when the setter returns false. mSampleSize is not written here;
    // TakeOverSampleSize does that.
    for (ZDataBundleFFT* bundle : GetVisibleFFTBundles()) {
        if (bundle->SetIdealSampleRequired(std::min(size, bundle->GetMaximumSampleSize())))
            bundle->Recompute();
    }
    UpdateCaptureWindow();
}

void VNPlotAreaFFT::SetManualMode(bool on)
{
    // The flag is set first because UpdateCapture returns at once while it is on. In manual mode,
    // ConfigureBundle gives the size taken over here to new bundles.
    mManualMode = on;
    if (on)
        TakeOverSampleSize();
    else
        UpdateCapture();
}

void VNPlotAreaFFT::SetNormalization(bool on)
{
    for (ZDataBundleFFT* bundle : GetFFTBundles())
        bundle->SetNormalization(on);
    // Must precede the loop below, since UpdateRenderSetLabel reads this member to decide on the
    // label.
    mNormalization = on;
    for (ZRenderSet* renderSet : GetRenderSets()) {
        if (auto* fft = dynamic_cast<VNRenderSetFFT*>(renderSet))
            UpdateRenderSetLabel(fft);
    }
}

void VNPlotAreaFFT::IncreaseSampleSize()
{
    // Sizes of 512 and 1024 become 1024 and 2048 where the bounds allow. The size is taken over
    // after each step, and the last pass, which sees all the new sizes, leaves 2048 in
    // mSampleSize.
    const QList<ZDataBundleFFT*> bundles = GetVisibleFFTBundles();
    for (ZDataBundleFFT* bundle : bundles) {
        bundle->IncreaseSampleSize();
        TakeOverSampleSize();
    }
    if (bundles.isEmpty())
        return;
    UpdateCaptureWindow();
    update();
}

void VNPlotAreaFFT::DecreaseSampleSize()
{
    const QList<ZDataBundleFFT*> bundles = GetVisibleFFTBundles();
    for (ZDataBundleFFT* bundle : bundles) {
        bundle->DecreaseSampleSize();
        TakeOverSampleSize();
    }
    if (bundles.isEmpty())
        return;
    // The window is measured by the largest of all the bundles, hidden ones included: halving a
    // visible 1024 does not shorten it while a hidden bundle still needs 2048.
    UpdateCaptureWindow();
    update();
}

void VNPlotAreaFFT::PushIncreaseSampleSize()
{
    // The visible bundles are collected now, when the command is made, not when it runs. The 1
    // marks an increase, as the 0 in PushDecreaseSampleSize marks a decrease.
    auto* command = new VNRedoUndoVNPlotAreaFFTIncreaseDecreaseSampleSize(this, 1, GetVisibleFFTBundles());
    command->setText(ZResourceManager::GetString(11079));
    ZUndoStack::PushOrRun(command);
}

void VNPlotAreaFFT::PushDecreaseSampleSize()
{
    auto* command = new VNRedoUndoVNPlotAreaFFTIncreaseDecreaseSampleSize(this, 0, GetVisibleFFTBundles());
    command->setText(ZResourceManager::GetString(11082));
    ZUndoStack::PushOrRun(command);
}

void VNPlotAreaFFT::GetSampleSizeInfo(unsigned& largest, int& count, bool& differ) const
{
    largest = 0;
    count = 0;
    differ = false;
    unsigned previous = 0;
    for (ZDataBundleFFT* bundle : GetVisibleFFTBundles()) {
        const unsigned size = bundle->GetIdealSampleRequired();
        // Comparing neighbours is enough, since sizes that are not all equal must change somewhere
        // along the list: 512, 1024, 512 gives 1024, 3 and true. The test of count keeps the first
        // size from being compared with the initial 0.
        if (count > 0 && size != previous)
            differ = true;
        largest = std::max(largest, size);
        previous = size;
        ++count;
    }
}

void VNPlotAreaFFT::TakeOverSampleSize()
{
    unsigned largest = 0;
    int count = 0;
    bool differ = false;
    GetSampleSizeInfo(largest, count, differ);
    // With no visible bundle the earlier size and its known flag stay, so hiding all curves does
    // not lose the size.
    if (count == 0)
        return;
    mSampleSize = int(largest);
    mSampleSizeKnown = true;
}

void VNPlotAreaFFT::UpdateRenderSetLabel(VNRenderSetFFT* renderSet)
{
    ZLinearAxis* axis = renderSet ? renderSet->GetDependentAxis() : nullptr;
    ZDataSelectorGraphicsItem* selector = axis ? axis->GetDataSelector() : nullptr;
    if (selector && mNormalization) {
        selector->SetShowName(ZData::NamingConventionID::CustomName);
        selector->SetCustomName(ZResourceManager::GetString(NormalizedLabelText).arg(selector->GetText()));
    }
    // Reached for a null render set and with normalisation off as well; callers rely on this to
    // refresh the capture.
    UpdateCapture();
}

QString VNPlotAreaFFT::GetMetaData(const QString& propertyName)
{
    struct Entry
    {
        // The name is matched exactly, including case. The next three fields are text numbers for
        // the resource manager; category and userUndo lead to a call only when true.
        const char* name;
        int display, toolTip, whatsThis;
        bool category;
        int facing;
        bool userUndo;
    };
    static const Entry entries[] = {
        { "LockOrigin", 12955, 12955, 12956, true, 5, false },
        { "LockScales", 12953, 12953, 12954, true, 5, false },
        { "ShowRunSymbols", 11192, 11193, 11194, false, 4, true },
        { "ShowDataPoints", 11200, 11201, 11202, false, 4, true },
        { "ShowConnectingLines", 11212, 11213, 11214, false, 4, true },
    };
    const auto entry = std::find_if(std::begin(entries), std::end(entries),
        [&](const Entry& e) { return propertyName == QLatin1String(e.name); });
    if (entry == std::end(entries))
        return VNPlotArea::GetMetaData(propertyName);
    ZPropertyMetaData data(propertyName);
    data.SetDisplayName(ZResourceManager::GetString(entry->display));
    data.SetToolTip(ZResourceManager::GetString(entry->toolTip));
    data.SetWhatsThis(ZResourceManager::GetString(entry->whatsThis));
    if (entry->category)
        data.SetCategory(ZResourceManager::GetString(11173));
    data.SetFacing(entry->facing);
    if (entry->userUndo)
        data.SetUserControlledUndoCommand(true);
    // Applies to all the properties in the table; a name that is not in it keeps what the base
    // class answers.
    data.SetVisible(false);
    return data.ToXml();
}

// The keys act directly, without an undo step. The comma and period keys reach all FFT bundles,
// the others only the key bundle; without one they are accepted but change nothing.
void VNPlotAreaFFT::keyPressEvent(QKeyEvent* event)
{
    ZDataBundleFFT* bundle = GetKeyBundle();
    switch (event->key()) {
    case Qt::Key_Comma:
        SetNormalization(true);
        break;
    case Qt::Key_Period:
        SetNormalization(false);
        break;
    case Qt::Key_F:
        if (bundle)
            bundle->CycleUpdateMode();
        break;
    case Qt::Key_BracketLeft:
        if (bundle)
            bundle->IncreaseSampleSize();
        break;
    case Qt::Key_BracketRight:
        if (bundle)
            bundle->DecreaseSampleSize();
        break;
    default:
        // Returns early so that the base class decides whether the event counts as accepted.
        VNPlotArea::keyPressEvent(event);
        return;
    }
    event->accept();
    update();
}

void VNPlotAreaFFT::keyReleaseEvent(QKeyEvent* event)
{
    // Ignoring the release lets Qt offer it to the parent item.
    event->ignore();
}

void VNPlotAreaFFT::Save(QDomNode& parent)
{
    VNPlotArea::Save(parent);
    // The base call has to come first, because the attributes are added to the element it writes;
    // if there is none, nothing is saved here.
    QDomElement element = parent.lastChildElement(QStringLiteral("ZPlotArea"));
    if (element.isNull())
        return;
    element.setAttribute(NormalizationKey, mNormalization ? 1 : 0);
    element.setAttribute(UnitTypeKey, mFrequencyUnit);
    // Load compares this word without regard to case and reads anything but TRUE as off.
    element.setAttribute(ManualModeKey, mManualMode ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

void VNPlotAreaFFT::Load(const QDomNode& parent)
{
    // These defaults are set before the base class loads, so that a value it reads from the file
    // can still replace them.
    mFillDescenderOrRectangle = false;
    FillDescenderOrRectangleChanged();
    mUseBlackForConnectingLine = false;
    UseBlackForConnectingLineChanged();
    mColorChoiceStrategy = 2;
    ColorChoiceStrategyChanged();
    VNPlotArea::Load(parent);
    const QDomElement element = parent.firstChildElement(QStringLiteral("ZPlotArea"));
    // A missing or unreadable number counts as off.
    mNormalization = element.attribute(NormalizationKey).toInt() != 0;
    // Must be known before the labels are refreshed at the end, since each refresh calls
    // UpdateCapture, which does nothing in manual mode.
    mManualMode = element.attribute(ManualModeKey).compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
    // A file without the attribute keeps the current unit without a log entry; an unusable value
    // keeps it too, but is logged.
    if (element.hasAttribute(UnitTypeKey))
        mFrequencyUnit = ReadFrequencyUnit(element, mFrequencyUnit);
    if (ZLinearAxis* axis = GetIndependentAxis()) {
        if (ZDataSelectorGraphicsItem* selector = axis->GetDataSelector()) {
            SetUpFrequencySelector(selector);
            // A frequency unit from the key bundle wins over the file's: with 7936 saved and a
            // bundle in 7937 the axis is labelled in kHz.
            if (ZDataBundleFFT* bundle = GetKeyBundle())
                UpdateIndependentAxisUnitDisplay(selector, ZData::UnitType::Enum(bundle->GetInputUnit(0)));
        }
        axis->SetUpperLimit(1e8);
        axis->SetHasUpperLimit(true);
        axis->SetLowerLimit(0);
        axis->SetHasLowerLimit(true);
    }
    for (ZRenderSet* renderSet : GetRenderSets()) {
        if (auto* fft = dynamic_cast<VNRenderSetFFT*>(renderSet))
            UpdateRenderSetLabel(fft);
    }
}

void VNPlotAreaFFT::CreateFloatingButtons(ZFloatingButtonContainer* container)
{
    // The buttons need hover state 1, a hover marker and a container; otherwise the tool buttons
    // are marked as not shown and nothing is added.
    if (GetHoverState() != 1 || !GetHoverMarker() || !container) {
        SetToolButtonsShown(false);
        return;
    }
    SetToolButtonsShown(true);
    constexpr double spacing = ZToolFloatingButtonItem::ButtonSize;
    constexpr double offset = 66;
    // The hover position is kept in scene coordinates, while the buttons are placed in those of
    // the pane.
    const QPointF mouse = mapFromScene(mLastHoverPosition);
    // The buttons sit one and a half button heights above the mouse, or 25 below it when that
    // would leave the pane at the top. With a button size of 30 and the mouse at 20, y is 20 − 45
    // = −25, then −25 + 45 + 25 = 45.
    double y = mouse.y() - 1.5 * spacing;
    if (y < 0)
        y += 1.5 * spacing + 25;
    const double x = mouse.x() - spacing + offset;
    ZToolFloatingButtonItem* coordinates = container->AddButton(
        ZResourceManager::GetImagePath(QStringLiteral("coordinateTool.svg")), this, QPointF(x, y), true);
    coordinates->setZValue(100);
    coordinates->setToolTip(ZResourceManager::GetString(12832));
    connect(coordinates, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
        &VNPlotAreaFFT::SlotCreateCoordinateTool);
    // Beside the coordinate button, 5 pixels apart.
    ZToolFloatingButtonItem* annotation
        = container->AddButton(ZResourceManager::GetImagePath(QStringLiteral("textAnnotation.svg")), this,
            QPointF(x + spacing + 5, y), true);
    annotation->setZValue(100);
    annotation->setToolTip(ZResourceManager::GetString(13466).arg(ZResourceManager::GetString(11118)));
    // With the pane as receiver, Qt drops the connection when the pane is destroyed, even if the
    // button outlives it.
    connect(annotation, &ZToolFloatingButtonItem::SignalVisualControlElementClicked, this,
        &VNPlotAreaFFT::SlotCreateTextAnnotationTool);
}
