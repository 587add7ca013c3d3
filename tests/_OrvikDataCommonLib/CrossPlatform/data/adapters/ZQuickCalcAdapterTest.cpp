/*
 * Checks the adapter that applies a calculation, chosen by its kind, to the values passing through
 * it. Reads fetch a value from upstream and transform it on the way down; edits run the inverse
 * first, so the upstream keeps the stored form and a later read gives back what was written. Small
 * upstream stubs show the two directions separately, then a chain of data set adapter, calculation
 * and input shows them together on real data. Other tests cover how the kind is copied, saved and
 * loaded, and how unit labels are formed.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/adapters/AdapterFixtures.h"
#include "tests/support/data/DataValues.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataSetAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcProcessor.h"

#include <QDomDocument>
#include <cmath>
#include <limits>

using namespace ZData;

namespace {
// An upstream that answers every dependent read with one stored value (or an error code).
class StoredValueSource : public PassAdapter
{
public:
    StoredValueSource()
        : PassAdapter(TypeConstant, 0)
    {
    }
    uint32_t GetValue(uint32_t, ZDataValue& out) override { return Answer(out); }
    uint32_t GetLastValue(ZDataValue& out) override { return Answer(out); }
    uint32_t GetValueAt(const ZDataValue&, uint32_t& index, ZDataValue& out) override
    {
        index = 0;
        return Answer(out);
    }
    uint32_t GetValues(uint32_t, uint32_t& count, QVector<ZDataValue>& out) override
    {
        // Replaces the caller's vector with count copies of the stored value and leaves count as
        // it is.
        out = QVector<ZDataValue>(int(count), mStored);
        return mResult;
    }
    uint32_t Answer(ZDataValue& out)
    {
        // The value is handed out even when mResult is an error, so a test can see whether the
        // adapter transformed the value of a failed read.
        out = mStored;
        return mResult;
    }

    ZDataValue mStored;
    uint32_t mResult = NoError;
};

class ZQuickCalcAdapterTest : public ::testing::Test
{
protected:
    // Sends one stored value through a new adapter of the given kind and returns what arrives. The
    // code comes from mSource.mResult, which stays as the caller set it, so a test that changes it
    // must expect that code here.
    ZDataValue ReadThrough(int32_t kind, const ZDataValue& stored, uint32_t expectedResult = NoError)
    {
        ZQuickCalcAdapter adapter(75, kind);
        adapter.SetUpstream(&mSource);
        mSource.mStored = stored;
        ZDataValue out;
        EXPECT_EQ(adapter.GetValue(0, out), expectedResult) << kind;
        return out;
    }

    StoredValueSource mSource;
};
} // namespace

TEST_F(ZQuickCalcAdapterTest, ReadsTransformTheStoredValue)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        int32_t kind;
        ZDataValue stored;
        double read;
        uint32_t state;
    };
    // The state counts as well as the number: the square of imaginary 2 is the real -4, and the
    // root of -4 is 2 marked as imaginary. In kind 5 imaginary 2 gives 1 / -4 = -0.25. Dividing by
    // zero gives infinity and the value still counts as set.
    for (const Case& c : { Case { 1, ZDataValue::MakeSet(3), 9, ZDataValue::StateSet },
             Case { 1, Imaginary(2), -4, ZDataValue::StateSet },
             Case { 2, ZDataValue::MakeSet(-2), -8, ZDataValue::StateSet },
             Case { 3, ZDataValue::MakeSet(16), 4, ZDataValue::StateSet },
             Case { 3, ZDataValue::MakeSet(-4), 2, ZDataValue::StateImaginary },
             Case { 4, ZDataValue::MakeSet(4), 0.25, ZDataValue::StateSet },
             Case { 4, ZDataValue::MakeSet(0), inf, ZDataValue::StateSet },
             Case { 5, ZDataValue::MakeSet(2), 0.25, ZDataValue::StateSet },
             Case { 5, Imaginary(2), -0.25, ZDataValue::StateSet },
             Case { 6, ZDataValue::MakeSet(7), -7, ZDataValue::StateSet },
             Case { 7, ZDataValue::MakeSet(0), -inf, ZDataValue::StateSet },
             Case { 9, ZDataValue::MakeSet(2), 10, ZDataValue::StateSet },
             Case { 10, ZDataValue::MakeSet(6.283185307179586), 1, ZDataValue::StateSet } }) {
        const ZDataValue out = ReadThrough(c.kind, c.stored);
        EXPECT_DOUBLE_EQ(out.GetValue(), c.read) << c.kind << " " << c.stored.GetValue();
        EXPECT_EQ(out.GetState(), c.state) << c.kind << " " << c.stored.GetValue();
    }
    // The logarithm of 0 is minus infinity and stays set, but that of a negative number has no
    // result, so the value becomes unset and NaN.
    const ZDataValue logOfNegative = ReadThrough(7, ZDataValue::MakeSet(-1));
    EXPECT_TRUE(logOfNegative.IsUnset());
    EXPECT_TRUE(std::isnan(logOfNegative.GetValue()));
}

TEST_F(ZQuickCalcAdapterTest, UnusableValuesAndUnknownKindsPassUnchanged)
{
    // Three values that no kind may touch: an unset one, a set one that is NaN, and a 4 that
    // carries a further flag beside the set state.
    const ZDataValue unusable[] = { ZDataValue(), ZDataValue::MakeSet(std::nan("")),
        ZDataValue(ZDataValue::StateSet | 0x10000000u, 4.0) };
    for (int32_t kind : { 1, 2, 3, 4, 5, 6, 7, 9, 10 })
        for (const ZDataValue& value : unusable) {
            const ZDataValue out = ReadThrough(kind, value);
            EXPECT_EQ(out.GetAttribute(), value.GetAttribute()) << kind;
            // NaN is not equal to itself, so two NaN values are compared by isnan, and the numbers
            // themselves are compared just for the others.
            EXPECT_EQ(std::isnan(out.GetValue()), std::isnan(value.GetValue())) << kind;
            if (!std::isnan(value.GetValue())) {
                EXPECT_EQ(out.GetValue(), value.GetValue()) << kind;
            }
        }

    // For a kind without a calculation a single read reports InvalidValue but still delivers the 3
    // from upstream. A block read delivers the same values and reports NoError.
    for (int32_t kind : { 8, -1, 42 }) {
        EXPECT_DOUBLE_EQ(ReadThrough(kind, ZDataValue::MakeSet(3), InvalidValue).GetValue(), 3) << kind;
        ZQuickCalcAdapter adapter(75, kind);
        adapter.SetUpstream(&mSource);
        uint32_t count = 2;
        QVector<ZDataValue> values;
        EXPECT_EQ(adapter.GetValues(0, count, values), NoError) << kind;
        EXPECT_EQ(Numbers(values), (QVector<double> { 3, 3 })) << kind;
    }

    // Upstream failures come back as they are, untransformed; without an upstream the answer is 8.
    mSource.mResult = InvalidIndex;
    // Squared it would be 9; the 3 shows that the value of a failed read is left alone.
    EXPECT_DOUBLE_EQ(ReadThrough(1, ZDataValue::MakeSet(3), InvalidIndex).GetValue(), 3);
    ZQuickCalcAdapter lone(75, 1);
    ZDataValue value = ZDataValue::MakeSet(3);
    EXPECT_EQ(lone.GetValue(0, value), NoDataConnection);
    // The same object serves as input and output, and the failed call must leave it as it was.
    EXPECT_EQ(lone.MapValue(value, value), NoDataConnection);
    lone.AdjustValue(value);
    // 9 is the square of 3, so the two failed reads above did not change the value, and
    // AdjustValue works without an upstream.
    EXPECT_DOUBLE_EQ(value.GetValue(), 9);
}

TEST_F(ZQuickCalcAdapterTest, TheInverseUndoesTheRead)
{
    struct Case
    {
        int32_t kind;
        double written;
        double stored;
    };
    // The root appears twice: -3 and 5 are written as 9 and 25, and just the first needs a mark
    // for its sign. For the squares in kinds 1 and 5 the inverse gives the positive root.
    for (const Case& c : { Case { 1, 9, 3 }, Case { 2, -8, -2 }, Case { 3, -3, 9 }, Case { 3, 5, 25 },
             Case { 4, 0.25, 4 }, Case { 5, 0.25, 2 }, Case { 6, 5, -5 }, Case { 7, 1, 2.718281828459045 },
             Case { 9, 10, 2 }, Case { 10, 1, 6.283185307179586 } }) {
        // Create hands over a new object that the caller has to delete, hence the unique_ptr.
        std::unique_ptr<ZQuickCalcProcessor> processor(ZQuickCalcProcessor::Create(c.kind));
        ASSERT_NE(processor, nullptr) << c.kind;
        EXPECT_EQ(processor->GetType(), c.kind);
        ZDataValue value = ZDataValue::MakeSet(c.written);
        ASSERT_EQ(processor->ApplyInverse(value), NoError) << c.kind;
        EXPECT_DOUBLE_EQ(value.GetValue(), c.stored) << c.kind;
        // A negative value written through the root keeps its sign by a flag on the stored square.
        EXPECT_EQ(value.HasFlags(AttributeNegativeRoot), c.kind == 3 && c.written < 0) << c.kind;
        // Works on the value the inverse has just changed in place, flags included. Without the
        // flag a stored 9 would read as 3 and not as the -3 that was written.
        ASSERT_EQ(processor->Apply(value), NoError) << c.kind;
        // The way there and back goes through floating-point functions such as root and logarithm,
        // so a small rounding error is allowed.
        EXPECT_NEAR(value.GetValue(), c.written, 1e-12) << c.kind;
    }
    // Kind 8 has no processor. Null is the sign by which a caller recognises an unknown kind, so
    // the result has to be checked before use.
    EXPECT_EQ(ZQuickCalcProcessor::Create(8), nullptr);
}

TEST_F(ZQuickCalcAdapterTest, KindTravelsThroughTokenCloneParameterAndSaving)
{
    ZQuickCalcAdapter adapter(80, 3);
    ZAdapterToken token;
    adapter.GetAdapterToken(token);
    // The third entry is the rank 80 and the fourth the kind 3, so adapters that differ in either
    // have different tokens.
    EXPECT_EQ(token, ZAdapterToken(0, 1006, 80, QVariant(3), QVariant(0.0), QVariant()));

    // The clone belongs to the caller. It must carry over the rank 80, not fall back to the
    // default 75.
    std::unique_ptr<ZDataAdapter> copy(adapter.Clone());
    ASSERT_NE(copy, nullptr);
    copy->GetAdapterToken(token);
    EXPECT_EQ(token, ZAdapterToken(0, 1006, 80, QVariant(3), QVariant(0.0), QVariant()));

    // The kind is this adapter's first parameter, so setting it in general form changes the
    // calculation from 3 to 7.
    adapter.SetParameter1(QVariant(7));
    EXPECT_EQ(adapter.GetKind(), 7);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("DataAdapter"));
    adapter.Save(element);
    EXPECT_EQ(element.attribute(QStringLiteral("DataAdapterRank")), QStringLiteral("80"));
    EXPECT_EQ(element.attribute(QStringLiteral("QuickCalcType")), QStringLiteral("7"));

    ZQuickCalcAdapter loaded;
    // The defaults differ from what was saved, so rank 80 and kind 7 below can come from Load
    // alone.
    EXPECT_EQ(loaded.GetRank(), 75u);
    EXPECT_EQ(loaded.GetKind(), -1);
    loaded.Load(element);
    EXPECT_EQ(loaded.GetRank(), 80u);
    EXPECT_EQ(loaded.GetKind(), 7);
    loaded.SetUpstream(&mSource);
    mSource.mStored = ZDataValue::MakeSet(1);
    ZDataValue out;
    EXPECT_EQ(loaded.GetLastValue(out), NoError);
    // The logarithm of 1 is 0. This shows that Load also put the calculation in place and did not
    // just store the number of the kind.
    EXPECT_DOUBLE_EQ(out.GetValue(), 0);
    loaded.DisconnectUpstream();
}

TEST_F(ZQuickCalcAdapterTest, LabelsWrapCompoundUnitsOnly)
{
    // These settings belong to the class and not to one adapter, so they remain in force after
    // this test.
    ZQuickCalcAdapter::SetQuickCalcTemplate(1, QStringLiteral("%1\u00B2"));
    ZQuickCalcAdapter::SetQuickCalcUnitOperators(QStringLiteral("/*"));
    ZQuickCalcAdapter::SetQuickCalcUnitWrapper(QStringLiteral("(%1)"));
    struct Case
    {
        int32_t kind;
        QString text;
        bool unit;
        QString label;
    };
    for (const Case& c : { Case { 1, QStringLiteral("m/s"), true, QStringLiteral("(m/s)\u00B2") },
             Case { 1, QStringLiteral("m"), true, QStringLiteral("m\u00B2") },
             Case { 1, QStringLiteral("a/b"), false, QStringLiteral("a/b\u00B2") },
             Case { 1, QString(), true, QString() },
             Case { 6, QStringLiteral("m/s"), true, QStringLiteral("m/s") },
             Case { 7, QStringLiteral("m"), true, QString() },
             Case { 9, QStringLiteral("Force"), false, QStringLiteral("Force") } })
        EXPECT_EQ(ZQuickCalcAdapter::QuickCalcText(c.kind, c.text, c.unit), c.label)
            << c.kind << " " << c.text.toStdString();
}

namespace {
// A data set (times i, values 10 i) read and edited through a quick calculation at the input end.
class ZQuickCalcAdapterEditTest : public StagingFolderTest
{
protected:
    // Can be called again for a new kind. The old adapters go first, from the input end upwards,
    // because they still refer to the data set that is replaced next.
    void Build(int32_t kind)
    {
        mInput.reset();
        mCalc.reset();
        mSource.reset();
        mDataSet = MakeDataSet({ 5, 5 });
        mSource = std::make_unique<ZDataSetAdapter>(mDataSet.get());
        mCalc = std::make_unique<ZQuickCalcAdapter>(75, kind);
        mInput = std::make_unique<PassAdapter>(ZDataAdapter::TypeDataInput, 2147483647u);
        // After both calls the chain runs from the data set adapter through the calculation to the
        // input, so an edit made at mInput is inverted before it reaches the data set.
        mInput->AddUpstreamAdapter(mSource.get());
        mInput->AddUpstreamAdapter(mCalc.get());
    }
    void TearDown() override
    {
        mInput.reset();
        mCalc.reset();
        mSource.reset();
        mDataSet.reset();
        StagingFolderTest::TearDown();
    }
    // Reads the data set directly and not through the chain, so the result is the stored form
    // before any calculation.
    ZDataValue Stored(uint32_t index)
    {
        ZDataValue value;
        EXPECT_EQ(mDataSet->GetValue(index, value), NoError) << index;
        return value;
    }

    std::unique_ptr<ZDataSet> mDataSet;
    std::unique_ptr<ZDataSetAdapter> mSource;
    std::unique_ptr<ZQuickCalcAdapter> mCalc;
    std::unique_ptr<PassAdapter> mInput;
};
} // namespace

namespace {
// An upstream that keeps what each edit hands it and answers with a chosen code.
class RecordingEditSource : public PassAdapter
{
public:
    RecordingEditSource()
        : PassAdapter(TypeConstant, 0)
    {
    }
    uint32_t SetValueAt(uint32_t, const ZDataValue& t, const ZDataValue& v) override
    {
        return Keep({ t }, { v });
    }
    uint32_t SetValueAtIndependent(const ZDataValue& t, const ZDataValue& v) override
    {
        return Keep({ t }, { v });
    }
    uint32_t AppendValue(const ZDataValue& t, const ZDataValue& v) override { return Keep({ t }, { v }); }
    uint32_t WriteValueAt(uint32_t, const ZDataValue& t, const ZDataValue& v) override
    {
        return Keep({ t }, { v });
    }
    uint32_t ReplaceValueAt(uint32_t, const ZDataValue& t, const ZDataValue& v) override
    {
        return Keep({ t }, { v });
    }
    uint32_t AppendValues(const QVector<ZDataValue>& t, const QVector<ZDataValue>& v) override
    {
        return Keep(t, v);
    }
    uint32_t WriteBlocks(uint32_t, const QVector<ZDataValue>& t, const QVector<ZDataValue>& v) override
    {
        return Keep(t, v);
    }
    uint32_t WriteValues(uint32_t, const QVector<ZDataValue>& t, const QVector<ZDataValue>& v) override
    {
        return Keep(t, v);
    }
    uint32_t WriteDependentValues(uint32_t, const QVector<ZDataValue>& v) override { return Keep({}, v); }
    // The variant is kept apart and no values are recorded, so a conversion to a number on the way
    // would be noticed.
    uint32_t ReplaceVariantAt(uint32_t, const ZDataValue& t, const QVariant& value) override
    {
        mVariant = value;
        return Keep({ t }, {});
    }

    // Overwrites what the previous edit left, so a test looks at the latest edit only. It records
    // before answering, even when the chosen code is an error.
    uint32_t Keep(const QVector<ZDataValue>& t, const QVector<ZDataValue>& v)
    {
        mTimes = t;
        mValues = v;
        return mResult;
    }

    QVector<ZDataValue> mTimes;
    QVector<ZDataValue> mValues;
    QVariant mVariant;
    // The answer to each edit from now on; a test that sets an error has to set it back itself.
    uint32_t mResult = NoError;
};
} // namespace

// Whichever edit carries dependent values, the upstream receives them in stored form, the times untouched,
// and the upstream's answer comes back unchanged.
TEST_F(ZQuickCalcAdapterTest, EveryValueEditHandsOnTheInverse)
{
    // With kind 3 the inverse of -3 is 9 with the flag for a negative root, so both the number and
    // the flag show whether the edit was converted.
    const ZDataValue v = ZDataValue::MakeSet(-3);
    const QVector<ZDataValue> vs { v, v };
    const ZDataValue t = ZDataValue::MakeSet(2);
    const QVector<ZDataValue> ts { ZDataValue::MakeSet(20), ZDataValue::MakeSet(21) };
    struct Case
    {
        const char* name;
        std::function<uint32_t(IDataEdit&)> edit;
        int values;
        QVector<double> times;
    };
    RecordingEditSource upstream;
    ZQuickCalcAdapter adapter(75, 3);
    adapter.SetUpstream(&upstream);
    // The lambdas capture the values above by reference, which is fine because they run inside
    // this loop while those locals exist.
    for (const Case& c : {
             Case { "SetValueAt", [&](IDataEdit& e) { return e.SetValueAt(2, t, v); }, 1, { 2 } },
             Case { "SetValueAtIndependent", [&](IDataEdit& e) { return e.SetValueAtIndependent(t, v); }, 1,
                 { 2 } },
             Case { "AppendValue", [&](IDataEdit& e) { return e.AppendValue(t, v); }, 1, { 2 } },
             Case { "WriteValueAt", [&](IDataEdit& e) { return e.WriteValueAt(10, t, v); }, 1, { 2 } },
             Case { "ReplaceValueAt", [&](IDataEdit& e) { return e.ReplaceValueAt(2, t, v); }, 1, { 2 } },
             Case { "AppendValues", [&](IDataEdit& e) { return e.AppendValues(ts, vs); }, 2, { 20, 21 } },
             Case { "WriteBlocks", [&](IDataEdit& e) { return e.WriteBlocks(10, ts, vs); }, 2, { 20, 21 } },
             Case { "WriteValues", [&](IDataEdit& e) { return e.WriteValues(10, ts, vs); }, 2, { 20, 21 } },
             Case {
                 "WriteDependentValues", [&](IDataEdit& e) { return e.WriteDependentValues(3, vs); }, 2, {} },
         }) {
        SCOPED_TRACE(c.name);
        // The previous round ended with an error as the chosen answer, so it is set back first.
        upstream.mResult = NoError;
        ASSERT_EQ(c.edit(adapter), NoError);
        // Checked before the loop over the values, which would pass without a single check on an
        // empty vector.
        ASSERT_EQ(upstream.mValues.size(), c.values);
        for (const ZDataValue& stored : upstream.mValues) {
            EXPECT_DOUBLE_EQ(stored.GetValue(), 9);
            EXPECT_TRUE(stored.HasFlags(AttributeNegativeRoot));
        }
        // The times have to arrive as given, 2 or 20 and 21. WriteDependentValues carries none, so
        // there the list is empty.
        EXPECT_EQ(Numbers(upstream.mTimes), c.times);
        upstream.mResult = StorageBufferOverflow;
        // The edit is repeated with an upstream that fails, to show that its code is neither
        // replaced nor swallowed.
        EXPECT_EQ(c.edit(adapter), StorageBufferOverflow);
    }
    // The caller's values are its own: they are not turned into the stored form.
    EXPECT_DOUBLE_EQ(vs[0].GetValue(), -3);
    EXPECT_FALSE(vs[1].HasFlags(AttributeNegativeRoot));
    EXPECT_DOUBLE_EQ(v.GetValue(), -3);

    // Variants are no values of the function: they pass unchanged.
    upstream.mResult = NoError;
    EXPECT_EQ(adapter.ReplaceVariantAt(1, t, QVariant(QStringLiteral("-3"))), NoError);
    // The text "-3" looks like a number, but it must arrive as text and not as 9.
    EXPECT_EQ(upstream.mVariant, QVariant(QStringLiteral("-3")));
    adapter.DisconnectUpstream();
}

// Through a chain to a real data set: the stored value is the inverse, and reads give back what was written.
TEST_F(ZQuickCalcAdapterEditTest, EachKindWritesBackWhatItReads)
{
    struct Case
    {
        int32_t kind;
        double written;
        double stored;
        uint32_t readCode;
    };
    // Kinds 8 and -1 have no calculation: the write stores 7 unchanged with NoError, and the read
    // gives the 7 back but reports InvalidValue.
    for (const Case& c :
        { Case { 1, 9, 3, NoError }, Case { 2, -8, -2, NoError }, Case { 5, 0.25, 2, NoError },
            Case { 6, 5, -5, NoError }, Case { 7, 1, 2.718281828459045, NoError }, Case { 9, 10, 2, NoError },
            Case { 10, 1, 6.283185307179586, NoError }, Case { 3, -3, 9, NoError },
            Case { 8, 7, 7, InvalidValue }, Case { -1, 7, 7, InvalidValue } }) {
        SCOPED_TRACE(c.kind);
        // A new data set for each kind, because the append below expects row 10 to be the first
        // free one.
        Build(c.kind);
        // Row 1 already has time 1, so just the value changes and the order of the times is kept.
        ASSERT_EQ(mInput->ReplaceValueAt(1, ZDataValue::MakeSet(1), ZDataValue::MakeSet(c.written)), NoError);
        EXPECT_NEAR(Stored(1).GetValue(), c.stored, 1e-12);
        ZDataValue read;
        EXPECT_EQ(mInput->GetValue(1, read), c.readCode);
        EXPECT_NEAR(read.GetValue(), c.written, 1e-12);
        // Appended through the chain, read back through it.
        ASSERT_EQ(mInput->AppendValue(ZDataValue::MakeSet(10), ZDataValue::MakeSet(c.written)), NoError);
        // The ten rows end at 9, so the appended value is found at row 10. It tests a second edit
        // path with the same numbers.
        EXPECT_NEAR(Stored(10).GetValue(), c.stored, 1e-12);
        EXPECT_EQ(mInput->GetLastValue(read), c.readCode);
        EXPECT_NEAR(read.GetValue(), c.written, 1e-12);
    }
}

TEST_F(ZQuickCalcAdapterEditTest, WithoutUpstreamOrWithAFailingOneNothingIsWritten)
{
    ZQuickCalcAdapter lone(75, 1);
    // The code is the same for structural edits and value edits, so the missing upstream is
    // noticed whatever an edit carries.
    for (const EditCase& c : AllEdits())
        EXPECT_EQ(c.edit(lone), NoDataConnection) << c.name;

    Build(1);
    const QString before = QString::number(mDataSet->GetCount());
    // Row 40 does not exist. The refusal comes from the data set at the far end and has to return
    // through the calculation unchanged.
    EXPECT_EQ(mInput->ReplaceValueAt(40, ZDataValue::MakeSet(1), ZDataValue::MakeSet(4)), InvalidIndex);
    EXPECT_EQ(mInput->ClearRange(7, 3), InvalidIndex);
    EXPECT_EQ(QString::number(mDataSet->GetCount()), before);
    // Read from the data set itself: 90 is the stored value of row 9 from before the failed edits.
    EXPECT_DOUBLE_EQ(Stored(9).GetValue(), 90);
}

// Every value edit made at the input end of a chain reaches the data set in stored form at the place it
// names, and reads back through the chain as written.
TEST_F(ZQuickCalcAdapterEditTest, EveryValueEditLandsInTheDataSetInStoredForm)
{
    // Kind 3 is used throughout, so -3 has to be stored as 9 with the flag and read back as -3.
    const ZDataValue written = ZDataValue::MakeSet(-3);
    const QVector<ZDataValue> block { written, written };
    const QVector<ZDataValue> times { ZDataValue::MakeSet(20), ZDataValue::MakeSet(21) };
    const ZDataValue t2 = ZDataValue::MakeSet(2);
    const ZDataValue t20 = ZDataValue::MakeSet(20);
    struct Case
    {
        const char* name;
        std::function<uint32_t(IDataEdit&)> edit;
        uint32_t index;
        double time;
    };
    // Edits with two values are checked at their second row: AppendValues fills rows 10 and 11, so
    // row 11 has time 21, and WriteValues from row 8 overwrites rows 8 and 9. WriteDependentValues
    // from row 3 changes the values of rows 3 and 4 and leaves the times, so row 4 still has time
    // 4.
    for (const Case& c : {
             Case { "SetValueAt", [&](IDataEdit& e) { return e.SetValueAt(2, t2, written); }, 2, 2 },
             Case { "SetValueAtIndependent",
                 [&](IDataEdit& e) { return e.SetValueAtIndependent(t2, written); }, 2, 2 },
             Case { "AppendValue", [&](IDataEdit& e) { return e.AppendValue(t20, written); }, 10, 20 },
             Case { "WriteValueAt", [&](IDataEdit& e) { return e.WriteValueAt(10, t20, written); }, 10, 20 },
             Case { "ReplaceValueAt", [&](IDataEdit& e) { return e.ReplaceValueAt(2, t2, written); }, 2, 2 },
             Case { "AppendValues", [&](IDataEdit& e) { return e.AppendValues(times, block); }, 11, 21 },
             Case { "WriteBlocks", [&](IDataEdit& e) { return e.WriteBlocks(10, times, block); }, 11, 21 },
             Case { "WriteValues", [&](IDataEdit& e) { return e.WriteValues(8, times, block); }, 9, 21 },
             Case { "WriteDependentValues", [&](IDataEdit& e) { return e.WriteDependentValues(3, block); }, 4,
                 4 },
         }) {
        SCOPED_TRACE(c.name);
        // Built anew for each edit, otherwise rows added by an earlier case would shift the
        // expected positions.
        Build(3);
        ASSERT_EQ(c.edit(*mInput), NoError);
        const ZDataValue stored = Stored(c.index);
        EXPECT_DOUBLE_EQ(stored.GetValue(), 9);
        EXPECT_TRUE(stored.HasFlags(AttributeNegativeRoot));
        ZDataValue time;
        // The time is taken from the data set to show that the calculation was applied to the
        // value and not to the time as well.
        ASSERT_EQ(mDataSet->GetIndependentValue(c.index, time), NoError);
        EXPECT_DOUBLE_EQ(time.GetValue(), c.time);
        ZDataValue read;
        ASSERT_EQ(mInput->GetValue(c.index, read), NoError);
        // The root of 9 is 3; the sign comes from the stored flag, so the data set has to keep
        // flags together with the value.
        EXPECT_DOUBLE_EQ(read.GetValue(), -3);
    }
}
