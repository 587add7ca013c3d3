/*
 * Builds whole experiment files in memory as byte arrays for the import tests. The constructor
 * writes the file header into mBytes, and the Add methods all end in AddBytes, which appends one
 * top-level compartment, so the file holds the compartments in the order of the calls. Window
 * contents are not written at once: DataDisplay, KindDisplay and Plot return functions that
 * AddWindow runs later against the compartment then open, and each must close what it opens. The
 * static recipes chain these steps into finished files; sources, tables and displays refer to each
 * other only by key and kind, which nothing here checks.
 */
#include "tests/support/import/KqdFile.h"

#include "tests/support/import/CompartmentWriter.h"

#include <QtEndian>

#include <limits>

namespace {
const QByteArray KqdMark("\xFF\xFE", 2);
constexpr int32_t KqdTemperatureType = 1;
constexpr int32_t KqdRotaryType = 5;
} // namespace

KqdFile::KqdFile(bool mark)
    : mMark(mark)
{
    // A marked file starts with ten bytes, the two of the mark and eight zeros; an unmarked one
    // starts with four zeros.
    if (mMark)
        mBytes += KqdMark + QByteArray(8, '\0');
    else
        mBytes += QByteArray(4, '\0');
}

KqdFile& KqdFile::AddBytes(const QByteArray& bytes)
{
    // The mark is repeated before each compartment, not just at the start of the file. Without a
    // mark the compartments follow each other directly, which ManyCalculations relies on.
    if (mMark)
        mBytes += KqdMark;
    mBytes += bytes;
    return *this;
}

KqdFile& KqdFile::Add(CompartmentWriter& writer)
{
    // The bytes are copied at this moment, so records put into the writer after the call do not
    // reach the file.
    return AddBytes(writer.Bytes());
}

KqdFile& KqdFile::AddFileSettings(int32_t primaryLanguage, int32_t subLanguage, int32_t importKind)
{
    CompartmentWriter settings(13);
    settings.Int(3, primaryLanguage).Int(4, subLanguage).Int(5, 0).Int(6, 0).Int(7, importKind);
    return Add(settings);
}

KqdFile& KqdFile::AddSource(const Source& source)
{
    CompartmentWriter writer(8);
    writer.Text(12, source.mKey).Int(13, source.mKind);
    writer.Child(14).Text(1, source.mName).Int(3, 0);
    // A count of 0 or more is written even when it disagrees with the columns that follow, which
    // lets HostileColumns announce far more than it supplies.
    writer.Int(4, source.mColumnCount >= 0 ? source.mColumnCount : int32_t(source.mColumns.size()));
    // Name and unit alternate under the same two ids, so only their order ties them together. A
    // units list shorter than the columns gives empty units, because value() returns a default
    // string past the end.
    for (int i = 0; i < source.mColumns.size(); ++i)
        writer.Text(8, source.mColumns.at(i)).Text(9, source.mUnits.value(i));
    writer.Int(14, source.mHeaderNumber);
    for (const ValueSet& set : source.mSets) {
        // The run number stands in the source's definition just before the value set, not inside
        // it, so a set is matched to its run by order alone.
        writer.Int(6, set.mRun);
        writer.Child(5);
        writer.Current().PutInt16(4, int16_t('A'));
        writer.Text(5, set.mName);
        // Any size other than three leaves the colour out without a complaint.
        if (set.mRgb.size() == 3)
            writer.Int(12, set.mRgb[0]).Int(13, set.mRgb[1]).Int(14, set.mRgb[2]);
        if (set.mColorIndex >= 0)
            writer.Int(3, set.mColorIndex);
        // Each row becomes a record of its own under id 11, so rows may differ in length and a set
        // without rows has no such record.
        for (const std::vector<double>& row : set.mRows)
            writer.Doubles(11, row);
        writer.End();
    }
    writer.End();
    return Add(writer);
}

QByteArray KqdFile::SensorRuns(bool mark)
{
    KqdFile file(mark);
    file.AddFileSettings(9, 1);
    CompartmentWriter digital(14);
    digital.Child(28).Child(1).Int(1000, 1001).Double(1001, 0.1).Int(1002, KqdTemperatureType).End().End();
    file.Add(digital);
    Source source;
    source.mKey = QStringLiteral("#1");
    source.mKind = KqdTemperatureType;
    source.mName = QStringLiteral("Temperature");
    source.mColumns = QStringList { QStringLiteral("Time"), QStringLiteral("Temperature") };
    source.mUnits = QStringList { QStringLiteral("s"), QStringLiteral("°C") };
    ValueSet first;
    first.mRun = 1;
    first.mName = QStringLiteral("Run 1");
    // The first run carries its colour as red, green and blue and the second as a colour index, so
    // one file covers both forms.
    first.mRgb = { 10, 20, 30 };
    first.mRows = { { 0.0, 20.5 }, { 0.1, 20.6 }, { 0.2, 20.8 } };
    ValueSet second;
    second.mRun = 2;
    second.mName = QStringLiteral("Run 2");
    second.mColorIndex = 3;
    second.mRows = { { 0.0, 21.0 }, { 0.5, 21.5 } };
    source.mSets = { first, second };
    file.AddSource(source);
    return file.Bytes();
}

QByteArray KqdFile::RotaryReplay(int32_t rows, double divisions, const std::vector<double>& calibration)
{
    KqdFile file;
    file.AddFileSettings(9, 1);
    CompartmentWriter analog(2);
    analog.Double(3, 10.0);
    analog.Child(1000).Int(1001, 1131).Int(1002, 0).Int(1004, KqdRotaryType);
    if (divisions > 0.0)
        analog.Text(1005, QStringLiteral("divisions")).Double(1006, divisions);
    // The calibration is written only when it has exactly four numbers; any other count leaves out
    // the whole compartment.
    if (calibration.size() == 4)
        analog.Child(1007).Text(1008, QStringLiteral("angle")).Doubles(1009, calibration).End();
    analog.End();
    file.Add(analog);
    // Both sources belong to the same rotary sensor, but only the raw counts get rows. The angle
    // is left with an empty run, so its values have to come from the counts.
    for (const char* key : { "rotationCounts", "angle" }) {
        Source source;
        source.mKey = QString::fromLatin1(key);
        source.mKind = KqdRotaryType;
        source.mName = source.mKey;
        source.mColumns = QStringList { QStringLiteral("Time"), source.mKey };
        source.mUnits = QStringList { QStringLiteral("s"), QString() };
        ValueSet set;
        set.mName = QStringLiteral("Run 1");
        // Row r holds the time r * 0.1 and the count r, so three rows give (0, 0), (0.1, 1) and
        // (0.2, 2). The key test in the condition ends the loop at once for the angle.
        for (int32_t r = 0; r < rows && source.mKey == QLatin1String("rotationCounts"); ++r)
            set.mRows.push_back({ r * 0.1, double(r) });
        source.mSets = { set };
        file.AddSource(source);
    }
    return file.Bytes();
}

namespace {

QByteArray KqdSensorHardware()
{
    // The sensor kind written here must agree with the kind in KqdSensorY, since the recipes use
    // the two together.
    CompartmentWriter digital(14);
    digital.Child(28).Child(1).Int(1000, 1001).Double(1001, 0.1).Int(1002, KqdTemperatureType).End().End();
    return digital.Bytes();
}

KqdFile::Source KqdSensorY()
{
    KqdFile::Source source;
    source.mKey = QStringLiteral("#1");
    source.mKind = KqdTemperatureType;
    source.mName = QStringLiteral("y");
    source.mColumns = QStringList { QStringLiteral("Time"), QStringLiteral("y") };
    source.mUnits = QStringList { QStringLiteral("s"), QStringLiteral("m") };
    KqdFile::ValueSet set;
    set.mRun = 1;
    set.mName = QStringLiteral("Run 1");
    set.mRows = { { 0.0, 1.0 }, { 0.1, 2.0 }, { 0.2, 4.0 }, { 0.3, 8.0 } };
    source.mSets = { set };
    return source;
}

void KqdDataParameter(CompartmentWriter& calculation, const QString& name)
{
    // Ties the name used in the formula to the source with key "#1" and its kind. Only the
    // parameter's own compartment is closed, so the calculation stays open for further records.
    calculation.Child(1000).Int(1001, 5).Text(1002, name).Text(1003, QStringLiteral("#1"));
    calculation.Int(1004, KqdTemperatureType).Int(1005, 0).Int(1006, 0).End();
}

} // namespace

QByteArray KqdFile::LabCalc()
{
    KqdFile file;
    file.AddFileSettings(9, 1);
    file.AddBytes(KqdSensorHardware());
    CompartmentWriter settings(1);
    // Records 16 and 17 give the key and kind of the table source added at the end of this recipe,
    // and records 4 and 3 those of the sensor. A change to either source's key or kind has to be
    // made here and in the aligner too.
    settings.Bool(15, true).Int(17, 3).Text(16, QStringLiteral("Table"));
    settings.Int(2, 3).Int(3, KqdTemperatureType).Text(4, QStringLiteral("#1")).Double(5, 2.5).Double(6, 0.0);
    file.Add(settings);
    const struct
    {
        const char* symbol;
        const char* name;
        const char* units;
        double value;
    } constants[] = { { "g", "g", "m/s^2", 9.80665 }, { "c", "c", "m/s", 299792458.0 } };
    for (const auto& each : constants) {
        CompartmentWriter constant(6);
        constant.Text(1, QString::fromLatin1(each.symbol)).Int(2, 0).Text(3, QString::fromLatin1(each.name));
        constant.Text(4, QString::fromLatin1(each.units)).Double(5, 0.0).Double(7, each.value);
        file.Add(constant);
    }
    CompartmentWriter aligner(9);
    aligner.Text(1, QStringLiteral("Aligned")).Int(5, 0).Int(4, 0);
    // Ids 2 and 3 are used twice, each key followed by its kind: first the sensor, then the table.
    // Reordering the calls would pair a key with the wrong kind.
    aligner.Text(2, QStringLiteral("#1"))
        .Int(3, KqdTemperatureType)
        .Text(2, QStringLiteral("Table"))
        .Int(3, 3);
    file.Add(aligner);
    for (const char* formula : { "y*2", "integral(y)", "g*t" }) {
        CompartmentWriter calculation(7);
        calculation.Text(1016, QStringLiteral("v"))
            .Text(1, QString::fromLatin1(formula))
            .Int(1015, 0)
            .Int(1017, 0);
        // The formula is wrapped in a QByteArray so that the text is compared and not the
        // pointers. This formula has no measured data: g refers to the constant by its symbol and
        // t is a plain number, while the other two formulas take y from the sensor.
        if (QByteArray(formula) == "g*t") {
            calculation.Child(1000)
                .Int(1001, 4)
                .Text(1002, QStringLiteral("g"))
                .Text(1013, QStringLiteral("g"));
            calculation.Int(1014, 0).End();
            calculation.Child(1000).Int(1001, 3).Text(1002, QStringLiteral("t")).Double(1007, 2.0);
            calculation.Int(1008, 0).Text(1009, QStringLiteral("s")).End();
        } else {
            KqdDataParameter(calculation, QStringLiteral("y"));
        }
        file.Add(calculation);
    }
    file.AddSource(KqdSensorY());
    Source table;
    table.mKey = QStringLiteral("Table");
    table.mKind = 3;
    table.mName = QStringLiteral("Table");
    table.mColumns = QStringList { QStringLiteral("Time"), QStringLiteral("b") };
    table.mUnits = QStringList { QStringLiteral("s"), QStringLiteral("m") };
    ValueSet template_;
    // The table's only set has the negative run number -2 and no name, unlike the recorded runs,
    // which count from 1.
    template_.mRun = -2;
    template_.mRows = { { 0.0, 5.0 }, { 1.0, 6.0 } };
    table.mSets = { template_ };
    file.AddSource(table);
    return file.Bytes();
}

QByteArray KqdFile::ManyCalculations(int32_t count, int32_t formulas)
{
    CompartmentWriter calculation(7);
    calculation.Utf8(1, "y+1");
    const QByteArray formula = calculation.Bytes();
    // A compartment's length includes its own five header bytes, so a length of 5 makes a complete
    // compartment with nothing in it.
    const QByteArray empty = CompartmentWriter::Header(5, 7);
    KqdFile file;
    file.AddBytes(KqdSensorHardware());
    file.AddSource(KqdSensorY());
    QByteArray bytes = file.Bytes();
    // Room for both amounts in full is never too little, because each step of the loop adds only
    // one of the two.
    bytes.reserve(bytes.size() + count * empty.size() + formulas * formula.size());
    // The calculations with a formula come first: a count of 3 with formulas 1 gives one "y+1" and
    // two empty ones. When formulas is at least count, none is empty. The bytes are appended
    // without AddBytes, which is right only because this file has no mark.
    for (int32_t n = 0; n < count; ++n)
        bytes += n < formulas ? formula : empty;
    return bytes;
}

QByteArray KqdFile::HostileLength()
{
    KqdFile file;
    file.AddFileSettings(9, 1);
    // Length 3 is less than the five bytes of the header itself, so a reader that steps ahead by
    // the length would land inside this same header.
    file.AddBytes(CompartmentWriter::Header(3, 8));
    // A well-formed compartment follows the broken one. Its primary language is 7 instead of 9, so
    // a result shows which of the two settings was read.
    file.AddFileSettings(7, 1);
    return file.Bytes();
}

QByteArray KqdFile::HostileColumns()
{
    KqdFile file;
    Source source;
    source.mKey = QStringLiteral("#1");
    source.mKind = KqdTemperatureType;
    // Only two column names follow this count, so memory must not be set aside on the strength of
    // the number alone.
    source.mColumnCount = std::numeric_limits<int32_t>::max();
    source.mColumns = QStringList { QStringLiteral("Time"), QStringLiteral("Value") };
    ValueSet set;
    set.mRows = { { 0.0, 1.0 } };
    source.mSets = { set };
    file.AddSource(source);
    return file.Bytes();
}

QByteArray KqdFile::HostileRows()
{
    // A row record of a sensor's value set claiming almost 2 GiB, that is 10^9 rows of two values'
    // worth, in a file of a few hundred bytes; put together by hand since the writer never lies.
    const auto int32 = [](int32_t value) {
        // The bytes are little-endian whatever machine the tests run on.
        QByteArray bytes(4, 0);
        qToLittleEndian<qint32>(value, bytes.data());
        return bytes;
    };
    // This is the only false length in the file: the header claims 0x7FFFFFF0 bytes and 64 follow.
    // The enclosing lengths are all worked out from the real bytes, so a reader gets as far as
    // this record before anything fails to fit.
    QByteArray rows = CompartmentWriter::RecordHeader(0x7FFFFFF0u, 17, 11) + QByteArray(64, 0);
    const QByteArray valueSet = CompartmentWriter::Header(uint32_t(5 + rows.size())) + rows;
    // The parts are built from the inside out, since each header needs the finished size of what
    // it encloses. The ids are those AddSource writes: 4 for the column count, 6 for the run and 5
    // for the value set.
    const QByteArray definitionBody = CompartmentWriter::RecordHeader(4, 2, 4) + int32(2)
        + CompartmentWriter::RecordHeader(4, 2, 6) + int32(1)
        + CompartmentWriter::RecordHeader(uint32_t(valueSet.size()), 18, 5) + valueSet;
    const QByteArray definition
        = CompartmentWriter::Header(uint32_t(5 + definitionBody.size())) + definitionBody;
    const QByteArray sourceBody = CompartmentWriter::RecordHeader(4, 2, 13) + int32(KqdTemperatureType)
        + CompartmentWriter::RecordHeader(uint32_t(definition.size()), 18, 14) + definition;
    KqdFile file;
    file.AddBytes(CompartmentWriter::Header(uint32_t(5 + sourceBody.size()), 8) + sourceBody);
    return file.Bytes();
}

const char* const KqdFile::GraphClass = "{31B7B559-FD30-11D0-835B-006097DF6F3A}";
const char* const KqdFile::TableClass = "{1D3D2003-AD5E-11D1-918B-006008C60881}";
const char* const KqdFile::DigitsClass = "{E306A375-7893-11D1-8169-00609730B9EA}";
const char* const KqdFile::MeterClass = "{D04A0CF7-0631-11D2-9200-006008C60881}";
const char* const KqdFile::ScopeClass = "{9F5096D9-3082-11D2-83C7-006097DF6F3A}";
const char* const KqdFile::FFTClass = "{7B14A451-5C69-11D2-83DF-006097DF6F3A}";
const char* const KqdFile::HistogramClass = "{C502E651-1B9E-11D2-83C3-006097DF6F3A}";

namespace {

void WritePage(CompartmentWriter& writer, uint16_t id, const KqdFile::Page& page)
{
    writer.Child(id);
    // All rectangles are written before the first display, so a display finds its rectangle by
    // position. The two lists should therefore have the same order and length; nothing here
    // compares them.
    for (const std::array<int32_t, 4>& rectangle : page.mRectangles)
        writer.Current().PutInt32Array(11, 4, rectangle.data());
    for (const KqdFile::Writes& display : page.mDisplays)
        display(writer);
    writer.End();
}

} // namespace

KqdFile& KqdFile::AddWindow(const Window& window)
{
    CompartmentWriter writer(3);
    // A negative size leaves the record out altogether, which is not the same as writing a zero.
    if (window.mWidth >= 0)
        writer.Int(1, window.mWidth);
    if (window.mHeight >= 0)
        writer.Int(3, window.mHeight);
    writer.Text(8, window.mTitle).Bool(13, window.mSingle).Bool(18, window.mLocked);
    // The flag decides, not the contents: a master page without displays is still written, as an
    // empty compartment.
    if (window.mHasMaster)
        WritePage(writer, 15, window.mMaster);
    for (const Page& page : window.mPages)
        WritePage(writer, 9, page);
    return Add(writer);
}

KqdFile::Writes KqdFile::DataDisplay(
    const char* classId, const std::vector<Shown>& sources, const Writes& settings, int32_t toolBar)
{
    const QString id = QString::fromLatin1(classId);
    // Everything is captured by value because the function runs only in AddWindow, when the
    // caller's temporary lists are gone.
    return [id, sources, settings, toolBar](CompartmentWriter& writer) {
        writer.Child(10, 0).Text(1, id);
        if (toolBar >= 0)
            writer.Int(5, toolBar);
        for (const Shown& source : sources) {
            // The run is unsigned and goes in as four raw little-endian bytes under its own type,
            // where the kind before it is an ordinary Int.
            QByteArray run(4, 0);
            qToLittleEndian<quint32>(source.mRun, run.data());
            writer.Text(2, source.mName).Int(3, source.mKind).Raw(4, Compartment::TypeUInt32Second, run);
        }
        // An empty function means no settings compartment at all; one that writes nothing would
        // still give an empty compartment.
        if (settings) {
            writer.Child(7);
            settings(writer);
            writer.End();
        }
        writer.End();
    };
}

KqdFile::Writes KqdFile::KindDisplay(uint8_t kind, const char* classId)
{
    const QString id = QString::fromLatin1(classId);
    return [kind, id](CompartmentWriter& writer) { writer.Child(10, kind).Text(1, id).End(); };
}

KqdFile::Writes KqdFile::Plot(const Writes& records)
{
    // The records function is called without a test, so it must not be empty: calling an empty
    // std::function throws std::bad_function_call.
    return [records](CompartmentWriter& writer) {
        writer.Child(1000);
        records(writer);
        writer.End();
    };
}

QByteArray KqdFile::Workbook()
{
    KqdFile file;
    file.AddFileSettings(9, 1);
    file.AddBytes(KqdSensorHardware());
    Source y = KqdSensorY();
    ValueSet second;
    second.mRun = 2;
    second.mName = QStringLiteral("Run 2");
    second.mRows = { { 0.0, 3.0 }, { 0.1, 5.0 } };
    y.mSets.push_back(second);
    file.AddSource(y);

    const Shown yRun1 { QStringLiteral("#1"), KqdTemperatureType, 1 };
    const Shown yRun2 { QStringLiteral("#1"), KqdTemperatureType, 2 };
    // Shared by both plots of the graph, which therefore get the same four range numbers.
    const Writes ranges = [](CompartmentWriter& plot) {
        plot.Double(1052, 0.0).Double(1053, 1.0).Double(1054, 0.0).Double(1055, 10.0);
    };
    Window lab;
    lab.mWidth = 800;
    lab.mHeight = 600;
    lab.mTitle = QStringLiteral("Lab");
    lab.mHasMaster = true;
    Page first;
    first.mRectangles = { { 0, 0, 480, 200 }, { 0, 300, 800, 600 } };
    // The first display also names "gone", a key that no source in this file has, next to two runs
    // that exist.
    first.mDisplays = {
        DataDisplay(DigitsClass, { yRun1, yRun2, { QStringLiteral("gone"), KqdTemperatureType, 1 } },
            [](CompartmentWriter& settings) { settings.Bool(104, false); }),
        DataDisplay(GraphClass, { yRun1, yRun2 },
            [ranges](CompartmentWriter& settings) {
                settings.Int(2, 0).Int(4, 1);
                // Plot only returns a function; the second pair of brackets runs it on the open
                // settings compartment.
                Plot(ranges)(settings);
                Plot(ranges)(settings);
            }),
    };
    Page secondPage;
    secondPage.mRectangles = { { 0, 0, 400, 600 }, { 400, 0, 800, 600 } };
    secondPage.mDisplays = {
        DataDisplay(ScopeClass, { yRun1 },
            [](CompartmentWriter& settings) {
                settings.Double(21, 0.0).Double(22, 0.01).Double(23, 0.5).Bool(25, true).Bool(28, false);
                Plot([](CompartmentWriter& plot) { plot.Int(1017, 9); })(settings);
            }),
        DataDisplay(HistogramClass, { yRun1 },
            [](CompartmentWriter& settings) {
                Plot([](CompartmentWriter& plot) {
                    plot.Double(1043, 0.0).Double(1044, 10.0).Double(1046, 5.0);
                    plot.Bool(1002, true).Bool(1003, true).Double(1056, 0.5);
                })(settings);
            }),
    };
    lab.mPages = { first, secondPage };
    file.AddWindow(lab);
    // Width and height keep their default of -1, so this window has no size records, unlike the
    // first.
    Window solo;
    solo.mTitle = QStringLiteral("Solo");
    solo.mSingle = true;
    Page table;
    table.mRectangles = { { 10, 10, 300, 300 } };
    table.mDisplays = { DataDisplay(TableClass, { yRun1 },
        [](CompartmentWriter& settings) { settings.Child(1000).Bool(1007, false).End(); }) };
    solo.mPages = { table };
    file.AddWindow(solo);
    return file.Bytes();
}

QByteArray KqdFile::AnalogSetUp(bool signalGenerator)
{
    KqdFile file;
    file.AddFileSettings(9, 1);
    CompartmentWriter analog(2);
    analog.Double(3, 10.0);
    analog.Child(1000).Int(1001, 1131).Int(1002, 0).Int(1004, KqdRotaryType).End();
    file.Add(analog);
    if (signalGenerator) {
        CompartmentWriter generator(12);
        generator.Int(1, 2).Double(2, 50.0).Double(3, 1.5).Double(4, 0.25).Bool(5, true);
        file.Add(generator);
    }
    Window window;
    window.mWidth = 640;
    window.mHeight = 480;
    // Both pages have neither rectangles nor displays, so they are written as two empty
    // compartments.
    window.mPages = { Page(), Page() };
    file.AddWindow(window);
    return file.Bytes();
}
