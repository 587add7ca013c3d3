// The rows of the sensor adapter that read from or send to the device: cap coefficients, ozone
// sensitivity and the sample rates.
#include "CrossPlatform/propertyadapters/sensors/PropertySensorAdapter.h"

#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/IModifierSource.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"

#include <QtDebug>

#include <cmath>

namespace {

constexpr int SuccessTitle = 5016;
constexpr int CapTitle = 12808;
constexpr int CapUnpluggedText = 12809;
constexpr int CapRefusedText = 12810;
constexpr int CapSentText = 30323;
constexpr int OzoneTitle = 42340;
constexpr int OzoneUnpluggedText = 42341;
constexpr int OzoneSentText = 42339;
constexpr int RateTextId = 10680;
constexpr int RateUnit = 7936;
// The item count a cap coefficient text must have.
constexpr int CapItemCount = 10;

// SetCapCoefficient sends a text only for these ids. IsCapSensorId in the metadata file lists the
// same three and decides which sensors show the cap rows, so both lists must change together: an
// id known only there would show a row whose text is stored but not sent.
bool IsCapSensor(int sensorId)
{
    return sensorId == 236 || sensorId == 267 || sensorId == 2049;
}

// Codes -1 to -6 map in order to consecutive text ids: -1 gives 13102, -3 gives 13104 and -6 gives
// 13107. Code -7 has the required item count filled in, and other codes get a general refusal that
// names the sensor.
QString CapRefusal(int code, const QString& sensorName)
{
    if (code <= -1 && code >= -6)
        return ZResourceManager::GetString(13102 + (-1 - code));
    if (code == -7)
        return ZResourceManager::GetString(36239).arg(CapItemCount);
    return ZResourceManager::GetString(CapRefusedText).arg(sensorName);
}

QString OzoneRefusal(int code)
{
    switch (code) {
    case -7:
    case -6:
    case -5:
    case -3:
        return ZResourceManager::GetJoinedStrings(42342, 42343, false);
    case -2:
    case -1:
        return ZResourceManager::GetJoinedStrings(42344, 42345, false);
    default:
        return QString();
    }
}

} // namespace

void PropertySensorAdapter::Tell(bool warning, int titleText, const QString& message) const
{
    ZAskRequest request;
    request.mId = warning ? QStringLiteral("SensorProcedureFailed") : QStringLiteral("SensorProcedureDone");
    request.mKind = warning ? ZAskKind::Warning : ZAskKind::Information;
    request.mTitle = ZResourceManager::GetString(titleText);
    request.mText = message;
    request.mButtons = ZAskButton::Ok;
    IUserAsker::Instance().Ask(request);
}

void PropertySensorAdapter::ForgetDeviceReads()
{
    mCapRead.reset();
    mOzoneRead.reset();
}

// Asks the interface on the first call and keeps the outcome, failure included, so a failed read
// is not repeated until ForgetDeviceReads. The output text is overwritten in both cases; use it
// only when the result is true.
bool PropertySensorAdapter::ReadCapText(QString& cap) const
{
    if (!mCapRead) {
        Korvel::IInterface* iface = mSensor ? mSensor->GetInterface() : nullptr;
        int first = 0;
        int second = 0;
        CapRead read;
        read.mRead = iface && iface->GetProbeVersions(&first, &second, &read.mText);
        mCapRead = read;
    }
    cap = mCapRead->mText;
    return mCapRead->mRead;
}

// Takes the series number from characters 4 to 7 of the cap text, as two pairs of digits. A text
// starting with YL702210 gives 22 * 100 + 10 = 2210 and group 1; YL702211 gives 2211 and group 2.
// Texts under 12 characters, without YL70 or with something other than numbers in those places
// give 0.
int PropertySensorAdapter::GetCoefficientGroup() const
{
    QString cap;
    if (!ReadCapText(cap))
        return 0;
    if (cap.size() < 12 || !cap.contains(QLatin1String("YL70")))
        return 0;
    bool highOk = false;
    bool lowOk = false;
    const int high = cap.mid(4, 2).toInt(&highOk);
    const int low = cap.mid(6, 2).toInt(&lowOk);
    if (!highOk || !lowOk) {
        qDebug().noquote() << QStringLiteral("The cap text \"%1\" carries no series number").arg(cap);
        return 0;
    }
    return high * 100 + low < 2211 ? 1 : 2;
}

QString PropertySensorAdapter::GetCoefficientGroupText() const
{
    QString text;
    switch (GetCoefficientGroup()) {
    case 1:
        text = QStringLiteral("Group A");
        break;
    case 2:
        text = QStringLiteral("Group B");
        break;
    default:
        return text;
    }
    if (IModifierSource::AreShiftAndControlDown()) {
        QString cap;
        // GetCoefficientGroup has just filled the cache, so this shows the same text without
        // asking the device again.
        ReadCapText(cap);
        text += QStringLiteral("  (") + cap + QLatin1Char(')');
    }
    return text;
}

void PropertySensorAdapter::SetCapCoefficient(const QString& text)
{
    // Stored before the checks, so GetCapCoefficient returns the entered text even when it is not
    // sent or is refused.
    mCapCoefficient = text;
    if (!mSensor || text.isEmpty() || !IsCapSensor(mSensor->GetSensorID()))
        return;
    if (!mSensor->IsConnected()) {
        Tell(true, CapTitle, ZResourceManager::GetString(CapUnpluggedText).arg(mSensor->GetName()));
        return;
    }
    // Starting at -1 gives a refusal that leaves the code alone the text 13102.
    int code = -1;
    if (mSensor->SetCapCoefficients(text.toUtf8(), &code))
        Tell(false, SuccessTitle, ZResourceManager::GetString(CapSentText));
    else
        Tell(true, CapTitle, CapRefusal(code, mSensor->GetName()));
}

QString PropertySensorAdapter::GetOzoneSensitivity() const
{
    if (!mOzoneRead) {
        QString read;
        // A failed read is kept as an empty string. The optional is then filled either way, and
        // later calls in the same pop-up do not wait for the device again.
        mOzoneRead = mSensor && mSensor->ReadSensitivity(&read) ? read : QString();
    }
    const QString text = *mOzoneRead;
    if (text.isEmpty())
        return QString();
    // The device's number may be garbage: show it only when it is a finite number.
    bool ok = false;
    const double value = text.section(QLatin1Char(' '), 0, 0).toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        qDebug().noquote() << QStringLiteral("The ozone sensitivity read \"%1\" is no number").arg(text);
        return QString();
    }
    return text;
}

void PropertySensorAdapter::SetOzoneSensitivity(const QString& text)
{
    if (!mSensor)
        return;
    if (!mSensor->IsConnected()) {
        Tell(true, OzoneTitle, ZResourceManager::GetString(OzoneUnpluggedText));
        // Nothing was sent, so the kept read still stands; the announcement lets the panel drop
        // the entered text and show that read again.
        Announce("OzoneSensitivity");
        return;
    }
    // The device holds a new sensitivity, or says again what it has.
    mOzoneRead.reset();
    // Starts at a failure, so a refusal that leaves the code alone is not taken for success.
    int code = -1;
    if (mSensor->SetOzoneCalibration(text, &code)) {
        Tell(false, SuccessTitle, ZResourceManager::GetString(OzoneSentText));
        return;
    }
    Tell(true, OzoneTitle, OzoneRefusal(code));
    // The kept read was cleared before sending, so a panel that reads the row after this gets a
    // fresh answer from the device instead of the refused text.
    Announce("OzoneSensitivity");
}

QString PropertySensorAdapter::RateText(double period) const
{
    // A period that is zero or no number gives no rate.
    if (!(period > 0) || !std::isfinite(period))
        return QString();
    // Six significant digits: a period of 0.3 gives "3.33333", 0.001 gives "1000" and 0.000001
    // gives "1e+06".
    return QString::number(1 / period, 'g', 6);
}

QString PropertySensorAdapter::GetDefaultSampleRate() const
{
    return ZResourceManager::GetString(RateTextId)
        .arg(mDefaultRateText, ZHWResourceInfo::Instance().GetUnitName(RateUnit));
}

QString PropertySensorAdapter::GetMaxSampleRate() const
{
    const QString rate = mSensor ? RateText(mSensor->GetShortestPeriod(true, false)) : QString();
    return ZResourceManager::GetString(RateTextId)
        .arg(rate, ZHWResourceInfo::Instance().GetUnitName(RateUnit));
}

QString PropertySensorAdapter::GetMinSampleRate() const
{
    // The longest period gives the lowest rate. Without a sensor or a usable period the row shows
    // 0, while the maximum rate leaves its number empty.
    QString rate = mSensor ? RateText(mSensor->GetLongestPeriod()) : QString();
    if (rate.isEmpty())
        rate = QStringLiteral("0");
    return ZResourceManager::GetString(RateTextId)
        .arg(rate, ZHWResourceInfo::Instance().GetUnitName(RateUnit));
}

QString PropertySensorAdapter::GetSensorModelNumber() const
{
    return mSensor ? mSensor->GetModel() : QString();
}
