/*
 * Builds the bytes of import test files in memory, each picked by a kind and a recipe name. Some
 * recipes drive CompartmentWriter or a fixture type; others join headers and data by hand, because
 * their lengths have to contradict their contents. Table ties the names to functions, and Make
 * looks one up and runs it, so the bytes are built anew on each call. Kinds and Recipes list the
 * same table, and unknown names give empty results instead of an error.
 */
#include "tests/support/import/ImportFixtureRecipes.h"

#include "CrossPlatform/import/container/CompartmentRectangle.h"
#include "CrossPlatform/import/container/HVXCompartment.h"
#include "CrossPlatform/import/container/HVXItem.h"
#include "CrossPlatform/import/container/ZFlaggedValue.h"
#include "tests/support/import/CompartmentWriter.h"
#include "tests/support/import/HandheldFixture.h"
#include "tests/support/import/KqdFile.h"
#include "tests/support/import/KqdMedia.h"
#include "tests/support/import/LabArchiveFixture.h"

#include <QtEndian>

#include <functional>
#include <map>

namespace {
using Recipe = std::function<QByteArray()>;

// One record of every kind the reader knows.
QByteArray Values()
{
    CompartmentWriter writer(3);
    Compartment& c = writer.Current();
    c.PutBool(1, true);
    c.PutInt16(2, -5);
    c.PutUInt16(3, 65000);
    c.PutInt32(4, -123456);
    c.PutInt32Second(5, 77);
    c.PutFloat(6, 2.5f);
    c.PutDouble(7, 3.25);
    // The length 4 takes in the zero that ends the literal. The two blobs further down are given
    // without it, 5 and 6 bytes long.
    c.PutBytes(8, 4, "abc");
    writer.Text(9, QStringLiteral("Temperature"));
    const int16_t shorts[] = { -1, 2, 3 };
    c.PutInt16Array(10, 3, shorts);
    const int32_t ints[] = { 1, -2, 3, -4 };
    c.PutInt32Array(11, 4, ints);
    const float floats[] = { 0.5f, 1.5f };
    c.PutFloatArray(12, 2, floats);
    writer.Doubles(13, { 0.0, 0.5, 1.0, 1.5, 2.0 });
    c.PutColour(14, 0x11223344u);
    ZFlaggedValue flagged;
    flagged.mFlags = ZFlaggedValue::HasValueFlag;
    flagged.mValue = 1.5;
    flagged.mText = std::make_unique<ZString>(QStringLiteral("s"));
    c.PutFlaggedValue(15, flagged);
    c.PutRectangle(16, CompartmentRectangle { 1, 2, 3, 4 });
    c.PutBlob(17, 5, "blob!", false);
    c.PutBlob(18, 6, "blob!!", true);
    return writer.Bytes();
}

// Number 1 occurs at the top and in both children numbered 100, with the values 10, 11 and 21, so
// a lookup at the wrong level or in the wrong sibling shows in the value.
QByteArray Nested()
{
    CompartmentWriter writer;
    writer.Int(1, 10)
        .Child(100)
        .Int(1, 11)
        .Text(2, QStringLiteral("inner"))
        .Child(200)
        .Doubles(3, { 1, 2 })
        .End();
    // The first End above closed child 200, so this 12 lands in the first child 100. The final -1
    // is written after both children are closed and belongs to the top level.
    writer.Int(4, 12).End().Child(100).Int(1, 21).End().Int(0xFF38, -1);
    return writer.Bytes();
}

// Arrays of records at the 32 bytes that the index keeps, and just above, where each stands alone.
QByteArray Arrays32()
{
    CompartmentWriter writer;
    // Three records share one number and differ only in their fill, a, b and c, so that their
    // order can be checked.
    for (int i = 0; i < 3; ++i)
        writer.Raw(5, Compartment::TypeBytes, QByteArray(32, char('a' + i)));
    for (int i = 0; i < 3; ++i)
        writer.Raw(6, Compartment::TypeBytes, QByteArray(33, char('k' + i)));
    for (int i = 0; i < 3; ++i)
        writer.Int(7, i + 1);
    return writer.Bytes();
}

// A record claiming almost 2 GiB inside a file of 1 KB.
QByteArray HugeRecord()
{
    QByteArray bytes = CompartmentWriter::Header(1024) + CompartmentWriter::RecordHeader(0x7FFFFFF0u, 9, 1);
    // Pads the file to exactly the 1024 bytes that its header states, which leaves the record's
    // length of 2147483632 as the only false one.
    bytes.append(QByteArray(1024 - bytes.size(), 'x'));
    return bytes;
}

// A compartment whose length is below its own header.
QByteArray ShortLength()
{
    // A compartment header takes 5 bytes, so a stated length of 3 ends inside it.
    return CompartmentWriter::Header(3) + CompartmentWriter::RecordHeader(4, 2, 1) + QByteArray(4, 0);
}

// A child record longer than the compartment that holds it.
QByteArray OverlongChild()
{
    QByteArray child
        = CompartmentWriter::Header(13) + CompartmentWriter::RecordHeader(4, 2, 1) + QByteArray(4, 1);
    // The compartment states 5 + 8 + 13 = 26 bytes while its record claims 400. The zeros added
    // below make the file long enough for the claim, so the record passes the end of its
    // compartment but not the end of the file.
    QByteArray bytes
        = CompartmentWriter::Header(5 + 8 + 13) + CompartmentWriter::RecordHeader(400, 18, 1) + child;
    bytes.append(QByteArray(400, 0));
    return bytes;
}

// A child whose own length passes the record that holds it.
QByteArray ChildPassesRecord()
{
    QByteArray child
        = CompartmentWriter::Header(13) + CompartmentWriter::RecordHeader(4, 2, 1) + QByteArray(4, 1);
    // The record's 9 bytes agree with the outer length of 22. Only the child, which states 13,
    // does not fit into its record.
    QByteArray bytes
        = CompartmentWriter::Header(5 + 8 + 9) + CompartmentWriter::RecordHeader(9, 18, 1) + child;
    return bytes;
}

// Compartments nested a thousand deep, each holding its depth.
QByteArray Deep()
{
    // Wrapped from the inside out: a builder would hold a thousand scratch files open at once.
    QByteArray inner;
    // Runs from the deepest level outwards, so the innermost compartment holds 1000. It takes 5 +
    // 8 + 4 = 17 bytes, and each level around it adds 25 more: its value record, a child record
    // header and its own header.
    for (int depth = 1000; depth >= 1; --depth) {
        QByteArray value(4, 0);
        qToLittleEndian<qint32>(depth, value.data());
        QByteArray records = CompartmentWriter::RecordHeader(4, Compartment::TypeInt32, 2) + value;
        if (!inner.isEmpty())
            records
                += CompartmentWriter::RecordHeader(uint32_t(inner.size()), Compartment::TypeChild, 1) + inner;
        inner = CompartmentWriter::Header(uint32_t(5 + records.size())) + records;
    }
    // The root holds no depth value, only the child with depth 1, which makes 1001 compartments in
    // all.
    return CompartmentWriter::Header(uint32_t(5 + 8 + inner.size()))
        + CompartmentWriter::RecordHeader(uint32_t(inner.size()), Compartment::TypeChild, 1) + inner;
}

// A handheld item directory: two items here, one in each of two listed children.
QByteArray Items()
{
    auto item = [](int32_t id, bool flag) {
        HVXItem made;
        made.mId = id;
        made.mName.SetText(QStringLiteral("item %1").arg(id));
        made.mSecondText.SetText(QStringLiteral("second"));
        made.mValue = id * 10;
        made.mFlag = flag;
        // Gives each item its own pattern: item 1 starts 1, 2, 3 and item 4 starts 4, 5, 6, with
        // values wrapping at 256.
        for (uint32_t i = 0; i < HVXItem::DataLength; ++i)
            made.mData[i] = uint8_t(id + int(i));
        return made;
    };
    CompartmentWriter writer;
    HVXCompartment top(&writer.Current());
    // The compartment belongs to the writer, which goes on using it, so the wrapper must not own
    // it. The same holds for the inner wrapper, which is destroyed only after writer.End().
    top.SetOwns(false);
    top.WriteItem(item(1, true));
    top.WriteItem(item(2, false));
    for (int child = 0; child < 2; ++child) {
        // The list entry goes into the parent, so it has to be written before Child opens the next
        // level. Both children have the number 30 and differ by their item, 3 or 4.
        writer.Current().PutInt16(HVXCompartment::ChildListRecord, 30);
        writer.Child(30);
        HVXCompartment inner(&writer.Current());
        inner.SetOwns(false);
        inner.WriteItem(item(3 + child, true));
        writer.End();
    }
    return writer.Bytes();
}

// The mark stands before the first header and is not counted in any length, so the top compartment
// starts at byte 3 or 2 instead of 0.
QByteArray WithMark(const QByteArray& mark)
{
    return mark + Nested();
}

// Calculations that do not parse, lack a name or a compartment, or outnumber what the file holds.
QByteArray OddCalculations()
{
    HandheldFixture file = HandheldFixture::TemperatureAndCalculation();
    // Leaves a bracket open and has no name; the next entry has markup in its name and an empty
    // formula.
    file.mCalculations.push_back({ 14, QString(), QString(), QStringLiteral("T*(") });
    file.mCalculations.push_back({ 15, QStringLiteral("<b>R</b>"), QStringLiteral("&"), QString() });
    file.mCalculations.push_back(
        { 16, QStringLiteral("O"), QString(), QStringLiteral("outputswitch(T>30)") });
    HandheldFixture::Calculation missing;
    missing.mPresent = false;
    file.mCalculations.push_back(missing);
    // Written as it stands, so the file claims more calculations than the entries given.
    file.mCalculationCount = 9;
    return file.Bytes();
}

// Every window: graphs of both kinds with unknown inputs and odd ranges, a table, notes with markup,
// and window counts beyond what the file holds.
QByteArray Windows()
{
    HandheldFixture file = HandheldFixture::TemperatureAndTimer();
    file.mGraphWindows = 0x7FFFFFFF;
    // The first graph has spans of 0 and -10 and the unknown source 99, the second a span of
    // 1e308, and the third counts 7 axes but holds none.
    file.mGraphs = { { 1, { { 11, 0 }, { 99, 1 }, { 12, 0 } }, 3, { { 1.0, 0.0 }, { 5.0, -10.0 } } },
        { 0, { { 11, 1 }, { 12, 0 } }, 3, { { 0.0, 1e308 } } }, { 0, {}, 7, {} } };
    file.mHasTable = true;
    file.mTableEntries = { { 11, 0 }, { 12, 7 }, { -1, -1 } };
    file.mTableColumns = { 12, 99 };
    file.mNotes = QStringList { QStringLiteral("a<b & c\nd"), QStringLiteral("<img src=x>"), QString() };
    // Claims 1000 notes windows for three notes, the last of them empty.
    file.mNotesWindows = 1000;
    return file.Bytes();
}

// Built on the first call and kept until the program ends, so the references and iterators taken
// from it stay valid. It holds functions, not bytes; listing the names builds no file.
const std::map<QString, std::map<QString, Recipe>>& Table()
{
    static const std::map<QString, std::map<QString, Recipe>> table {
        { QStringLiteral("container"),
            {
                { QStringLiteral("values"), Values },
                { QStringLiteral("nested"), Nested },
                { QStringLiteral("arrays32"), Arrays32 },
                { QStringLiteral("huge-record"), HugeRecord },
                { QStringLiteral("short-length"), ShortLength },
                { QStringLiteral("overlong-child"), OverlongChild },
                { QStringLiteral("child-passes-record"), ChildPassesRecord },
                { QStringLiteral("deep"), Deep },
                { QStringLiteral("items"), Items },
                { QStringLiteral("utf8-mark"), [] { return WithMark(QByteArray("\xEF\xBB\xBF", 3)); } },
                { QStringLiteral("utf16-mark"), [] { return WithMark(QByteArray("\xFF\xFE", 2)); } },
            } },
        { QStringLiteral("hvx"),
            {
                { QStringLiteral("temp_timer"),
                    [] { return HandheldFixture::TemperatureAndTimer().Bytes(); } },
                { QStringLiteral("temp_timer_calc"),
                    [] { return HandheldFixture::TemperatureAndCalculation().Bytes(); } },
                { QStringLiteral("odd_calculations"), OddCalculations },
                { QStringLiteral("windows"), Windows },
                { QStringLiteral("hostile_counts"), [] { return HandheldFixture::HostileCounts().Bytes(); } },
                { QStringLiteral("blocks_and_links"),
                    [] { return HandheldFixture::BlocksAndLinks().Bytes(); } },
            } },
        { QStringLiteral("kqd"),
            {
                { QStringLiteral("sensor_runs"), [] { return KqdFile::SensorRuns(false); } },
                { QStringLiteral("sensor_runs_mark"), [] { return KqdFile::SensorRuns(true); } },
                { QStringLiteral("rotary_replay"), [] { return KqdFile::RotaryReplay(1000, 1440.0); } },
                { QStringLiteral("lab_calc"), [] { return KqdFile::LabCalc(); } },
                { QStringLiteral("workbook"), [] { return KqdFile::Workbook(); } },
                { QStringLiteral("workbook_media"), [] { return KqdMedia::WorkbookMedia(); } },
                { QStringLiteral("analog_generator"), [] { return KqdFile::AnalogSetUp(true); } },
                { QStringLiteral("hostile_length"), [] { return KqdFile::HostileLength(); } },
                { QStringLiteral("hostile_columns"), [] { return KqdFile::HostileColumns(); } },
                { QStringLiteral("hostile_rows"), [] { return KqdFile::HostileRows(); } },
            } },
        { QStringLiteral("brxlab"),
            {
                { QStringLiteral("lab_two_if"),
                    [] { return LabArchiveFixture::Bytes(LabArchiveFixture::TwoInterfaces()); } },
            } },
    };
    return table;
}
} // namespace

namespace ImportFixtureRecipes {

// The map keeps its keys sorted, so the order is brxlab, container, hvx, kqd and does not depend
// on the order in the table.
QStringList Kinds()
{
    QStringList kinds;
    for (const auto& kind : Table())
        kinds << kind.first;
    return kinds;
}

// An unknown kind gives an empty list.
QStringList Recipes(const QString& kind)
{
    QStringList recipes;
    const auto found = Table().find(kind);
    if (found != Table().end())
        for (const auto& recipe : found->second)
            recipes << recipe.first;
    return recipes;
}

// An unknown kind or recipe gives an empty array, and no recipe is run in that case.
QByteArray Make(const QString& kind, const QString& recipe)
{
    const auto found = Table().find(kind);
    if (found == Table().end())
        return QByteArray();
    const auto made = found->second.find(recipe);
    return made == found->second.end() ? QByteArray() : made->second();
}

} // namespace ImportFixtureRecipes
