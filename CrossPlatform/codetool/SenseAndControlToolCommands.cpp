/*
 * Serves the block page's commands on data sets, use counts, readings, outputs, sensors and cart
 * accessories. A command looks its object up by id in the data repository or the hardware hub at
 * the time of the call, checks that it can be used, acts, and writes the outcome into the JSON
 * result. The lookup helpers return null for a missing hub, repository or id, and the command
 * turns that into a false answer. New values are appended to the newest run, and outputs pass a
 * shared test of connection and cart accessory before they are driven.
 */
#include "CrossPlatform/codetool/SenseAndControlTool.h"
#include "CrossPlatform/codetool/SenseAndControlToolParams.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataEdit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitConversion.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "hardware/manager/IHardwareAsset.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/measurements/IHardwareAccessory.h"
#include "hardware/measurements/IInterfaceChannel.h"
#include "hardware/measurements/IOutput.h"
#include "hardware/measurements/OrvikOutput.h"

#include <QDebug>

#include <cmath>
#include <limits>

using namespace SenseAndControlParams;

namespace {

// The interface type that brings the accessory test into play for outputs and that firing insists
// on.
constexpr int CodeCartType = 1029;
// The two accessory codes are compared with what the cart reports as plugged in.
constexpr int CodeFanAccessory = 1;
constexpr int CodeMotorAccessory = 4;
// Sensor ids that mark a port as carrying a stepper; the stepper use count ignores other sensors.
constexpr int FirstStepperSensor = 2501;
constexpr int SecondStepperSensor = 2502;
// The repository's name test over every data source of the experiment.
constexpr int32_t AllSourcesNameKind = 2;
// Kind of a new data set, given to the repository when it is made. It is separate from
// NumericValueType, which is compared with the value type of an existing source, though both are
// 1.
constexpr int32_t NumericDataKind = 1;
constexpr int32_t TextDataKind = 2;
constexpr int32_t NumericValueType = 1;
// A value in this state is answered as a NaN instead of its stored number.
constexpr uint32_t NotANumberState = 3;
// This and the unknown unit mark measurements whose values are handed out without conversion.
constexpr int32_t CodeNoUnit = 0x8000;
constexpr int32_t CodeUnknownUnit = -1;
constexpr int DeleteTitleText = 5034;
constexpr int DeleteQuestionText = 10039;

// Data set and use count commands answer under this key, while value writes, readings and hardware
// commands use cmdResult.
const QString CodeResultKey = QStringLiteral("result");
const QString CodeCmdResultKey = QStringLiteral("cmdResult");
// Value writes repeat their success flag here; a reading puts the number itself here.
const QString CodeReturnValueKey = QStringLiteral("ReturnValue");

ZData::IDataMeasurement* FindCodeMeasurement(const QUuid& id)
{
    // The instance is fetched on each call and may be null, so no pointer to the repository is
    // held between commands.
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository != nullptr && !id.isNull() ? repository->GetMeasurement(id) : nullptr;
}

Korvel::IInterface* FindCodeInterface(const QUuid& id)
{
    OrvikHardware* hub = OrvikHardware::Instance();
    return hub != nullptr && !id.isNull() ? hub->GetInterfaceByEUID(id) : nullptr;
}

Korvel::ISensor* FindCodeSensor(const QUuid& id)
{
    OrvikHardware* hub = OrvikHardware::Instance();
    return hub != nullptr && !id.isNull() ? hub->FindSensorByEuid(id) : nullptr;
}

Korvel::IOutput* FindCodeOutput(const QUuid& id)
{
    OrvikHardware* hub = OrvikHardware::Instance();
    return hub != nullptr && !id.isNull() ? hub->FindOutputByEuid(id) : nullptr;
}

// A use more or one less; false without an asset.
bool ChangeAssetUse(Korvel::IHardwareAsset* asset, bool use)
{
    // True means that an asset was there to count on, not that its count is known to have changed.
    // Callers may pass null straight from a failed lookup.
    if (asset == nullptr)
        return false;
    if (use)
        asset->AddUse();
    else
        asset->ReleaseUse();
    return true;
}

// The newest run's data set of the measurement's own group, which the page's values go into.
QUuid NewestRunDataSet(ZData::IDataMeasurement& measurement)
{
    return measurement.GetLastDataSetId(measurement.GetDataGroup());
}

// The output when it may be driven: on a connected interface and, on a cart, with the accessory that
// carries it plugged in.
Korvel::IOutput* DrivableOutput(const QJsonObject& params)
{
    Korvel::IOutput* output = FindCodeOutput(ParamEuid(params, QStringLiteral("outputEUID")));
    if (output == nullptr)
        return nullptr;
    // The connection and accessory questions below are put to an OrvikInterface, so an output on
    // any other kind of interface, or on none, is not drivable.
    auto* iface = dynamic_cast<OrvikInterface*>(output->GetInterface());
    if (iface == nullptr || !iface->IsConnected())
        return nullptr;
    if (iface->GetType() == CodeCartType) {
        // On a cart the fan output needs accessory code 1 and any other output needs code 4. A fan
        // output with code 4 plugged in is therefore refused, and so is a matching code whose
        // accessory is not reported present.
        const int needed = output->GetOutputID() == OrvikOutput::FanAccessoryOutputId ? CodeFanAccessory
                                                                                      : CodeMotorAccessory;
        if (iface->GetCartAccessoryCode() != needed || !iface->IsCartAccessoryPresent())
            return nullptr;
    }
    return output;
}

} // namespace

// ---- Code data sets ----

void SenseAndControlTool::CreateTextData(const QJsonObject& params, QJsonObject& result)
{
    CreateCodeData(params, result, false);
}

void SenseAndControlTool::CreateNumericData(const QJsonObject& params, QJsonObject& result)
{
    CreateCodeData(params, result, true);
}

// Shared by the text and numeric commands. The answer starts as false with the name and kind
// echoed, so a refusal for an empty or used name still tells the page which request it belongs to.
// The new id is added only on success.
void SenseAndControlTool::CreateCodeData(const QJsonObject& params, QJsonObject& result, bool numeric)
{
    const QString name = ParamText(params, QStringLiteral("name"));
    result.insert(CodeResultKey, false);
    result.insert(QStringLiteral("numeric"), numeric);
    result.insert(QStringLiteral("Name"), name);
    ZDataRepository* repository = ZDataRepository::Instance();
    if (repository == nullptr)
        return;
    // A nameless data set could not be told apart in the data panel nor named by a block.
    if (name.isEmpty()) {
        qWarning() << "The block page asked for a data set without a name: none made";
        return;
    }
    if (repository->IsNameInUse(name, AllSourcesNameKind))
        return;
    const int32_t kind = numeric ? NumericDataKind : TextDataKind;
    // The id is made here rather than by the repository, so that the new measurement can be looked
    // up by it afterwards; that lookup is what decides success.
    const QUuid id = QUuid::createUuid();
    repository->CreateSenseAndControlMeasurement(name, kind, kind, kind, id);
    if (repository->GetMeasurement(id) == nullptr) {
        qWarning() << "The repository made no data set for the block page's" << name;
        return;
    }
    result.insert(CodeResultKey, true);
    result.insert(QStringLiteral("MeasurementEUID"), id.toString());
}

// Text rows have no time of their own, so the row number serves as the independent value: with 3
// rows stored, the next text goes in at 3.0.
void SenseAndControlTool::WriteTextValue(const QJsonObject& params, QJsonObject& result)
{
    bool stored = false;
    if (ZData::IDataMeasurement* measurement
        = FindCodeMeasurement(ParamEuid(params, QStringLiteral("measurementEUID")))) {
        const QUuid dataSet = NewestRunDataSet(*measurement);
        ZData::IDataEdit* edit = measurement->GetDataEdit(dataSet);
        ZData::IDataRead* read = measurement->GetDataRead(dataSet);
        if (edit != nullptr && read != nullptr) {
            // The count has to be read before the append, as it is both the new row's position and
            // the mark against which the append is judged.
            const uint32_t row = read->GetCount();
            edit->AppendTextValue(
                ZDataValue::MakeSet(double(row)), ZTextValue(ParamText(params, QStringLiteral("value"))));
            // Success is read from the growth of the data set: an append that adds no row is
            // reported as not stored.
            stored = read->GetCount() > row;
        }
    }
    if (!stored)
        qWarning() << "A text value of the block page was not stored: no data set to take it";
    result.insert(CodeCmdResultKey, stored);
    result.insert(CodeReturnValueKey, stored);
}

void SenseAndControlTool::WriteNumericValue(const QJsonObject& params, QJsonObject& result)
{
    bool stored = false;
    const double value = ParamNumber(params, QStringLiteral("value"));
    // The page sends milliseconds and the data set gets seconds: 1500 becomes 1.5.
    const double seconds = ParamNumber(params, QStringLiteral("time")) / 1000.0;
    ZData::IDataMeasurement* measurement
        = FindCodeMeasurement(ParamEuid(params, QStringLiteral("measurementEUID")));
    // Just the time has to be finite, since it places the row; the value is passed on as it came.
    if (measurement != nullptr && std::isfinite(seconds)) {
        const QUuid dataSet = NewestRunDataSet(*measurement);
        ZData::IDataEdit* edit = measurement->GetDataEdit(dataSet);
        ZData::IDataRead* read = measurement->GetDataRead(dataSet);
        if (edit != nullptr && read != nullptr) {
            const uint32_t count = read->GetCount();
            edit->AppendValue(ZDataValue::MakeSet(seconds), ZDataValue::MakeSet(value));
            // As with text, a row count that did not grow means that the value was not taken.
            stored = read->GetCount() > count;
        }
    }
    if (!stored)
        qWarning() << "A value of the block page was not stored: no data set to take it";
    result.insert(CodeCmdResultKey, stored);
    result.insert(CodeReturnValueKey, stored);
}

// Renames a measurement if the name is not empty and no data source uses it. A refusal echoes the
// id text, the name and the numeric flag, while success answers with the result alone.
void SenseAndControlTool::RenameData(const QJsonObject& params, QJsonObject& result)
{
    const QString euidText = ParamText(params, QStringLiteral("euid"));
    const QString name = ParamText(params, QStringLiteral("name"));
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source = nullptr;
    // Text that is no valid id parses to a null QUuid, which leaves the source null and leads to
    // the refusal below.
    const QUuid id(euidText);
    if (repository != nullptr && !id.isNull())
        source = repository->GetMeasurement(id);
    const bool free
        = repository != nullptr && !name.isEmpty() && !repository->IsNameInUse(name, AllSourcesNameKind);
    if (!free || source == nullptr) {
        result.insert(CodeResultKey, false);
        // The flag is false too when no source was found, so it tells the kind only for a known
        // id.
        result.insert(
            QStringLiteral("numeric"), source != nullptr && source->GetDataValueType() == NumericValueType);
        result.insert(QStringLiteral("MeasurementEUID"), euidText);
        result.insert(QStringLiteral("Name"), name);
        return;
    }
    source->SetLongName(name);
    result.insert(CodeResultKey, true);
}

// Asks the user before deleting. The answer stays false if the source is unknown, the user
// declines, or the source is gone by the time the question is answered.
void SenseAndControlTool::DeleteData(const QJsonObject& params, QJsonObject& result)
{
    result.insert(CodeResultKey, false);
    ZDataRepository* repository = ZDataRepository::Instance();
    const QUuid id = ParamEuid(params, QStringLiteral("euid"));
    ZData::IDataSource* source
        = repository != nullptr && !id.isNull() ? repository->GetDataSource(id) : nullptr;
    if (source == nullptr)
        return;
    ZAskRequest request;
    request.mId = QStringLiteral("CodeDeleteData");
    request.mKind = ZAskKind::Question;
    request.mTitle = ZResourceManager::GetString(DeleteTitleText);
    request.mText = ZResourceManager::GetString(DeleteQuestionText).arg(source->GetLongName());
    request.mButtons = ZAskButton::Yes | ZAskButton::No;
    // No is both the default and the escape choice, so dismissing the question keeps the data.
    request.mDefaultButton = ZAskButton::No;
    request.mEscapeButton = ZAskButton::No;
    const ZAskAnswer answer = IUserAsker::Instance().Ask(request);
    if (answer.mButton != ZAskButton::Yes)
        return;
    // The question's loop may have let the page or the user delete it meanwhile.
    if (repository != ZDataRepository::Instance() || repository->GetDataSource(id) == nullptr)
        return;
    // Deletion goes by id: the source pointer fetched before the question may be stale by now and
    // is not used after it.
    const bool deleted = repository->DeleteDataSource(id, true);
    if (!deleted)
        qWarning() << "The repository did not delete the data set the block page named";
    result.insert(CodeResultKey, deleted);
}

// ---- Use counts ----

void SenseAndControlTool::ChangeMeasurementUse(const QJsonObject& params, QJsonObject& result, bool use)
{
    ZData::IDataMeasurement* measurement
        = FindCodeMeasurement(ParamEuid(params, QStringLiteral("measurementEUID")));
    if (measurement != nullptr) {
        if (use)
            measurement->IncrementUseCount();
        else if (measurement->GetUseCount() > 0)
            measurement->DecrementUseCount();
    }
    result.insert(CodeResultKey, measurement != nullptr);
}

void SenseAndControlTool::ChangeSensorUse(const QJsonObject& params, QJsonObject& result, bool use)
{
    Korvel::ISensor* sensor = FindCodeSensor(ParamEuid(params, QStringLiteral("sensorEUID")));
    result.insert(CodeResultKey, ChangeAssetUse(sensor ? sensor->AsHardwareAsset() : nullptr, use));
}

void SenseAndControlTool::ChangeOutputUse(const QJsonObject& params, QJsonObject& result, bool use)
{
    Korvel::IOutput* output = FindCodeOutput(ParamEuid(params, QStringLiteral("outputEUID")));
    result.insert(CodeResultKey, ChangeAssetUse(output ? output->GetAsset() : nullptr, use));
}

// The id under accessoryEUID is looked up as an interface, and the accessory is then taken from
// that interface.
void SenseAndControlTool::ChangeAccessoryUse(const QJsonObject& params, QJsonObject& result, bool use)
{
    Korvel::IHardwareAccessory* accessory = nullptr;
    if (Korvel::IInterface* iface = FindCodeInterface(ParamEuid(params, QStringLiteral("accessoryEUID")))) {
        // Launchers come first; droppers are asked for only when there is no launcher, so a cart
        // with both counts on the launcher.
        QVector<Korvel::IHardwareAccessory*> accessories = iface->GetAccessories(LauncherAccessory);
        if (accessories.isEmpty())
            accessories = iface->GetAccessories(DropperAccessory);
        // value(0) gives a null pointer on an empty list, where indexing would be out of range.
        // The null then ends as a false answer.
        accessory = accessories.value(0);
    }
    result.insert(CodeResultKey, ChangeAssetUse(accessory ? accessory->GetAsset() : nullptr, use));
}

void SenseAndControlTool::ChangeInterfaceUse(const QJsonObject& params, QJsonObject& result, bool use)
{
    Korvel::IInterface* iface = FindCodeInterface(ParamEuid(params, QStringLiteral("interfaceEUID")));
    result.insert(CodeResultKey, ChangeAssetUse(iface ? iface->AsHardwareAsset() : nullptr, use));
}

// Counts a use on the stepper sensors at ports 0 and 1 of one interface. The answer is true if at
// least one of the two ports carried a stepper.
void SenseAndControlTool::ChangeStepperUse(const QJsonObject& params, QJsonObject& result, bool use)
{
    bool changed = false;
    if (Korvel::IInterface* iface = FindCodeInterface(ParamEuid(params, QStringLiteral("interfaceEUID")))) {
        const QVector<Korvel::IInterfaceChannel*> channels = iface->GetChannels();
        for (int port = 0; port < 2; ++port) {
            for (Korvel::IInterfaceChannel* channel : channels) {
                if (channel == nullptr || channel->GetChannelNumber() != port)
                    continue;
                Korvel::ISensor* sensor = channel->GetSensor();
                if (sensor != nullptr
                    && (sensor->GetSensorID() == FirstStepperSensor
                        || sensor->GetSensorID() == SecondStepperSensor))
                    changed = ChangeAssetUse(sensor->AsHardwareAsset(), use) || changed;
                // The first channel with the port's number settles that port, whether or not it
                // held a stepper; the outer loop then goes on to the next port.
                break;
            }
        }
    }
    result.insert(CodeResultKey, changed);
}

// Counts a use on whatever is plugged into one port. With pair set the index is halved, so 2 and 3
// both lead to port 1; without it the index is the port itself. A port with no matching channel,
// or with nothing on it, answers false.
void SenseAndControlTool::ChangePortUse(const QJsonObject& params, QJsonObject& result, bool use, bool pair)
{
    bool changed = false;
    const int index = ParamInteger(params, QStringLiteral("portIndex"));
    // The pair's first port, division truncating toward zero.
    const int port = pair ? index / 2 : index;
    if (Korvel::IInterface* iface = FindCodeInterface(ParamEuid(params, QStringLiteral("interfaceEUID")))) {
        for (Korvel::IInterfaceChannel* channel : iface->GetChannels()) {
            if (channel == nullptr || channel->GetChannelNumber() != port)
                continue;
            // A sensor takes precedence: the output of the channel is looked at only when there is
            // no sensor.
            if (Korvel::ISensor* sensor = channel->GetSensor())
                changed = ChangeAssetUse(sensor->AsHardwareAsset(), use);
            else if (Korvel::IOutput* output = channel->GetOutput())
                changed = ChangeAssetUse(output->GetAsset(), use);
            break;
        }
    }
    result.insert(CodeResultKey, changed);
}

// ---- Reading ----

void SenseAndControlTool::ReadMeasurement(const QJsonObject& params, QJsonObject& result)
{
    // The answer starts as a failure with value 0, which the early returns below leave in place.
    result.insert(CodeCmdResultKey, false);
    result.insert(CodeReturnValueKey, 0);
    ZData::IDataMeasurement* measurement
        = FindCodeMeasurement(ParamEuid(params, QStringLiteral("measurementEUID")));
    if (measurement == nullptr)
        return;
    // A sensor's measurement is read only while it is available for collection, so old data of an
    // absent sensor is not passed off as a reading. Other measurements skip this test.
    if (measurement->GetSourceType() == SensorMeasurementType) {
        auto* sensorMeasurement = dynamic_cast<ZData::ISensorMeasurement*>(measurement);
        if (sensorMeasurement == nullptr || !sensorMeasurement->IsAvailableForCollection())
            return;
    }
    const QUuid dataSet = measurement->GetLastDataSetId(measurement->GetDataGroup());
    // A null data set id means there is no run to read, and it is not passed on to GetDataRead.
    ZData::IDataRead* read = dataSet.isNull() ? nullptr : measurement->GetDataRead(dataSet);
    if (read == nullptr)
        return;
    ZDataValue value;
    // A non-zero return means there was no last value. The variable is then reset, so nothing left
    // by the failed call mixes with the current value.
    if (read->GetLastValue(value) != 0) {
        value = ZDataValue();
        read->GetCurrentValue(value);
    }
    const int32_t unit = measurement->GetBaseUnit();
    const int unitType = ParamInteger(params, QStringLiteral("unitType"));
    // Conversion runs only between two different units and when the measurement has a known one;
    // otherwise the number goes out in the unit it was stored in.
    if (unit != unitType && unit != CodeNoUnit && unit != CodeUnknownUnit) {
        ZUnitConversion conversion;
        conversion.SetSourceUnit(unit);
        conversion.SetTargetUnit(unitType);
        conversion.Convert(value);
    }
    result.insert(CodeCmdResultKey, true);
    // Qt holds the NaN in the JSON object as a double but writes it as null when the object is
    // turned into text.
    result.insert(CodeReturnValueKey,
        value.GetState() == NotANumberState ? std::numeric_limits<double>::quiet_NaN() : value.GetValue());
}

// ---- Outputs and sensors ----

void SenseAndControlTool::SetOutputVoltage(const QJsonObject& params, QJsonObject& result)
{
    const double volts = ParamNumber(params, QStringLiteral("value"));
    Korvel::IOutput* output = DrivableOutput(params);
    if (output == nullptr || !std::isfinite(volts)) {
        result.insert(CodeCmdResultKey, false);
        return;
    }
    // The output is switched on before the voltages are compared, so one that is off but already
    // set to the wanted voltage is still enabled.
    if (!output->IsEnabled())
        output->SetEnabled(true);
    // An equal voltage counts as done without a call: asked for 2.5 with 2.5 already set, the
    // answer is true and SetDCVoltage is not called.
    result.insert(CodeCmdResultKey, volts == output->GetDCVoltage() ? true : output->SetDCVoltage(volts));
}

void SenseAndControlTool::SetOutputFrequency(const QJsonObject& params, QJsonObject& result)
{
    const double hertz = ParamNumber(params, QStringLiteral("value"));
    Korvel::IOutput* output = DrivableOutput(params);
    // A NaN or infinite frequency is refused here, before the output is enabled, so a bad number
    // leaves it as it was.
    if (output == nullptr || !std::isfinite(hertz)) {
        result.insert(CodeCmdResultKey, false);
        return;
    }
    if (!output->IsEnabled())
        output->SetEnabled(true);
    result.insert(CodeCmdResultKey, hertz == output->GetFrequency() ? true : output->SetFrequency(hertz));
}

void SenseAndControlTool::SetOutputWaveform(const QJsonObject& params, QJsonObject& result)
{
    const int wave = ParamInteger(params, QStringLiteral("value"));
    Korvel::IOutput* output = DrivableOutput(params);
    if (output == nullptr) {
        result.insert(CodeCmdResultKey, false);
        return;
    }
    double current = 0.0;
    // If the current waveform cannot be read, the command goes on and sets it; only a known match
    // is answered without a call. Unlike voltage and frequency, this does not enable the output.
    if (output->GetParameter(OrvikOutput::WaveformParameter, current) && current == double(wave)) {
        result.insert(CodeCmdResultKey, true);
        return;
    }
    result.insert(CodeCmdResultKey, output->SetWaveType(wave));
}

void SenseAndControlTool::EnableOutput(const QJsonObject& params, QJsonObject& result)
{
    const bool enabled = ParamFlag(params, QStringLiteral("enabled"));
    Korvel::IOutput* output = DrivableOutput(params);
    if (output == nullptr) {
        result.insert(CodeCmdResultKey, false);
        return;
    }
    // Asking for the state the output already has succeeds without a call to the output.
    result.insert(CodeCmdResultKey, output->IsEnabled() == enabled ? true : output->SetEnabled(enabled));
}

void SenseAndControlTool::ZeroSensor(const QJsonObject& params, QJsonObject& result)
{
    Korvel::ISensor* sensor = FindCodeSensor(ParamEuid(params, QStringLiteral("sensorEUID")));
    // The tests run left to right, so Zero is called only on a sensor that exists and is
    // connected.
    result.insert(CodeCmdResultKey, sensor != nullptr && sensor->IsConnected() && sensor->Zero());
}

void SenseAndControlTool::FireBallisticCart(const QJsonObject& params, QJsonObject& result)
{
    FireCartAccessory(params, result);
}

void SenseAndControlTool::FireTriggerDropper(const QJsonObject& params, QJsonObject& result)
{
    FireCartAccessory(params, result);
}

// Both fire commands end here, and the cart is not told which of them was asked for. The tests are
// ordered so that the call goes only to a connected interface of the cart type; a hub that finds
// something else gives false.
void SenseAndControlTool::FireCartAccessory(const QJsonObject& params, QJsonObject& result)
{
    auto* cart = dynamic_cast<OrvikInterface*>(
        FindCodeInterface(ParamEuid(params, QStringLiteral("interfaceEUID"))));
    result.insert(CodeCmdResultKey,
        cart != nullptr && cart->IsConnected() && cart->GetType() == CodeCartType
            && cart->FireCartAccessory());
}

// Ignores its parameters and reports failure, so a page that sends such a command still gets an
// answer under the usual key.
void SenseAndControlTool::UnavailableCommand(const QJsonObject&, QJsonObject& result)
{
    result.insert(CodeCmdResultKey, false);
}
