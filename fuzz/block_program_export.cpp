// A block program's text as the block page or a block file hands it over: scanned for the hardware and
// the code-output data sets it names, then written as a block file (and removed again). The text's
// "%ACTUVO%", "%CART%", "%STEPPER%", "%MEASUREMENT%" and "%OUTPUT%" stand for the braced EUIDs of a
// fixed set-up: an Actuvo with a stepper on port 0, a cart with a fan output, and a free-standing
// temperature sensor whose measurement is named; the repository holds a numeric code-output data set
// of a fixed EUID. The set-up is made once; each input scans with a helper of its own.
#include "CrossPlatform/codetool/blocks/BlocklyXMLExportImportHelper.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/HardwareBuses.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/IMeasurement.h"
#include "hardware/measurements/IOutput.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "tests/support/hardware/ScriptedInterface.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

const QUuid CodeOutputId(QStringLiteral("{c0de0000-0000-4000-8000-000000000001}"));

const char Catalog[] = R"(<?xml version="1.0"?>
<Datasheets Version="1">
  <Interfaces>
    <Interface ID="1029" NameTag="Cart"/>
    <Interface ID="1057" NameTag="Actuvo">
      <Channel ID="0" Type="Tolvane" NameTag="M1" ChannelIDTag="M1"/>
      <Channel ID="1" Type="Tolvane" NameTag="M2" ChannelIDTag="M2"/>
    </Interface>
  </Interfaces>
  <Outputs><Output ID="7" NameTag="Fan"/></Outputs>
  <Sensors>
    <Sensor ID="1001" Name="Temperature" Class="1" DefaultRate="1Hz">
      <Measurement ID="1" Name="Temperature" Type="Direct" Visible="1"/>
    </Sensor>
    <Sensor ID="2501" Name="Stepper" Class="1" DefaultRate="1Hz">
      <Measurement ID="1" Name="Steps" Type="Direct" Visible="1"/>
    </Sensor>
  </Sensors>
</Datasheets>
)";

struct SetUp
{
    QMap<QString, QString> mNames;
    QTemporaryDir mFolder;
};

SetUp* MakeSetUp()
{
    QBuffer catalog;
    catalog.setData(Catalog);
    if (!ZDatasheetCatalog::Instance().LoadFrom(catalog))
        return nullptr;
    OrvikHardware::Create(true, HardwareBuses());
    OrvikHardware* hub = OrvikHardware::Instance();
    auto* actuvo = new ScriptedInterface(1057);
    hub->AppendInterface(actuvo);
    OrvikSensor* stepper = actuvo->AddSensorToChannel(actuvo->GetOrvikChannels().value(0), 2501, false);
    Korvel::IInterface* cart = hub->AddInterface(1029, 1);
    Korvel::IOutput* output = cart ? hub->AddCartOutputAccessory(7, cart) : nullptr;
    OrvikSensor* loose = hub->AddUnconnectedSensor(1001);
    if (!stepper || !output || !loose || loose->GetMeasurementList(false).isEmpty())
        return nullptr;
    ZDataRepository::CreateInstance();
    ZDataRepository::Instance()->CreateSenseAndControlMeasurement(
        QStringLiteral("Count"), 1, 1, 1, CodeOutputId);
    auto* setUp = new SetUp;
    setUp->mNames = {
        { QStringLiteral("%ACTUVO%"), actuvo->GetEUID().toString() },
        { QStringLiteral("%CART%"), cart->GetEUID().toString() },
        { QStringLiteral("%STEPPER%"), stepper->GetEUID().toString() },
        { QStringLiteral("%MEASUREMENT%"), loose->GetMeasurementList(false).first()->GetEUID().toString() },
        { QStringLiteral("%OUTPUT%"), output->GetEUID().toString() },
    };
    return setUp->mFolder.isValid() ? setUp : nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SetUp* setUp = MakeSetUp();
    if (!setUp)
        return 0;
    QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));
    for (auto it = setUp->mNames.cbegin(); it != setUp->mNames.cend(); ++it)
        text.replace(it.key(), it.value());
    BlocklyXMLExportImportHelper helper;
    helper.CollectReferencedHardware(text);
    QStringList names;
    helper.GetInvalidMeasurementNames(names);
    const QString path = setUp->mFolder.filePath(QStringLiteral("program.blocks"));
    helper.ExportToFile(path, text);
    QFile::remove(path);
    return 0;
}
