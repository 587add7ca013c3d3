/*
 * Checks the source adapters for computed columns, index and frequency, against a plain data set
 * that takes the place of the column. Each read is turned into a text, and the text from the
 * adapter has to match either that of the column itself or the fixed answer of a source without
 * data, as a table says for each adapter. A second table gives the code with which index,
 * frequency and parameter adapters turn down each edit, and the column is compared before and
 * after. The remaining tests cover linking and unlinking in a chain and the saved form, which
 * holds nothing but the rank.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/adapters/AdapterFixtures.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataParameterMeasurementRunAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataSetAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZFrequencyDataSetAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZIndexDataSetAdapter.h"

#include <QDomDocument>
#include <functional>
#include <vector>

using namespace ZData;

namespace {
// One read, summed up as "code:value" so that answers of different readers compare as texts.
using FaceRead = std::function<QString(IDataRead&)>;

// Puts the code in front of the result, so one text comparison covers both: "8:77/0" is code 8, an
// index left at 77 and the value 0.
QString Coded(uint32_t code, const QString& value)
{
    return QString::number(code) + QLatin1Char(':') + value;
}

// The default format of QString::number has six significant digits, enough to tell the column's
// values 0 to 90 apart.
QString Number(const ZDataValue& value)
{
    return QString::number(value.GetValue());
}

// One read with its expected source of answer: with a flag set, the adapter must give the same
// text as the column, otherwise the text in base. An adapter without a measurement must give base
// in either case.
struct ReadCase
{
    const char* name;
    FaceRead read;
    bool indexForwards;
    bool frequencyForwards;
    // What a source adapter without a measurement answers.
    QString base;
};

QVector<ReadCase> ReadCases()
{
    // 3.2 lies between the column's times 3 and 4, so reads by time have to choose a row. The
    // lambdas hold it by value because they are returned and run after this function has ended.
    const ZDataValue at = ZDataValue::MakeSet(3.2);
    return {
        { "GetDataInfo", [](IDataRead& r) { return QString::number(r.GetDataInfo() != nullptr); }, true, true,
            "0" },
        { "GetCount", [](IDataRead& r) { return QString::number(r.GetCount()); }, true, true, "0" },
        { "GetUsableCount", [](IDataRead& r) { return QString::number(r.GetUsableCount()); }, true, false,
            "0" },
        { "GetDisplayValue",
            [](IDataRead& r) {
                ZTextValue text;
                return Coded(r.GetDisplayValue(4, text), text.GetText());
            },
            true, true, "8:" },
        { "GetValue",
            [](IDataRead& r) {
                ZDataValue value;
                return Coded(r.GetValue(4, value), Number(value));
            },
            true, true, "8:0" },
        { "GetValue past the end",
            [](IDataRead& r) {
                // Row 40 is past the ten rows of the column. The column's own error has to come
                // through a bound adapter, so it must not be replaced by the code for missing
                // data.
                ZDataValue value;
                return Coded(r.GetValue(40, value), Number(value));
            },
            true, true, "8:0" },
        { "GetValues",
            [](IDataRead& r) {
                // The base text "8:3/0" says that a failing block read leaves the count as asked
                // and delivers no values.
                uint32_t count = 3;
                QVector<ZDataValue> values;
                const uint32_t code = r.GetValues(2, count, values);
                return Coded(
                    code, QString::number(count) + QLatin1Char('/') + QString::number(values.size()));
            },
            true, false, "8:3/0" },
        { "GetDisplayValueAt",
            [at](IDataRead& r) {
                // 77 is a marker: a source without data must leave the caller's index alone, which
                // shows as 77 in the base text.
                uint32_t index = 77;
                ZTextValue text;
                const uint32_t code = r.GetDisplayValueAt(at, index, text);
                return Coded(code, QString::number(index) + QLatin1Char('/') + text.GetText());
            },
            true, true, "8:77/" },
        { "GetValueAt",
            [at](IDataRead& r) {
                uint32_t index = 77;
                ZDataValue value;
                const uint32_t code = r.GetValueAt(at, index, value);
                return Coded(code, QString::number(index) + QLatin1Char('/') + Number(value));
            },
            true, true, "8:77/0" },
        { "GetLastDisplayValue",
            [](IDataRead& r) {
                ZTextValue text;
                return Coded(r.GetLastDisplayValue(text), text.GetText());
            },
            true, true, "8:" },
        { "GetLastValue",
            [](IDataRead& r) {
                ZDataValue value;
                return Coded(r.GetLastValue(value), Number(value));
            },
            true, true, "8:0" },
        { "MapValue",
            [at](IDataRead& r) {
                ZDataValue value;
                return Coded(r.MapValue(at, value), Number(value));
            },
            true, true, "8:0" },
        { "FindIndex", [at](IDataRead& r) { return QString::number(r.FindIndex(at, true, false)); }, true,
            false, QString::number(NoIndex) },
        { "GetLastValidValue",
            [](IDataRead& r) {
                // With both flags false even a bound adapter answers as without data here,
                // although the column has a last value.
                ZDataValue value;
                return Coded(r.GetLastValidValue(value), Number(value));
            },
            false, false, "8:0" },
        { "GetIndependentValue",
            [](IDataRead& r) {
                ZDataValue value;
                return Coded(r.GetIndependentValue(4, value), Number(value));
            },
            false, false, "8:0" },
        { "GetIndexOf", [at](IDataRead& r) { return QString::number(r.GetIndexOf(at)); }, false, false,
            QString::number(NoIndex) },
        { "GetCounts",
            [](IDataRead& r) {
                // Both start at 5, so "0/0" shows that the counts are overwritten even without a
                // measurement, unlike the index in the reads by time.
                uint32_t count = 5, usable = 5;
                r.GetCounts(count, usable);
                return QString::number(count) + QLatin1Char('/') + QString::number(usable);
            },
            true, true, "0/0" },
    };
}

class ZIndexDataSetAdapterTest : public StagingFolderTest
{
protected:
    // The base class is set up first, before the data set is made; TearDown undoes the two in the
    // opposite order.
    void SetUp() override
    {
        StagingFolderTest::SetUp();
        // A data set stands in for the measurement's computed column: times 0..9, values 0..90.
        mColumn = MakeDataSet({ 5, 5 });
    }
    void TearDown() override
    {
        mColumn.reset();
        StagingFolderTest::TearDown();
    }

    std::unique_ptr<ZDataSet> mColumn;
};
} // namespace

TEST_F(ZIndexDataSetAdapterTest, ReadsReachTheMeasurementOrAnswerAsASourceWithoutData)
{
    // The adapters take a plain pointer to the column. They are locals and end with the test body,
    // before TearDown resets the column.
    ZIndexDataSetAdapter index(mColumn.get());
    ZFrequencyDataSetAdapter frequency(mColumn.get());
    ZIndexDataSetAdapter unboundIndex(nullptr);
    ZFrequencyDataSetAdapter unboundFrequency(nullptr);
    // Read through the same interface as the adapters, so that one table entry serves for both.
    IDataRead& column = *mColumn;

    for (const ReadCase& c : ReadCases()) {
        // The expected text comes from the column at run time and not from a literal, so the table
        // needs no change if the test data does.
        const QString direct = c.read(column);
        EXPECT_EQ(c.read(index), c.indexForwards ? direct : c.base) << c.name;
        EXPECT_EQ(c.read(unboundIndex), c.base) << c.name;
        // The frequency adapter's pair is neither the column's 10/10 nor the base text 0/0 but
        // 10/0. Neither side of the table fits, so it is checked on its own after the loop.
        if (c.name != QStringLiteral("GetCounts")) {
            EXPECT_EQ(c.read(frequency), c.frequencyForwards ? direct : c.base) << c.name;
        }
        EXPECT_EQ(c.read(unboundFrequency), c.base) << c.name;
    }

    // Both count forms agree on each adapter (the frequency column's usable count is 0).
    uint32_t count = 0, usable = 0;
    frequency.GetCounts(count, usable);
    EXPECT_EQ(count, 10u);
    EXPECT_EQ(usable, 0u);
    index.GetCounts(count, usable);
    EXPECT_EQ(count, 10u);
    EXPECT_EQ(usable, 10u);
    // The same info object is expected, not an equal copy.
    EXPECT_EQ(index.GetDataInfo(), mColumn->GetDataInfo());
}

TEST_F(ZIndexDataSetAdapterTest, SourceAdaptersTakeNoUpstreamAndLeaveTheirChainCleanly)
{
    // Kind 0 is the index adapter and 1 the frequency adapter; from here on both are handled as
    // ZDataAdapter and must not differ.
    for (int kind = 0; kind < 2; ++kind) {
        // Declared before the adapters it is linked to, so it is destroyed after them; the link is
        // taken down by RemoveFromChain before that.
        std::unique_ptr<ZDataAdapter> source;
        if (kind == 0)
            source = std::make_unique<ZIndexDataSetAdapter>(mColumn.get());
        else
            source = std::make_unique<ZFrequencyDataSetAdapter>(mColumn.get());
        SCOPED_TRACE(kind == 0 ? "index" : "frequency");

        EXPECT_EQ(source->Clone(), nullptr);
        EXPECT_EQ(source->GetAdapterType(), 1000);
        EXPECT_TRUE(source->IsOwnedByChain());
        EXPECT_EQ(source->GetParameterCount(), 0);
        EXPECT_TRUE(source->PreservesUnits());
        EXPECT_EQ(source->GetRank(), 0u);
        ZAdapterToken token;
        source->GetAdapterToken(token);
        EXPECT_EQ(token, ZAdapterToken(0, 1000, 0, QVariant(0.0), QVariant(0.0), QVariant()));

        PassAdapter below(ZDataAdapter::TypeSelection, 10);
        PassAdapter input(ZDataAdapter::TypeDataInput, 2147483647u);
        input.AddUpstreamAdapter(&below);
        // The source is added last but has to end up above the selection adapter, so the chain
        // runs source, below, input.
        input.AddUpstreamAdapter(source.get());
        ASSERT_EQ(below.GetUpstream(), source.get());
        EXPECT_EQ(input.FindInChain(1000, true), source.get());
        // The ten rows are counted through two links, which shows that below passes the question
        // on.
        EXPECT_EQ(input.GetCount(), 10u);

        // A would-be upstream is ignored.
        PassAdapter stray(ZDataAdapter::TypeSelection, 0);
        source->AddUpstreamAdapter(&stray);
        EXPECT_EQ(source->GetUpstream(), nullptr);
        // Both ends are checked: a stray that kept a downstream link would point at an adapter
        // that does not know it.
        EXPECT_EQ(stray.GetDownstream(), nullptr);

        // Changes of the column reach the input through the chain only while the adapter is in it.
        EventCounter counter(input);
        ZDataChangedEventArgs args(1, 1, 0);
        // The event is raised on the source's own face and has to pass through below before it is
        // counted at the input.
        source->DataChanged.Raise(*source, args);
        EXPECT_EQ(counter.mChanged, 1);

        source->RemoveFromChain();
        EXPECT_EQ(below.GetUpstream(), nullptr);
        EXPECT_EQ(source->GetDownstream(), nullptr);
        EXPECT_EQ(input.GetCount(), 0u);
        // The source is still alive and raises the same event, but the count stays at 1 because
        // removal also ended the forwarding.
        source->DataChanged.Raise(*source, args);
        EXPECT_EQ(counter.mChanged, 1);
    }
}

TEST_F(ZIndexDataSetAdapterTest, SourceAdaptersSaveOnlyTheirRank)
{
    std::vector<std::unique_ptr<ZDataAdapter>> sources;
    sources.push_back(std::make_unique<ZIndexDataSetAdapter>(mColumn.get()));
    sources.push_back(std::make_unique<ZFrequencyDataSetAdapter>(mColumn.get()));
    // Left unbound: saving needs no measurement, since no reference to one is written.
    sources.push_back(std::make_unique<ZDataParameterMeasurementRunAdapter>());
    sources.push_back(std::make_unique<ZDataSetAdapter>(mColumn.get()));
    for (const std::unique_ptr<ZDataAdapter>& source : sources) {
        // 7 differs from the rank 0 that these adapters start with, so a rank that was not written
        // or not read would be noticed.
        source->SetRank(7);
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("DataAdapter"));
        source->Save(element);
        EXPECT_EQ(element.attributes().count(), 1);
        EXPECT_EQ(element.attribute(QStringLiteral("DataAdapterRank")), QStringLiteral("7"));

        // One adapter type can load what the others saved, because the element carries the rank
        // and nothing that names the type.
        ZFrequencyDataSetAdapter loaded(nullptr);
        loaded.Load(element);
        EXPECT_EQ(loaded.GetRank(), 7u);
        element.removeAttribute(QStringLiteral("DataAdapterRank"));
        // The source still has rank 7 here. A missing attribute sets it back to 0 and does not
        // keep the old rank.
        source->Load(element);
        EXPECT_EQ(source->GetRank(), 0u);
    }
}

// Value edits of computed and parameter columns are refused; the structural ones find no upstream to go to.
// Nothing reaches the column either way.
TEST_F(ZIndexDataSetAdapterTest, ReadOnlySourcesRefuseEditsWithTheirCodes)
{
    // A short fingerprint of the column, its row count and the value of row 9, which gives "10:90"
    // for the fixture's data. It is taken before the first edit and compared at the end.
    const QString before = [this] {
        uint32_t count = mColumn->GetCount();
        QVector<ZDataValue> values;
        mColumn->GetValues(0, count, values);
        return QString::number(count) + QLatin1Char(':') + QString::number(Numbers(values).value(9));
    }();
    // Index and frequency are bound to the real column, so an edit that slipped through would show
    // there. The parameter adapter stays unbound and has to refuse value edits all the same.
    ZIndexDataSetAdapter index(mColumn.get());
    ZFrequencyDataSetAdapter frequency(mColumn.get());
    ZDataParameterMeasurementRunAdapter parameter;
    const uint32_t Refused = InvalidOperation;
    const uint32_t NoUpstream = NoDataConnection;
    // Refused means that the adapter turns the edit down itself; NoUpstream means that it passes
    // the edit on and finds nothing above it. The exclusion edits differ by type: index and
    // parameter refuse them, frequency lets them run into the missing upstream.
    const QMap<QString, QVector<uint32_t>> expected {
        // index, frequency, parameter
        { "SetVariantAt", { Refused, Refused, Refused } },
        { "SetValueAt", { Refused, Refused, Refused } },
        { "SetValueAtIndependent", { NoUpstream, NoUpstream, NoUpstream } },
        { "AppendTextValue", { Refused, Refused, Refused } },
        { "AppendValue", { Refused, Refused, Refused } },
        { "AppendValues", { NoUpstream, NoUpstream, NoUpstream } },
        { "WriteVariantAt", { Refused, Refused, Refused } },
        { "WriteValueAt", { Refused, Refused, Refused } },
        { "WriteBlocks", { Refused, Refused, Refused } },
        { "ReplaceVariantAt", { Refused, Refused, Refused } },
        { "ReplaceValueAt", { Refused, Refused, Refused } },
        { "WriteValues", { NoUpstream, NoUpstream, NoUpstream } },
        { "WriteDependentValues", { NoUpstream, NoUpstream, NoUpstream } },
        { "ClearValueAt", { Refused, Refused, Refused } },
        { "ClearRange", { NoUpstream, NoUpstream, NoUpstream } },
        { "Clear", { NoUpstream, NoUpstream, NoUpstream } },
        { "DeleteValueAt", { Refused, Refused, Refused } },
        { "DeleteData", { NoUpstream, NoUpstream, NoUpstream } },
        { "RecoverDeletion", { NoUpstream, NoUpstream, NoUpstream } },
        { "ExcludeRange", { Refused, NoUpstream, Refused } },
        { "IncludeRange", { Refused, NoUpstream, Refused } },
        { "RecoverExclusion", { Refused, NoUpstream, Refused } },
    };
    const QVector<EditCase> edits = AllEdits();
    // Equal sizes make an edit that is new in AllEdits fail here until it has a row in the table.
    ASSERT_EQ(edits.size(), expected.size());
    for (const EditCase& c : edits) {
        const QVector<uint32_t> codes = expected.value(QString::fromLatin1(c.name));
        // QMap::value gives an empty vector for an unknown name, so the size has to be checked
        // before the three codes are indexed.
        ASSERT_EQ(codes.size(), 3) << c.name;
        EXPECT_EQ(c.edit(index), codes[0]) << c.name;
        EXPECT_EQ(c.edit(frequency), codes[1]) << c.name;
        EXPECT_EQ(c.edit(parameter), codes[2]) << c.name;
    }
    // Even inside a chain, an edit made at the input end stops at the source.
    PassAdapter input(ZDataAdapter::TypeDataInput, 2147483647u);
    input.AddUpstreamAdapter(&index);
    EXPECT_EQ(input.AppendValue(ZDataValue::MakeSet(10), ZDataValue::MakeSet(10)), InvalidOperation);
    // Append and Clear end with different codes, the same ones as in the table, so the chain does
    // not translate what the source answers.
    EXPECT_EQ(input.Clear(), NoDataConnection);
    // Both are locals, so the link is taken down here, before either of them is destroyed.
    index.RemoveFromChain();

    uint32_t count = mColumn->GetCount();
    QVector<ZDataValue> values;
    mColumn->GetValues(0, count, values);
    EXPECT_EQ(QString::number(count) + QLatin1Char(':') + QString::number(Numbers(values).value(9)), before);
    // The cast picks GetDataInfo of the edit interface. It still leads to the column's info,
    // although the edits themselves are turned down.
    EXPECT_EQ(static_cast<IDataEdit&>(index).GetDataInfo(), mColumn->GetDataInfo());
}
