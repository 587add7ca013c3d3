/*
 * Lets the user choose which sensors a device logs, at what rate and from which start, and shows
 * how long the device can log that way. Rates are written to the sensors at once, while the on and
 * off choices stay in mSensorEnabled until onAccepted passes them on. The combo box has one row
 * for each entry of Sensors(), in the same order, and the current row decides which sensor the
 * other widgets act on. Accepting does not start the device: StartLogging is a separate step that
 * writes the trigger, starts the logging and then drops the link. A disconnection clears
 * mInterface and ends the dialog.
 */
#include "CrossPlatform/hardwaresetup/RemoteLoggingConfigDialog.h"

#include "CrossPlatform/controlbar/RecordingConditionsCommand.h"
#include "CrossPlatform/controlbar/StartConditionsQAdapter.h"
#include "CrossPlatform/controlbar/StopConditionsQAdapter.h"
#include "CrossPlatform/hardwaresetup/RemoteLoggingStartedNotificationDialog.h"
#include "CrossPlatform/hardwaresetup/SampleRateSpinBox.h"
#include "CrossPlatform/sensorsetup/BleSensorListFunctions.h"
#include "CrossPlatform/sensorsetup/RemoteLoggingFunctions.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStartCondition.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStopCondition.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "hardware/interfaces/wireless/BLEInterface.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/measurements/IFrameMode.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikTriggerState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <memory>

namespace {

constexpr int ConfigOkText = 5012;
constexpr int ConfigStartText = 5029;
constexpr int ConfigCurrentRateText = 10124;
constexpr int ConfigRateLabelText = 11944;
constexpr int ConfigWindowTitleText = 13032;
constexpr int ConfigDurationHeadingText = 13034;
constexpr int ConfigDaysText = 13035;
constexpr int ConfigTimeText = 13036;
constexpr int ConfigBatteryNoteText = 13037;
constexpr int ConfigPlainNoteText = 13074;
constexpr int ConfigEnabledText = 13097;
constexpr int ConfigDeferredText = 13485;
constexpr int ConfigConditionsText = 13486;
constexpr int ConfigStartHeadingText = 13487;
constexpr int ConfigDeviceTitleText = 13491;
constexpr int ConfigCommonRateText = 13541;
constexpr int ConfigSensorsHeadingText = 13542;
constexpr int ConfigOnText = 16001;
constexpr int ConfigOffText = 16002;
constexpr int ConfigSecondsText = 20000;
constexpr int ConfigStartFailedText = 42031;
// The step texts name the point at which a start broke off; Warn puts one of them into the general
// failure text.
constexpr int ConfigNoSensorsStep = 42032;
constexpr int ConfigThresholdStep = 42033;
constexpr int ConfigMeasurementStep = 42034;
constexpr int ConfigDeviceStartStep = 42035;

// These numbers are compared with ZStartCondition's behaviour and passed on to SetTrigger, so they
// have to agree with both.
constexpr int ConfigNoneBehavior = 0;
constexpr int ConfigImmediateBehavior = 1;
constexpr int ConfigPositiveEdgeBehavior = 2;
// The stop level a device is given when the experiment has no active stop condition.
constexpr double ConfigNoStopLevel = 10000.0;
constexpr int ConfigFrameMargin = 5;
constexpr int ConfigMinimumWidth = 400;
constexpr int ConfigMinimumHeight = 100;
constexpr double ConfigMicrosPerSecond = 1e6;

// Returns the frame and hands its layout back through the reference; callers reach the frame again
// as the layout's parent widget.
QFrame* ConfigRoundedBox(QWidget* parent, QVBoxLayout*& layout, bool margins)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("roundedLightColoredBox"));
    layout = new QVBoxLayout(frame);
    if (margins)
        layout->setContentsMargins(
            ConfigFrameMargin, ConfigFrameMargin, ConfigFrameMargin, ConfigFrameMargin);
    return frame;
}

QLabel* ConfigPlainLabel(const QString& text, QWidget* parent, bool wrap)
{
    auto* label = new QLabel(text, parent);
    // Keeps a device name containing angle brackets from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    return label;
}

bool ConfigSamePeriod(double a, double b)
{
    // The tolerance is about 2.2e-16 seconds, so this is practically equality: 0.1 and 0.1000001
    // count as different.
    return std::abs(a - b) < std::numeric_limits<double>::epsilon();
}

} // namespace

// Whole minutes are enough above one minute: 93784 seconds give 1 day and "02:03", the last 4
// seconds being dropped. 45 seconds give no day text and "45" with the unit. Zero or less gives
// the texts as constructed, without mValid set.
RemoteLoggingConfigDialog::DurationTexts RemoteLoggingConfigDialog::FormatDuration(qint64 seconds)
{
    DurationTexts texts;
    if (seconds <= 0)
        return texts;
    texts.mValid = true;
    const qint64 days = seconds / 86400;
    const qint64 hours = (seconds / 3600) % 24;
    const qint64 minutes = (seconds / 60) % 60;
    if (days > 0 || hours > 0 || minutes > 0) {
        const QString time = QStringLiteral("%1:%2")
                                 .arg(hours, 2, 10, QLatin1Char('0'))
                                 .arg(minutes, 2, 10, QLatin1Char('0'));
        // Below one day the day text is empty instead of naming zero days.
        texts.mDays = days < 1 ? QString() : ZResourceManager::GetString(ConfigDaysText).arg(days);
        texts.mTime = ZResourceManager::GetString(ConfigTimeText).arg(time);
    } else {
        texts.mTime = QStringLiteral("%1 %2")
                          .arg(seconds, 2, 10, QLatin1Char('0'))
                          .arg(ZResourceManager::GetString(ConfigSecondsText));
    }
    return texts;
}

// Replaces the period of a sensor that is off by 0 but keeps its place, because the capacity goes
// by position. Periods 0.5, 0.1 and 0.2 with the flags true and false give 0.5, 0 and 0: a missing
// flag counts as off.
QVector<double> RemoteLoggingConfigDialog::CapacityPeriods(
    const QVector<bool>& enabled, const QVector<double>& periods)
{
    QVector<double> chosen;
    for (int i = 0; i < periods.size(); ++i)
        chosen.append(i < enabled.size() && enabled[i] ? periods[i] : 0.0);
    return chosen;
}

RemoteLoggingConfigDialog::RemoteLoggingConfigDialog(Korvel::IInterface* iface, QWidget* parent)
    : QDialog(parent)
    , mInterface(iface)
{
    setObjectName(QStringLiteral("RemoteLoggingConfigDialog"));
    setWindowTitle(ZResourceManager::GetString(ConfigWindowTitleText));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Comes first, because the calls and connections below use the widgets it creates.
    BuildWidgets();
    ShowSensorState(GetCurrentSensor());
    connect(mButtonBox, &QDialogButtonBox::accepted, this, &RemoteLoggingConfigDialog::onAccepted);
    connect(mButtonBox, &QDialogButtonBox::rejected, this, &RemoteLoggingConfigDialog::onRejected);
    // Lets the dialog end itself when the device goes; the destructor removes the handler, which
    // points at this object.
    if (OrvikHardware* hub = OrvikHardware::Instance())
        hub->OnInterfaceDisconnected.AddHandler(
            ZTwoArgDelegate(this, &RemoteLoggingConfigDialog::OnInterfaceDisconnected));
    setMinimumWidth(ConfigMinimumWidth);
    setMinimumHeight(ConfigMinimumHeight);
    // From the dialog's own choices at once, not the first texts.
    UpdateDurationLabels();
}

RemoteLoggingConfigDialog::~RemoteLoggingConfigDialog()
{
    if (OrvikHardware* hub = OrvikHardware::Instance())
        hub->OnInterfaceDisconnected.RemoveHandler(
            ZTwoArgDelegate(this, &RemoteLoggingConfigDialog::OnInterfaceDisconnected));
}

// Asked for afresh on each call and not stored, so a change in the device's sensors shows up at
// the next use.
QVector<OrvikSensor*> RemoteLoggingConfigDialog::Sensors() const
{
    return LoggingSensorsOf(mInterface);
}

// The order of creation matters: FillSensorCombo touches the combo box, the rate box, the common
// rate box and the start button, so all four exist before it is called. The button box is
// therefore made early and put into the layout last.
void RemoteLoggingConfigDialog::BuildWidgets()
{
    auto* layout = new QVBoxLayout(this);
    // Never smaller than its rows, also on a short screen.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    // The interface's own name stands in for a device that has no device name.
    QString deviceName = mInterface ? mInterface->GetDeviceName() : QString();
    if (deviceName.isEmpty() && mInterface)
        deviceName = mInterface->GetName();
    mTitleLabel
        = ConfigPlainLabel(ZResourceManager::GetString(ConfigDeviceTitleText).arg(deviceName), this, true);
    mTitleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    mTitleLabel->setObjectName(QStringLiteral("titleLabel"));
    mTitleLabel->setContentsMargins(0, 0, 5, 0);
    layout->addWidget(mTitleLabel);

    QVBoxLayout* sensorsLayout = nullptr;
    layout->addWidget(ConfigRoundedBox(this, sensorsLayout, false));
    QWidget* sensorsBox = sensorsLayout->parentWidget();
    mSensorCombo = new QComboBox(sensorsBox);
    mSensorCombo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    // This signal comes only from a choice by the user, so refilling the combo box in code does
    // not run onSensorChanged.
    connect(mSensorCombo, &QComboBox::textActivated, this, &RemoteLoggingConfigDialog::onSensorChanged);
    sensorsLayout->addWidget(mSensorCombo);

    auto* rateRow = new QHBoxLayout();
    rateRow->setContentsMargins(0, 5, 0, 5);
    QLabel* rateLabel = ConfigPlainLabel(ZResourceManager::GetString(ConfigRateLabelText)
                                             .arg(ZResourceManager::GetString(ConfigCurrentRateText)),
        sensorsBox, false);
    rateLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    rateRow->addWidget(rateLabel);
    mRateSpinBox = new SampleRateSpinBox(sensorsBox);
    mRateSpinBox->setAttribute(Qt::WA_MacShowFocusRect, false);
    mRateSpinBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    rateRow->addWidget(mRateSpinBox);
    sensorsLayout->addLayout(rateRow);

    mEnableCheckBox = new QCheckBox(ZResourceManager::GetString(ConfigEnabledText), sensorsBox);
    mEnableCheckBox->setChecked(true);
    mEnableCheckBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    // Connected to clicked, which setChecked does not send, so ShowSensorState can set the mark
    // without being taken for the user.
    connect(mEnableCheckBox, &QCheckBox::clicked, this, &RemoteLoggingConfigDialog::onSensorEnabledClicked);
    sensorsLayout->addWidget(mEnableCheckBox);

    mCommonRateCheckBox = new QCheckBox(ZResourceManager::GetString(ConfigCommonRateText), sensorsBox);
    // One rate for all sensors is the default, except for the interface type that starts with the
    // box unticked.
    mCommonRateCheckBox->setChecked(!mInterface || mInterface->GetType() != CommonRateOffType);
    mCommonRateCheckBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    connect(mCommonRateCheckBox, &QCheckBox::clicked, this, &RemoteLoggingConfigDialog::onCommonRateClicked);
    sensorsLayout->addWidget(mCommonRateCheckBox);

    mButtonBox = new QDialogButtonBox(Qt::Horizontal, this);
    mButtonBox->setObjectName(QStringLiteral("buttonBox"));
    mButtonBox->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    mStartButton
        = mButtonBox->addButton(ZResourceManager::GetString(ConfigStartText), QDialogButtonBox::AcceptRole);
    mButtonBox->addButton(QDialogButtonBox::Cancel);
    // Starting is possible only if at least one sensor is enabled, which is what FillSensorCombo
    // returns.
    mStartButton->setEnabled(FillSensorCombo());
    // Set before the connection below, so that filling in the first rate is not reported as a
    // change by the user.
    mRateSpinBox->SetSensor(GetCurrentSensor());
    // Queued, so that the handler runs after the spin box has finished its own change; it refills
    // the combo box and may disable the spin box.
    connect(mRateSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
        &RemoteLoggingConfigDialog::onSpinBoxValueChanged, Qt::QueuedConnection);

    QLabel* sensorsHeading
        = ConfigPlainLabel(ZResourceManager::GetString(ConfigSensorsHeadingText), this, true);
    sensorsHeading->setObjectName(QStringLiteral("titleLabel"));
    layout->addWidget(sensorsHeading);
    QVBoxLayout* durationLayout = nullptr;
    layout->addWidget(ConfigRoundedBox(this, durationLayout, true));
    QWidget* durationBox = durationLayout->parentWidget();
    durationLayout->addWidget(
        ConfigPlainLabel(ZResourceManager::GetString(ConfigDurationHeadingText), durationBox, true));
    // The zeros are placeholders: the constructor ends with UpdateDurationLabels, which replaces
    // them if there is an interface.
    mDaysLabel = ConfigPlainLabel(ZResourceManager::GetString(ConfigDaysText).arg(0), durationBox, false);
    mTimeLabel = ConfigPlainLabel(ZResourceManager::GetString(ConfigTimeText).arg(0), durationBox, false);
    durationLayout->addWidget(mDaysLabel);
    durationLayout->addWidget(mTimeLabel);
    auto* wireless = dynamic_cast<BLEInterface*>(mInterface);
    // The battery note is for a wireless interface with a battery status other than 0; a different
    // kind of interface fails the cast and gets the plain note.
    const bool battery = wireless && wireless->GetBatteryStatus() != 0;
    durationLayout->addWidget(
        ConfigPlainLabel(ZResourceManager::GetString(battery ? ConfigBatteryNoteText : ConfigPlainNoteText),
            durationBox, false));

    QLabel* startHeading = ConfigPlainLabel(ZResourceManager::GetString(ConfigStartHeadingText), this, true);
    startHeading->setObjectName(QStringLiteral("titleLabel"));
    layout->addWidget(startHeading);
    QVBoxLayout* startLayout = nullptr;
    layout->addWidget(ConfigRoundedBox(this, startLayout, true));
    QWidget* startBox = startLayout->parentWidget();
    bool enable = false;
    // Whether the button exists is decided once, from the sensors enabled on opening. Later
    // changes go through UpdateConditionsButton, which does nothing without a button.
    if (HasTriggerMeasurement(enable)) {
        mConditionsButton = new QPushButton(ZResourceManager::GetString(ConfigConditionsText), startBox);
        mConditionsButton->setEnabled(enable);
        connect(mConditionsButton, &QPushButton::clicked, this,
            &RemoteLoggingConfigDialog::onRecordingConditionsClick);
        startLayout->addWidget(mConditionsButton);
    }
    mDeferredCheckBox = new QCheckBox(ZResourceManager::GetString(ConfigDeferredText), startBox);
    mDeferredCheckBox->setChecked(false);
    mDeferredCheckBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    connect(
        mDeferredCheckBox, &QCheckBox::clicked, this, &RemoteLoggingConfigDialog::onDeferredLoggingClicked);
    startLayout->addWidget(mDeferredCheckBox);

    // Takes up the spare height, so that the buttons stay at the bottom when the dialog grows.
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Preferred, QSizePolicy::Expanding));
    layout->addWidget(mButtonBox);
}

QString RemoteLoggingConfigDialog::SensorItemText(OrvikSensor* sensor)
{
    if (!sensor)
        return QString();
    const double period = sensor->GetSamplePeriod(true);
    // A period of 0.5 seconds is shown as 2 hertz. A period of zero or less becomes a rate that is
    // not a number, which avoids the division.
    const SamplingRate rate(period > 0.0 ? 1.0 / period : std::nan(""), int32_t(SamplingRate::Hertz));
    return QStringLiteral("%1 (%2, %3)")
        .arg(sensor->GetName(), FormatSampleRateText(rate),
            ZResourceManager::GetString(IsSensorEnabled(sensor) ? ConfigOnText : ConfigOffText));
}

// The first question about a sensor stores its default: on if the sensor is on and is not the kind
// that starts disabled. From then on the stored choice counts, so a later change of IsOn() does
// not override the user. This is why asking can change the map.
bool RemoteLoggingConfigDialog::IsSensorEnabled(OrvikSensor* sensor)
{
    if (!sensor)
        return false;
    const QUuid id = sensor->GetEUID();
    auto entry = mSensorEnabled.find(id);
    if (entry == mSensorEnabled.end())
        entry = mSensorEnabled.insert(id, sensor->GetSensorID() != DisabledByDefaultSensor && sensor->IsOn());
    return entry.value();
}

void RemoteLoggingConfigDialog::SetSensorEnabled(OrvikSensor* sensor, bool enabled)
{
    if (!sensor)
        return;
    mSensorEnabled[sensor->GetEUID()] = enabled;
    // On a device whose sensors exclude each other, enabling one switches the rest off: with A on,
    // enabling B leaves only B. Switching B off again does not bring A back. Only the map changes;
    // the sensors learn of it in onAccepted.
    if (enabled && mInterface && mInterface->IsMutuallyExclusive()) {
        for (OrvikSensor* other : Sensors()) {
            if (other != sensor)
                mSensorEnabled[other->GetEUID()] = false;
        }
    }
}

// Adds rows and selects the first enabled sensor. If none is enabled it returns false and leaves
// the selection and the other widgets as they are. It does not clear old rows, which is up to
// RefreshCombo.
bool RemoteLoggingConfigDialog::FillSensorCombo()
{
    int firstEnabled = -1;
    const QVector<OrvikSensor*> sensors = Sensors();
    for (int i = 0; i < sensors.size(); ++i) {
        // Rows follow the order of Sensors(), on which GetCurrentSensor depends. Building the text
        // also asks whether the sensor is enabled, so afterwards every listed sensor has its entry
        // in the map.
        mSensorCombo->addItem(SensorItemText(sensors[i]));
        if (firstEnabled < 0 && IsSensorEnabled(sensors[i]))
            firstEnabled = i;
    }
    if (firstEnabled < 0)
        return false;
    mSensorCombo->setCurrentIndex(firstEnabled);
    const bool enabled = IsSensorEnabled(GetCurrentSensor());
    mRateSpinBox->setEnabled(enabled);
    mCommonRateCheckBox->setEnabled(enabled);
    if (mStartButton)
        mStartButton->setEnabled(true);
    return true;
}

// Rebuilds the rows because their texts contain rate and state. Filling selects the first enabled
// sensor, so the earlier row is remembered and put back.
void RemoteLoggingConfigDialog::RefreshCombo()
{
    const int index = mSensorCombo->currentIndex();
    mSensorCombo->clear();
    FillSensorCombo();
    mSensorCombo->setCurrentIndex(index);
}

OrvikSensor* RemoteLoggingConfigDialog::GetCurrentSensor() const
{
    // By position: two sensors of one kind at one rate read the same.
    const QVector<OrvikSensor*> sensors = Sensors();
    const int index = mSensorCombo ? mSensorCombo->currentIndex() : -1;
    // No selection, or a row beyond the present sensors, gives null, and callers test for it.
    return index >= 0 && index < sensors.size() ? sensors[index] : nullptr;
}

// Brings the rate box and the check boxes in line with the sensor. The rate can be edited only
// while the sensor is enabled; null leaves the widgets unchanged.
void RemoteLoggingConfigDialog::ShowSensorState(OrvikSensor* sensor)
{
    if (!sensor)
        return;
    mRateSpinBox->SetSensor(sensor);
    const bool enabled = IsSensorEnabled(sensor);
    mRateSpinBox->setEnabled(enabled);
    mCommonRateCheckBox->setEnabled(enabled);
    mEnableCheckBox->setChecked(enabled);
}

// Copies the source's period to all sensors of the device, including those switched off, so that
// one enabled later already has the common rate. The periods go to the sensors at once, not on
// accepting.
void RemoteLoggingConfigDialog::ApplyRateToAllSensors(OrvikSensor* source)
{
    if (!source || !mInterface)
        return;
    const double period = source->GetSamplePeriod(true);
    for (OrvikSensor* sensor : Sensors()) {
        // Sensors that already have the period, the source among them, are not written again.
        if (!ConfigSamePeriod(sensor->GetSamplePeriod(true), period))
            sensor->SetSamplePeriod(period);
    }
}

// Gives two answers: the result says whether an enabled sensor has a measurement that can trigger
// at all, and enable says whether that measurement can do so in hardware. The first such
// measurement settles both, so a later one is not looked at.
bool RemoteLoggingConfigDialog::HasTriggerMeasurement(bool& enable)
{
    enable = false;
    for (OrvikSensor* sensor : Sensors()) {
        if (!IsSensorEnabled(sensor))
            continue;
        for (OrvikMeasurement* measurement : sensor->GetMeasurements(false)) {
            if (measurement->SupportsTrigger()) {
                enable = measurement->SupportsHardwareTrigger(nullptr);
                return true;
            }
        }
    }
    return false;
}

void RemoteLoggingConfigDialog::UpdateConditionsButton()
{
    if (!mConditionsButton)
        return;
    bool enable = false;
    HasTriggerMeasurement(enable);
    mConditionsButton->setEnabled(enable);
}

qint64 RemoteLoggingConfigDialog::LoggingSeconds()
{
    auto* wireless = dynamic_cast<BLEInterface*>(mInterface);
    // Without a wireless interface the chosen rates play no part and the interface's default
    // capacity is used.
    if (!wireless)
        return mInterface ? mInterface->GetDefaultLoggingCapacity() : 0;
    // The capacity reads its periods by channel.
    QVector<bool> enabled;
    QVector<double> periods;
    // A channel without a sensor still adds an entry, off and with period 0, so that the positions
    // keep matching the channels. CapacityPeriods then zeroes the sensors that are off.
    for (OrvikInterfaceChannel* channel : wireless->GetOrvikChannels()) {
        OrvikSensor* sensor = channel->GetOrvikSensor();
        enabled.append(sensor && IsSensorEnabled(sensor));
        periods.append(sensor ? sensor->GetSamplePeriod(true) : 0.0);
    }
    return wireless->GetLoggingCapacity(CapacityPeriods(enabled, periods));
}

void RemoteLoggingConfigDialog::UpdateDurationLabels()
{
    if (!mInterface)
        return;
    // No time (no sensor chosen) shows none, never the time of an earlier choice.
    const DurationTexts texts = FormatDuration(LoggingSeconds());
    mDaysLabel->setText(texts.mDays);
    mTimeLabel->setText(texts.mTime);
    // The texts may have become empty or longer, so the dialog takes its fitting size again.
    adjustSize();
}

// Gives the periods in the order of Sensors() and in microseconds: 0.5 seconds becomes 500000. If
// the unit conversion fails, the value is multiplied out directly, so each sensor still has its
// entry.
QVector<double> RemoteLoggingConfigDialog::GetLoggingPeriods() const
{
    QVector<double> periods;
    for (OrvikSensor* sensor : Sensors()) {
        SamplingRate period(sensor->GetSamplePeriod(true), int32_t(SamplingRate::Seconds));
        periods.append(period.ConvertToUnit(SamplingRate::Microseconds)
                ? period.GetValue()
                : sensor->GetSamplePeriod(true) * ConfigMicrosPerSecond);
    }
    return periods;
}

void RemoteLoggingConfigDialog::onSensorChanged(const QString&)
{
    ShowSensorState(GetCurrentSensor());
}

// The sequence matters: the map is changed first, then the rates, and only then are the rows
// rebuilt, since their texts show both.
void RemoteLoggingConfigDialog::onSensorEnabledClicked()
{
    OrvikSensor* sensor = GetCurrentSensor();
    const bool enabled = mEnableCheckBox->isChecked();
    SetSensorEnabled(sensor, enabled);
    // With a common rate, the sensor just enabled sets the rate for the others too.
    if (enabled && mCommonRateCheckBox->isChecked())
        ApplyRateToAllSensors(sensor);
    RefreshCombo();
    // Set after RefreshCombo, which has switched these two widgets according to the first enabled
    // sensor and not the current one.
    mRateSpinBox->setEnabled(enabled);
    mCommonRateCheckBox->setEnabled(enabled);
    // Starts from false, so with no sensor enabled, or none present, the start button is off.
    bool any = false;
    for (OrvikSensor* each : Sensors())
        any = any || IsSensorEnabled(each);
    mStartButton->setEnabled(any);
    UpdateConditionsButton();
    UpdateDurationLabels();
}

// Ticking the box spreads the current sensor's rate. Clearing it changes no period: the sensors
// keep what they have and can then be set one by one.
void RemoteLoggingConfigDialog::onCommonRateClicked()
{
    if (mCommonRateCheckBox->isChecked())
        ApplyRateToAllSensors(GetCurrentSensor());
    UpdateDurationLabels();
}

// The connection is queued, so the sensor is the one current at delivery. The index is a position
// in the spin box's list of rates, which PeriodAt turns into seconds.
void RemoteLoggingConfigDialog::onSpinBoxValueChanged(int index)
{
    OrvikSensor* sensor = GetCurrentSensor();
    if (!sensor)
        return;
    const double period = mRateSpinBox->PeriodAt(index);
    // An index without a usable period is ignored, so that neither zero nor a value that is not a
    // number reaches the sensor.
    if (!std::isfinite(period) || period <= 0.0)
        return;
    sensor->SetSamplePeriod(period);
    // Removes the highlight a step leaves on the text and keeps the field from being typed into,
    // so that the rate changes only by steps through the list.
    if (QLineEdit* edit = mRateSpinBox->findChild<QLineEdit*>()) {
        edit->deselect();
        edit->setReadOnly(true);
    }
    const bool enabled = IsSensorEnabled(sensor);
    mRateSpinBox->setEnabled(enabled);
    mCommonRateCheckBox->setEnabled(enabled);
    // Comes after the current sensor has its new period, because that period is the one copied to
    // the others.
    if (mCommonRateCheckBox->isChecked())
        ApplyRateToAllSensors(sensor);
    RefreshCombo();
    UpdateConditionsButton();
    UpdateDurationLabels();
}

void RemoteLoggingConfigDialog::onRecordingConditionsClick()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (!control || !mInterface)
        return;
    control->GetActiveSettings();
    ZStartCondition& start = control->GetStartCondition();
    // A condition without behaviour is set to a rising edge before the adapters are made, so that
    // the dialog opens on a condition that can be edited.
    if (start.GetBehavior() == ConfigNoneBehavior)
        start.SetBehavior(ConfigPositiveEdgeBehavior);
    using Edit = RecordingConditionsCommand;
    auto edit = std::make_unique<Edit>(
        QList<int> { Edit::ControllerConditions }, ZResourceManager::GetString(ConfigConditionsText));
    // The index of the undo stack is noted before the dialog and handed to EndDialog afterwards
    // together with the command, so neither may be created later.
    const int stepBefore = ZUndoStack::Instance()->ActiveIndex();
    // The stop adapter is made first because the start adapter receives it, and it is deleted last
    // for the same reason. Both live only for the one call that shows the dialog.
    auto* stopAdapter = new StopConditionsQAdapter(&control->GetStopCondition(), this, true);
    auto* startAdapter = new StartConditionsQAdapter(&start, mInterface->GetEUID(), stopAdapter, this, true);
    if (IWorkspace* workspace = GetCurrentWorkspace())
        workspace->ShowWidgetPropertyDialog(
            this, { { startAdapter, 0 }, { stopAdapter, 0 } }, QRectF(), QUuid());
    delete startAdapter;
    delete stopAdapter;
    Edit::EndDialog(std::move(edit), Edit::ControllerConditions, stepBefore);
}

// The button reads as a plain confirmation when logging is deferred and as a start otherwise.
void RemoteLoggingConfigDialog::onDeferredLoggingClicked()
{
    mStartButton->setText(
        ZResourceManager::GetString(mDeferredCheckBox->isChecked() ? ConfigOkText : ConfigStartText));
}

// The only place where the on and off choices reach the sensors; a rejected dialog leaves their
// state alone. A sensor without an entry in the map is skipped.
void RemoteLoggingConfigDialog::onAccepted()
{
    for (OrvikSensor* sensor : Sensors()) {
        auto entry = mSensorEnabled.constFind(sensor->GetEUID());
        if (entry != mSensorEnabled.constEnd())
            sensor->SetUserTurnedOn(entry.value());
    }
    accept();
}

void RemoteLoggingConfigDialog::onRejected()
{
    reject();
}

// True means the device may be started, with or without a trigger; false comes with the reason for
// the user. An immediate start needs no measurement or level, while an edge start needs both.
bool RemoteLoggingConfigDialog::WriteTrigger(QString& reason)
{
    OrvikHardware* hub = OrvikHardware::Instance();
    Korvel::IFrameMode* trigger = hub ? hub->GetTriggerState() : nullptr;
    // Hardware without a trigger state has nothing to write, so the start goes ahead.
    if (!trigger)
        return true;
    ZExperimentControl* control = ZExperimentControl::Instance();
    ZStartCondition* start = control ? &control->GetStartCondition() : nullptr;
    // Written whole every time: a trigger of an earlier start must not stay armed.
    const auto disarm = [&] {
        // Clears behaviour, measurement and level together. The limits are still written: the
        // delay becomes 0, and the stop level follows the stop condition.
        trigger->SetTrigger(0, nullptr, false, 0.0, 0.0, 0.0);
        WriteLoggingLimits(nullptr);
        return true;
    };
    if (!start || !start->GetActive() || start->GetBehavior() == ConfigNoneBehavior)
        return disarm();
    qDebug() << "Start Condition Active";
    const int behavior = start->GetBehavior();
    ZData::ISensorMeasurement* source = ZDataRepository::Instance()
        ? ZDataRepository::Instance()->GetSensorMeasurement(start->GetDataSourceId())
        : nullptr;
    Korvel::IMeasurement* measurement = source ? source->GetHardwareMeasurement() : nullptr;
    // An immediate start does not wait for a value, so without a measurement it is the same as
    // having no trigger.
    if (behavior == ConfigImmediateBehavior && !measurement)
        return disarm();
    if (!measurement) {
        reason = ZResourceManager::GetString(ConfigMeasurementStep);
        return false;
    }
    const ZPhysicalQuantity threshold = start->GetThreshold();
    // An unusable threshold becomes a value that is not a number, so that the single test below
    // covers both a missing and an infinite level.
    const double level = threshold.IsUsable() ? threshold.GetValue() : std::nan("");
    if (behavior != ConfigImmediateBehavior && !std::isfinite(level)) {
        reason = ZResourceManager::GetString(ConfigThresholdStep);
        return false;
    }
    // A rising edge at a threshold of 25 is written with level 25. An immediate start without a
    // threshold gets level 0, so that the device is not sent a value that is not a number.
    trigger->SetTrigger(behavior, measurement, false, std::isfinite(level) ? level : 0.0, 0.0, 0.0);
    WriteLoggingLimits(start);
    return true;
}

// Writes both limits on every call, so that neither the delay nor the stop level of an earlier
// start remains. Without a start condition only the delay falls back to 0.
void RemoteLoggingConfigDialog::WriteLoggingLimits(ZStartCondition* start)
{
    OrvikHardware* hub = OrvikHardware::Instance();
    auto* state = hub ? dynamic_cast<OrvikTriggerState*>(hub->GetTriggerState()) : nullptr;
    if (!state)
        return;
    double delay = 0.0;
    if (start && start->HasDelay()) {
        ZDuration seconds = start->GetDelay();
        // The device takes the delay in seconds, so 500000 microseconds are written as 0.5. If the
        // conversion fails, the delay stays 0.
        if (seconds.ConvertToUnit(SamplingRate::Seconds))
            delay = seconds.GetValue();
    }
    state->SetDelay(delay);
    ZExperimentControl* control = ZExperimentControl::Instance();
    ZStopCondition* stop = control ? &control->GetStopCondition() : nullptr;
    // Replaced only by an active stop condition with a finite threshold: a threshold of 30 is
    // written as 30, while an inactive condition leaves the default level.
    double stopLevel = ConfigNoStopLevel;
    if (stop && stop->GetActive()) {
        const ZPhysicalQuantity threshold = stop->GetThreshold();
        if (threshold.IsUsable() && std::isfinite(threshold.GetValue()))
            stopLevel = threshold.GetValue();
        else
            qWarning().noquote()
                << "RemoteLoggingConfigDialog : the stop condition has no level, the device logs without one";
    }
    state->SetStopLevel(stopLevel);
}

void RemoteLoggingConfigDialog::Warn(const QString& step)
{
    qWarning().noquote() << "RemoteLoggingConfigDialog : the logging did not start:" << step;
    ZAskRequest warning;
    warning.mId = QStringLiteral("RemoteLoggingStartFailed");
    warning.mKind = ZAskKind::Warning;
    warning.mTitle = ZResourceManager::GetString(ConfigWindowTitleText);
    warning.mText = ZResourceManager::GetString(ConfigStartFailedText).arg(step);
    warning.mButtons = ZAskButton::Ok;
    warning.mParent = GetDialogParent();
    IUserAsker::Instance().Ask(warning);
}

// Runs in a fixed order: periods, trigger, start, link, notice. A failure up to the start warns
// the user and returns false; once the device has accepted the start, the result is true.
bool RemoteLoggingConfigDialog::StartLogging()
{
    const QVector<double> periods = GetLoggingPeriods();
    if (!mInterface || periods.isEmpty()) {
        Warn(ZResourceManager::GetString(ConfigNoSensorsStep));
        return false;
    }
    const bool deferred = mDeferredCheckBox && mDeferredCheckBox->isChecked();
    QString reason;
    // The trigger and limits must be in place before the device is told to log, so a trigger that
    // cannot be written stops the start here.
    if (!WriteTrigger(reason)) {
        Warn(reason);
        return false;
    }
    auto* wireless = dynamic_cast<BLEInterface*>(mInterface);
    // Only a wireless interface is told whether the logging is deferred; another kind of interface
    // receives just the periods.
    const bool ok
        = wireless ? wireless->StartDataLogging(periods, deferred) : mInterface->StartDataLogging(periods);
    if (!ok) {
        // A start that stopped half-way may have left the device believing it logs.
        mInterface->StopDataLogging();
        Warn(ZResourceManager::GetString(ConfigDeviceStartStep));
        return false;
    }
    RemoteLoggingStartedNotificationDialog notice(deferred, GetDialogParent());
    // Off the air first, so that the device logs on its own while the notice is read.
    QPointer<RemoteLoggingConfigDialog> self(this);
    // Dropping the link can bring OnInterfaceDisconnected, which clears mInterface, so the pointer
    // is not used from here on.
    mInterface->Connect(QString());
    IUserAsker::Instance().RunDialog(&notice);
    return true;
}

void RemoteLoggingConfigDialog::OnInterfaceDisconnected(Korvel::IKorvel&, Korvel::InterfaceEventArgs& args)
{
    if (!mInterface || args.mInterface != mInterface)
        return;
    // Cleared before the dialog ends, so that code running afterwards does not reach a device that
    // is gone. Disconnections of other devices have already been turned away above.
    mInterface = nullptr;
    // Not close: a dialog that is not shown would not end.
    done(QDialog::Rejected);
}
