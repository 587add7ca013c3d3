#include "tests/_OrvikDataCommonLib/CrossPlatform/data/adapters/AdapterFixtures.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcProcessor.h"

#include <QDomDocument>
#include <cmath>
#include <limits>

using namespace ZData;

namespace
{
// An upstream that answers every dependent read with one stored value (or an error code).
class StoredValueSource : public PassAdapter
{
public:
    StoredValueSource() : PassAdapter(TypeConstant, 0) {}
    uint32_t GetValue(uint32_t, ZDataValue& out) override { return Answer(out); }
    uint32_t GetLastValue(ZDataValue& out) override { return Answer(out); }
    uint32_t GetValueAt(const ZDataValue&, uint32_t& index, ZDataValue& out) override
    {
        index = 0;
        return Answer(out);
    }
    uint32_t GetValues(uint32_t, uint32_t& count, QVector<ZDataValue>& out) override
    {
        out = QVector<ZDataValue>(int(count), mStored);
        return mResult;
    }
    uint32_t Answer(ZDataValue& out)
    {
        out = mStored;
        return mResult;
    }

    ZDataValue mStored;
    uint32_t mResult = NoError;
};

ZDataValue Imaginary(double magnitude)
{
    return ZDataValue(ZDataValue::StateImaginary, magnitude);
}

class ZQuickCalcAdapterTest : public ::testing::Test
{
protected:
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
    for (const Case& c : {Case{1, ZDataValue::MakeSet(3), 9, ZDataValue::StateSet},
             Case{1, Imaginary(2), -4, ZDataValue::StateSet}, Case{2, ZDataValue::MakeSet(-2), -8, ZDataValue::StateSet},
             Case{3, ZDataValue::MakeSet(16), 4, ZDataValue::StateSet},
             Case{3, ZDataValue::MakeSet(-4), 2, ZDataValue::StateImaginary},
             Case{4, ZDataValue::MakeSet(4), 0.25, ZDataValue::StateSet},
             Case{4, ZDataValue::MakeSet(0), inf, ZDataValue::StateSet},
             Case{5, ZDataValue::MakeSet(2), 0.25, ZDataValue::StateSet},
             Case{5, Imaginary(2), -0.25, ZDataValue::StateSet}, Case{6, ZDataValue::MakeSet(7), -7, ZDataValue::StateSet},
             Case{7, ZDataValue::MakeSet(0), -inf, ZDataValue::StateSet},
             Case{9, ZDataValue::MakeSet(2), 10, ZDataValue::StateSet},
             Case{10, ZDataValue::MakeSet(6.283185307179586), 1, ZDataValue::StateSet}})
    {
        const ZDataValue out = ReadThrough(c.kind, c.stored);
        EXPECT_DOUBLE_EQ(out.GetValue(), c.read) << c.kind << " " << c.stored.GetValue();
        EXPECT_EQ(out.GetState(), c.state) << c.kind << " " << c.stored.GetValue();
    }
    const ZDataValue logOfNegative = ReadThrough(7, ZDataValue::MakeSet(-1));
    EXPECT_TRUE(logOfNegative.IsUnset());
    EXPECT_TRUE(std::isnan(logOfNegative.GetValue()));
}

TEST_F(ZQuickCalcAdapterTest, UnusableValuesAndUnknownKindsPassUnchanged)
{
    const ZDataValue unusable[] = {ZDataValue(), ZDataValue::MakeSet(std::nan("")),
        ZDataValue(ZDataValue::StateSet | 0x10000000u, 4.0)};
    for (int32_t kind : {1, 2, 3, 4, 5, 6, 7, 9, 10})
        for (const ZDataValue& value : unusable)
        {
            const ZDataValue out = ReadThrough(kind, value);
            EXPECT_EQ(out.GetAttribute(), value.GetAttribute()) << kind;
            EXPECT_EQ(std::isnan(out.GetValue()), std::isnan(value.GetValue())) << kind;
            if (!std::isnan(value.GetValue()))
            {
                EXPECT_EQ(out.GetValue(), value.GetValue()) << kind;
            }
        }

    for (int32_t kind : {8, -1, 42})
    {
        EXPECT_DOUBLE_EQ(ReadThrough(kind, ZDataValue::MakeSet(3), InvalidValue).GetValue(), 3) << kind;
        ZQuickCalcAdapter adapter(75, kind);
        adapter.SetUpstream(&mSource);
        uint32_t count = 2;
        QVector<ZDataValue> values;
        EXPECT_EQ(adapter.GetValues(0, count, values), NoError) << kind;
        EXPECT_EQ(Numbers(values), (QVector<double>{3, 3})) << kind;
    }

    // Upstream failures come back as they are, untransformed; without an upstream the answer is 8.
    mSource.mResult = InvalidIndex;
    EXPECT_DOUBLE_EQ(ReadThrough(1, ZDataValue::MakeSet(3), InvalidIndex).GetValue(), 3);
    ZQuickCalcAdapter lone(75, 1);
    ZDataValue value = ZDataValue::MakeSet(3);
    EXPECT_EQ(lone.GetValue(0, value), NoDataConnection);
    EXPECT_EQ(lone.MapValue(value, value), NoDataConnection);
    lone.AdjustValue(value);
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
    for (const Case& c : {Case{1, 9, 3}, Case{2, -8, -2}, Case{3, -3, 9}, Case{3, 5, 25}, Case{4, 0.25, 4},
             Case{5, 0.25, 2}, Case{6, 5, -5}, Case{7, 1, 2.718281828459045}, Case{9, 10, 2},
             Case{10, 1, 6.283185307179586}})
    {
        std::unique_ptr<ZQuickCalcProcessor> processor(ZQuickCalcProcessor::Create(c.kind));
        ASSERT_NE(processor, nullptr) << c.kind;
        EXPECT_EQ(processor->GetType(), c.kind);
        ZDataValue value = ZDataValue::MakeSet(c.written);
        ASSERT_EQ(processor->ApplyInverse(value), NoError) << c.kind;
        EXPECT_DOUBLE_EQ(value.GetValue(), c.stored) << c.kind;
        // A negative value written through the root keeps its sign by a flag on the stored square.
        EXPECT_EQ(value.HasFlags(AttributeNegativeRoot), c.kind == 3 && c.written < 0) << c.kind;
        ASSERT_EQ(processor->Apply(value), NoError) << c.kind;
        EXPECT_NEAR(value.GetValue(), c.written, 1e-12) << c.kind;
    }
    EXPECT_EQ(ZQuickCalcProcessor::Create(8), nullptr);
}

TEST_F(ZQuickCalcAdapterTest, KindTravelsThroughTokenCloneParameterAndSaving)
{
    ZQuickCalcAdapter adapter(80, 3);
    ZAdapterToken token;
    adapter.GetAdapterToken(token);
    EXPECT_EQ(token, ZAdapterToken(0, 1006, 80, QVariant(3), QVariant(0.0), QVariant()));

    std::unique_ptr<ZDataAdapter> copy(adapter.Clone());
    ASSERT_NE(copy, nullptr);
    copy->GetAdapterToken(token);
    EXPECT_EQ(token, ZAdapterToken(0, 1006, 80, QVariant(3), QVariant(0.0), QVariant()));

    adapter.SetParameter1(QVariant(7));
    EXPECT_EQ(adapter.GetKind(), 7);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("DataAdapter"));
    adapter.Save(element);
    EXPECT_EQ(element.attribute(QStringLiteral("DataAdapterRank")), QStringLiteral("80"));
    EXPECT_EQ(element.attribute(QStringLiteral("QuickCalcType")), QStringLiteral("7"));

    ZQuickCalcAdapter loaded;
    EXPECT_EQ(loaded.GetRank(), 75u);
    EXPECT_EQ(loaded.GetKind(), -1);
    loaded.Load(element);
    EXPECT_EQ(loaded.GetRank(), 80u);
    EXPECT_EQ(loaded.GetKind(), 7);
    loaded.SetUpstream(&mSource);
    mSource.mStored = ZDataValue::MakeSet(1);
    ZDataValue out;
    EXPECT_EQ(loaded.GetLastValue(out), NoError);
    EXPECT_DOUBLE_EQ(out.GetValue(), 0);
    loaded.DisconnectUpstream();
}

TEST_F(ZQuickCalcAdapterTest, LabelsWrapCompoundUnitsOnly)
{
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
    for (const Case& c : {Case{1, QStringLiteral("m/s"), true, QStringLiteral("(m/s)\u00B2")},
             Case{1, QStringLiteral("m"), true, QStringLiteral("m\u00B2")},
             Case{1, QStringLiteral("a/b"), false, QStringLiteral("a/b\u00B2")},
             Case{1, QString(), true, QString()}, Case{6, QStringLiteral("m/s"), true, QStringLiteral("m/s")},
             Case{7, QStringLiteral("m"), true, QString()}, Case{9, QStringLiteral("Force"), false, QStringLiteral("Force")}})
        EXPECT_EQ(ZQuickCalcAdapter::QuickCalcText(c.kind, c.text, c.unit), c.label)
            << c.kind << " " << c.text.toStdString();
}
