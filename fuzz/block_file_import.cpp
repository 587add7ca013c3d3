// A block file's bytes as the code tool imports them into an open program: the code-output data sets,
// the recorded hardware matched against a fixed set-up (a cart with a fan output and a free-standing
// temperature sensor; no hardware is made), the rewritten and collected identifiers, and the open
// program's names merged. The first byte picks the merge mode and the target area. The data sets an
// input made are deleted again, so each input starts from the same repository.
#include "CrossPlatform/codetool/blocks/BlocklyXMLExportImportHelper.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/HardwareBuses.h"
#include "hardware/manager/OrvikHardware.h"

#include <QBuffer>
#include <QSet>

#include <cstddef>
#include <cstdint>

namespace {

const char Catalog[] = R"(<?xml version="1.0"?>
<Datasheets Version="1">
  <Interfaces><Interface ID="1029" NameTag="Cart"/></Interfaces>
  <Outputs><Output ID="7" NameTag="Fan"/></Outputs>
  <Sensors>
    <Sensor ID="1001" Name="Temperature" Class="1" DefaultRate="1Hz">
      <Measurement ID="1" Name="Temperature" Type="Direct" Visible="1"/>
    </Sensor>
  </Sensors>
</Datasheets>
)";

const QString OpenProgram = QStringLiteral(
    "<xml><variables><variable id=\"e1\">count</variable></variables>"
    "<block type=\"procedures_defnoreturn\" id=\"p\"><field name=\"NAME\">move</field></block></xml>");

QSet<QUuid> Sources()
{
    QList<ZData::IDataSource*> sources;
    ZDataRepository::Instance()->ListDataSources(sources);
    QSet<QUuid> euids;
    for (ZData::IDataSource* source : sources)
        euids.insert(source->GetEUID());
    return euids;
}

bool MakeSetUp()
{
    QBuffer catalog;
    catalog.setData(Catalog);
    if (!ZDatasheetCatalog::Instance().LoadFrom(catalog))
        return false;
    OrvikHardware::Create(true, HardwareBuses());
    OrvikHardware* hub = OrvikHardware::Instance();
    Korvel::IInterface* cart = hub->AddInterface(1029, 1);
    if (!cart || !hub->AddCartOutputAccessory(7, cart) || !hub->AddUnconnectedSensor(1001))
        return false;
    ZDataRepository::CreateInstance();
    ZDataRepository::Instance()->CreateSenseAndControlMeasurement(
        QStringLiteral("Data"), 1, 1, 1, QUuid(QStringLiteral("{c0de0000-0000-4000-8000-000000000001}")));
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = MakeSetUp();
    if (!ready || size == 0)
        return 0;
    const uint8_t mode = data[0];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));
    const QSet<QUuid> before = Sources();
    {
        BlocklyXMLExportImportHelper helper;
        helper.ReadWorkspaceNames(OpenProgram);
        helper.ReadVariableInfo(QStringLiteral("{1:5,2;}speeds1"));
        const QRect target = (mode & 4) ? QRect(-500, -500, 300, 200) : QRect();
        helper.ImportFromBytes(bytes, mode & 1, mode & 2, target);
        QString identifier;
        QString name;
        QString suggested;
        while (helper.NextPendingVariable(identifier, name, suggested)) {
            if (!helper.ResolvePendingVariable(mode & 8, identifier, suggested)
                && !helper.ResolvePendingVariable(true, identifier, suggested))
                break;
        }
        for (const QUuid& euid : helper.GetReferencedInvalidMeasurements())
            helper.GetInvalidMeasurementBlocks(euid);
    }
    for (const QUuid& euid : Sources() - before)
        ZDataRepository::Instance()->DeleteDataSource(euid, false);
    return 0;
}
