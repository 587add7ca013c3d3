/*
 * Tests how adapters link into a chain ordered by rank between a data set and an input, and what
 * travels along it. Reads and edits enter at the input and go up to the data set, while change and
 * frame events come down from it. The fixture builds a chain of source, calc and input over ten
 * values, and the tests then insert, remove, search, save or delete adapters. The edit test builds
 * its own chains instead, and compares each edit made through a chain with the same edit made
 * directly on an equal data set.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/adapters/AdapterFixtures.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataSetAdapter.h"

#include <QDomDocument>

using namespace ZData;

namespace {
// Higher than the other ranks used within a chain here, which keeps the input at the downstream
// end.
constexpr uint32_t InputRank = 2147483647u;

// The type codes from the source end to the downstream end.
QVector<int32_t> ChainTypes(ZDataAdapter* any)
{
    QVector<int32_t> types;
    // Walks from the source end whichever member is passed in, so all members of one chain give
    // the same list. The argument must not be null.
    for (ZDataAdapter* adapter = any->GetChainEnd(true); adapter; adapter = adapter->GetDownstream()) {
        if (adapter->GetDownstream()) {
            // Each downstream link must be matched by an upstream link, so every test that lists a
            // chain also checks its links both ways. EXPECT is needed because the ASSERT macros
            // cannot be used in a function that returns a value.
            EXPECT_EQ(adapter->GetDownstream()->GetUpstream(), adapter);
        }
        types.append(adapter->GetAdapterType());
    }
    return types;
}

// Holds the chain most tests start from. The adapters refer to each other by plain pointers, and
// the fixture owns them.
class ZDataAdapterTest : public StagingFolderTest
{
protected:
    void SetUp() override
    {
        StagingFolderTest::SetUp();
        mDataSet = MakeDataSet({ 5, 5 });
        mSource = std::make_unique<ZDataSetAdapter>(mDataSet.get());
        mCalc = std::make_unique<PassAdapter>(ZDataAdapter::TypeQuickCalc, 75);
        mInput = std::make_unique<PassAdapter>(ZDataAdapter::TypeDataInput, InputRank);
        mInput->AddUpstreamAdapter(mSource.get());
        // Rank 75 lies between the source's 0 and the input's rank, so calc lands between the two
        // although they were linked first.
        mInput->AddUpstreamAdapter(mCalc.get());
    }
    void TearDown() override
    {
        // Goes from the downstream end to the data set, so the source adapter never outlives the
        // data it points to. The explicit resets also finish this before the base class tears
        // down.
        mInput.reset();
        mCalc.reset();
        mSource.reset();
        mDataSet.reset();
        StagingFolderTest::TearDown();
    }

    std::unique_ptr<ZDataSet> mDataSet;
    std::unique_ptr<ZDataSetAdapter> mSource;
    std::unique_ptr<PassAdapter> mCalc;
    std::unique_ptr<PassAdapter> mInput;
};
} // namespace

TEST_F(ZDataAdapterTest, AdaptersTakeTheirPlaceByRankFromEitherEnd)
{
    // The codes stand for source, calc and input; 1003 in the cases below is the unit converter.
    ASSERT_EQ(ChainTypes(mInput.get()), (QVector<int32_t> { 1000, 1006, 1004 }));

    struct Case
    {
        const char* name;
        bool fromInput;
        uint32_t rank;
        QVector<int32_t> chain;
    };
    // Calc has rank 75, so 50 belongs before it and 80 after it. Starting at the source with 80,
    // the search has to pass calc and stop before the input.
    for (const Case& c : { Case { "upstream from the input", true, 50, { 1000, 1003, 1006, 1004 } },
             Case { "downstream from the source", false, 50, { 1000, 1003, 1006, 1004 } },
             Case { "between calc and input", true, 80, { 1000, 1006, 1003, 1004 } },
             Case { "past calc, from the source", false, 80, { 1000, 1006, 1003, 1004 } } }) {
        PassAdapter converter(ZDataAdapter::TypeUnitConverter, c.rank);
        if (c.fromInput)
            mInput->AddUpstreamAdapter(&converter);
        else
            mSource->AddDownstreamAdapter(&converter);
        EXPECT_EQ(ChainTypes(mInput.get()), c.chain) << c.name;
        // Must happen before the converter goes out of scope, since destroying a linked adapter
        // cuts the chain and would spoil the next case. Leaving joins the neighbours again, as the
        // next check shows.
        converter.RemoveFromChain();
        EXPECT_EQ(ChainTypes(mInput.get()), (QVector<int32_t> { 1000, 1006, 1004 })) << c.name;
    }

    // A rank that is not lower than the receiver's, or a null adapter, changes nothing.
    PassAdapter same(ZDataAdapter::TypeSmooth, 75);
    mCalc->AddUpstreamAdapter(&same);
    mCalc->AddUpstreamAdapter(nullptr);
    mInput->AddDownstreamAdapter(nullptr);
    EXPECT_EQ(ChainTypes(mInput.get()), (QVector<int32_t> { 1000, 1006, 1004 }));
    // A refused adapter must not be left half linked.
    EXPECT_EQ(same.GetUpstream(), nullptr);
    EXPECT_EQ(same.GetDownstream(), nullptr);
    // The source takes no upstream adapter at all.
    PassAdapter below(ZDataAdapter::TypeConstant, 0);
    // Had the source taken rank 5, the adapter of rank 0 would meet the lower-rank rule; the
    // source keeps 0.
    mSource->SetRank(5);
    mSource->AddUpstreamAdapter(&below);
    EXPECT_EQ(mSource->GetUpstream(), nullptr);
    EXPECT_EQ(mSource->GetRank(), 0u);
}

TEST_F(ZDataAdapterTest, ReadsGoUpstreamAndEventsComeDownOnce)
{
    EXPECT_EQ(mInput->GetCount(), 10u);
    ZDataValue value;
    ASSERT_EQ(mInput->GetValue(7, value), NoError);
    EXPECT_DOUBLE_EQ(value.GetValue(), 70);
    // Ten values end at index 9, and the data set's own error code comes back through the chain.
    EXPECT_EQ(mInput->GetValue(10, value), InvalidIndex);
    EXPECT_EQ(mInput->FindIndex(ZDataValue::MakeSet(3.4), false, true), 3u);
    // The input hands out the data set's own info face, not one of its own.
    EXPECT_EQ(mInput->GetDataInfo(), static_cast<IDataInfo*>(mDataSet.get()));

    EventCounter atInput(*mInput);
    EventCounter atCalc(*mCalc);
    RaiseChange(*mDataSet, 4);
    mDataSet->FrameStarted.Raise(*mDataSet);
    mDataSet->FrameCompleted.Raise(*mDataSet);
    // One change in the data set gives one event at the input, however many adapters it passes.
    EXPECT_EQ(atInput.mChanged, 1);
    EXPECT_EQ(atInput.mLastFirst, 4);
    EXPECT_EQ(atInput.mStarted, 1);
    EXPECT_EQ(atInput.mCompleted, 1);
    // Each adapter raises the event in its own name, so a listener sees the adapter it subscribed
    // to and not the data set.
    EXPECT_EQ(atInput.mSender, static_cast<IDataRead*>(mInput.get()));

    // Linking the same upstream again subscribes once.
    mInput->SetUpstream(mCalc.get());
    mInput->SetUpstream(mCalc.get());
    EXPECT_EQ(static_cast<IDataRead&>(*mCalc).DataChanged.HandlerCount(), 2); // the input and atCalc
    RaiseChange(*mDataSet, 5);
    // A doubled subscription would have made this 3.
    EXPECT_EQ(atInput.mChanged, 2);

    // Without the middle adapter the change reaches the input straight from the source.
    mCalc->RemoveFromChain();
    EXPECT_EQ(ChainTypes(mInput.get()), (QVector<int32_t> { 1000, 1004 }));
    EXPECT_EQ(mCalc->GetUpstream(), nullptr);
    EXPECT_EQ(mCalc->GetDownstream(), nullptr);
    RaiseChange(*mDataSet, 6);
    EXPECT_EQ(atInput.mChanged, 3);
    // Calc saw the changes at 4 and 5 but not the one at 6, raised after it had left.
    EXPECT_EQ(atCalc.mChanged, 2);
    EXPECT_EQ(mInput->GetCount(), 10u);
}

TEST_F(ZDataAdapterTest, AnAdapterWithoutUpstreamAnswersNoConnection)
{
    PassAdapter lone(ZDataAdapter::TypeSmooth, 49);
    ZDataValue value;
    ZTextValue text;
    QVector<ZDataValue> values;
    QVector<ZTextValue> texts;
    uint32_t index = 0;
    // Neither starts at zero, so the check below proves that GetCounts writes both.
    uint32_t count = 3;
    uint32_t usable = 7;
    bool unset = false;
    EXPECT_EQ(lone.GetDataInfo(), nullptr);
    EXPECT_EQ(lone.GetCount(), 0u);
    EXPECT_EQ(lone.GetUsableCount(), 0u);
    lone.GetCounts(count, usable);
    EXPECT_EQ(count + usable, 0u);
    EXPECT_EQ(lone.FindIndex(ZDataValue::MakeSet(1), false, false), NoIndex);
    EXPECT_EQ(lone.GetIndexOf(ZDataValue::MakeSet(1)), NoIndex);
    // GetCounts has just set this to zero; the range reads below should ask for real values.
    count = 3;
    const QVector<uint32_t> codes { lone.GetDisplayValue(0, text), lone.GetValue(0, value),
        lone.GetDisplayValues(0, count, texts), lone.GetValues(0, count, values),
        lone.AreValuesUnset(0, count, unset), lone.GetDisplayValueAt(value, index, text),
        lone.GetValueAt(value, index, value), lone.GetLastDisplayValue(text), lone.GetLastValue(value),
        lone.GetLastValidDisplayValue(text), lone.GetLastValidValue(value), lone.GetCurrentValue(value),
        lone.MapValue(value, value), lone.GetIndependentValue(0, value),
        lone.GetIndependentValues(0, count, values), lone.GetRawIndependentValue(0, value) };
    // The index printed on failure is the position in the list above: 0 is GetDisplayValue and 15
    // is GetRawIndependentValue.
    for (int i = 0; i < codes.size(); ++i)
        EXPECT_EQ(codes[i], NoDataConnection) << i;
    for (const EditCase& c : AllEdits())
        EXPECT_EQ(c.edit(lone), NoDataConnection) << c.name;
    EXPECT_EQ(static_cast<IDataEdit&>(lone).GetDataInfo(), nullptr);
}

TEST_F(ZDataAdapterTest, FindsAdaptersAndEndsAlongTheChain)
{
    // The flag gives the direction: true searches upstream, false downstream.
    EXPECT_EQ(mInput->FindInChain(ZDataAdapter::TypeDataSet, true), mSource.get());
    EXPECT_EQ(mSource->FindInChain(ZDataAdapter::TypeQuickCalc, false), mCalc.get());
    EXPECT_EQ(mSource->FindInChain(ZDataAdapter::TypeSmooth, false), nullptr);
    // The input lies downstream of calc, so an upstream search misses it.
    EXPECT_EQ(mCalc->FindInChain(ZDataAdapter::TypeDataInput, true), nullptr);
    // The search begins with the adapter itself.
    EXPECT_EQ(mCalc->FindInChain(ZDataAdapter::TypeQuickCalc, true), mCalc.get());
    EXPECT_EQ(mCalc->GetChainEnd(true), mSource.get());
    EXPECT_EQ(mCalc->GetChainEnd(false), mInput.get());
    // An adapter already at the end returns itself, not null.
    EXPECT_EQ(mInput->GetChainEnd(false), mInput.get());
}

TEST_F(ZDataAdapterTest, RanksChangeOnlyOutsideAChainAndSurviveSaving)
{
    // Ignored while linked, because a new rank would no longer match the adapter's place in the
    // chain.
    mCalc->SetRank(10);
    EXPECT_EQ(mCalc->GetRank(), 75u);

    // The last adapter leaving, or being destroyed, leaves its upstream without a downstream.
    mInput->RemoveFromChain();
    EXPECT_EQ(mCalc->GetDownstream(), nullptr);
    // Linked again so that the destructor, and not RemoveFromChain, has to clear calc's downstream
    // link.
    mInput->SetUpstream(mCalc.get());
    mInput.reset();
    EXPECT_EQ(mCalc->GetDownstream(), nullptr);
    mCalc->RemoveFromChain();
    EXPECT_EQ(mSource->GetDownstream(), nullptr);
    // Calc has no neighbours left, so the rank is accepted. The number is beyond the signed 32-bit
    // range, so saving and loading must treat ranks as unsigned.
    mCalc->SetRank(4000000000u);
    EXPECT_EQ(mCalc->GetRank(), 4000000000u);

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("DataAdapter"));
    mCalc->Save(element);
    EXPECT_EQ(element.attribute(QStringLiteral("DataAdapterRank")), QStringLiteral("4000000000"));
    // The base class saves the rank and nothing else.
    EXPECT_EQ(element.attributes().count(), 1);
    // Starts at 75, so the rank checked below can only come from the element.
    PassAdapter loaded(ZDataAdapter::TypeQuickCalc, 75);
    loaded.Load(element);
    EXPECT_EQ(loaded.GetRank(), 4000000000u);

    // The null string stands for a missing attribute. Missing, non-numeric and negative ranks all
    // load as 0 and do not keep the earlier rank.
    for (const QString& text : { QString(), QStringLiteral("abc"), QStringLiteral("-3") }) {
        QDomElement other = document.createElement(QStringLiteral("DataAdapter"));
        if (!text.isNull())
            other.setAttribute(QStringLiteral("DataAdapterRank"), text);
        loaded.Load(other);
        EXPECT_EQ(loaded.GetRank(), 0u) << text.toStdString();
    }
}

// An adapter deleted without leaving its chain first must not leave its downstream neighbour pointing at it.
TEST_F(ZDataAdapterTest, DeletingALinkedAdapterLeavesItsDownstreamWithoutUpstream)
{
    EventCounter atInput(*mInput);
    // Unlike RemoveFromChain, destruction does not join source and input; the input is left on its
    // own and answers as an unlinked adapter does.
    mCalc.reset();
    EXPECT_EQ(mInput->GetUpstream(), nullptr);
    EXPECT_EQ(mInput->GetCount(), 0u);
    ZDataValue value;
    EXPECT_EQ(mInput->GetValue(0, value), NoDataConnection);
    // The source still hears the data set but has no downstream adapter to pass the change to.
    RaiseChange(*mDataSet, 1);
    EXPECT_EQ(atInput.mChanged, 0);
    EXPECT_EQ(mSource->GetDownstream(), nullptr);
}

namespace {
// What a data set holds: count, then times and values.
QString Contents(ZDataSet& dataSet)
{
    uint32_t count = dataSet.GetCount();
    QVector<ZDataValue> times, values;
    // An empty data set gives just "0", without any range read.
    if (count > 0) {
        dataSet.GetIndependentValues(0, count, times);
        dataSet.GetValues(0, count, values);
    }
    // Each value is written as value@time#attribute with the attribute in hexadecimal, so equal
    // numbers with different attributes still compare as different.
    QStringList parts { QString::number(count) };
    for (int i = 0; i < values.size(); ++i)
        parts << QStringLiteral("%1@%2#%3")
                     .arg(values[i].GetValue())
                     .arg(times.value(i).GetValue())
                     .arg(values[i].GetAttribute(), 0, 16);
    return parts.join(QLatin1Char(' '));
}
} // namespace

// Every edit made at the input end lands in the data set exactly as the same edit made on the data set
// itself: same result, same values, one change event at the input.
TEST_F(ZDataAdapterTest, EditsPassDownTheChainToTheDataSetUnchanged)
{
    for (bool readOnly : { false, true }) {
        for (const EditCase& c : AllEdits()) {
            SCOPED_TRACE(std::string(c.name) + (readOnly ? " read-only" : ""));
            // Each case gets a fresh pair of equal data sets, so no edit sees the effects of
            // another. They are declared before the adapters and are therefore destroyed after
            // them.
            std::unique_ptr<ZDataSet> direct = MakeDataSet({ 5, 5 }, readOnly);
            std::unique_ptr<ZDataSet> chained = MakeDataSet({ 5, 5 }, readOnly);
            ZDataSetAdapter source(chained.get());
            PassAdapter filter(ZDataAdapter::TypeSelection, 10);
            PassAdapter input(ZDataAdapter::TypeDataInput, InputRank);
            input.AddUpstreamAdapter(&source);
            input.AddUpstreamAdapter(&filter);
            // Attached once the chain is complete, so only events caused by the edit are counted.
            EventCounter directEvents(*direct);
            EventCounter inputEvents(input);

            const uint32_t result = c.edit(input);
            EXPECT_EQ(result, c.edit(*direct));
            EXPECT_EQ(Contents(*chained), Contents(*direct));
            // Clear announces itself through the data set's own cleared event only, which reaches the chain
            // as a change.
            const QByteArray name(c.name);
            const bool clear = name == "Clear";
            EXPECT_EQ(inputEvents.mChanged, directEvents.mChanged + (clear ? 1 : 0));
            // Value edits of a read-only data set are refused at the data set, not anywhere on the way;
            // clearing, deletions and exclusions do not look at the flag.
            static const QList<QByteArray> ignoreFlag { "Clear", "DeleteData", "RecoverDeletion",
                "ExcludeRange", "IncludeRange", "RecoverExclusion" };
            // ClearValueAt, ClearRange and DeleteValueAt are not in the list: they respect the
            // flag although Clear and DeleteData do not.
            if (readOnly && !ignoreFlag.contains(name)) {
                EXPECT_EQ(result, DataIsReadOnly);
                EXPECT_EQ(inputEvents.mChanged, 0);
            }
        }
    }

    // The common case, spelled out: a value appended at the input end is the data set's last value.
    ASSERT_EQ(mInput->AppendValue(ZDataValue::MakeSet(10), ZDataValue::MakeSet(555)), NoError);
    ZDataValue last;
    ASSERT_EQ(mDataSet->GetLastValue(last), NoError);
    EXPECT_DOUBLE_EQ(last.GetValue(), 555);
    EXPECT_EQ(mDataSet->GetCount(), 11u);
    // Index 50 is far past the eleven values, and the refusal reaches the caller at the input.
    EXPECT_EQ(mInput->ReplaceValueAt(50, ZDataValue::MakeSet(1), ZDataValue::MakeSet(1)), InvalidIndex);
}
