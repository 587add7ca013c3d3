/*
 * Builds a lab archive in memory from a LabArchiveContent. Bytes asks Entries for the list of
 * files and zips it; Entries takes the XML from MainXml and the data of each run from
 * ValueFileBytes. The XML and the file list both walk mRuns and form the same "data/" names, so a
 * change to the naming has to be made in both places. Run numbers, and the ids RunId makes from
 * them, follow the key order of that map.
 */
#include "tests/support/import/LabArchiveFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <QDomDocument>
#include <QDomElement>

namespace LabArchiveFixture {

// Fixed, so that a test can look up the temperature source by its id. It is set up during dynamic
// initialisation, so a static object in another source file can't count on it being ready.
const QUuid MeasurementId(QStringLiteral("{5e000000-0000-4000-8000-0000000000b1}"));
// Ends with a slash because paths are made by plain joining: "EPUB/config/" and "main.xml" give
// "EPUB/config/main.xml".
const QString ConfigFolder = QStringLiteral("EPUB/config/");

namespace {

// One trial shared by all runs of an archive.
const QUuid TrialId(QStringLiteral("{7a000000-0000-4000-8000-0000000000b1}"));

// QDomElement is a handle to a shared node, so passing the parent by value still changes the tree,
// and the returned child can be filled in after it is attached. The parent must already belong to
// a document, which creates the child.
QDomElement Append(QDomElement parent, const QString& name)
{
    QDomElement child = parent.ownerDocument().createElement(name);
    parent.appendChild(child);
    return child;
}

void WriteRepository(QDomElement repository, const LabArchiveContent& content)
{
    Append(repository, QStringLiteral("SelectionManager"));
    QDomElement time = Append(repository, QStringLiteral("MasterTimeMeasurement"));
    time.setAttribute(QStringLiteral("EUID"), QStringLiteral("{0a000000-0000-4000-8000-0000000000b1}"));
    time.setAttribute(QStringLiteral("LongName"), QStringLiteral("Time"));
    time.setAttribute(QStringLiteral("GenericType"), 1);
    time.setAttribute(QStringLiteral("BaseUnit"), 256);
    time.setAttribute(QStringLiteral("DefaultUnit"), 256);
    // Without runs the repository keeps only the selection manager and the time measurement; no
    // sensor source or run parameters are written.
    if (content.mRuns.isEmpty())
        return;
    QDomElement source = Append(repository, QStringLiteral("DataSource"));
    source.setAttribute(QStringLiteral("DataMeasSourceType"), 1000);
    source.setAttribute(QStringLiteral("EUID"), MeasurementId.toString());
    source.setAttribute(QStringLiteral("LongName"), QStringLiteral("Temperature"));
    source.setAttribute(QStringLiteral("ShortName"), QStringLiteral("Temp"));
    source.setAttribute(QStringLiteral("MeasurementName"), QStringLiteral("Temperature"));
    source.setAttribute(QStringLiteral("GenericType"), 5);
    source.setAttribute(QStringLiteral("BaseUnit"), 512);
    source.setAttribute(QStringLiteral("DefaultUnit"), 512);
    source.setAttribute(QStringLiteral("DataGroup"), 1);
    source.setAttribute(QStringLiteral("LongNameDiffers"), QStringLiteral("TRUE"));
    QDomElement runs = Append(repository, QStringLiteral("RunParameters"));
    QDomElement group = Append(runs, QStringLiteral("RunParameterGroup"));
    // Runs count from 1 in the sorted order of the file names, not in the order a test inserted
    // them: "run10.tmp" sorts before "run2.tmp" and so gets the lower number.
    int run = 0;
    for (auto file = content.mRuns.cbegin(); file != content.mRuns.cend(); ++file) {
        ++run;
        QDomElement dataSet = Append(source, QStringLiteral("DataSet"));
        dataSet.setAttribute(QStringLiteral("DataSetIndVarType"), 1);
        dataSet.setAttribute(QStringLiteral("DataSetID"), RunId(run).toString());
        dataSet.setAttribute(QStringLiteral("DataGroupNumber"), run);
        dataSet.setAttribute(QStringLiteral("DataGroup"), 1);
        dataSet.setAttribute(QStringLiteral("DataSetReadOnly"), QStringLiteral("TRUE"));
        Append(dataSet, QStringLiteral("DataSymbol"));
        QDomElement segment = Append(dataSet, QStringLiteral("DataSegmentElement"));
        QDomElement values = Append(segment, QStringLiteral("DependentStorageElement"));
        values.setAttribute(QStringLiteral("StorageType"), 0);
        values.setAttribute(QStringLiteral("DataOffsetValue"), 0);
        // Relative to the config folder. It must equal the path Entries gives the value file, or
        // the data set points at nothing in the archive.
        values.setAttribute(QStringLiteral("FileName"), QStringLiteral("data/") + file.key());
        // The number of values, not of bytes: a run of three values gives 3, though its file holds
        // three whole records.
        values.setAttribute(QStringLiteral("DataCacheDataSize"), file.value().size());
        values.setAttribute(QStringLiteral("CacheEpsilon"), QStringLiteral("1e-09"));
        // Times have no file of their own; start, interval and count stand for them. Three values
        // give the times 0, 0.5 and 1.0.
        QDomElement times = Append(segment, QStringLiteral("IndependentStorageElement"));
        times.setAttribute(QStringLiteral("StorageType"), 1);
        times.setAttribute(QStringLiteral("IntervalCacheStartValue"), 0);
        times.setAttribute(QStringLiteral("CacheDataCount"), file.value().size());
        times.setAttribute(QStringLiteral("IntervalCacheInterval"), 0.5);
        times.setAttribute(QStringLiteral("CacheEpsilon"), QStringLiteral("1e-08"));
        QDomElement set = Append(group, QStringLiteral("RunParameterSet"));
        // The same id as the data set's DataSetID above, which ties the number, name and trial
        // below to that data set.
        set.setAttribute(QStringLiteral("RunParameterID"), RunId(run).toString());
        QDomElement number = Append(set, QStringLiteral("ParameterValue"));
        number.setAttribute(QStringLiteral("ID"), QStringLiteral("{220b6554-b900-48d4-af7c-c26c715b1d8a}"));
        number.setAttribute(QStringLiteral("RunNumber"), run);
        QDomElement name = Append(set, QStringLiteral("ParameterValue"));
        name.setAttribute(QStringLiteral("ID"), QStringLiteral("{6146dbbd-4655-4ef2-8e97-41077f540fc8}"));
        name.setAttribute(QStringLiteral("RunName"), QStringLiteral("Run %1").arg(run));
        QDomElement trial = Append(set, QStringLiteral("ParameterValue"));
        trial.setAttribute(QStringLiteral("ID"), QStringLiteral("{cd5d1d79-9546-4f6f-81a8-0e634c61d264}"));
        trial.setAttribute(QStringLiteral("TrialID"), TrialId.toString());
    }
}

} // namespace

// The number fills the last two digits, padded with a zero: run 7 ends in "07". It must stay
// within 0 to 99, since the width is only a minimum and a third digit would make the last group
// too long for a UUID.
QUuid RunId(int run)
{
    return QUuid(QStringLiteral("{1b000000-0000-4000-8000-0000000000%1}").arg(run, 2, 10, QLatin1Char('0')));
}

QByteArray ValueFileBytes(const QVector<double>& values)
{
    // Sized in full before the loop, because the records are written through a raw pointer that
    // can't make the array grow. No values give an empty file.
    QByteArray bytes(values.size() * ZDataValue::StoredSize, '\0');
    auto* slot = reinterpret_cast<unsigned char*>(bytes.data());
    for (double value : values)
        slot += ZDataValue::WriteRecord(slot, value, 0);
    return bytes;
}

QByteArray MainXml(const LabArchiveContent& content)
{
    // Only the XML is replaced: Entries still writes the value files of mRuns, whether or not the
    // given text names them.
    if (!content.mMainXml.isEmpty())
        return content.mMainXml;
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("BrenxExperiment"));
    document.appendChild(root);
    QDomElement names = Append(root, QStringLiteral("NameFactory"));
    QDomElement space = Append(names, QStringLiteral("namespace"));
    space.setAttribute(QStringLiteral("name"), QStringLiteral("Run"));
    Append(space, QStringLiteral("nameID")).setAttribute(QStringLiteral("value"), 1);
    QDomElement hardware = Append(root, QStringLiteral("Hardware"));
    hardware.setAttribute(QStringLiteral("Version"), 3);
    Append(hardware, QStringLiteral("UnconnectedSensor"));
    for (const QString& type : content.mInterfaceTypes) {
        QDomElement device = Append(hardware, QStringLiteral("Interface"));
        device.setAttribute(QStringLiteral("Type"), type);
        // A new id on each call, so two archives with interfaces made from the same content differ
        // in their bytes.
        device.setAttribute(QStringLiteral("EUID"), QUuid::createUuid().toString());
    }
    WriteRepository(Append(root, QStringLiteral("DataRepository")), content);
    Append(root, QStringLiteral("CalculationManager"));
    Append(root, QStringLiteral("ExperimentControl"));
    QDomElement models = Append(Append(root, QStringLiteral("Workbook")), QStringLiteral("ViewModels"));
    for (const auto& model : content.mViewModels) {
        QDomElement element = Append(models, QStringLiteral("ViewModel"));
        element.setAttribute(QStringLiteral("ViewModelType"), model.first);
        if (!model.second.isEmpty())
            Append(element, QStringLiteral("XTagSenseAndControl"))
                .setAttribute(QStringLiteral("XTagSenseAndControlXML"), model.second);
    }
    return document.toByteArray(1);
}

QList<ZipFixtureEntry> Entries(const LabArchiveContent& content)
{
    QList<ZipFixtureEntry> entries;
    entries << ZipFixtureEntry { ConfigFolder + QStringLiteral("main.xml"), MainXml(content) };
    for (auto file = content.mRuns.cbegin(); file != content.mRuns.cend(); ++file)
        entries << ZipFixtureEntry { ConfigFolder + QStringLiteral("data/") + file.key(),
            ValueFileBytes(file.value()) };
    // The generated main.xml does not mention these files. A name also used in mRuns gives two
    // entries with the same path, as nothing is merged here.
    for (auto file = content.mOtherDataFiles.cbegin(); file != content.mOtherDataFiles.cend(); ++file)
        entries << ZipFixtureEntry { ConfigFolder + QStringLiteral("data/") + file.key(), file.value() };
    // Taken as they are, so their names must be full paths within the archive; the config folder
    // is not put in front.
    entries << content.mExtraEntries;
    return entries;
}

QByteArray Bytes(const LabArchiveContent& content)
{
    return ZipFixtureBytes(Entries(content));
}

LabArchiveContent TwoInterfaces()
{
    LabArchiveContent content;
    content.mInterfaceTypes = QStringList { QStringLiteral("23"), QStringLiteral("1029") };
    // The first screen has no program and so no child element. The program of the second is itself
    // XML kept in an attribute, so it is escaped once more on writing: its "&lt;" becomes
    // "&amp;lt;", and a reader that undoes one level gets the program back unchanged.
    content.mViewModels << qMakePair(QStringLiteral("3"), QString())
                        << qMakePair(QStringLiteral("15"),
                               QStringLiteral("<xml><block type=\"controls_if\" id=\"q'1\">"
                                              "<field name=\"A\">x &lt; 2 &amp; y</field></block></xml>"));
    // The only run, so it gets number 1: 20.5 at 0 s, 21.0 at 0.5 s and 21.25 at 1 s.
    content.mRuns.insert(QStringLiteral("lab-run1.tmp"), QVector<double> { 20.5, 21.0, 21.25 });
    return content;
}

} // namespace LabArchiveFixture
