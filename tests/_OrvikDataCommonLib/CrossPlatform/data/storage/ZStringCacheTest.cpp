/*
 * Exercises text records kept in a file: their byte layout, reopening from a saved element, edits,
 * packed blocks, cloning and growth that the file refuses. State passes between caches through two
 * things, the file on disk and the QDomElement that Save fills and Load reads, so a test that
 * reopens must save and give up ownership of the file before the first cache goes away. Small
 * helpers build values and flatten a cache into a string list for comparison.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/storage/StagingFolderTest.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStringCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZPackedTexts.h"

#include <QDomDocument>
#include <QFileInfo>

#include <unistd.h>

namespace {
using ZStringCacheTest = StagingFolderTest;

// ORs the extra flags into the attribute that the ZTextValue constructor set, so the set state
// survives; AttributeExclusion turns 0x2 into 0x20002.
ZTextValue Text(const QString& text, uint32_t flags = 0)
{
    ZTextValue value(text);
    value.SetAttribute(value.GetAttribute() | flags);
    return value;
}

// Unset records come out as the marker "<empty>", which keeps them apart from a set text of no
// characters.
QStringList Texts(ZStringCache& cache)
{
    QStringList texts;
    for (uint32_t i = 0; i < cache.GetCount(); ++i) {
        ZTextValue text;
        cache.GetTextAt(i, text);
        texts.append(text.IsEmptyRecord() ? QStringLiteral("<empty>") : text.GetText());
    }
    return texts;
}

TEST_F(ZStringCacheTest, FileImageAndReopening)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Storage"));
    {
        ZStringCache cache(false);
        ASSERT_EQ(cache.AppendText(Text(QStringLiteral("a"))), ZData::NoError);
        ASSERT_EQ(cache.AppendText(Text(QStringLiteral("bc"), ZData::AttributeExclusion)), ZData::NoError);
        // Each record is a 4-byte attribute word, a 4-byte length in bytes and the UTF-16
        // characters, all little-endian. "a" gives 02000000 02000000 6100, which is 10 bytes; "bc"
        // with the exclusion flag gives 02000200 04000000 62006300, which is 12. The sum is the 22
        // bytes read; the file may be longer than its records.
        const QByteArray image = ReadFile(cache.GetFullPath()).left(22);
        EXPECT_EQ(image.toHex(),
            QByteArray("02000000020000006100"
                       "0200020004000000620063"
                       "00"));
        cache.Save(element);
        cache.SetOwnsFile(false);
    }
    ZStringCache reopened;
    reopened.Load(element);
    EXPECT_EQ(Texts(reopened), (QStringList { QStringLiteral("a"), QStringLiteral("bc") }));
    ZTextValue second;
    reopened.GetTextAt(1, second);
    EXPECT_EQ(second.GetAttribute(), 0x20002u);
    EXPECT_TRUE(reopened.HasExclusions());

    // A count beyond what the file holds reads the records that are there.
    element.setAttribute(QStringLiteral("DataCacheDataSize"), QStringLiteral("4000000000"));
    reopened.Close(false);
    ZStringCache clamped;
    clamped.Load(element);
    // The first two records must be right, and the next check bounds whatever follows: a record
    // needs at least its 8-byte header, so a file of N bytes holds at most N / 8.
    EXPECT_EQ(Texts(clamped).mid(0, 2), (QStringList { QStringLiteral("a"), QStringLiteral("bc") }));
    EXPECT_LE(clamped.GetCount(), uint32_t(QFileInfo(clamped.GetFullPath()).size() / 8));
}

TEST_F(ZStringCacheTest, BlocksAppendedBetweenRewritesReopenInOrder)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Storage"));
    const QStringList expected { "a", "xyz", "ccc", "d", "ee", "f", "" };
    {
        ZStringCache cache(true);
        ASSERT_EQ(cache.AppendTexts({ Text("a"), Text("bb"), Text("ccc") }), ZData::NoError);
        ASSERT_EQ(cache.AppendTexts({ Text("d"), Text("ee") }), ZData::NoError);
        // A longer text in the middle rewrites the file; later blocks go after it.
        ASSERT_EQ(cache.SetTextAt(1, Text("xyz")), ZData::NoError);
        ASSERT_EQ(cache.AppendTexts({ Text("f"), ZTextValue() }), ZData::NoError);
        QStringList texts = Texts(cache);
        texts.last() = texts.last() == QLatin1String("<empty>") ? QString() : texts.last();
        EXPECT_EQ(texts, expected);
        cache.Save(element);
        cache.SetOwnsFile(false);
    }
    ZStringCache reopened;
    reopened.Load(element);
    QStringList texts = Texts(reopened);
    ASSERT_EQ(texts.size(), expected.size());
    texts.last() = texts.last() == QLatin1String("<empty>") ? QString() : texts.last();
    EXPECT_EQ(texts, expected);
}

TEST_F(ZStringCacheTest, EditsAndConversions)
{
    ZStringCache cache(false);
    // Inserting at 3 in an empty cache pads indexes 0 to 2 with unset records.
    EXPECT_EQ(cache.InsertText(3, Text(QStringLiteral("x"))), ZData::NoError);
    EXPECT_EQ(Texts(cache), (QStringList { "<empty>", "<empty>", "<empty>", "x" }));
    // Unsetting the last record leaves four unset ones at the end, and a cache built with false
    // drops them all, so the count falls from 4 to 0.
    EXPECT_EQ(cache.SetTextAt(3, ZTextValue()), ZData::NoError);
    EXPECT_EQ(cache.GetCount(), 0u);

    // Built with true, a cache keeps trailing unset records: the count stays 1.
    ZStringCache kept(true);
    kept.AppendText(Text(QStringLiteral("a")));
    kept.SetTextAt(0, ZTextValue());
    EXPECT_EQ(kept.GetCount(), 1u);

    cache.AppendText(Text(QStringLiteral("12.5")));
    cache.AppendText(Text(QStringLiteral("no number")));
    ZDataValue value;
    cache.GetValueAt(0, value);
    EXPECT_EQ(value.GetValue(), 12.5);
    cache.GetValueAt(1, value);
    EXPECT_TRUE(value.IsUnset());
    EXPECT_EQ(cache.FindText(Text(QStringLiteral("no number"))), 1u);

    // Ranges past the end are not answered alike: DeleteAt and ExcludeRange do nothing and report
    // NoError, while DeleteRange and IncludeRange report InvalidIndex.
    EXPECT_EQ(cache.DeleteAt(7), ZData::NoError);
    EXPECT_EQ(cache.GetCount(), 2u);
    EXPECT_EQ(cache.DeleteRange(5, 6), ZData::InvalidIndex);
    QVector<ZSelectionChangeRecord> changes;
    EXPECT_EQ(cache.ExcludeRange(9, 1, changes), ZData::NoError);
    EXPECT_EQ(cache.IncludeRange(9, 1, changes), ZData::InvalidIndex);
    EXPECT_TRUE(changes.isEmpty());
}

TEST_F(ZStringCacheTest, RefusedGrowthUndoesTheChange)
{
    ZStringCache cache(false);
    cache.SetMappedFile(std::make_unique<LimitedMappedFile>(8000));
    ASSERT_TRUE(cache.Reserve(0));
    const QString line(100, QLatin1Char('z'));
    uint32_t result = ZData::NoError;
    int appended = 0;
    // A record here takes 8 + 100 * 2 = 208 bytes. The loop counts successes instead of assuming
    // how many fit, since the file may refuse before its last byte is used.
    while ((result = cache.AppendText(Text(line))) == ZData::NoError)
        ++appended;
    EXPECT_EQ(result, ZData::FileSystemError);
    EXPECT_EQ(cache.GetCount(), uint32_t(appended));

    EXPECT_EQ(cache.InsertTexts(0, { Text(line), Text(line) }), ZData::FileSystemError);
    EXPECT_EQ(cache.GetCount(), uint32_t(appended));

    // What the file holds is still the whole content.
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Storage"));
    cache.Save(element);
    cache.SetOwnsFile(false);
    cache.Close(false);
    ZStringCache reopened;
    reopened.Load(element);
    EXPECT_EQ(reopened.GetCount(), uint32_t(appended));
}

// The file is cut short by another process: the next rewrite reports FileSystemError and is undone.
TEST_F(ZStringCacheTest, AFileCutShortUnderItsMappingUndoesTheChange)
{
    ZStringCache cache(false);
    ASSERT_TRUE(cache.Reserve(0));
    ASSERT_EQ(cache.AppendTexts({ Text("a"), Text("bc") }), ZData::NoError);
    ASSERT_EQ(::truncate(QFile::encodeName(cache.GetFullPath()).constData(), 0), 0);
    EXPECT_EQ(cache.AppendText(Text("d")), ZData::FileSystemError);
    EXPECT_EQ(cache.GetCount(), 2u);
    // The texts live in the file alone: what it lost reads as unset, and every access says so.
    ZTextValue lost;
    EXPECT_EQ(cache.GetTextAt(1, lost), ZData::FileSystemError);
    EXPECT_TRUE(lost.IsEmptyRecord());
    EXPECT_EQ(cache.SetTextAt(0, Text("x")), ZData::FileSystemError);
    EXPECT_EQ(cache.GetCount(), 2u);
    QVector<ZSelectionChangeRecord> changes;
    EXPECT_EQ(cache.ExcludeRange(0, 2, changes), ZData::FileSystemError);
    EXPECT_TRUE(changes.isEmpty());
}

ZPackedTexts Packed(const QStringList& texts)
{
    ZPackedTexts packed;
    for (const QString& text : texts)
        packed.Append(QStringRef(&text));
    return packed;
}

// A block of packed texts is stored exactly as the same texts appended one by one, and reads,
// reopens, trims and edits as they do.
TEST_F(ZStringCacheTest, PackedTextsAreStoredAsSingleTexts)
{
    const QStringList texts { "", "a", QStringLiteral("h\u00e9llo, \"x\""), "", "12.5", "" };
    QVector<ZTextValue> single;
    // An empty packed text means an unset value, so the single form uses a default ZTextValue
    // there and not a set text of no characters.
    for (const QString& text : texts)
        single.append(text.isEmpty() ? ZTextValue() : Text(text));
    ZStringCache one(true);
    ZStringCache packed(true);
    // The two caches are filled in different block sizes, 2 + 4 against 1 + 1 + 4, so the byte
    // comparison also shows that block borders leave no trace in the file.
    ASSERT_EQ(one.AppendTexts(single.mid(0, 2)), ZData::NoError);
    ASSERT_EQ(one.AppendTexts(single.mid(2)), ZData::NoError);
    // The first block holds only an unset text: no characters at all.
    ASSERT_EQ(packed.AppendPackedTexts(Packed(texts.mid(0, 1))), ZData::NoError);
    ASSERT_EQ(packed.AppendPackedTexts(Packed(texts.mid(1, 1))), ZData::NoError);
    ASSERT_EQ(packed.AppendPackedTexts(Packed(texts.mid(2))), ZData::NoError);
    EXPECT_EQ(packed.AppendPackedTexts(ZPackedTexts()), ZData::NoError);
    ASSERT_EQ(packed.GetCount(), uint32_t(texts.size()));
    EXPECT_EQ(ReadFile(packed.GetFullPath()).left(int(packed.GetUsedBytes())),
        ReadFile(one.GetFullPath()).left(int(one.GetUsedBytes())));
    EXPECT_EQ(Texts(packed), Texts(one));
    QVector<ZTextValue> block;
    // count goes in as the number wanted and comes back as the number read: 10 asked from index 1
    // of 6 records gives 5.
    uint32_t count = 10;
    ASSERT_EQ(packed.GetTexts(1, count, block), ZData::NoError);
    EXPECT_EQ(count, uint32_t(texts.size() - 1));
    EXPECT_EQ(block, single.mid(1));
    ZDataValue number;
    packed.GetValueAt(4, number);
    EXPECT_EQ(number.GetValue(), 12.5);

    // Exclusions change the stored attribute words in place and survive reopening.
    QVector<ZSelectionChangeRecord> changes;
    ASSERT_EQ(packed.ExcludeRange(1, 2, changes), ZData::NoError);
    // Records 1 and 2 are now excluded. A range starting at 2 therefore finds one, a range
    // starting at 3 finds none, and the range from 1 still reaches record 3, which is included.
    EXPECT_TRUE(packed.HasExclusionsIn(2, 4));
    EXPECT_FALSE(packed.HasExclusionsIn(3, 5));
    EXPECT_TRUE(packed.HasInclusionsIn(1, 3));
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Storage"));
    packed.Save(element);
    packed.SetOwnsFile(false);
    packed.Close(false);
    ZStringCache reopened(false);
    reopened.Load(element);
    // Loading keeps the trailing unset record even though this cache was built with false;
    // trimming waits for an edit.
    ASSERT_EQ(reopened.GetCount(), uint32_t(texts.size()));
    ZTextValue excluded;
    reopened.GetTextAt(2, excluded);
    EXPECT_EQ(excluded.GetText(), texts.at(2));
    EXPECT_EQ(excluded.GetAttribute(), 0x20002u);

    // A cache that drops trailing unset values drops them on its next edit; a rewrite keeps the rest.
    ASSERT_EQ(reopened.DeleteAt(0), ZData::NoError);
    EXPECT_EQ(Texts(reopened), (QStringList { "a", texts.at(2), "<empty>", "12.5" }));
    ASSERT_EQ(reopened.AppendPackedTexts(Packed({ "z" })), ZData::NoError);
    EXPECT_EQ(reopened.FindText(Text("z")), 4u);
}

TEST_F(ZStringCacheTest, PackedTextsTheFileCannotTakeChangeNothing)
{
    ZStringCache cache(false);
    cache.SetMappedFile(std::make_unique<LimitedMappedFile>(8000));
    ASSERT_TRUE(cache.Reserve(0));
    ASSERT_EQ(cache.AppendPackedTexts(Packed({ "a", "bc" })), ZData::NoError);
    const uint64_t used = cache.GetUsedBytes();
    // The long text alone needs 10000 bytes, more than the limit of 8000. The block is refused as
    // a whole, so "d", which would have fitted, must not stay behind.
    EXPECT_EQ(
        cache.AppendPackedTexts(Packed({ "d", QString(5000, QLatin1Char('z')) })), ZData::FileSystemError);
    EXPECT_EQ(cache.GetUsedBytes(), used);
    EXPECT_EQ(Texts(cache), (QStringList { "a", "bc" }));
    ASSERT_EQ(cache.AppendPackedTexts(Packed({ "d" })), ZData::NoError);
    EXPECT_EQ(Texts(cache), (QStringList { "a", "bc", "d" }));
}

TEST_F(ZStringCacheTest, CloneCopiesTheRecords)
{
    ZStringCache cache(false);
    cache.AppendValues({ ZDataValue::MakeSet(0.5), ZDataValue() });
    cache.AppendText(Text(QStringLiteral("end")));
    std::unique_ptr<IDataStorage> copy = cache.Clone();
    ASSERT_TRUE(copy);
    auto* texts = static_cast<ZStringCache*>(copy.get());
    // A number is stored as text with eight decimals, and the clone has a file of its own, so the
    // two paths differ.
    EXPECT_EQ(Texts(*texts), (QStringList { "0.50000000", "<empty>", "end" }));
    EXPECT_NE(texts->GetFullPath(), cache.GetFullPath());
}
} // namespace
