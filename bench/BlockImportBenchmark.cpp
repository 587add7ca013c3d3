// A block file written by the export from a program of 2,000 blocks, 500 of which name something: a
// loose sensor, one of its measurements, a numeric code-output data set or a measurement that is gone.
// Imported into an empty workspace by a fresh helper each time, against a parse of the file's text
// into a document.
#include "CrossPlatform/codetool/blocks/BlocklyXMLExportImportHelper.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "bench/BenchApplication.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/HardwareBuses.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/IMeasurement.h"

#include <QBuffer>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Blocks = 2000;
// Divides Blocks evenly, so the step between referring blocks is exact. With 600 here the step
// would round down from 3.33 to 3, and 667 blocks would refer to something.
constexpr int References = 500;

// One sensor type with one measurement is enough: MakeFile adds eight sensors of ID 1001 and takes
// the first measurement of each.
const char Catalog[] = R"(<?xml version="1.0"?>
<Datasheets Version="1"><Sensors>
<Sensor ID="1001" Name="Temperature" Class="1" DefaultRate="1Hz">
<Measurement ID="1" Name="Temperature" Type="Direct" Visible="1"/></Sensor>
</Sensors></Datasheets>)";

// Sets up the objects that the references point to, writes the program through the exporter and
// reads the file back. A step that fails its check gives an empty array, which ImportBlockFile
// turns into a benchmark error.
QByteArray MakeFile()
{
    BenchApplication();
    QBuffer catalog;
    catalog.setData(Catalog);
    // The catalog is loaded before a sensor is added, because 1001 is an ID that it defines.
    if (!ZDatasheetCatalog::Instance().LoadFrom(catalog))
        return QByteArray();
    OrvikHardware::Create(true, HardwareBuses());
    ZDataRepository::CreateInstance();
    OrvikHardware* hub = OrvikHardware::Instance();
    QVector<QUuid> sensors;
    QVector<QUuid> measurements;
    QVector<QUuid> outputs;
    for (int i = 0; i < 8; ++i) {
        OrvikSensor* sensor = hub->AddUnconnectedSensor(1001);
        if (!sensor || sensor->GetMeasurementList(false).isEmpty())
            return QByteArray();
        sensors.append(sensor->GetEUID());
        measurements.append(sensor->GetMeasurementList(false).first()->GetEUID());
        outputs.append(ZDataRepository::Instance()
                           ->CreateSenseAndControlMeasurement(
                               QStringLiteral("Out%1").arg(i), 1, 1, 1, QUuid::createUuid())
                           .GetEUID());
    }
    // Fresh ids that no sensor, measurement or data set was given, so references to them find
    // nothing.
    QVector<QUuid> gone;
    for (int i = 0; i < 8; ++i)
        gone.append(QUuid::createUuid());
    QString program = QStringLiteral("<xml><variables><variable id=\"v1\">count</variable></variables>");
    const int every = Blocks / References;
    for (int i = 0; i < Blocks; ++i) {
        // x repeats every 40 blocks while y keeps growing: block 41 lies at x = 30, y = 820.
        program += QStringLiteral("<block type=\"step\" id=\"b%1\" x=\"%2\" y=\"%3\">")
                       .arg(i)
                       .arg(i % 40 * 30)
                       .arg(i * 20);
        if (i % every == 0) {
            // n numbers the referring blocks and picks both the kind and the object. Block 20 has
            // n = 5, so it takes kind 1 and k = 5, the measurement of the sixth sensor. Each of
            // the four kinds gets 125 blocks.
            const int n = i / every;
            const int k = n % 8;
            switch (n % 4) {
            case 0:
                program += QStringLiteral("<field name=\"Zero Sensor Name\">%1</field>")
                               .arg(sensors[k].toString());
                break;
            case 1:
                program += QStringLiteral("<field name=\"Measurement Name\">%1</field>")
                               .arg(measurements[k].toString());
                break;
            case 2:
                program
                    += QStringLiteral("<field name=\"NUMERIC UED ID\">%1</field>").arg(outputs[k].toString());
                break;
            // The field name is that of case 1; only the id tells a measurement that is gone from
            // one that exists.
            default:
                program
                    += QStringLiteral("<field name=\"Measurement Name\">%1</field>").arg(gone[k].toString());
            }
        } else {
            // The other 1,500 blocks refer only to the variable v1, declared at the head of the
            // program.
            program
                += QStringLiteral("<field name=\"VAR\" id=\"v1\">count</field><field name=\"NUM\">%1</field>")
                       .arg(i);
        }
        program += QStringLiteral("</block>");
    }
    program += QStringLiteral("</xml>");
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.nbkx"));
    BlocklyXMLExportImportHelper exporter;
    // The folder is checked first, so nothing is exported when it could not be created.
    if (!folder.isValid() || !exporter.ExportProgram(path, program))
        return QByteArray();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QByteArray& File()
{
    // Made once, by whichever benchmark asks first. An empty result is kept too, so a failed
    // attempt is not repeated.
    static const QByteArray file = MakeFile();
    return file;
}

void ImportBlockFile(benchmark::State& state)
{
    const QByteArray& file = File();
    if (file.isEmpty()) {
        state.SkipWithError("the block file could not be made");
        return;
    }
    for (auto _ : state) {
        // Constructed and destroyed inside the loop: its cost is part of each iteration, and no
        // state of a helper carries over to the next import.
        BlocklyXMLExportImportHelper helper;
        const QString imported = helper.ImportFromBytes(file, true, false, QRect(-5000, -5000, 800, 600));
        benchmark::DoNotOptimize(imported.size());
    }
}

void ImportBlockFile_Baseline(benchmark::State& state)
{
    const QByteArray& file = File();
    for (auto _ : state) {
        QDomDocument document;
        // The conversion from UTF-8 is timed along with the parse, since the import also starts
        // from the bytes.
        benchmark::DoNotOptimize(document.setContent(QString::fromUtf8(file)));
    }
}

} // namespace

BENCHMARK(ImportBlockFile)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportBlockFile_Baseline)->Unit(benchmark::kMillisecond);
