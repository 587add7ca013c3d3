/*
 * Checks the sparse list that keeps attribute flags by index, for values that are not stored one
 * by one. The tests record flags for single values, blocks and ranges, exclude and include ranges,
 * and shift the entries as rows come and go. The entries must stay in index order with one entry
 * for an index, and the preview count must follow every change, also through Save and Load.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZAttributeExceptionList.h"

#include <QDomDocument>
#include <gtest/gtest.h>

namespace {
using Changes = QVector<ZSelectionChangeRecord>;

QVector<uint32_t> Indexes(const ZAttributeExceptionList& list)
{
    QVector<uint32_t> indexes;
    for (const auto& entry : list.GetEntries())
        indexes.append(entry.mIndex);
    return indexes;
}

// Both bounds are inclusive: Excluding(5, 9) marks five indexes. The reported changes are dropped,
// as callers want just the resulting list.
ZAttributeExceptionList Excluding(uint32_t first, uint32_t last)
{
    ZAttributeExceptionList list;
    Changes ignored;
    list.ExcludeRange(first, last, ignored);
    return list;
}

TEST(ZAttributeExceptionListTest, RecordingKeepsOnlyValuesWithFlags)
{
    ZAttributeExceptionList list;
    // An attribute of 0x1 carries no flag and makes no entry. 0x20001 is kept as 0x20000, without
    // that low bit.
    list.RecordValue(4, 0x1);
    EXPECT_TRUE(list.IsEmpty());
    list.RecordValue(4, 0x20001);
    list.RecordValue(9, 0x401);
    ASSERT_EQ(list.GetEntryCount(), 2);
    EXPECT_EQ(list.GetEntries().first().mAttributes, 0x20000u);
    EXPECT_EQ(list.GetPreviewCount(), 1);
    // Recording a value without flags removes the entry its index had, so 4 becomes the last index
    // again.
    list.RecordValue(9, 0x1);
    EXPECT_EQ(list.GetLastIndex(), 4u);
    EXPECT_EQ(list.GetPreviewCount(), 0);

    // The block covers indexes 3, 4 and 5. Its middle value has no flags and so clears the older
    // entry at 4.
    list.RecordValues(3, { ZDataValue(0x401, 1), ZDataValue(0x1, 2), ZDataValue(0x20001, 3) });
    EXPECT_EQ(Indexes(list), (QVector<uint32_t> { 3, 5 }));

    ZAttributeExceptionList range;
    range.RecordRange(10, 12, 0x400);
    EXPECT_EQ(Indexes(range), (QVector<uint32_t> { 10, 11, 12 }));
    EXPECT_EQ(range.GetPreviewCount(), 3);
    range.RecordRange(11, 20, 0);
    EXPECT_EQ(Indexes(range), (QVector<uint32_t> { 10 }));

    // The four values stand for indexes 8 to 11, so values[2] is index 10 and gains the flag
    // 0x400, while index 11 has no entry and keeps 0x1.
    QVector<ZDataValue> values(4, ZDataValue::MakeSet(1));
    range.ApplyToValues(8, values);
    EXPECT_EQ(values[2].GetAttribute(), 0x401u);
    EXPECT_EQ(values[3].GetAttribute(), 0x1u);
}

TEST(ZAttributeExceptionListTest, ExclusionRunsAreReported)
{
    ZAttributeExceptionList list = Excluding(7, 7);
    Changes changes;
    // Index 7 is excluded already, so the report leaves it out and splits into two runs. The first
    // number of a change is 1 for an exclusion and 2 for an inclusion.
    list.ExcludeRange(5, 9, changes);
    EXPECT_EQ(changes, (Changes { { 1, 5, 6 }, { 1, 8, 9 } }));

    list = Excluding(5, 9);
    Changes ignored;
    list.ExcludeRange(20, 20, ignored);
    changes.clear();
    list.IncludeRange(0, 100, changes);
    EXPECT_EQ(changes, (Changes { { 2, 5, 9 }, { 2, 20, 20 } }));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetFirstIndex(), ZData::NoIndex);

    // Indexes 5 and 6 are still included. The second query ends exactly on the first excluded
    // index, which shows that its last bound counts.
    list = Excluding(7, 10);
    EXPECT_TRUE(list.HasInclusionsIn(5, 10));
    EXPECT_TRUE(list.HasExclusionsIn(0, 7));
    list = Excluding(5, 10);
    EXPECT_FALSE(list.HasInclusionsIn(5, 10));
    EXPECT_TRUE(list.HasInclusionsIn(11, 12));
    EXPECT_FALSE(list.HasExclusionsIn(11, ZData::NoIndex));

    changes.clear();
    list.ExcludeRange(3, ZData::NoIndex, changes);
    EXPECT_TRUE(changes.isEmpty());
}

TEST(ZAttributeExceptionListTest, EntriesFollowInsertionsAndDeletions)
{
    ZAttributeExceptionList list;
    list.RecordValue(10, 0x20001);
    // Removing indexes 3 and 4 moves the entry from 10 down to 8. Shifting by 2 from index 8 then
    // moves the entry at 8 itself.
    list.RemoveRange(3, 4);
    EXPECT_EQ(Indexes(list), (QVector<uint32_t> { 8 }));
    list.ShiftIndices(8, 2);
    EXPECT_EQ(Indexes(list), (QVector<uint32_t> { 10 }));
    list.RemoveRange(10, 10);
    EXPECT_TRUE(list.IsEmpty());

    list.RecordRange(100, 102, 0x400);
    list.RecordValue(200, 0x401);
    uint32_t first = 0, last = 0;
    // Taking the run of 100 to 102 leaves the entry at 200 where it is: unlike RemoveRange, this
    // call does not move later entries down.
    list.TakeFirstPreviewRun(first, last);
    EXPECT_EQ(first, 100u);
    EXPECT_EQ(last, 102u);
    EXPECT_EQ(Indexes(list), (QVector<uint32_t> { 200 }));
    EXPECT_EQ(list.GetPreviewCount(), 1);
}

TEST(ZAttributeExceptionListTest, SaveAndLoad)
{
    ZAttributeExceptionList list;
    list.RecordRange(3, 4, 0x400);
    list.RecordValue(9, 0x20001);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("AttributeExceptionList"));
    list.Save(element);

    // A record repeated by hand keeps one entry for its index.
    QDomElement repeated = element.firstChildElement().cloneNode().toElement();
    element.appendChild(repeated);

    ZAttributeExceptionList loaded;
    loaded.Load(element);
    EXPECT_EQ(Indexes(loaded), (QVector<uint32_t> { 3, 4, 9 }));
    // The previews are indexes 3 and 4. Counting the repeated record again would give 3.
    EXPECT_EQ(loaded.GetPreviewCount(), 2);
    EXPECT_EQ(loaded.GetLastIndex(), 9u);
}
} // namespace
