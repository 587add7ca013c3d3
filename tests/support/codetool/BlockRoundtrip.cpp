// block_roundtrip: a block program written as a block file and read back, for people to look at.
//   block_roundtrip export <blocks.xml> <out.nbkx>
//   block_roundtrip import <file.nbkx> [--target x,y,w,h] [--xml <out.xml>]
// Export runs over the set-up of the block tests (a cart with its launcher and fan output, a
// free-standing temperature sensor, a numeric code-output data set "Count"); the program's ${CART},
// ${CART_OUTPUT}, ${LOOSE}, ${LOOSE_MEAS}, ${NUMBERS} and ${MISSING} stand for their EUIDs. Import runs in an
// empty workspace with nothing connected, so what the file names is made; it prints what was
// created, rewritten, left pending and moved.
#include "CrossPlatform/codetool/blocks/BlocklyXMLExportImportHelper.h"
#include "CrossPlatform/codetool/blocks/BlocklyXMLHardwareConstructor.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/HardwareBuses.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/ZHardwareMatcherCreateEventArgs.h"
#include "hardware/manager/events/ZHardwareMatcherRenameEventArgs.h"
#include "hardware/measurements/IMeasurement.h"
#include "hardware/measurements/IOutput.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>

namespace {

// The smallest catalog the set-up needs. Export asks for these IDs by number (interface 1029,
// output 7, sensor 1001), so a change here has to be made there too.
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

// One buffered stream shared by the whole program, made on first use. Text may stay in the buffer
// until main flushes it.
QTextStream& Out()
{
    static QTextStream out(stdout);
    return out;
}

class Listener : public ZEventHandlerHost
{
public:
    void OnCreate(ZHardwareMatcher&, const ZHardwareMatcherCreateEventArgs& a)
    {
        Out() << "created interface " << a.mType << " " << a.mEUID.toString() << "\n";
    }
    void OnRename(ZHardwareMatcher&, const ZHardwareMatcherRenameEventArgs& a)
    {
        Out() << "renamed " << a.mKind << " " << a.mOldName << " -> " << a.mNewName << "\n";
    }
};

// Loads the catalog before making the hardware and the data repository. If loading fails, neither
// of the two has been made, so main can return at once with nothing to destroy.
bool SetUpCatalog()
{
    QBuffer catalog;
    catalog.setData(Catalog);
    if (!ZDatasheetCatalog::Instance().LoadFrom(catalog))
        return false;
    OrvikHardware::Create(true, HardwareBuses());
    ZDataRepository::CreateInstance();
    return true;
}

// Makes the hardware and data set first, then puts their real EUIDs into the program text, and
// only then hands the text to the helper. Answers the process exit code: 0 when written, 1 on any
// failure.
int Export(const QString& input, const QString& output)
{
    QFile file(input);
    if (!file.open(QIODevice::ReadOnly)) {
        Out() << "cannot read " << input << "\n";
        return 1;
    }
    OrvikHardware* hub = OrvikHardware::Instance();
    Korvel::IInterface* cart = hub->AddInterface(1029, 1);
    // The condition covers both steps, so fan is null when the cart could not be made or the
    // accessory could not be attached. That is why the test below need not look at cart
    // separately.
    Korvel::IOutput* fan
        = cart && hub->AttachCartAccessory(2, cart) ? hub->AddCartOutputAccessory(7, cart) : nullptr;
    OrvikSensor* loose = hub->AddUnconnectedSensor(1001);
    // The empty check matters because first() is called on this list below, which is not allowed
    // on an empty one.
    if (!fan || !loose || loose->GetMeasurementList(false).isEmpty()) {
        Out() << "the set-up could not be made\n";
        return 1;
    }
    const QUuid numbers
        = ZDataRepository::Instance()
              ->CreateSenseAndControlMeasurement(QStringLiteral("Count"), 1, 1, 1, QUuid::createUuid())
              .GetEUID();
    // MISSING gets a new random EUID that belongs to nothing made above, so a program can name
    // something that does not exist.
    const QMap<QString, QUuid> names = {
        { QStringLiteral("CART"), cart->GetEUID() },
        { QStringLiteral("CART_OUTPUT"), fan->GetEUID() },
        { QStringLiteral("LOOSE"), loose->GetEUID() },
        { QStringLiteral("LOOSE_MEAS"), loose->GetMeasurementList(false).first()->GetEUID() },
        { QStringLiteral("NUMBERS"), numbers },
        { QStringLiteral("MISSING"), QUuid::createUuid() },
    };
    QString text = QString::fromUtf8(file.read(BlocklyXMLExportImportHelper::MaxFileBytes));
    // The closing brace is part of the searched text, so "${CART}" does not match inside
    // "${CART_OUTPUT}" and the order of the names does not matter. The EUIDs are printed so that
    // they can be found again in the output of a later import.
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        text.replace(QStringLiteral("${%1}").arg(it.key()), it.value().toString());
        Out() << it.key() << " " << it.value().toString() << "\n";
    }
    BlocklyXMLExportImportHelper helper;
    if (!helper.ExportProgram(output, text)) {
        Out() << "not written: " << output << "\n";
        return 1;
    }
    Out() << "written " << output << "\n";
    return 0;
}

// Imports the file, then reports from what the helper holds: created code outputs, rewritten
// EUIDs, unresolved references, pending variables and moved blocks. Answers 1 when nothing was
// imported or the XML could not be written, otherwise 0.
int Import(const QString& input, const QRect& target, const QString& xmlOut)
{
    BlocklyXMLExportImportHelper helper;
    BlocklyXMLHardwareConstructor constructor;
    helper.SetHardwareConstructor(&constructor);
    Listener listener;
    // Both handlers have to be in place before ImportFromFile, or what it raises would go
    // unprinted.
    helper.mCreateEvent.AddHandler(ZTwoArgDelegate(&listener, &Listener::OnCreate));
    helper.mRenameEvent.AddHandler(ZTwoArgDelegate(&listener, &Listener::OnRename));
    // Read once before, to tell what the import changed.
    QFile file(input);
    // An unreadable file leaves this text empty. No old positions are then known, and no block is
    // reported as moved.
    const QString before = file.open(QIODevice::ReadOnly)
        ? QString::fromUtf8(file.read(BlocklyXMLExportImportHelper::MaxFileBytes))
        : QString();
    file.close();
    const QString imported = helper.ImportFromFile(input, false, false, target);
    if (imported.isEmpty()) {
        Out() << "nothing imported\n";
        return 1;
    }
    for (auto it = helper.GetNumericCodeOutputs().cbegin(); it != helper.GetNumericCodeOutputs().cend(); ++it)
        Out() << "created numeric code output " << it.value()->GetLongName() << " " << it.key().toString()
              << "\n";
    for (auto it = helper.GetTextCodeOutputs().cbegin(); it != helper.GetTextCodeOutputs().cend(); ++it)
        Out() << "created text code output " << it.value()->GetLongName() << " " << it.key().toString()
              << "\n";
    const BlocklyXMLHardwareMapper& mapper = helper.GetMapper();
    // Generic because the four maps hold different value types. An entry with a null value has no
    // new EUID to show and is skipped.
    const auto rewritten = [](const char* kind, const auto& map) {
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (it.value())
                Out() << "rewritten " << kind << " " << it.key().toString() << " -> "
                      << it.value()->GetEUID().toString() << "\n";
        }
    };
    rewritten("interface", mapper.GetInterfaces());
    rewritten("sensor", mapper.GetSensors());
    rewritten("measurement", mapper.GetMeasurements());
    rewritten("output", mapper.GetOutputs());
    for (const QUuid& euid : helper.GetReferencedInvalidMeasurements())
        Out() << "invalid measurement " << euid.toString() << " in "
              << helper.GetInvalidMeasurementBlocks(euid).join(',') << "\n";
    for (const QUuid& euid : helper.GetReferencedUnresolvedHardware())
        Out() << "unresolved hardware " << euid.toString() << " in "
              << helper.GetUnresolvedHardwareBlocks(euid).join(',') << "\n";
    QString identifier;
    QString name;
    QString suggested;
    if (!helper.NextPendingVariable(identifier, name, suggested))
        Out() << "pending variables: none\n";
    while (helper.NextPendingVariable(identifier, name, suggested)) {
        Out() << "pending variable " << name << " " << identifier << " suggested " << suggested << "\n";
        // Takes the suggested name without asking. GetImportedXml is read only after this loop, so
        // the positions and the written XML are those after the variables were resolved.
        helper.ResolvePendingVariable(true, identifier, suggested);
    }
    // Matches only blocks whose id is directly followed by whole-number x and y, so a block
    // without a position is passed over. From id="b1" x="10" y="-20" it captures b1, 10 and -20.
    static const QRegularExpression position(
        QStringLiteral("<block [^>]*id=\"([^\"]*)\" x=\"(-?\\d+)\" y=\"(-?\\d+)\""));
    QMap<QString, QString> places;
    for (auto it = position.globalMatch(before); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        places.insert(match.captured(1), match.captured(2) + QStringLiteral(",") + match.captured(3));
    }
    bool moved = false;
    for (auto it = position.globalMatch(helper.GetImportedXml()); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString now = match.captured(2) + QStringLiteral(",") + match.captured(3);
        // A block that was not in the file gets its present position as the default, so it does
        // not count as moved. If b1 was at "10,-20" and is now at "40,-20", the line reads "moved
        // b1 10,-20 -> 40,-20".
        if (places.value(match.captured(1), now) != now) {
            Out() << "moved " << match.captured(1) << " " << places.value(match.captured(1)) << " -> " << now
                  << "\n";
            moved = true;
        }
    }
    if (!moved)
        Out() << "moved: nothing\n";
    if (!xmlOut.isEmpty()) {
        QSaveFile out(xmlOut);
        const QByteArray bytes = helper.GetImportedXml().toUtf8();
        // QSaveFile replaces the target only on commit, so a failed or short write leaves an
        // existing file as it was.
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
            Out() << "not written: " << xmlOut << "\n";
            return 1;
        }
        Out() << "imported XML written to " << xmlOut << "\n";
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QGuiApplication, which picks its platform plugin when constructed. A
    // platform set by the caller is kept; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const auto usage = [] {
        Out() << "usage: block_roundtrip export <blocks.xml> <out.nbkx>\n"
                 "       block_roundtrip import <file.nbkx> [--target x,y,w,h] [--xml <out.xml>]\n";
        return 2;
    };
    // The program name counts as an argument, so three is the least for an import. The count is
    // tested first, so a call that is too short does not load the catalog.
    if (arguments.size() < 3 || !SetUpCatalog())
        return usage();
    int result = 2;
    if (arguments.at(1) == QLatin1String("export") && arguments.size() == 4) {
        result = Export(arguments.at(2), arguments.at(3));
    } else if (arguments.at(1) == QLatin1String("import")) {
        QRect target;
        QString xmlOut;
        // Options are read as name and value pairs. An unknown name is skipped together with its
        // value, and a last name without a value is ignored.
        for (int i = 3; i + 1 < arguments.size(); i += 2) {
            if (arguments.at(i) == QLatin1String("--target")) {
                const QStringList parts = arguments.at(i + 1).split(QLatin1Char(','));
                // "100,50,300,200" becomes x 100, y 50, width 300 and height 200. With any other
                // number of parts the rectangle stays null, as it does without the option.
                if (parts.size() == 4)
                    target = QRect(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt());
            } else if (arguments.at(i) == QLatin1String("--xml")) {
                xmlOut = arguments.at(i + 1);
            }
        }
        result = Import(arguments.at(2), target, xmlOut);
    } else {
        return usage();
    }
    Out().flush();
    // Taken down in the reverse order of SetUpCatalog: the repository first, then the hardware.
    ZDataRepository::DestroyInstance();
    OrvikHardware::Destroy();
    return result;
}
