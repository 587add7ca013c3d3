// Prints the outline of the experiment that the program's importer choice makes of an older file:
// import_dump FILE. The import runs into a staging folder of its own; identifiers are not printed.
#include "CrossPlatform/app/DocumentServices.h"
#include "CrossPlatform/app/FileException.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/import/BRXLABExperimentConvert.h"
#include "CrossPlatform/import/CreateExperimentFileImporter.h"
#include "CrossPlatform/import/IExperimentFileImport.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionBehavior.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopeSet.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/platform/ProgressCancelException.h"
#include "framework/core/xml/ISavable.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>

namespace {

// Outline lines go to standard output as UTF-8, while main sends its error messages to standard
// error, so the two can be told apart. The text is passed as an argument to "%s", so a percent
// sign in an imported name is printed as it stands.
void Print(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
}

// Counts direct children that are elements; text and comments between them don't count. An empty
// name matches every tag. A null element has no children and gives 0, so callers may pass a
// section that the document lacks.
int CountChildren(const QDomElement& element, const QString& name = QString())
{
    int count = 0;
    for (QDomElement child = element.firstChildElement(name); !child.isNull();
         child = child.nextSiblingElement(name))
        ++count;
    return count;
}

// Keeps document order and repeats: two interfaces of one type give two entries. HardwareLine
// relies on the repeats when it takes the kept interfaces away from those of the lab file.
QStringList InterfaceTypes(const QDomElement& hardware)
{
    QStringList types;
    for (QDomElement device = hardware.firstChildElement(QStringLiteral("Interface")); !device.isNull();
         device = device.nextSiblingElement(QStringLiteral("Interface")))
        types << device.attribute(QStringLiteral("Type"));
    return types;
}

// The interfaces the lab file itself holds, before the importer leaves any out.
QStringList LabInterfaceTypes(const QString& path)
{
    // Converts the lab file a second time, apart from the import in main, into a scratch document.
    // Only strings are returned, so nothing refers to that document once it is gone.
    try {
        BRXLABExperimentConvert convert(path);
        QDomDocument document;
        QDomElement hardware = document.createElement(QStringLiteral("Hardware"));
        document.appendChild(hardware);
        convert.ImportHardware(hardware);
        return InterfaceTypes(hardware);
    } catch (const std::exception&) {
        // A failed conversion gives an empty list. HardwareLine then reports no dropped type and
        // the rest of the outline is still printed.
        return QStringList();
    }
}

// The probes of an interface's channels: " probe ID@index" each.
QString ProbeText(const QDomElement& device)
{
    // Channels without a ProbeID add nothing. Each part starts with a space, so that the text can
    // follow the type directly, as in "Interface Type=5 probe 12@1".
    QString text;
    for (QDomElement channel = device.firstChildElement(QStringLiteral("Channel")); !channel.isNull();
         channel = channel.nextSiblingElement(QStringLiteral("Channel")))
        if (channel.hasAttribute(QStringLiteral("ProbeID")))
            text += QStringLiteral(" probe %1@%2")
                        .arg(channel.attribute(QStringLiteral("ProbeID")),
                            channel.attribute(QStringLiteral("Index")));
    return text;
}

// Lists the interfaces that the import kept and, for a lab archive, the types that the file holds
// beyond them. The path is needed because the dropped interfaces are no longer in the written XML.
QString HardwareLine(const QDomElement& hardware, const QString& path)
{
    const QStringList kept = InterfaceTypes(hardware);
    QStringList parts;
    for (QDomElement device = hardware.firstChildElement(QStringLiteral("Interface")); !device.isNull();
         device = device.nextSiblingElement(QStringLiteral("Interface")))
        parts << QStringLiteral("Interface Type=%1").arg(device.attribute(QStringLiteral("Type")))
                + ProbeText(device);
    QString line = QStringLiteral("Hardware: ")
        + (parts.isEmpty() ? QStringLiteral("no interface") : parts.join(QStringLiteral(", ")));
    if (ImportedFileKindOf(path) == ImportedFileKind::LabArchive) {
        QStringList dropped = LabInterfaceTypes(path);
        // Takes away one entry for each kept interface, not every entry of its type. With 5, 5, 8
        // in the file and a single 5 kept, 5 and 8 remain and are reported as dropped.
        for (const QString& type : kept)
            dropped.removeOne(type);
        // Done only after the subtraction, so that the pairs still match one to one. A type
        // dropped twice is then named once.
        dropped.removeDuplicates();
        if (!dropped.isEmpty())
            line += QStringLiteral(" (type %1 dropped)").arg(dropped.join(QStringLiteral(", ")));
    }
    return line;
}

// The imported data sources (types from 1000 on), each with its data sets' value counts, and the runs.
void PrintDataSources(const QDomElement& repository)
{
    // Gathered during the loop and printed as one line after all sources.
    QStringList calculations;
    for (QDomElement source = repository.firstChildElement(QStringLiteral("DataSource")); !source.isNull();
         source = source.nextSiblingElement(QStringLiteral("DataSource"))) {
        // A missing or unreadable type becomes 0, which the test against 1000 below leaves out.
        const int type = source.attribute(QStringLiteral("DataMeasSourceType")).toInt();
        const QString name = source.attribute(QStringLiteral("MeasurementName"));
        // Only the exact text FALSE hides a source; one without the attribute counts as visible.
        const bool visible = source.attribute(QStringLiteral("Visible")) != QLatin1String("FALSE");
        // A type 101 source with a Value is printed as a constant, hidden or not. Without a Value
        // it joins the calculation names if visible, as does type 1007, which also gets a
        // DataSource line of its own because it is above 1000.
        if (type == 101 && source.hasAttribute(QStringLiteral("Value")))
            Print(QStringLiteral("const %1 = %2").arg(name, source.attribute(QStringLiteral("Value"))));
        else if ((type == 101 || type == 1007) && visible)
            calculations << name;
        if (type < 1000)
            continue;
        QString line = QStringLiteral("DataSource %1 \"%2\"")
                           .arg(type)
                           .arg(source.attribute(QStringLiteral("MeasurementName")));
        // The values as the loaded repository holds them.
        auto* measurement = ZDataRepository::Instance()
            ? dynamic_cast<ZDataMeasurement*>(
                ZDataRepository::Instance()->GetDataSource(QUuid(source.attribute(QStringLiteral("EUID")))))
            : nullptr;
        // Numbers the data sets by their position in the XML, starting at 1, not by a run number
        // stored in the file.
        int run = 0;
        for (QDomElement set = source.firstChildElement(QStringLiteral("DataSet")); !set.isNull();
             set = set.nextSiblingElement(QStringLiteral("DataSet"))) {
            ZDataSet* dataSet = measurement
                ? measurement->LookupDataSet(QUuid(set.attribute(QStringLiteral("DataSetID"))))
                : nullptr;
            // A question mark means that the measurement or the data set was not found in the
            // loaded repository, which keeps that case apart from a data set holding 0 values.
            line += QStringLiteral(" run%1=%2")
                        .arg(++run)
                        .arg(dataSet ? QString::number(dataSet->GetCount()) : QStringLiteral("?"));
        }
        // A calculation's data sets are computed after the open: their runs only.
        QStringList computedRuns;
        for (QDomElement set = source.firstChildElement(QStringLiteral("DataSetAttributes")); !set.isNull();
             set = set.nextSiblingElement(QStringLiteral("DataSetAttributes")))
            computedRuns << set.attribute(QStringLiteral("DataGroupNumber"));
        if (!computedRuns.isEmpty())
            line += QStringLiteral(" runs=") + computedRuns.join(QLatin1Char(','));
        Print(line);
    }
    if (!calculations.isEmpty())
        Print(QStringLiteral("calc ") + calculations.join(QStringLiteral(", ")));
    // If the element is missing, the count line is left out and the loop below ends at once, since
    // lookups on a null element give null again.
    const QDomElement runs = repository.firstChildElement(QStringLiteral("RunParameters"));
    if (!runs.isNull())
        // Less the template set written after the runs.
        Print(QStringLiteral("RunParameters runs=%1")
                  .arg(CountChildren(runs.firstChildElement(QStringLiteral("RunParameterGroup")),
                           QStringLiteral("RunParameterSet"))
                      - 1));
    // Each run with its number and the date it started (UTC); the template set last is none.
    for (QDomElement set = runs.firstChildElement(QStringLiteral("RunParameterGroup"))
                               .firstChildElement(QStringLiteral("RunParameterSet"));
         !set.isNull() && !set.nextSiblingElement(QStringLiteral("RunParameterSet")).isNull();
         set = set.nextSiblingElement(QStringLiteral("RunParameterSet"))) {
        // The number and the start time may stand in different ParameterValue elements, so both
        // are collected over the whole set before anything is printed. If an attribute occurs
        // twice, the later one wins.
        QString number;
        QString start;
        for (QDomElement value = set.firstChildElement(QStringLiteral("ParameterValue")); !value.isNull();
             value = value.nextSiblingElement(QStringLiteral("ParameterValue"))) {
            if (value.hasAttribute(QStringLiteral("RunNumber")))
                number = value.attribute(QStringLiteral("RunNumber"));
            if (value.hasAttribute(QStringLiteral("RunStartTime")))
                start = value.attribute(QStringLiteral("RunStartTime"));
        }
        // A set with no number, or with number 0, gets no line here although it is part of the
        // runs= count above.
        if (number.isEmpty() || number == QLatin1String("0"))
            continue;
        // RunStartTime is taken as seconds since 1970 and may have a fraction. A value of 86400.5
        // becomes 86400500 ms and prints as 1970-01-02T00:00:00Z, as the ISO form used here leaves
        // out milliseconds.
        const QDateTime date = QDateTime::fromMSecsSinceEpoch(qint64(start.toDouble() * 1000.0), Qt::UTC);
        Print(QStringLiteral("run %1 %2").arg(number, date.toString(Qt::ISODate)));
    }
}

// The start and stop conditions of each settings record: their behaviour codes and sources.
void PrintConditions(const QDomElement& control)
{
    // The search goes through all depths, so the number printed for a record is its place in
    // document order, from 1. Records that print nothing still take a number.
    const QDomNodeList lists = control.elementsByTagName(QStringLiteral("StartStopConditions"));
    for (int i = 0; i < lists.size(); ++i) {
        const QDomElement conditions = lists.at(i).toElement();
        for (const char* name : { "StartCondition", "StopCondition" }) {
            const QDomElement condition = conditions.firstChildElement(QString::fromLatin1(name));
            // Text that is empty or no valid identifier gives a null QUuid, so a condition that
            // names no source is left out like one that is missing.
            if (condition.isNull() || QUuid(condition.attribute(QStringLiteral("DataSource"))).isNull())
                continue;
            Print(QStringLiteral("settings %1 %2 code %3")
                      .arg(i + 1)
                      .arg(QString::fromLatin1(name) == QLatin1String("StartCondition") ? "start condition"
                                                                                        : "stop condition")
                      .arg(Conditions::ConditionBehaviorFromText(
                          condition.attribute(QStringLiteral("Behavior")))));
        }
    }
}

// One line for the whole workbook: each page with its palette count, then in brackets the classes
// of the items of all pages together. Master pages are not included; PrintPages shows those.
QString WorkspaceLine(const QDomElement& workspace)
{
    QStringList pages;
    QStringList displays;
    const QDomElement workbook = workspace.firstChildElement(QStringLiteral("Workbook"));
    for (QDomElement page = workbook.firstChildElement(QStringLiteral("WorkbookPage")); !page.isNull();
         page = page.nextSiblingElement(QStringLiteral("WorkbookPage"))) {
        pages << QStringLiteral("\"%1\" PageID=%2 palette=%3")
                     .arg(page.attribute(QStringLiteral("Name")), page.attribute(QStringLiteral("PageID")))
                     .arg(CountChildren(page.firstChildElement(QStringLiteral("PageToolPalette"))));
        for (QDomElement item = page.firstChildElement(QStringLiteral("WorkbookItem")); !item.isNull();
             item = item.nextSiblingElement(QStringLiteral("WorkbookItem")))
            displays << item.attribute(QStringLiteral("GUID"));
    }
    // The second place takes an empty text or an "s", giving "1 page" but "0 pages" and "2 pages".
    return QStringLiteral("Workspace: %1 page%2 %3 (%4)")
        .arg(pages.size())
        .arg(pages.size() == 1 ? QString() : QStringLiteral("s"))
        .arg(pages.join(QStringLiteral("; ")), displays.join(QStringLiteral(", ")));
}

// What one run of items of one class on a page shows: where they sit, and the plot's outline.
QString ItemsLine(const QList<QDomElement>& items)
{
    // The list must not be empty; PrintPages calls this only with at least one item. The plot
    // details below come from the first item alone, and the others add only their position and
    // width.
    const QDomElement first = items.first();
    const QString type = first.attribute(QStringLiteral("GUID"));
    QString line = type;
    if (items.size() > 1)
        line += QStringLiteral(" \u00d7%1").arg(items.size());
    QStringList xs;
    QStringList widths;
    for (const QDomElement& item : items) {
        QPointF position;
        QSizeF size;
        XmlReadPointElement(item, QStringLiteral("Position"), position);
        XmlReadSizeElement(item, QStringLiteral("Size"), size);
        xs << QString::number(position.x(), 'f', 2);
        widths << QString::number(size.width(), 'f', 2);
    }
    // Widths are compared as rounded text, so 2.001 and 2.004 both become 2.00 and appear once.
    // Positions keep one entry per item, which lets two equal items print as "x=0.50,3.00 w=2.00".
    widths.removeDuplicates();
    line += QStringLiteral(" x=%1 w=%2").arg(xs.join(QLatin1Char(',')), widths.join(QLatin1Char(',')));
    const QDomNodeList areas = first.elementsByTagName(QStringLiteral("ZPlotArea"));
    // Both counts include elements at any depth below the item. Tag names are matched letter for
    // letter, so their spelling here has to stay as it is.
    if (type == QLatin1String("VNLineGraph"))
        line += QStringLiteral(" areas=%1 bundles=%2")
                    .arg(areas.size())
                    .arg(first.elementsByTagName(QStringLiteral("ZRSIndividualRenederer")).size());
    const QDomNodeList sets = first.elementsByTagName(QStringLiteral("ZRenderSet"));
    if (type == QLatin1String("VNScope") && !sets.isEmpty()) {
        const QDomElement scale = sets.at(0)
                                      .firstChildElement(QStringLiteral("ZLinearAxis"))
                                      .firstChildElement(QStringLiteral("ZLinearAxisScaleValueController"));
        line += QStringLiteral(" axis %1..%2")
                    .arg(scale.attribute(QStringLiteral("ZLASVCMinimumUnitValue")).toDouble())
                    .arg(scale.attribute(QStringLiteral("ZLASVCMaximumUnitValue")).toDouble());
    }
    const QDomNodeList bins = first.elementsByTagName(QStringLiteral("BundleHistogramProperties"));
    for (int i = 0; i < bins.size(); ++i) {
        const QDomElement element = bins.at(i).toElement();
        // Elements without the attribute are passed over, so the mode shown is the first one
        // present, not necessarily that of the first element.
        if (element.hasAttribute(QStringLiteral("BundleHistogramBinMode"))) {
            line += QStringLiteral(" BinMode=%1")
                        .arg(element.attribute(QStringLiteral("BundleHistogramBinMode")));
            break;
        }
    }
    return line;
}

// Every page with its title, then its items, one line per run of items of one class.
void PrintPages(const QDomElement& workspace)
{
    // Walks all element children of the workbook in document order, so master pages appear among
    // the others; any tag but MasterPage is printed as a page.
    const QDomElement workbook = workspace.firstChildElement(QStringLiteral("Workbook"));
    for (QDomElement page = workbook.firstChildElement(); !page.isNull(); page = page.nextSiblingElement()) {
        const bool master = page.tagName() == QLatin1String("MasterPage");
        QSizeF size;
        // The result decides whether a size is printed at all, so a page without a readable size
        // shows no size= part.
        const bool sized = XmlReadSizeElement(page, QStringLiteral("PageSize"), size);
        // The tools figure counts all child nodes of the palette, whereas the palette figure in
        // WorkspaceLine counts elements only.
        Print((master ? QStringLiteral("MasterPage")
                      : QStringLiteral("Page %1").arg(page.attribute(QStringLiteral("PageID"))))
            + QStringLiteral(" \"%1\"").arg(page.attribute(QStringLiteral("Name")))
            + (sized ? QStringLiteral(" size=%1x%2").arg(size.width()).arg(size.height()) : QString())
            + QStringLiteral(" tools=%1")
                  .arg(page.firstChildElement(QStringLiteral("PageToolPalette")).childNodes().size()));
        // Holds neighbouring items of one class until the class changes. Items of classes A, A, B,
        // A give three lines, not two, so the order on the page stays visible.
        QList<QDomElement> run;
        for (QDomElement item = page.firstChildElement(QStringLiteral("WorkbookItem")); !item.isNull();
             item = item.nextSiblingElement(QStringLiteral("WorkbookItem"))) {
            if (!run.isEmpty()
                && run.first().attribute(QStringLiteral("GUID")) != item.attribute(QStringLiteral("GUID"))) {
                Print(QStringLiteral("  ") + ItemsLine(run));
                run.clear();
            }
            run << item;
        }
        // The last group has no following item to end it, so it is printed here. A page without
        // items prints none.
        if (!run.isEmpty())
            Print(QStringLiteral("  ") + ItemsLine(run));
    }
}

// For SenseAndControl the length of the embedded XML is printed instead of its text, counted in
// UTF-16 units and 0 if the attribute is missing. Other tools appear by tag name.
QString PageToolLine(const QDomElement& tools)
{
    QStringList parts;
    for (QDomElement tool = tools.firstChildElement(); !tool.isNull(); tool = tool.nextSiblingElement()) {
        if (tool.tagName() == QLatin1String("SenseAndControl"))
            parts << QStringLiteral("SenseAndControl (%1 chars)")
                         .arg(tool.attribute(QStringLiteral("SenseAndControlXML")).size());
        else
            parts << tool.tagName();
    }
    return QStringLiteral("PageToolManager: ")
        + (parts.isEmpty() ? QStringLiteral("empty") : parts.join(", "));
}

// Prints the sections in a fixed order whatever their order in the file. Must run after the
// document has been loaded, because PrintDataSources takes the value counts from the live
// repository and not from the XML.
void PrintOutline(const QDomElement& root, const QString& path)
{
    const QDomElement header = root.firstChildElement(QStringLiteral("Header"));
    Print(QStringLiteral("Header: Version=%1 ImportedFileName=%2")
              .arg(header.attribute(QStringLiteral("Version")),
                  header.attribute(QStringLiteral("ImportedFileName"))));
    Print(QStringLiteral("NameFactory: %1 namespaces")
              .arg(CountChildren(root.firstChildElement(QStringLiteral("NameFactory")))));
    Print(HardwareLine(root.firstChildElement(QStringLiteral("Hardware")), path));
    const QDomElement repository = root.firstChildElement(QStringLiteral("DataRepository"));
    // The second figure includes the first: four data sources beside one RunParameters element
    // print as "4 data sources, 5 elements".
    Print(QStringLiteral("DataRepository: %1 data sources, %2 elements")
              .arg(CountChildren(repository, QStringLiteral("DataSource")))
              .arg(CountChildren(repository)));
    PrintDataSources(repository);
    const QDomElement calculations = root.firstChildElement(QStringLiteral("CalculationManager"));
    // Keeps a missing section, printed as "none", apart from one that is there but empty, printed
    // as "0 elements".
    Print(calculations.isNull()
            ? QStringLiteral("CalculationManager: none")
            : QStringLiteral("CalculationManager: %1 elements").arg(CountChildren(calculations)));
    Print(QStringLiteral("ExperimentControl: %1 elements")
              .arg(CountChildren(root.firstChildElement(QStringLiteral("ExperimentControl")))));
    PrintConditions(root.firstChildElement(QStringLiteral("ExperimentControl")));
    Print(WorkspaceLine(root.firstChildElement(QStringLiteral("Workspace"))));
    PrintPages(root.firstChildElement(QStringLiteral("Workspace")));
    Print(PageToolLine(root.firstChildElement(QStringLiteral("PageToolManager"))));
}

} // namespace

// Returns 0 once the outline is printed, 1 if the import or the reading of its result fails, and 2
// for a wrong number of arguments.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: import_dump FILE\n");
        return 2;
    }
    // The path is fixed when the tool is built. If the texts or the catalog cannot be loaded, a
    // message goes to standard error and the import still runs.
    QFile strings(QStringLiteral(VELMARIN_IMPORT_DUMP_STRINGS));
    if (!strings.open(QIODevice::ReadOnly) || !ZResourceManager::LoadStrings(strings))
        std::fprintf(stderr, "import_dump: no texts in %s\n", VELMARIN_IMPORT_DUMP_STRINGS);
    // The sensors and their measurement names come from the catalog beside the texts.
    QDir resources = QFileInfo(strings).absoluteDir();
    // Goes from the folder of the texts to its parent: with texts in res/en/, the catalog is
    // looked for as res/datasheets.xml.
    resources.cdUp();
    QFile catalog(resources.absoluteFilePath(QStringLiteral("datasheets.xml")));
    if (!catalog.open(QIODevice::ReadOnly) || !ZDatasheetCatalog::Instance().LoadFrom(catalog))
        std::fprintf(stderr, "import_dump: no catalog in %s\n", qPrintable(resources.path()));
    // Stays behind both loads, so that the texts and the catalog are in place when the maps are
    // built.
    ZHWResourceInfo::Instance().BuildStringMaps();
    // The repository has to exist before the import, as the callback set below hands it to the
    // document and PrintDataSources looks up measurements in it.
    if (!ZDataRepository::Instance())
        ZDataRepository::CreateInstance();
    // The folder is deleted when this object goes out of scope. It is declared before the
    // document, so it is destroyed after it, and main.xml can still be read further down.
    QTemporaryDir staging;
    if (!staging.isValid()) {
        std::fprintf(stderr, "import_dump: no staging folder\n");
        return 1;
    }
    DocumentServices services;
    services.mCreateImporter = &CreateExperimentFileImporter;
    // Formulas are parsed by the live calculation manager, in the import state; as in the program,
    // whose new experiment resets it, the reset gives the parser its function names.
    ZCalcManager::CreateInstance();
    ZCalcManager::Instance()->Reset();
    // Only the two calculation entries are taken from the program's defaults. The importer and the
    // repository are set here, and the other entries stay as DocumentServices initialises them.
    const DocumentServices defaults = DefaultDocumentServices();
    services.mCalculationManager = defaults.mCalculationManager;
    services.mSetCalculationImportMode = defaults.mSetCalculationImportMode;
    // The repository loads what the import wrote, so that the values can be counted.
    services.mDataRepository = [] { return static_cast<ISavable*>(ZDataRepository::Instance()); };
    VelmarinDocument document(services, staging.path());
    // A relative argument is resolved against the working folder once. The same path is used again
    // by HardwareLine to find the file's kind and to read its interfaces.
    const QString path = QFileInfo(arguments.at(1)).absoluteFilePath();
    try {
        // A false result and the two exceptions below end the same way: one message, code 1 and no
        // partial outline, since nothing has been printed yet.
        if (!document.Load(path, false, 0)) {
            std::fprintf(stderr, "import_dump: no experiment was written\n");
            return 1;
        }
    } catch (const FileException& exception) {
        std::fprintf(stderr, "import_dump: %s\n", exception.Error().ToString().toUtf8().constData());
        return 1;
    } catch (const ProgressCancelException&) {
        std::fprintf(stderr, "import_dump: the import was cancelled\n");
        return 1;
    }
    QDomDocument written;
    // The outline is made from the main.xml that the import wrote, not from objects in memory. A
    // file that opens but is not well-formed XML ends the tool as well.
    QFile main(GetContentFolder(ContentRoot).absoluteFilePath(QStringLiteral("main.xml")));
    if (!main.open(QIODevice::ReadOnly) || !written.setContent(&main)) {
        std::fprintf(stderr, "import_dump: the written main.xml cannot be read\n");
        return 1;
    }
    PrintOutline(written.documentElement(), path);
    // Formulas are read from the live calculator scope rather than from the XML. Without that
    // scope, or with only empty lines in it, no formula line is printed.
    if (ZCalcScopeContainer* scope = ZCalcManager::Instance()->GetScope(ZCalcScopeSet::CalculatorScope))
        for (int i = 0; i < scope->GetLineCount(); ++i)
            if (!scope->IsLineEmpty(i))
                Print(QStringLiteral("formula ") + scope->GetLine(i)->GetText(0));
    // Printed on every successful run, so an import without a message is shown as "message: none".
    Print(QStringLiteral("message: ")
        + (document.HasImportMessage() ? document.GetImportMessage() : QStringLiteral("none")));
    return 0;
}
