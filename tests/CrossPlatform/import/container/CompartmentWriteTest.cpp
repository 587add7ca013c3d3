#include "CrossPlatform/import/container/Compartment.h"
#include "CrossPlatform/import/container/CompartmentRectangle.h"
#include "CrossPlatform/import/container/ZFlaggedValue.h"
#include "CrossPlatform/import/container/ZString.h"
#include "tests/support/import/CompartmentWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<Compartment> ReadBack(Compartment& written)
{
    written.Finalise();
    uint32_t size = 0;
    const QByteArray bytes = written.ReadAllBytes(size);
    EXPECT_EQ(size, uint32_t(bytes.size()));
    auto c = std::make_unique<Compartment>();
    EXPECT_EQ(c->OpenFromMemory(bytes.constData(), size), 0);
    return c;
}

TEST(CompartmentWriteTest, RecordsRoundTrip)
{
    Compartment scratch;
    ASSERT_EQ(scratch.CreateScratch(0), 0);
    ASSERT_EQ(scratch.PutInt32(7, 42), 0);
    ASSERT_EQ(scratch.PutText(8, QStringLiteral("hi")), 0);
    EXPECT_EQ(scratch.GetLength(), 5u + 12u + 14u);
    auto c = ReadBack(scratch);
    EXPECT_EQ(c->GetLength(), 31u);
    int32_t value = 0;
    ASSERT_EQ(c->GetInt32(7, value), 0);
    EXPECT_EQ(value, 42);
    ZString text;
    ASSERT_EQ(c->GetText(8, &text), 0);
    EXPECT_EQ(text.GetText(), QStringLiteral("hi"));
}

TEST(CompartmentWriteTest, EveryWriterReadsBackThroughItsReader)
{
    Compartment w;
    ASSERT_EQ(w.CreateScratch(9), 0);
    const int16_t shorts[] = { -1, 7 };
    const int32_t ints[] = { -3, 4, 5 };
    const float floats[] = { 0.25f, -8.0f };
    const double doubles[] = { 1e300, -0.5 };
    ASSERT_EQ(w.PutBool(1, true), 0);
    ASSERT_EQ(w.PutInt16(2, -300), 0);
    ASSERT_EQ(w.PutUInt16(3, 65535), 0);
    ASSERT_EQ(w.PutInt32Second(4, 17), 0);
    ASSERT_EQ(w.PutFloat(5, 1.25f), 0);
    ASSERT_EQ(w.PutDouble(6, -2.75), 0);
    ASSERT_EQ(w.PutInt16Array(7, 2, shorts), 0);
    ASSERT_EQ(w.PutInt32Array(8, 3, ints), 0);
    ASSERT_EQ(w.PutFloatArray(9, 2, floats), 0);
    ASSERT_EQ(w.PutDoubleArray(10, 2, doubles), 0);
    ASSERT_EQ(w.PutColour(11, 0x80FF1020u), 0);
    ASSERT_EQ(w.PutRectangle(12, CompartmentRectangle { -1, 2, -3, 4 }), 0);
    ASSERT_EQ(w.PutBlob(13, 3, "abc", false), 0);
    ASSERT_EQ(w.PutInt32(14, 1), 0);
    ASSERT_EQ(w.PutInt32(14, 2), 0); // two of one id: an array
    ASSERT_EQ(w.PutBytes(15, 3, "xy"), 0);
    EXPECT_EQ(w.PutBytes(16, 0, "x"), Compartment::ReadFailed); // no data
    w.SetStatus(0);
    auto c = ReadBack(w);
    EXPECT_EQ(c->GetKind(), 9);
    bool flag = false;
    int16_t i16 = 0;
    uint16_t u16 = 0;
    uint32_t u32 = 0;
    float f = 0;
    double d = 0;
    EXPECT_EQ(c->GetBool(1, flag), 0);
    EXPECT_TRUE(flag);
    EXPECT_EQ(c->GetInt16(2, i16), 0);
    EXPECT_EQ(i16, -300);
    EXPECT_EQ(c->GetUInt16(3, u16), 0);
    EXPECT_EQ(u16, 65535);
    EXPECT_EQ(c->GetUInt32(4, u32), 0); // 5 where 6 is asked
    EXPECT_EQ(u32, 17u);
    EXPECT_EQ(c->GetFloat(5, f), 0);
    EXPECT_EQ(f, 1.25f);
    EXPECT_EQ(c->GetDouble(6, d), 0);
    EXPECT_EQ(d, -2.75);
    int16_t shortsBack[2] = {};
    // The 16-bit array is written as type 11 and read as type 12.
    EXPECT_EQ(c->GetInt16Array(7, 2, shortsBack), Compartment::TypeMismatch);
    c->SetStatus(0);
    int16_t cut[3] = {};
    EXPECT_EQ(c->GetInt16Array(8, 3, cut), 0);
    EXPECT_EQ(cut[0], -3);
    int32_t intsBack[3] = {};
    EXPECT_EQ(c->GetInt32Array(8, 3, intsBack), 0);
    EXPECT_EQ(intsBack[0], -3);
    float floatsBack[2] = {};
    EXPECT_EQ(c->GetFloatArray(9, 2, floatsBack), 0);
    EXPECT_EQ(floatsBack[1], -8.0f);
    double doublesBack[2] = {};
    EXPECT_EQ(c->GetDoubleArray(10, 2, doublesBack), 0);
    EXPECT_EQ(doublesBack[0], 1e300);
    uint32_t colour = 0;
    EXPECT_EQ(c->GetColour(11, colour), 0);
    EXPECT_EQ(colour, 0x80FF1020u);
    CompartmentRectangle rectangle;
    EXPECT_EQ(c->GetRectangle(12, rectangle), 0);
    EXPECT_EQ(rectangle.mLeft, -1);
    EXPECT_EQ(rectangle.mBottom, 4);
    char blob[3];
    EXPECT_EQ(c->GetBlob(13, 3, blob), 0);
    int32_t second = 0;
    EXPECT_EQ(c->GetInt32(14, second, 2), 0);
    EXPECT_EQ(second, 2);
    ZString text;
    EXPECT_EQ(c->GetText(15, &text), 0);
    EXPECT_EQ(text.GetText(), QStringLiteral("xy"));
}

TEST(CompartmentWriteTest, ShortColoursAndRectanglesFillTheirLowerParts)
{
    QByteArray colour(16, 0);
    qToLittleEndian<double>(0x12, colour.data());
    qToLittleEndian<double>(0x34, colour.data() + 8);
    QByteArray rectangle(8, 0);
    qToLittleEndian<qint32>(5, rectangle.data());
    qToLittleEndian<qint32>(6, rectangle.data() + 4);
    const QByteArray bytes = CompartmentWriter()
                                 .Raw(1, Compartment::TypeColour, colour)
                                 .Raw(2, Compartment::TypeRectangle, rectangle)
                                 .Raw(3, Compartment::TypeColour, QByteArray(12, 0))
                                 .Raw(4, Compartment::TypeRectangle, QByteArray(6, 0))
                                 .Bytes();
    Compartment c;
    ASSERT_EQ(c.OpenFromMemory(bytes.constData(), uint32_t(bytes.size())), 0);
    uint32_t value = 0;
    EXPECT_EQ(c.GetColour(1, value), 0);
    EXPECT_EQ(value, 0x12340000u);
    CompartmentRectangle r { 9, 9, 9, 9 };
    EXPECT_EQ(c.GetRectangle(2, r), 0);
    EXPECT_EQ(r.mLeft, 5);
    EXPECT_EQ(r.mRight, 6);
    EXPECT_EQ(r.mTop, 0);
    // Lengths that are no whole part answer 3 without making it sticky.
    EXPECT_EQ(c.GetColour(3, value), Compartment::TypeMismatch);
    EXPECT_EQ(c.GetRectangle(4, r), Compartment::TypeMismatch);
    EXPECT_EQ(c.GetStatus(), 0);
}

TEST(CompartmentWriteTest, FlaggedValues)
{
    Compartment w;
    ASSERT_EQ(w.CreateScratch(0), 0);
    ZFlaggedValue value;
    value.mFlags = ZFlaggedValue::HasValueFlag;
    value.mValue = 1.5;
    value.mText = std::make_unique<ZString>(QStringLiteral("m"));
    ASSERT_EQ(w.PutFlaggedValue(4, value), 0);
    ZFlaggedValue plain;
    plain.mFlags = 1;
    ASSERT_EQ(w.PutFlaggedValue(5, plain), 0);
    ZFlaggedValue tooLong;
    tooLong.mText = std::make_unique<ZString>(QString(1023, QChar(u'x')));
    EXPECT_EQ(w.PutFlaggedValue(6, tooLong), Compartment::TypeMismatch);
    EXPECT_EQ(w.GetStatus(), 0);
    // The older writer's form: a marker before the number.
    QByteArray older(22, 0);
    qToLittleEndian<quint32>(ZFlaggedValue::HasValueFlag, older.data());
    qToLittleEndian<quint32>(0xCCCCCCCCu, older.data() + 8);
    qToLittleEndian<double>(-4.0, older.data() + 12);
    qToLittleEndian<quint16>(u'k', older.data() + 20);
    ASSERT_EQ(w.PutRecord(uint32_t(older.size()), Compartment::TypeFlaggedValue, 7, older.constData()), 0);
    auto c = ReadBack(w);
    RecordEntry entry;
    ASSERT_EQ(c->FindRecord(4, 1, entry), 0);
    EXPECT_EQ(entry.mLength, 14u);
    ZFlaggedValue back;
    ASSERT_EQ(c->GetFlaggedValue(4, back), 0);
    EXPECT_EQ(back.mFlags, ZFlaggedValue::HasValueFlag);
    EXPECT_EQ(back.mValue, 1.5);
    ASSERT_TRUE(back.mText);
    EXPECT_EQ(back.mText->GetText(), QStringLiteral("m"));
    ASSERT_EQ(c->GetFlaggedValue(5, back), 0);
    EXPECT_EQ(back.mFlags, 1u);
    EXPECT_EQ(back.mValue, 0.0);
    EXPECT_FALSE(back.mText);
    ASSERT_EQ(c->GetFlaggedValue(7, back), 0);
    EXPECT_EQ(back.mValue, -4.0);
    ASSERT_TRUE(back.mText);
    EXPECT_EQ(back.mText->GetText(), QStringLiteral("k"));
}

TEST(CompartmentWriteTest, ChildrenEmbedAndReadBack)
{
    Compartment child;
    ASSERT_EQ(child.CreateScratch(2), 0);
    ASSERT_EQ(child.PutInt32(1, 100), 0);
    ASSERT_EQ(child.PutDouble(2, 0.125), 0);
    ASSERT_EQ(child.PutText(3, QStringLiteral("child")), 0);
    Compartment parent;
    ASSERT_EQ(parent.CreateScratch(1), 0);
    ASSERT_EQ(parent.PutInt32(1, 1), 0);
    ASSERT_EQ(parent.PutChild(9, &child), 0);
    EXPECT_EQ(parent.GetLength(), 5u + 12u + 8u + child.GetLength());
    EXPECT_EQ(parent.PutChild(10, nullptr), ContainerFile::StatusFailed);
    parent.SetStatus(0);
    auto c = ReadBack(parent);
    std::unique_ptr<Compartment> back;
    ASSERT_EQ(c->GetChild(9, back), 0);
    EXPECT_EQ(back->GetKind(), 2);
    int32_t value = 0;
    double number = 0;
    ZString text;
    EXPECT_EQ(back->GetInt32(1, value), 0);
    EXPECT_EQ(back->GetDouble(2, number), 0);
    EXPECT_EQ(back->GetText(3, &text), 0);
    EXPECT_EQ(value, 100);
    EXPECT_EQ(number, 0.125);
    EXPECT_EQ(text.GetText(), QStringLiteral("child"));
}

TEST(CompartmentWriteTest, WritingAfterAReadGoesAfterTheLastRecord)
{
    Compartment w;
    ASSERT_EQ(w.CreateScratch(0), 0);
    ASSERT_EQ(w.PutInt32(1, 1), 0);
    int32_t value = 0;
    ASSERT_EQ(w.GetInt32(1, value), 0); // indexes and moves the position
    ASSERT_EQ(w.PutInt32(2, 2), 0);
    ASSERT_EQ(w.GetInt32(2, value), 0);
    EXPECT_EQ(value, 2);
    auto c = ReadBack(w);
    EXPECT_EQ(c->GetInt32(1, value), 0);
    EXPECT_EQ(value, 1);
}

TEST(CompartmentWriteTest, FilesCopiesAndClearing)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("made.hvx"));
    {
        Compartment made;
        ASSERT_EQ(made.OpenPath(path, true), 0);
        ASSERT_EQ(made.PutInt32(3, 33), 0);
        ASSERT_EQ(made.PutText(4, QStringLiteral("file")), 0);
    } // finalised when destroyed
    Compartment opened;
    ASSERT_EQ(opened.OpenPath(path, false), 0);
    EXPECT_EQ(opened.GetLength(), uint32_t(QFile(path).size()));
    Compartment copy;
    ASSERT_EQ(copy.CopyFrom(opened), 0);
    int32_t value = 0;
    ASSERT_EQ(copy.GetInt32(3, value), 0);
    EXPECT_EQ(value, 33);

    ContainerFile target;
    ASSERT_EQ(target.Open(QString(), true, false, true, 0, QStringLiteral("W")), 0);
    ASSERT_EQ(target.WriteBytes("pre", 3), 0);
    EXPECT_EQ(copy.WriteTo(target), 0);
    EXPECT_EQ(copy.GetInt32(3, value), 0); // still readable after the copy
    ASSERT_EQ(target.Seek(3, ContainerFile::FromStart), 3);
    Compartment written;
    ASSERT_EQ(written.OpenOnFile(target), 0);
    ZString text;
    ASSERT_EQ(written.GetText(4, &text), 0);
    EXPECT_EQ(text.GetText(), QStringLiteral("file"));
    EXPECT_EQ(written.Clear(), ContainerFile::StatusFailed); // does not start its file

    ASSERT_EQ(copy.Clear(), 0);
    EXPECT_EQ(copy.GetLength(), 5u);
    EXPECT_EQ(copy.GetInt32(3, value), Compartment::NoSuchId);
    ASSERT_EQ(copy.PutInt32(5, 55), 0);
    Compartment moved(std::move(copy));
    EXPECT_EQ(copy.GetFile(), nullptr);
    auto c = ReadBack(moved);
    EXPECT_EQ(c->GetInt32(5, value), 0);
    EXPECT_EQ(value, 55);
    EXPECT_EQ(c->GetEntryCount(), 1u);
}

} // namespace
