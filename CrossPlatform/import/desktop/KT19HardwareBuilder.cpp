/*
 * Builds interface records, with their sensors, probes and timers, from the hardware set-up
 * compartments of an older file and writes them to the hardware element. BuildDigital and
 * BuildAnalog each read one form of set-up and collect into the same members: main interface,
 * custom timers, accessories and extras. On the way they note sensor ids, sample periods and
 * freshly made measurement EUIDs in the shared context, mostly under the file's own type codes,
 * where other import steps can look them up. Write only puts out what was collected, so it has to
 * follow the build calls.
 */
#include "CrossPlatform/import/desktop/KT19HardwareBuilder.h"

#include "CrossPlatform/import/container/Compartment.h"
#include "CrossPlatform/import/desktop/KT19ImportContext.h"
#include "CrossPlatform/import/desktop/KTRead.h"
#include "CrossPlatform/import/desktop/KTSensorDataImport.h"
#include "CrossPlatform/import/handheld/HVXHardwareMapper.h"
#include "CrossPlatform/import/records/HardwareWriter.h"
#include "framework/core/factory/ZExperimentUIDManager.h"

#include <QDebug>
#include <QDomElement>

#include <cmath>
#include <map>

namespace {

// A number has meaning only inside its parent compartment: 2000 is a child compartment in a
// digital sensor but the kind record in a digital timer, so the repeated values are intended.
enum Kt19DigitalRecord : uint16_t {
    Kt19DevicesChild = 28,
    Kt19DigitalSensorChild = 1,
    Kt19DigitalTimerChild = 3,
    Kt19SensorIdRecord = 1000,
    Kt19SensorPeriodRecord = 1001,
    Kt19SensorTypeRecord = 1002,
    Kt19SensorParameterChild = 2000,
    Kt19ParameterKindRecord = 2001,
    Kt19ParameterValueRecord = 2002,
    Kt19TimerKindRecord = 2000,
    Kt19TimerTypeRecord = 2001,
    Kt19TimerParameterRecord = 2002
};
// The older sensor child (1000) holds the 1001 to 1010 records; the others are read from the
// set-up compartment itself.
enum Kt19AnalogRecord : uint16_t {
    Kt19SamplingRecord = 3,
    Kt19MotionRateRecord = 4,
    Kt19OutputMeasuredRecord = 5,
    Kt19TimerNameRecord = 2000,
    Kt19TimerSequenceRecord = 2001,
    Kt19OlderSensorChild = 1000,
    Kt19OlderIdRecord = 1001,
    Kt19OlderPortRecord = 1002,
    Kt19OlderTypeRecord = 1004,
    Kt19OlderGainRecord = 1010
};
constexpr uint32_t Kt19RotarySensorId = 1131;
constexpr int16_t Kt19RotaryDistanceKind = 7;
constexpr uint32_t Kt19CustomTimerId = 21000;
constexpr int32_t Kt19CustomTimerMeasurement = 1;
constexpr int32_t Kt19ExtraPortBase = 100;
constexpr double Kt19OutputSensorPeriod = 0.01;
constexpr int32_t Kt19LongestTimerName = 64;

struct Kt19OlderEntry
{
    uint32_t mSensorId;
    std::vector<int32_t> mProbes;
};

// Holds the older ids that do not follow the plus-20000 rule used in BuildAnalog: 1134 becomes
// 21017, not 21134. The probe list names what must be plugged in along with the sensor, and is
// empty where nothing is.
const std::map<int32_t, Kt19OlderEntry>& Kt19OlderSensors()
{
    static const std::map<int32_t, Kt19OlderEntry> table {
        { 1228, { 21008, { 22128 } } },
        { 1129, { 21006, { 22128 } } },
        { 1134, { 21017, {} } },
        { 1137, { 21011, {} } },
        { 1140, { 21005, { 22128 } } },
    };
    return table;
}

// Needed for sensors that feed a custom timer, which are written as bare probes; an id that is
// neither photogate kind gives 0.
int32_t Kt19ProbeOf(int32_t olderId)
{
    if (olderId == KT19HardwareBuilder::PhotogateSensor)
        return KT19HardwareBuilder::PhotogateProbe;
    if (olderId == KT19HardwareBuilder::PhotogatePairSensor)
        return KT19HardwareBuilder::PhotogatePairProbe;
    return 0;
}

// One custom timer of the older analog set-up: its name and (channel digit, edge code) pairs.
struct Kt19CustomTimer
{
    QString mName;
    std::vector<std::pair<int32_t, int32_t>> mInputs;
};

// Reads two characters at a time, a channel digit and an edge sign: 0\1/ gives (0, 1) and (1, 2).
// A pair without a leading digit is dropped whole, an unknown edge sign gets code 0, and a single
// character left at the end is ignored.
std::vector<std::pair<int32_t, int32_t>> Kt19ParseSequence(const QString& sequence)
{
    std::vector<std::pair<int32_t, int32_t>> inputs;
    for (int i = 0; i + 1 < sequence.size(); i += 2) {
        const QChar digit = sequence.at(i);
        const QChar edge = sequence.at(i + 1);
        if (digit < QLatin1Char('0') || digit > QLatin1Char('9'))
            continue;
        const int32_t code = edge == QLatin1Char('\\') ? 1 : edge == QLatin1Char('/') ? 2 : 0;
        inputs.emplace_back(digit.unicode() - '0', code);
    }
    return inputs;
}

// Keeps the sensor's compartment open, because parameters and calibration are read only after all
// sensors have been sorted. The unique_ptr makes the item move-only. Port -1 stands for a missing
// port record and can match no timer input, since those are 0 to 9.
struct Kt19OlderSensorItem
{
    std::unique_ptr<Compartment> mCompartment;
    int32_t mOlderId = 0;
    int32_t mPort = -1;
    int32_t mType = 0;
    bool mUsedByTimer = false;
};

} // namespace

KT19HardwareBuilder::KT19HardwareBuilder(KT19ImportContext& context, int32_t interfaceType)
    : mContext(context)
{
    mMain.SetInterfaceType(interfaceType);
    // Custom timers live in an interface record of their own, apart from the main one.
    mTimers.SetInterfaceType(TimerInterfaceType);
}

KT19HardwareBuilder::~KT19HardwareBuilder() = default;

// On a miss both outputs stay untouched; BuildAnalog relies on this to keep the id it computed
// beforehand.
bool KT19HardwareBuilder::OlderSensor(int32_t olderId, uint32_t& sensorId, std::vector<int32_t>& probes)
{
    const auto found = Kt19OlderSensors().find(olderId);
    if (found == Kt19OlderSensors().end())
        return false;
    sensorId = found->second.mSensorId;
    probes = found->second.mProbes;
    return true;
}

double KT19HardwareBuilder::SamplingPeriod(double sampling)
{
    // A rate in Hz, or minus the period; no rate at all keeps one second.
    if (!std::isfinite(sampling) || sampling == 0.0)
        return 1.0;
    // A sampling value of 20 gives 0.05 s and -5 gives 5 s; zero was caught above, so the division
    // is defined.
    return sampling > 0.0 ? 1.0 / sampling : -sampling;
}

// Walks the measurements of the sensor's datasheet and gives each a fresh EUID, stored both in the
// record and in the context under (key, measurement id), so that both sides name the same
// measurement. A second call with the same key and ids replaces the context's entries. Without a
// datasheet nothing is recorded.
void KT19HardwareBuilder::MakeMeasurementEuids(ImportHelper::SensorRecord& sensor, int32_t key)
{
    if (sensor.mDatasheet.isNull())
        return;
    const QString tag = QStringLiteral("Measurement");
    for (QDomElement element = sensor.mDatasheet.firstChildElement(tag); !element.isNull();
         element = element.nextSiblingElement(tag)) {
        const int32_t id = element.attribute(QStringLiteral("ID")).toInt(nullptr, 10);
        const QUuid euid = ZExperimentUIDManager::Instance().CreateUID();
        mContext.mSensorEuids[KT19ImportContext::MeasurementKey(key, id)] = euid;
        sensor.SetMeasurementEUID(id, euid);
        const QString variable = element.attribute(QStringLiteral("CIVarName"));
        // Values are taken from the parameters already in the context, so anything that fills them
        // for this key must run before this method.
        const KT19ImportContext::NameKey parameter(key, variable);
        if (!variable.isEmpty() && mContext.mSensorParameters.contains(parameter))
            sensor.SetMeasurementValue(id, mContext.mSensorParameters.value(parameter));
    }
}

void KT19HardwareBuilder::BuildDigital(Compartment& setup)
{
    std::unique_ptr<Compartment> devices = KTRead::Child(setup, Kt19DevicesChild);
    if (!devices)
        return;
    // Occurrences count from 1 and the first missing one ends the list; the maximum bounds the
    // loop for a file with very many items.
    for (int32_t n = 1; n <= KT19ImportContext::MaximumItems; ++n) {
        std::unique_ptr<Compartment> sensor = KTRead::Child(*devices, Kt19DigitalSensorChild, n);
        if (!sensor)
            break;
        BuildDigitalSensor(*sensor);
    }
    // Timers come after the sensors, and both write mOrdinalSensorIds by type code, so a timer
    // sharing a sensor's code takes over that entry.
    for (int32_t n = 1; n <= KT19ImportContext::MaximumItems; ++n) {
        std::unique_ptr<Compartment> timer = KTRead::Child(*devices, Kt19DigitalTimerChild, n);
        if (!timer)
            break;
        BuildDigitalTimer(*timer);
    }
}

void KT19HardwareBuilder::BuildDigitalSensor(Compartment& compartment)
{
    const uint32_t sensorId = uint32_t(KTRead::IntOr(compartment, Kt19SensorIdRecord));
    const double period = KTRead::DoubleOr(compartment, Kt19SensorPeriodRecord, 1.0);
    const int32_t type = KTRead::IntOr(compartment, Kt19SensorTypeRecord);
    ImportHelper::SensorRecord sensor(sensorId);
    sensor.mSamplePeriod = period;
    // The type code is the key under which the file refers to this sensor, so id and period are
    // filed under it as well as set in the record.
    mContext.mOrdinalSensorIds[type] = int32_t(sensorId);
    mContext.mSamplePeriods[type] = period;
    MakeMeasurementEuids(sensor, type);
    if (sensorId == Kt19RotarySensorId) {
        for (int32_t n = 1; n <= KT19ImportContext::MaximumItems; ++n) {
            std::unique_ptr<Compartment> parameter = KTRead::Child(compartment, Kt19SensorParameterChild, n);
            if (!parameter)
                break;
            int16_t kind = 0;
            double value = 0.0;
            // The value is used only when both records can be read and the kind matches; if
            // several parameters match, the last one wins.
            if (KTRead::Short(*parameter, Kt19ParameterKindRecord, kind) && kind == Kt19RotaryDistanceKind
                && KTRead::Double(*parameter, Kt19ParameterValueRecord, value))
                sensor.mDistanceForFullRotation = value;
        }
    }
    mMain.AddSensor(sensor);
}

// Turns one timer into a group of accessories: an adapter that holds the timer and its probes, and
// the link interfaces that carry the adapter.
void KT19HardwareBuilder::BuildDigitalTimer(Compartment& compartment)
{
    const int32_t kind = KTRead::IntOr(compartment, Kt19TimerKindRecord);
    const int32_t type = KTRead::IntOr(compartment, Kt19TimerTypeRecord);
    mContext.mTimerKinds[type] = kind;
    std::vector<int32_t> probes;
    const uint32_t timerId = HVXHardwareMapper::TimerSensorId(kind, probes);
    // An unknown kind is only logged; the build goes on with sensor id 0.
    if (timerId == 0)
        qDebug().noquote() << "KT19HardwareBuilder : timer kind" << kind << "is not known";
    ImportHelper::SensorRecord timer(timerId);
    MakeMeasurementEuids(timer, type);
    const std::vector<int32_t> parameters = HVXHardwareMapper::TimerParameterIds(kind);
    for (size_t p = 0; p < parameters.size(); ++p) {
        double value = 0.0;
        // The file's values are matched to the parameter ids by position: occurrence p + 1 belongs
        // to parameters[p]. The first missing value ends the loop and leaves the remaining
        // parameters unset here.
        if (!KTRead::Double(compartment, Kt19TimerParameterRecord, value, int32_t(p + 1)))
            break;
        timer.SetMeasurementValue(parameters[p], value);
    }
    auto adapter = std::make_unique<ImportHelper::InterfaceRecord>();
    adapter->SetInterfaceType(DigitalAdapterType);
    timer.mChannelIndex = 0;
    adapter->AddSensor(timer);
    for (size_t i = 0; i < probes.size(); ++i)
        adapter->AddProbe(probes[i], int32_t(i));
    // One link for every two probes, rounded up, and at least one: 0, 1 or 2 probes give 1 link, 3
    // or 4 give 2.
    const size_t links = std::max<size_t>(1, (probes.size() + 1) / 2);
    for (size_t k = 0; k < links; ++k) {
        auto link = std::make_unique<ImportHelper::InterfaceRecord>();
        link->SetInterfaceType(LinkInterfaceType);
        ImportHelper::SensorRecord carrier(LinkSensorId);
        // The EUIDs are made once per link, before the carrier is added to both sides, so the link
        // (channel 0) and the adapter (channel -1) show the same measurements.
        MakeMeasurementEuids(carrier, 0);
        carrier.mChannelIndex = 0;
        link->AddSensor(carrier);
        carrier.mChannelIndex = -1;
        adapter->AddSensor(carrier);
        mAccessories.push_back(std::move(link));
    }
    mAccessories.push_back(std::move(adapter));
    mContext.mOrdinalSensorIds[type] = int32_t(timerId);
}

// Works in passes, because a sensor's treatment depends on the others: the timers are read first,
// then the sensors are sorted by whether a timer or a photogate combination claims them, and only
// then are records made.
void KT19HardwareBuilder::BuildAnalog(Compartment& setup)
{
    const double sampling = KTRead::DoubleOr(setup, Kt19SamplingRecord, 0.0);
    const double period = SamplingPeriod(sampling);
    const int32_t digitalBase = mMain.GetFirstDigitalChannel();
    const int32_t analogBase = mMain.GetFirstAnalogChannel();

    if (KTRead::IntOr(setup, Kt19OutputMeasuredRecord) != 0) {
        ImportHelper::SensorRecord output(OutputSensorId);
        // The output sensor has a fixed period and does not follow the file's sampling value.
        output.mSamplePeriod = Kt19OutputSensorPeriod;
        output.mChannelIndex = mMain.GetOutputSensorChannel();
        MakeMeasurementEuids(output, KTSensorDataImport::OutputSensorType);
        mMain.AddSensor(output);
    }

    std::vector<Kt19CustomTimer> timers;
    for (int32_t n = 1; n <= KT19ImportContext::MaximumItems; ++n) {
        QString sequence;
        // The sequence record decides whether a timer exists; a missing name does not end the
        // list.
        if (!KTRead::Text(setup, Kt19TimerSequenceRecord, sequence, n))
            break;
        Kt19CustomTimer timer;
        timer.mName = KTRead::TextOr(setup, Kt19TimerNameRecord, n, Kt19LongestTimerName);
        timer.mInputs = Kt19ParseSequence(sequence);
        timers.push_back(timer);
    }

    std::vector<Kt19OlderSensorItem> sensors;
    int32_t photogates = 0;
    bool combination = false;
    int32_t combinedPort = -1;
    for (int32_t n = 1; n <= KT19ImportContext::MaximumItems; ++n) {
        Kt19OlderSensorItem item;
        item.mCompartment = KTRead::Child(setup, Kt19OlderSensorChild, n);
        if (!item.mCompartment)
            break;
        Compartment& sensor = *item.mCompartment;
        item.mOlderId = KTRead::IntOr(sensor, Kt19OlderIdRecord, 0);
        item.mPort = KTRead::IntOr(sensor, Kt19OlderPortRecord, -1);
        item.mType = KTRead::IntOr(sensor, Kt19OlderTypeRecord, 0);
        for (const Kt19CustomTimer& timer : timers) {
            for (const auto& input : timer.mInputs)
                if (input.first == item.mPort) {
                    item.mUsedByTimer = true;
                    break;
                }
            if (item.mUsedByTimer)
                break;
        }
        // A sensor whose port a timer listens to becomes just a probe on that digital channel. It
        // is left out of the photogate count and gets no sensor record of its own.
        if (item.mUsedByTimer) {
            mMain.AddProbe(Kt19ProbeOf(item.mOlderId), digitalBase + item.mPort);
        } else if (item.mOlderId == PhotogatePairSensor) {
            combination = true;
            // Keeps the first port found among the photogates and the pair, in file order; the
            // combined sensor is placed there.
            if (combinedPort < 0)
                combinedPort = item.mPort;
        } else if (item.mOlderId == PhotogateSensor) {
            ++photogates;
            if (combinedPort < 0)
                combinedPort = item.mPort;
        }
        sensors.push_back(std::move(item));
    }

    for (size_t i = 0; i < timers.size(); ++i) {
        ImportHelper::SensorRecord timer(Kt19CustomTimerId);
        timer.mChannelIndex = int32_t(i);
        const QUuid euid = ZExperimentUIDManager::Instance().CreateUID();
        timer.SetMeasurementEUID(Kt19CustomTimerMeasurement, euid);
        // Keyed by name, so of two timers with the same name the context keeps the EUID of the
        // later one.
        mContext.mTimerMeasurements[timers[i].mName] = euid;
        // Sequence digits count from the interface's first digital channel: with a base of 4,
        // digit 1 becomes channel 5.
        for (const auto& input : timers[i].mInputs)
            timer.AddTimerEvent(digitalBase + input.first, input.second);
        mTimers.AddSensor(timer);
    }

    // A pair plus exactly one or two free photogates is merged into a single sensor. With any
    // other count the id stays 0, and the last pass handles those sensors one by one.
    uint32_t combinedId = 0;
    if (combination && photogates == 1)
        combinedId = CombinedOneProbe;
    else if (combination && photogates == 2)
        combinedId = CombinedTwoProbes;
    else if (combination)
        qDebug().noquote() << "KT19HardwareBuilder : no photogate combination of" << photogates
                           << "photogates";
    if (combinedId != 0) {
        ImportHelper::SensorRecord combined(combinedId);
        combined.mChannelIndex = digitalBase + combinedPort;
        combined.mSamplePeriod = period;
        for (Kt19OlderSensorItem& item : sensors) {
            if (item.mUsedByTimer)
                continue;
            if (item.mOlderId == PhotogatePairSensor) {
                mMain.AddProbe(PhotogatePairProbe, digitalBase + item.mPort);
                // The merged sensor is filed under the pair's type code; the single photogates add
                // only their probes.
                mContext.mSensorIds[item.mType] = int32_t(combinedId);
                // Parameters are read before the EUIDs are made, since MakeMeasurementEuids looks
                // up values in the context.
                KTSensorDataImport::ReadSensorParameters(*item.mCompartment, combined, mContext, item.mType);
                KTSensorDataImport::ReadSensorCalibration(*item.mCompartment, mContext, item.mType);
                MakeMeasurementEuids(combined, item.mType);
            } else if (item.mOlderId == PhotogateSensor) {
                mMain.AddProbe(PhotogateProbe, digitalBase + item.mPort);
            }
        }
        mMain.AddSensor(combined);
    }

    for (Kt19OlderSensorItem& item : sensors) {
        // Skips what already has its place: timer inputs, and photogates that went into the
        // combined sensor.
        if (item.mUsedByTimer
            || (combinedId != 0
                && (item.mOlderId == PhotogateSensor || item.mOlderId == PhotogatePairSensor)))
            continue;
        // The general rule is older id plus 20000, so 1150 would become 21150; OlderSensor then
        // overwrites it for the ids in its table.
        uint32_t sensorId = uint32_t(item.mOlderId) + 20000u;
        std::vector<int32_t> probes;
        OlderSensor(item.mOlderId, sensorId, probes);
        ImportHelper::SensorRecord sensor(sensorId);
        // Ports from 100 up mark a sensor that gets a link interface of its own: 103 is port 3 of
        // that range.
        const bool extra = item.mPort >= Kt19ExtraPortBase;
        const int32_t port = extra ? item.mPort - Kt19ExtraPortBase : item.mPort;
        // The record must exist by now, because its number of inputs decides whether the port
        // counts from the digital or the analog channels. Several probes take consecutive channels
        // from there.
        const int32_t channel = (sensor.HasNumInputs() ? digitalBase : analogBase) + port;
        for (size_t j = 0; j < probes.size(); ++j)
            mMain.AddProbe(probes[j], channel + int32_t(j));
        sensor.mGainCode
            = ImportHelper::GainCodeFromFactor(KTRead::IntOr(*item.mCompartment, Kt19OlderGainRecord));
        sensor.mSamplePeriod = period;
        // The motion sensor has its own rate in the set-up: 40 gives 0.025 s, and a missing,
        // negative or non-finite rate gives 1 s. This has to be settled before the period is
        // copied to the context below.
        if (sensorId == MotionSensorId) {
            const double rate = KTRead::DoubleOr(setup, Kt19MotionRateRecord, 0.0);
            sensor.mSamplePeriod = std::isfinite(rate) && rate > 0.0 ? 1.0 / rate : 1.0;
        }
        mContext.mSamplePeriods[item.mType] = sensor.mSamplePeriod;
        mContext.mSensorIds[item.mType] = int32_t(sensorId);
        KTSensorDataImport::ReadSensorParameters(*item.mCompartment, sensor, mContext, item.mType);
        MakeMeasurementEuids(sensor, item.mType);
        KTSensorDataImport::ReadSensorCalibration(*item.mCompartment, mContext, item.mType);
        if (extra) {
            auto link = std::make_unique<ImportHelper::InterfaceRecord>();
            link->SetInterfaceType(LinkInterfaceType);
            // Such a sensor is alone on its link, so it sits on channel 0 whatever its port was.
            sensor.mChannelIndex = 0;
            link->AddSensor(sensor);
            mExtras.push_back(std::move(link));
        } else {
            sensor.mChannelIndex = channel;
            mMain.AddSensor(sensor);
        }
    }
    KTRead::Clear(setup);
}

void KT19HardwareBuilder::Write(QDomElement& hardware)
{
    // Extras take the place of the main interface instead of joining it: as soon as one exists,
    // mMain is not written.
    if (mExtras.empty()) {
        ImportHelper::WriteInterfaceRecord(mMain, hardware);
    } else {
        for (const std::unique_ptr<ImportHelper::InterfaceRecord>& extra : mExtras)
            ImportHelper::WriteInterfaceRecord(*extra, hardware);
    }
    // Accessories keep their build order, so each timer's links are written before its adapter.
    for (const std::unique_ptr<ImportHelper::InterfaceRecord>& accessory : mAccessories)
        ImportHelper::WriteInterfaceRecord(*accessory, hardware);
    // The timer interface appears only if the set-up had custom timers.
    if (!mTimers.GetSensors().empty())
        ImportHelper::WriteInterfaceRecord(mTimers, hardware);
}
