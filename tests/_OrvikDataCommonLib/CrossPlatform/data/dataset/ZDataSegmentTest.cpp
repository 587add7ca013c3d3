/*
 * Exercises ZDataSegment, which pairs a dependent and an independent storage and presents them as
 * one run of data set indexes. The tests hand raw storages to a segment, give it a start index and
 * then read, write or load through it. The rule behind most of them is that both storages keep the
 * same number of rows, so a write that one side refuses must leave no trace on the other. Storages
 * with a limited mapped file provoke those refusals. The last tests save to and load from XML and
 * check which storage class each stored kind yields.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetFixtures.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZEvaluationCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZParameterReferenceCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZRunReferenceCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSegment.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSegmentOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStringCache.h"

#include <QDomDocument>

using namespace ZData;

namespace {
// Stands in for the data set that owns a segment. Its kind decides which dependent storage Load
// creates when the stored kind is unknown: 1 gives a numeric one and -1 a text one.
class FakeOwner : public ZDataSegmentOwner
{
public:
    void RemoveSegment(ZDataSegment*) override { }
    int GetCacheKind() const override { return mKind; }
    int mKind = 1;
};

class ZDataSegmentTest : public StagingFolderTest
{
protected:
    // Segments hold a pointer to this owner. They are locals of the test bodies, so they are gone
    // before the fixture is destroyed.
    FakeOwner mOwner;
};

// The constructor takes the dependent storage first: values 100 to 104 and times 0 to 4 sit at
// data set indexes 10 to 14.
TEST_F(ZDataSegmentTest, MapsDataSetIndexesToStoragePositions)
{
    ZDataSegment segment(MakeCache(Series(100, 5)), MakeCache(Series(0, 5)), &mOwner);
    segment.SetStartIndex(10);
    EXPECT_EQ(segment.GetEndIndex(), 14u);

    struct Case
    {
        uint32_t index;
        uint32_t result;
        double value;
    };
    // Index 10 is storage position 0 and index 14 is position 4. Index 9 lies before the start,
    // where an unchecked unsigned 9 - 10 would wrap to a huge position, and NoIndex must be
    // refused like any other index outside the range.
    for (const Case& c : { Case { 10, NoError, 100 }, Case { 14, NoError, 104 }, Case { 15, InvalidIndex, 0 },
             Case { 9, InvalidIndex, 0 }, Case { NoIndex, InvalidIndex, 0 } }) {
        ZDataValue value;
        EXPECT_EQ(segment.GetValue(c.index, value), c.result) << c.index;
        if (c.result == NoError) {
            EXPECT_DOUBLE_EQ(value.GetValue(), c.value) << c.index;
        }
    }
    // Asking for more rows than remain is no error: ten from index 12 yields the three at 12 to
    // 14, whose times are 2, 3 and 4.
    uint32_t count = 10;
    QVector<ZDataValue> values;
    ASSERT_EQ(segment.GetIndependentValues(12, count, values), NoError);
    EXPECT_EQ(Numbers(values), (QVector<double> { 2, 3, 4 }));

    // An emptied segment reports NoIndex as its end, not the start index minus one.
    EXPECT_EQ(segment.DeleteRange(10, 14), NoError);
    EXPECT_EQ(segment.GetEndIndex(), NoIndex);
}

// An append or insert whose independent half fails leaves the dependent storage as it was.
TEST_F(ZDataSegmentTest, FailedIndependentChangeIsUndoneOnTheDependentSide)
{
    // With a limit of 0 this storage cannot take a single row, so each write below fails on the
    // independent side. It starts empty while the dependent side has three rows, and the count of
    // 3 checked after each attempt is the dependent side's.
    auto* independent = new ZDataCache(false);
    independent->SetMappedFile(std::make_unique<LimitedMappedFile>(0));
    ZDataSegment segment(MakeCache(Series(1, 3)), independent, &mOwner);
    segment.SetStartIndex(0);

    EXPECT_NE(segment.AppendValue(ZDataValue::MakeSet(9), ZDataValue::MakeSet(9)), NoError);
    EXPECT_EQ(segment.GetCount(), 3u);
    EXPECT_NE(segment.AppendValues({ ZDataValue::MakeSet(9), ZDataValue::MakeSet(10) },
                  { ZDataValue::MakeSet(9), ZDataValue::MakeSet(10) }),
        NoError);
    EXPECT_EQ(segment.GetCount(), 3u);
    // Two rows of two columns, time first: (5, 50) and (6, 60).
    const double samples[] = { 5, 50, 6, 60 };
    EXPECT_NE(segment.AppendSamples(samples, samples + 4, 2, 2, 0), NoError);
    EXPECT_EQ(segment.GetCount(), 3u);
    // An insert that was not undone would leave 1, 9, 2, 3, and a wrong undo could remove another
    // row. The values are therefore compared as well as the count.
    EXPECT_NE(segment.InsertValue(1, ZDataValue::MakeSet(9), ZDataValue::MakeSet(9)), NoError);
    uint32_t count = 3;
    QVector<ZDataValue> values;
    ASSERT_EQ(segment.GetValues(0, count, values), NoError);
    EXPECT_EQ(Numbers(values), (QVector<double> { 1, 2, 3 }));
}

// A block replaced on both sides, with values or with texts, changes nothing when either side
// refuses it, also when the block runs past the end or the old values cannot be read.
TEST_F(ZDataSegmentTest, ARefusedBlockReplaceChangesNeitherSide)
{
    // Names the storage that is given the limited file and so has to refuse the block.
    enum Side { Dependent, Independent };
    struct ReplaceCase
    {
        const char* mName;
        bool mTexts;
        Side mRefusing;
    };
    const ReplaceCase cases[] = {
        { "values, the independent side refuses", false, Independent },
        { "values, the dependent side refuses", false, Dependent },
        { "texts, the independent side refuses", true, Independent },
        { "texts, the dependent side refuses", true, Dependent },
    };
    // Puts the limit in place before the rows go in. The limit leaves room for the three starting
    // rows but not for the long block written later.
    const auto limited = [](ZStorageCacheBase* cache) {
        cache->SetMappedFile(std::make_unique<LimitedMappedFile>(20000));
        EXPECT_TRUE(cache->Reserve(0));
        return cache;
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.mName);
        // The cast gives both branches a common type; pointers to two unrelated derived classes
        // would not compile in one conditional expression.
        ZStorageCacheBase* dependent
            = c.mTexts ? static_cast<ZStorageCacheBase*>(new ZStringCache(false)) : new ZDataCache(false);
        if (c.mRefusing == Dependent)
            limited(dependent);
        if (c.mTexts)
            ASSERT_EQ(dependent->AppendTexts({ ZTextValue("a"), ZTextValue("b"), ZTextValue("c") }), NoError);
        else
            ASSERT_EQ(dependent->AppendValues(
                          { ZDataValue::MakeSet(1), ZDataValue::MakeSet(2), ZDataValue::MakeSet(3) }),
                NoError);
        auto* independent = new ZDataCache(false);
        if (c.mRefusing == Independent)
            limited(independent);
        ASSERT_EQ(independent->AppendValues(
                      { ZDataValue::MakeSet(0), ZDataValue::MakeSet(1), ZDataValue::MakeSet(2) }),
            NoError);
        // The raw pointers stay in use after this, so the test can count the rows of each storage
        // separately and not just through the segment.
        ZDataSegment segment(dependent, independent, &mOwner);
        segment.SetStartIndex(0);

        // Past the end far enough that the refusing side must grow beyond what its disk holds.
        const int n = c.mRefusing == Dependent && c.mTexts ? 1000 : 2000;
        // The block starts at index 1, so it would overwrite rows 1 and 2 and append the rest:
        // 2000 rows would bring the count to 2001. A half-done replace shows up either as a longer
        // storage or as a 7 among the old times.
        const QVector<ZDataValue> times(n, ZDataValue::MakeSet(7));
        const uint32_t result = c.mTexts
            ? segment.ReplaceTextValues(1, times, QVector<ZTextValue>(n, ZTextValue("long text")))
            : segment.ReplaceValues(1, times, QVector<ZDataValue>(n, ZDataValue::MakeSet(70)));
        // The storage's own error has to reach the caller unchanged, whichever side refused.
        EXPECT_EQ(result, FileSystemError);
        EXPECT_EQ(dependent->GetCount(), 3u);
        EXPECT_EQ(independent->GetCount(), 3u);
        uint32_t count = 3;
        QVector<ZDataValue> values;
        ASSERT_EQ(segment.GetIndependentValues(0, count, values), NoError);
        EXPECT_EQ(Numbers(values), (QVector<double> { 0, 1, 2 }));
        count = 3;
        QVector<ZTextValue> texts;
        // Numeric storages can be read as text too, with eight decimals, so one read checks both
        // kinds: the value 1 shows as "1.00000000".
        ASSERT_EQ(segment.GetTextValues(0, count, texts), NoError);
        QStringList shown;
        for (const ZTextValue& text : texts)
            shown.append(text.GetText());
        EXPECT_EQ(shown,
            c.mTexts ? (QStringList { "a", "b", "c" })
                     : (QStringList { "1.00000000", "2.00000000", "3.00000000" }));
    }

    // Rows whose referenced values cannot be read are not replaced: nothing could put them back.
    auto* rows = new ZRunReferenceCache();
    limited(rows);
    // The single row is a reference to a value held elsewhere, and nothing here provides that
    // value.
    ASSERT_EQ(rows->AppendValues({ ZDataValue(ZDataValue::StateSet | AttributeReferenceRow, 1) }), NoError);
    auto* times = MakeCache({ 0 });
    ZDataSegment references(rows, times, &mOwner);
    references.SetStartIndex(0);
    // Any error will do. The times storage has no limit, so if it were written first and not put
    // back, its count would show 2000 instead of 1.
    EXPECT_NE(references.ReplaceValues(0, QVector<ZDataValue>(2000, ZDataValue::MakeSet(5)),
                  QVector<ZDataValue>(2000, ZDataValue::MakeSet(5))),
        NoError);
    EXPECT_EQ(rows->GetCount(), 1u);
    EXPECT_EQ(times->GetCount(), 1u);
}

TEST_F(ZDataSegmentTest, AppendSamplesSplitsTimesAndValues)
{
    ZDataSegment segment(MakeCache({}), MakeCache({}), &mOwner);
    segment.SetStartIndex(0);
    // Three rows of two columns: the even positions are times and the odd ones values.
    const double samples[] = { 0.0, 10, 0.5, 11, 1.0, 12 };
    // The end pointer is 3 rows times 2 columns past the start. The last argument is the attribute
    // given to the new values.
    ASSERT_EQ(segment.AppendSamples(samples, samples + 6, 3, 2, AttributePreview), NoError);
    uint32_t count = 3;
    QVector<ZDataValue> values;
    ASSERT_EQ(segment.GetValues(0, count, values), NoError);
    EXPECT_EQ(Numbers(values), (QVector<double> { 10, 11, 12 }));
    EXPECT_TRUE(values.first().HasFlags(AttributePreview));
    ASSERT_EQ(segment.GetIndependentValues(0, count, values), NoError);
    EXPECT_EQ(Numbers(values), (QVector<double> { 0.0, 0.5, 1.0 }));
}

// Writing dependent values alone must never leave the two storages with different counts.
TEST_F(ZDataSegmentTest, DependentOnlyWriteThatWouldLengthenIsRefusedUnwritten)
{
    // Starting at 5, the three rows occupy indexes 5 to 7.
    ZDataSegment segment(MakeCache(Series(1, 3)), MakeCache(Series(0, 3)), &mOwner);
    segment.SetStartIndex(5);

    // Three values from index 6 would reach index 8, one past the end. The whole write is refused,
    // including the two values that would have fitted, because the independent side would have no
    // time for the third.
    EXPECT_EQ(segment.SetDependentValues(
                  6, { ZDataValue::MakeSet(20), ZDataValue::MakeSet(30), ZDataValue::MakeSet(40) }),
        InvalidOperation);
    uint32_t count = 10;
    QVector<ZDataValue> values;
    ASSERT_EQ(segment.GetValues(5, count, values), NoError);
    EXPECT_EQ(Numbers(values), (QVector<double> { 1, 2, 3 }));

    // Two values end exactly at index 7, so the count stays at three and the write goes through.
    EXPECT_EQ(segment.SetDependentValues(6, { ZDataValue::MakeSet(20), ZDataValue::MakeSet(30) }), NoError);
    count = 10;
    ASSERT_EQ(segment.GetValues(5, count, values), NoError);
    EXPECT_EQ(Numbers(values), (QVector<double> { 1, 20, 30 }));
    // Index 4 lies before the segment and gives a different error from a write that is too long.
    EXPECT_EQ(segment.SetDependentValues(4, { ZDataValue::MakeSet(1) }), InvalidIndex);
}

TEST_F(ZDataSegmentTest, SavedStoragesLoadBackAndUnknownKindsGetEmptyStoragesOfTheOwnersKind)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("DataSegmentElement"));
    document.appendChild(element);
    {
        // The storages stay reachable by pointer so that they can give up their files after the
        // save. The inner block then destroys the segment, and the load below works from the
        // document alone.
        ZDataCache* dependent = MakeCache(Series(1, 3));
        ZDataCache* independent = MakeCache(Series(0, 3));
        ZDataSegment saved(dependent, independent, &mOwner);
        saved.Save(element);
        // The document now holds the value files.
        dependent->SetOwnsFile(false);
        independent->SetOwnsFile(false);
    }
    // A segment may start without storages; Load creates them.
    ZDataSegment loaded(nullptr, nullptr, &mOwner);
    loaded.SetStartIndex(0);
    loaded.Load(element);
    ASSERT_NE(loaded.GetIndependentStorage(), nullptr);
    ZDataValue value;
    ASSERT_EQ(loaded.GetValue(2, value), NoError);
    EXPECT_DOUBLE_EQ(value.GetValue(), 3);

    struct Case
    {
        int ownerKind;
        QString dependentKind;
        QString independentKind;
        bool dependentText;
    };
    // In both cases neither stored kind is usable, and "x" is not even a number. The owner's kind
    // then decides between a numeric and a text storage on the dependent side.
    for (const Case& c : { Case { 1, "3", "42", false }, Case { -1, "99", "x", true } }) {
        QDomDocument bad;
        QDomElement segmentElement = bad.createElement(QStringLiteral("DataSegmentElement"));
        QDomElement dependent = bad.createElement(QStringLiteral("DependentStorageElement"));
        dependent.setAttribute(QStringLiteral("StorageType"), c.dependentKind);
        QDomElement independent = bad.createElement(QStringLiteral("IndependentStorageElement"));
        independent.setAttribute(QStringLiteral("StorageType"), c.independentKind);
        segmentElement.appendChild(dependent);
        segmentElement.appendChild(independent);
        // Has to be set before Load, which asks the owner for its kind when it needs a fallback.
        mOwner.mKind = c.ownerKind;
        ZDataSegment segment(nullptr, nullptr, &mOwner);
        segment.SetStartIndex(0);
        segment.Load(segmentElement);
        ASSERT_NE(segment.GetDependentStorage(), nullptr) << c.dependentKind.toStdString();
        ASSERT_NE(segment.GetIndependentStorage(), nullptr) << c.independentKind.toStdString();
        EXPECT_EQ(segment.GetDependentStorage()->IsText(), c.dependentText);
        // An append shows that the two new storages are usable together. The independent side
        // takes a number even when the dependent one holds text.
        if (c.dependentText)
            EXPECT_EQ(
                segment.AppendTextValue(ZDataValue::MakeSet(0), ZTextValue(QStringLiteral("a"))), NoError);
        else
            EXPECT_EQ(segment.AppendValue(ZDataValue::MakeSet(0), ZDataValue::MakeSet(1)), NoError);
        EXPECT_EQ(segment.GetEndIndex(), 0u);
    }
}
// Computed storages come back as their own classes, so their rows keep meaning what they meant.
TEST_F(ZDataSegmentTest, ComputedStorageKindsLoadAsTheirOwnClasses)
{
    struct Case
    {
        // The stored StorageType, with the optional ReferenceCacheKind below it; a null there
        // means the attribute is not written at all.
        const char* kind;
        const char* referenceKind;
        bool (*isExpected)(IDataStorage*);
    };
    // Kind 8 covers two classes: "Run" selects the run reference cache, and without the attribute
    // the parameter reference cache is created.
    const Case cases[] = {
        { "5", nullptr, [](IDataStorage* s) { return dynamic_cast<ZEvaluationCache*>(s) != nullptr; } },
        { "8", "Run", [](IDataStorage* s) { return dynamic_cast<ZRunReferenceCache*>(s) != nullptr; } },
        { "8", nullptr,
            [](IDataStorage* s) { return dynamic_cast<ZParameterReferenceCache*>(s) != nullptr; } },
    };
    for (const Case& c : cases) {
        QDomDocument document;
        QDomElement segmentElement = document.createElement(QStringLiteral("DataSegmentElement"));
        QDomElement dependent = document.createElement(QStringLiteral("DependentStorageElement"));
        dependent.setAttribute(QStringLiteral("StorageType"), QString::fromLatin1(c.kind));
        if (c.referenceKind)
            dependent.setAttribute(
                QStringLiteral("ReferenceCacheKind"), QString::fromLatin1(c.referenceKind));
        segmentElement.appendChild(dependent);
        ZDataSegment segment(nullptr, nullptr, &mOwner);
        segment.Load(segmentElement);
        // A dynamic_cast of a null pointer gives null, so a storage that was not created fails
        // here as well.
        EXPECT_TRUE(c.isExpected(segment.GetDependentStorage())) << c.kind;
    }
}
} // namespace
