/*
 * Finds out which picture controls a camera offers and then passes reads and writes of them
 * through to its node. StartSupportCheck resolves the chosen device to a node and tests for an
 * exposure control, then single-shot timers run the probe that fills mParameterInfo and, for some
 * cameras, a brief switch to automatic exposure and back. The getters and setters consult those
 * records first, so a group does nothing until ProbeGroup has marked it supported. Levels and
 * automatic modes are separate controls, paired per group in the Controls table.
 */
#include "video/backends/V4l2VideoExposure.h"

#include "framework/core/events/ZTwoArgDelegate.h"
#include "video/backends/DSHelper.h"
#include "video/backends/IV4l2ControlDevice.h"
#include "video/services/IAVDeviceEnumerator.h"

#include <QDebug>

#include <linux/videodev2.h>

namespace OrvikVideo {

namespace {

// Used by both timers, which fire once per Start.
constexpr int PhaseDelayMs = 5;

// The device controls behind one parameter group. The table below is indexed by group number, so
// its rows must keep the order of the groups. A group without an automatic control never becomes
// auto-configurable, and its automatic flag then lives only in the program.
struct GroupControl
{
    const char* mName;
    quint32 mValue;
    // The control that switches the group automatic; 0 for none.
    quint32 mAutomatic;
};

// In group order.
const GroupControl Controls[ExposureParameters::GroupCount] = {
    { "Exposure", V4L2_CID_EXPOSURE_ABSOLUTE, V4L2_CID_EXPOSURE_AUTO },
    { "BacklightComp", V4L2_CID_BACKLIGHT_COMPENSATION, 0 },
    { "Brightness", V4L2_CID_BRIGHTNESS, 0 },
    { "Contrast", V4L2_CID_CONTRAST, 0 },
    { "Gain", V4L2_CID_GAIN, V4L2_CID_AUTOGAIN },
    { "Gamma", V4L2_CID_GAMMA, 0 },
    { "WhiteBalance", V4L2_CID_WHITE_BALANCE_TEMPERATURE, V4L2_CID_AUTO_WHITE_BALANCE },
};

// Exposure is the camera control; the others are the picture's amplifier in the logs.
QString ControlKind(int group)
{
    return group == ExposureParameters::ExposureGroup ? QStringLiteral("camera control")
                                                      : QStringLiteral("exposure control");
}

// These two belong to groups whose level is a real camera control, but their own values have no
// counterpart on the device. The setters hand them to the base class, and the getters answer 0 or
// false without asking the camera.
bool NeverReachesCamera(int parameter)
{
    return parameter == ExposureParameters::AutoBrightness || parameter == ExposureParameters::AutoContrast;
}

// A driver's range is outside input: one that is disabled, upside down or whose default lies
// outside it makes the control unsupported.
bool IsUsableRange(const char* name, const V4l2ControlRange& range)
{
    // Tested first, so a disabled control is passed over without a warning about its range.
    if (range.mFlags & V4L2_CTRL_FLAG_DISABLED)
        return false;
    // A range of 0 to 255 with default 300 is refused; one whose minimum equals its maximum is
    // accepted.
    if (range.mMinimum > range.mMaximum || range.mDefault < range.mMinimum
        || range.mDefault > range.mMaximum) {
        qWarning().noquote() << QStringLiteral(
            "V4l2VideoExposure: %1 has the range (%2,%3) with default %4, taken as unsupported")
                                    .arg(QLatin1String(name))
                                    .arg(range.mMinimum)
                                    .arg(range.mMaximum)
                                    .arg(range.mDefault);
        return false;
    }
    return true;
}

} // namespace

V4l2VideoExposure::V4l2VideoExposure(
    IAVDeviceEnumerator* enumerator, std::shared_ptr<IV4l2ControlDevice> device, QObject* parent)
    : ZVideoExposure(parent)
    , mEnumerator(enumerator)
    , mControls(std::move(device))
{
    mPhase1BTimer.SetInterval(PhaseDelayMs);
    mPhaseTwoTimer.SetInterval(PhaseDelayMs);
    // Connected once here; later code only starts and stops the timers.
    mPhase1BTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &V4l2VideoExposure::OnPhase1B));
    mPhaseTwoTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &V4l2VideoExposure::OnPhaseTwo));
}

V4l2VideoExposure::~V4l2VideoExposure()
{
    StopSupportCheck();
}

// Either step may be pending, so both timers are stopped. This runs before a new probe, when the
// device is cleared and on destruction.
void V4l2VideoExposure::StopSupportCheck()
{
    mPhase1BTimer.Stop();
    mPhaseTwoTimer.Stop();
}

void V4l2VideoExposure::SetDevice(const QUuid& device)
{
    // Taken before the base call because this class never assigns mDevice itself; compared
    // afterwards, the old device could already be gone.
    const bool changed = device != mDevice;
    ZVideoExposure::SetDevice(device);
    // Only clearing the device wipes the records here. For another camera that is done by
    // StartSupportCheck.
    if (changed && device.isNull()) {
        StopSupportCheck();
        for (ExposureParameterInfo& info : mParameterInfo)
            info = ExposureParameterInfo();
        mNode.clear();
    }
}

void V4l2VideoExposure::InitializeControls()
{
    StartSupportCheck();
}

bool V4l2VideoExposure::StartSupportCheck()
{
    // A step still pending for the previous camera must not run against the new node.
    StopSupportCheck();
    // Reset at once rather than in the delayed step, so the previous camera's ranges are not
    // applied to the new one in the meantime.
    for (ExposureParameterInfo& info : mParameterInfo)
        info = ExposureParameterInfo();
    mNode = mEnumerator ? mEnumerator->GetDeviceString(mDevice, DeviceType::Video) : QString();
    V4l2ControlRange range;
    // Presence of the exposure control decides whether the camera is probed at all. Its range is
    // judged only later, in ProbeGroup, so a camera can pass here and still end up with exposure
    // unsupported. A missing enumerator, device object or node counts as ENODEV.
    const int error = mControls && !mNode.isEmpty()
        ? mControls->QueryControl(mNode, Controls[ExposureParameters::ExposureGroup].mValue, range)
        : ENODEV;
    if (error != 0) {
        qDebug().noquote() << QStringLiteral(
            "V4l2VideoExposure: the camera \"%1\" has no exposure control (error %2), no adjustable settings")
                                  .arg(mNode)
                                  .arg(error);
        // No timer is started on this path, so the probe emits no InitComplete for such a camera.
        return false;
    }
    // The enumerator needs no null test here: without one the node is empty and the method has
    // already returned.
    const QString name = mEnumerator->GetShownName(mDevice, DeviceType::Video);
    qDebug().noquote() << QStringLiteral("Enumerating Exposure Support For %1").arg(name);
    mPhase1BTimer.Start();
    return true;
}

void V4l2VideoExposure::OnPhase1B(ZTimer&, ZTimerElapsedEventArgs&)
{
    CheckSupportPhase1B();
}

void V4l2VideoExposure::OnPhaseTwo(ZTimer&, ZTimerElapsedEventArgs&)
{
    CheckSupportPhaseTwo();
}

void V4l2VideoExposure::ProbeGroup(int group)
{
    const GroupControl& control = Controls[group];
    ExposureParameterInfo& info = mParameterInfo[group];
    // The record starts blank and is filled only after a usable answer, so a failed query leaves
    // nothing of an earlier probe.
    info = ExposureParameterInfo();
    V4l2ControlRange range;
    if (mControls->QueryControl(mNode, control.mValue, range) == 0 && IsUsableRange(control.mName, range)) {
        info.mSupported = true;
        info.mRangeFlag = true;
        info.mMinimum = range.mMinimum;
        info.mMaximum = range.mMaximum;
        // A step of 0 or below counts as 1.
        info.mStep = qMax(1, range.mStep);
        info.mDefault = range.mDefault;
        // True for a driver step of 1, and also for 0 or below, which was just raised to 1; a step
        // of 16 gives false.
        info.mStepFlag = info.mStep == 1;
        V4l2ControlRange automatic;
        // The automatic control is queried separately, so a group can have a working level and
        // still not be auto-configurable.
        info.mAutoConfigurable = control.mAutomatic != 0
            && mControls->QueryControl(mNode, control.mAutomatic, automatic) == 0
            && !(automatic.mFlags & V4L2_CTRL_FLAG_DISABLED) && automatic.mMinimum <= automatic.mMaximum;
        // The chosen entry must not be the manual one, or switching to automatic would have no
        // effect. A default of aperture priority (3) is taken as it is; a manual default (1) gives
        // aperture priority when the menu reaches 3, and otherwise the plain automatic entry (0).
        if (info.mAutoConfigurable && group == ExposureParameters::ExposureGroup) {
            // The exposure mode is a menu; a camera that is automatic by default names its own mode.
            if (automatic.mDefault != V4L2_EXPOSURE_MANUAL)
                mAutoExposureValue = automatic.mDefault;
            else
                mAutoExposureValue = automatic.mMaximum >= V4L2_EXPOSURE_APERTURE_PRIORITY
                    ? V4L2_EXPOSURE_APERTURE_PRIORITY
                    : V4L2_EXPOSURE_AUTO;
        }
    }
    qDebug().noquote() << QStringLiteral(
        " %1: supported: %2, autoConfigurable = %3, range=(%4,%5), step = %6")
                              .arg(QLatin1String(control.mName))
                              .arg(info.mSupported ? 1 : 0)
                              .arg(info.mAutoConfigurable ? 1 : 0)
                              .arg(info.mMinimum)
                              .arg(info.mMaximum)
                              .arg(info.mStep);
}

void V4l2VideoExposure::CheckSupportPhase1B()
{
    // The slot is public and can be called without a successful StartSupportCheck; ProbeGroup uses
    // mControls without a test of its own.
    if (!mControls || mNode.isEmpty())
        return;
    for (int group = 0; group < ExposureParameters::GroupCount; ++group)
        ProbeGroup(group);
    // Emitted after the whole loop, so listeners find every group's record filled in.
    emit InitComplete();
    const ExposureParameterInfo& exposure = mParameterInfo[ExposureParameters::ExposureGroup];
    // Only a camera that switches its exposure itself goes through automatic; a cached flag would
    // only put the level back to its default.
    if (exposure.mSupported && exposure.mAutoConfigurable
        && !GetBoolValue(ExposureParameters::AutoExposure)) {
        // Must be followed by the second step, or a camera found in manual exposure would stay
        // automatic.
        SetBoolValue(ExposureParameters::AutoExposure, true);
        mPhaseTwoTimer.Start();
    }
}

void V4l2VideoExposure::CheckSupportPhaseTwo()
{
    // SetBoolValue reads the mode again first, so nothing is written if the camera is already back
    // in manual.
    SetBoolValue(ExposureParameters::AutoExposure, false);
}

// The exposure menu has several automatic entries and one manual: 0, 2 and 3 read as automatic, 1
// as manual. The other groups use a plain switch, where anything but 0 is on.
bool V4l2VideoExposure::IsAutomaticValue(int group, qint32 value) const
{
    if (group == ExposureParameters::ExposureGroup)
        return value != V4L2_EXPOSURE_MANUAL;
    return value != 0;
}

// The reverse of IsAutomaticValue, and the two must agree: SetBoolValue compares through one and
// writes through the other. For exposure this holds because ProbeGroup never stores the manual
// entry in mAutoExposureValue.
qint32 V4l2VideoExposure::AutomaticModeValue(int group, bool automatic) const
{
    if (group == ExposureParameters::ExposureGroup)
        return automatic ? mAutoExposureValue : qint32(V4L2_EXPOSURE_MANUAL);
    return automatic ? 1 : 0;
}

qint32 V4l2VideoExposure::GetValue(ExposureParameters::Enum parameter) const
{
    const int group = ExposureParameters::GroupOf(parameter);
    // The group is tested before it is used as an index, since GroupOf can give a negative number.
    if (group < 0 || !mParameterInfo[group].mSupported || NeverReachesCamera(parameter))
        return 0;
    qint32 value = 0;
    const int error = mControls->GetControl(mNode, Controls[group].mValue, value);
    if (error != 0) {
        qWarning().noquote() << QStringLiteral("Failed to read %1 property %2, err=%3 %4")
                                    .arg(ControlKind(group), QLatin1String(Controls[group].mName),
                                        DSHelper::HResultText(error), QLatin1String(Q_FUNC_INFO));
        // A failed read looks the same to the caller as a level of 0; only the log tells them
        // apart.
        return 0;
    }
    return value;
}

bool V4l2VideoExposure::GetBoolValue(ExposureParameters::Enum parameter) const
{
    const int group = ExposureParameters::GroupOf(parameter);
    if (group < 0 || !mParameterInfo[group].mSupported || NeverReachesCamera(parameter))
        return false;
    // Without an automatic control there is nothing to read, so the answer is the flag kept for
    // the group.
    if (!mParameterInfo[group].mAutoConfigurable)
        return mAutoFlags[group];
    qint32 value = 0;
    const int error = mControls->GetControl(mNode, Controls[group].mAutomatic, value);
    if (error != 0) {
        qWarning().noquote() << QStringLiteral("Failed to read %1 %2 %3, err=%4 %5")
                                    .arg(ControlKind(group),
                                        group == ExposureParameters::ExposureGroup
                                            ? QStringLiteral("settings")
                                            : QStringLiteral("property"),
                                        QLatin1String(Controls[group].mName), DSHelper::HResultText(error),
                                        QLatin1String(Q_FUNC_INFO));
        return false;
    }
    return IsAutomaticValue(group, value);
}

void V4l2VideoExposure::SetValue(ExposureParameters::Enum parameter, qint32 value)
{
    const int group = ExposureParameters::GroupOf(parameter);
    if (group < 0 || !mParameterInfo[group].mSupported)
        return;
    if (NeverReachesCamera(parameter)) {
        ZVideoExposure::SetValue(parameter, value);
        return;
    }
    const GroupControl& control = Controls[group];
    // The automatic mode in the log lines' terms, read only for them: 1 automatic, 2 manual.
    const auto flags
        = [&] { return mParameterInfo[group].mAutoConfigurable && GetBoolValue(parameter) ? 1 : 2; };
    // The current level is read first so that an unchanged one causes no write. If it cannot be
    // read, the write is not attempted either.
    qint32 current = 0;
    int error = mControls->GetControl(mNode, control.mValue, current);
    if (error != 0) {
        qWarning().noquote() << QStringLiteral("Failed to read %1 property %2, value=%3, flags=%4, err=%5 %6")
                                    .arg(ControlKind(group), QLatin1String(control.mName))
                                    .arg(value)
                                    .arg(flags())
                                    .arg(DSHelper::HResultText(error), QLatin1String(Q_FUNC_INFO));
        return;
    }
    if (value == current)
        return;
    // FitToRange works on a copy, and it is this fitted number that goes to the camera. When it
    // refuses, neither the camera nor the base class is told.
    qint32 fitted = value;
    if (!FitToRange(parameter, fitted))
        return;
    // Only the level is written: the automatic mode stays as it is.
    error = mControls->SetControl(mNode, control.mValue, fitted);
    if (error != 0) {
        qWarning().noquote() << QStringLiteral(
            "Failed to write %1 property %2, value=%3, flags=%4, err=%5 %6")
                                    .arg(ControlKind(group), QLatin1String(control.mName))
                                    .arg(fitted)
                                    .arg(flags())
                                    .arg(DSHelper::HResultText(error), QLatin1String(Q_FUNC_INFO));
    }
    ZVideoExposure::SetValue(parameter, value);
}

void V4l2VideoExposure::SetBoolValue(ExposureParameters::Enum parameter, bool value)
{
    const int group = ExposureParameters::GroupOf(parameter);
    if (group < 0 || !mParameterInfo[group].mSupported)
        return;
    if (NeverReachesCamera(parameter)) {
        ZVideoExposure::SetBoolValue(parameter, value);
        return;
    }
    const ExposureParameterInfo& info = mParameterInfo[group];
    if (!info.mAutoConfigurable) {
        // The camera cannot switch it: the base keeps the flag.
        if (value != mAutoFlags[group])
            ZVideoExposure::SetBoolValue(parameter, value);
        return;
    }
    const GroupControl& control = Controls[group];
    qint32 current = 0;
    int error = mControls->GetControl(mNode, control.mAutomatic, current);
    if (error != 0) {
        qWarning().noquote() << QStringLiteral(
            "Failed to read current value for %1 property %2, value=%3, flags=%4, err=%5 %6")
                                    .arg(ControlKind(group), QLatin1String(control.mName))
                                    .arg(current)
                                    .arg(value ? 1 : 2)
                                    .arg(DSHelper::HResultText(error), QLatin1String(Q_FUNC_INFO));
        return;
    }
    // Compared as on or off, not by menu entry: a camera in shutter priority (2) that is asked for
    // automatic stays there and is not moved to mAutoExposureValue.
    if (IsAutomaticValue(group, current) == value)
        return;
    error = mControls->SetControl(mNode, control.mAutomatic, AutomaticModeValue(group, value));
    if (error != 0) {
        qWarning().noquote() << QStringLiteral(
            "Failed to %1 for %2 property %3, value=%4, flags=%5, err=%6 %7")
                                    .arg(group == ExposureParameters::ExposureGroup
                                            ? QStringLiteral("Set Auto Value")
                                            : QStringLiteral("set auto value"),
                                        ControlKind(group), QLatin1String(control.mName))
                                    .arg(value ? 1 : 0)
                                    .arg(value ? 1 : 2)
                                    .arg(DSHelper::HResultText(error), QLatin1String(Q_FUNC_INFO));
    }
    ZVideoExposure::SetBoolValue(parameter, value);
}

QString V4l2VideoExposure::ExposureText(qint32 value)
{
    // Also keeps the division below from meeting zero.
    if (value <= 0)
        return QStringLiteral("0s");
    const double seconds = value * 1.0e-4;
    // 625 is 0.0625 s and gives "1/16s", 333 gives "1/30.03s", and 10000 is exactly one second and
    // gives "1s". Six digits are enough to avoid exponent notation: the shortest time is 1/10000 s
    // and the largest qint32 is about 214748 s.
    if (seconds < 1.0)
        return QStringLiteral("1/%1s").arg(QString::number(1.0 / seconds, 'g', 6));
    return QStringLiteral("%1s").arg(QString::number(seconds, 'g', 6));
}

} // namespace OrvikVideo
