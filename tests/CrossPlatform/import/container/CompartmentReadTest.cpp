#include "CrossPlatform/import/container/Compartment.h"
#include "CrossPlatform/import/container/ZString.h"
#include "tests/support/import/CompartmentWriter.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::unique_ptr<Compartment> Open(const QByteArray& bytes)
{
    auto compartment = std::make_unique<Compartment>();
    compartment->OpenFromMemory(bytes.constData(), uint32_t(bytes.size()));
    return compartment;
}

QByteArray Int32(int32_t value)
{
    QByteArray bytes(4, 0);
    qToLittleEndian<qint32>(value, bytes.data());
    return bytes;
}

TEST(CompartmentReadTest, ConsecutiveShortRecordsOfOneIdFormAnArray)
{
    auto c = Open(CompartmentWriter().Int(7, 10).Int(7, 20).Int(7, 30).Bytes());
    ASSERT_EQ(c->GetStatus(), 0);
    ASSERT_EQ(c->GetEntryCount(), 1u);
    EXPECT_EQ(c->GetEntry(0).mExtra, 2u);
    for (int32_t n = 1; n <= 3; ++n) {
        int32_t value = 0;
        EXPECT_EQ(c->GetInt32(7, value, n), 0);
        EXPECT_EQ(value, n * 10);
    }
    int32_t value = -1;
    EXPECT_EQ(c->GetInt32(7, value, 4), Compartment::NoSuchOccurrence);
    EXPECT_EQ(value, -1);
    EXPECT_EQ(c->GetInt32(7, value, 0), Compartment::NoSuchOccurrence);
    // Not sticky.
    EXPECT_EQ(c->GetInt32(7, value, 2), 0);
}

TEST(CompartmentReadTest, LongRecordsStandAloneAndIdsSortAsSignedValues)
{
    auto c = Open(CompartmentWriter()
                      .Raw(0xFF38, Compartment::TypeBytes, QByteArray(40, 'a'))
                      .Int(5, 55)
                      .Raw(0xFF38, Compartment::TypeBytes, QByteArray(40, 'b'))
                      .Int(3, 33)
                      .Bytes());
    ASSERT_EQ(c->GetEntryCount(), 4u);
    EXPECT_EQ(uint16_t(c->GetEntry(0).mId), 0xFF38);
    EXPECT_EQ(uint16_t(c->GetEntry(1).mId), 0xFF38);
    EXPECT_EQ(c->GetEntry(2).mId, 3);
    EXPECT_EQ(c->GetEntry(3).mId, 5);
    char bytes[40];
    ASSERT_EQ(c->GetBytes(0xFF38, sizeof bytes, bytes, 1), 0);
    EXPECT_EQ(bytes[0], 'a');
    ASSERT_EQ(c->GetBytes(0xFF38, sizeof bytes, bytes, 2), 0);
    EXPECT_EQ(bytes[39], 'b');
    int32_t value = 0;
    EXPECT_EQ(c->GetInt32(4, value), Compartment::NoSuchId);
    EXPECT_EQ(c->GetInt32(3, value), 0);
    EXPECT_EQ(value, 33);
}

// The occurrence rule as a walk over the id's entries in file order, as the format defines it.
int32_t WalkedOccurrence(Compartment& c, int16_t id, int32_t n, uint32_t& position)
{
    int32_t seen = 0;
    bool any = false;
    for (size_t i = 0; i < c.GetEntryCount(); ++i) {
        const RecordEntry& e = c.GetEntry(i);
        if (e.mId != id)
            continue;
        any = true;
        if (n < 1)
            break;
        if (e.mExtra != 0 && uint32_t(n) <= e.mExtra + 1) {
            position = e.GetDataPosition() + uint32_t(n - 1) * (e.mLength + 8);
            return 0;
        }
        if (++seen == n) {
            position = e.IsKept() ? 0 : e.GetDataPosition();
            return 0;
        }
    }
    return any ? Compartment::NoSuchOccurrence : Compartment::NoSuchId;
}

TEST(CompartmentReadTest, OccurrenceLookupsGiveTheAnswersOfTheWalk)
{
    // Mixed layouts of one id: stand-alone records, arrays of several lengths, in between other ids.
    CompartmentWriter writer;
    writer.Raw(9, Compartment::TypeBytes, QByteArray(40, 'x')).Int(9, 1).Int(9, 2).Int(1, 0);
    writer.Raw(9, Compartment::TypeBytes, QByteArray(2, 'y')).Int(1, 0);
    for (int i = 0; i < 5; ++i)
        writer.Int(9, 10 + i);
    writer.Int(1, 0).Raw(9, Compartment::TypeBytes, QByteArray(50, 'z')).Double(9, 1.0).Double(9, 2.0);
    auto c = Open(writer.Bytes());
    ASSERT_EQ(c->GetStatus(), 0);
    for (int32_t n = -1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        uint32_t walked = 0;
        const int32_t expected = WalkedOccurrence(*c, 9, n, walked);
        RecordEntry found;
        const int32_t result = c->FindRecord(9, n, found);
        ASSERT_EQ(result, expected);
        if (result == 0 && !found.IsKept()) {
            EXPECT_EQ(found.GetDataPosition(), walked);
        }
    }
}

TEST(CompartmentReadTest, TypeRulesAndStickyMismatch)
{
    auto c = Open(CompartmentWriter()
                      .Raw(1, Compartment::TypeUInt32, Int32(-2))
                      .Double(2, 2.5)
                      .Raw(3, Compartment::TypeInt32Second, Int32(6))
                      .Raw(4, Compartment::TypeUInt32Array, Int32(8) + Int32(9))
                      .Bytes());
    int32_t value = 0;
    EXPECT_EQ(c->GetInt32(1, value), 0); // type 3 where 2 is asked
    EXPECT_EQ(value, -2);
    uint32_t unsignedValue = 0;
    EXPECT_EQ(c->GetUInt32(3, unsignedValue), 0); // type 5 where 6 is asked
    EXPECT_EQ(unsignedValue, 6u);
    int32_t values[2] = { 0, 0 };
    EXPECT_EQ(c->GetInt32Array(4, 2, values), 0); // 13 where 12 is asked
    EXPECT_EQ(values[1], 9);
    EXPECT_EQ(c->GetInt32Array(4, 3, values), Compartment::TypeMismatch); // exact size
    c->SetStatus(0);
    value = 5;
    EXPECT_EQ(c->GetInt32(2, value), Compartment::TypeMismatch); // a double is no integer
    EXPECT_EQ(value, 5);
    double number = 0;
    EXPECT_EQ(c->GetDouble(2, number), Compartment::TypeMismatch);
    EXPECT_EQ(c->GetInt32(1, value), Compartment::TypeMismatch);
    EXPECT_EQ(c->GetInt32(99, value), Compartment::TypeMismatch);
    c->SetStatus(0);
    EXPECT_EQ(c->GetDouble(2, number), 0);
    EXPECT_EQ(number, 2.5);
}

TEST(CompartmentReadTest, Texts)
{
    QString long10;
    for (int i = 0; i < 9999; ++i)
        long10.append(QChar(u'a' + i % 26));
    QByteArray long9(5000, 'q');
    long9.append("\xC3\xA9", 2); // é, decoded to one unit
    auto c = Open(CompartmentWriter()
                      .Utf8(1, QByteArray("abc", 4))
                      .Text(2, long10)
                      .Utf8(3, QByteArray("abcdef"))
                      .Text(4, QStringLiteral("wxyz"))
                      .Utf8(5, long9)
                      .Int(6, 1)
                      .Bytes());
    ZString text;
    EXPECT_EQ(c->GetText(1, &text), 0);
    EXPECT_EQ(text.GetText(), QStringLiteral("abc"));
    EXPECT_EQ(c->GetText(2, &text), 0); // 20,000 bytes, past the fixed buffer
    EXPECT_EQ(text.GetText(), long10);
    EXPECT_EQ(c->GetStatus(), 0);
    EXPECT_EQ(c->GetText(5, &text), 0); // 8-bit text longer than the fixed buffer's units
    EXPECT_EQ(text.GetText().size(), 5001);
    EXPECT_EQ(c->GetText(6, nullptr), Compartment::TypeMismatch);
    c->SetStatus(0);

    char16_t fixed[4] = { 1, 1, 1, 1 };
    EXPECT_EQ(c->GetTextFixed(3, 4, fixed), 0); // decoded and cut to count - 1 and a NUL
    EXPECT_EQ(QString::fromUtf16(fixed), QStringLiteral("abc"));
    char16_t five[5];
    EXPECT_EQ(c->GetTextFixed(4, 5, five), 0); // copied with its own NUL
    EXPECT_EQ(QString::fromUtf16(five), QStringLiteral("wxyz"));
    EXPECT_EQ(c->GetTextFixed(4, 4, five), Compartment::BufferTooSmall);
}

TEST(CompartmentReadTest, BlobsAndBytes)
{
    auto c = Open(CompartmentWriter()
                      .Raw(1, Compartment::TypeVariableBlob, QByteArray("0123456789AB"))
                      .Raw(2, Compartment::TypeBlob, QByteArray("fixed"))
                      .Bytes());
    char buffer[16] = {};
    uint32_t length = 0;
    EXPECT_EQ(c->GetBlob(1, 10, buffer, 1, &length), Compartment::BufferTooSmall);
    EXPECT_EQ(length, 12u);
    EXPECT_EQ(c->GetBlob(1, 16, buffer, 1, &length), 0);
    EXPECT_EQ(QByteArray(buffer, int(length)), QByteArray("0123456789AB"));
    EXPECT_EQ(c->GetBlob(2, 5, buffer), 0);
    EXPECT_EQ(QByteArray(buffer, 5), QByteArray("fixed"));
    EXPECT_EQ(c->GetBlob(2, 6, buffer), Compartment::TypeMismatch);
}

TEST(CompartmentReadTest, ChildrenOpenOnTheirRecordAndOutliveTheirParent)
{
    auto c = Open(CompartmentWriter(4)
                      .Int(1, 1)
                      .Child(2, 7)
                      .Int(1, 21)
                      .Child(3)
                      .Text(1, QStringLiteral("deep"))
                      .End()
                      .End()
                      .Child(2)
                      .Int(1, 22)
                      .End()
                      .Bytes());
    EXPECT_EQ(c->GetKind(), 4);
    std::unique_ptr<Compartment> first;
    std::unique_ptr<Compartment> second;
    ASSERT_EQ(c->GetChild(2, first, 1), 0);
    ASSERT_EQ(c->GetChild(2, second, 2), 0);
    EXPECT_EQ(first->GetKind(), 7);
    EXPECT_EQ(c->GetChild(1, first), Compartment::TypeMismatch);
    c.reset();
    int32_t value = 0;
    ASSERT_EQ(second->GetInt32(1, value), 0);
    EXPECT_EQ(value, 22);
    ASSERT_EQ(first->GetInt32(1, value), 0);
    EXPECT_EQ(value, 21);
    std::unique_ptr<Compartment> deep;
    ASSERT_EQ(first->GetChild(3, deep), 0);
    ZString text;
    ASSERT_EQ(deep->GetText(1, &text), 0);
    EXPECT_EQ(text.GetText(), QStringLiteral("deep"));
    EXPECT_EQ(deep->GetDepth(), 2);
}

TEST(CompartmentReadTest, EmptyCompartmentFindsNothing)
{
    auto c = Open(CompartmentWriter::Header(5));
    EXPECT_EQ(c->GetStatus(), 0);
    int32_t value = 0;
    EXPECT_EQ(c->GetInt32(1, value), Compartment::NoSuchId);
    EXPECT_EQ(c->GetInt32(1, value), Compartment::NoSuchId);
}

TEST(CompartmentReadTest, OpeningOnAFileAtAMarkedCompartment)
{
    const QByteArray inner = CompartmentWriter().Int(1, 42).Bytes();
    const QByteArray bytes = QByteArray("head") + QByteArray("\xFF\xFE", 2) + inner;
    ContainerFile file;
    ASSERT_EQ(file.Open(QString(), true, false, true, 0, QStringLiteral("X")), 0);
    ASSERT_EQ(file.WriteBytes(bytes.constData(), uint32_t(bytes.size())), 0);
    ASSERT_EQ(file.Seek(4, ContainerFile::FromStart), 4);
    Compartment c;
    ASSERT_EQ(c.OpenOnFile(file), 0);
    EXPECT_EQ(c.GetDataStart(), 4u + 2u + 5u);
    EXPECT_EQ(c.GetStartPosition(), 4u);
    int32_t value = 0;
    ASSERT_EQ(c.GetInt32(1, value), 0);
    EXPECT_EQ(value, 42);
}

} // namespace

namespace {

TEST(CompartmentReadTest, IndexStepsOnTheirOwn)
{
    auto c = Open(CompartmentWriter()
                      .Int(3, 30)
                      .Int(3, 31)
                      .Raw(4, Compartment::TypeBytes, QByteArray(40, 'L'))
                      .Bytes());
    ASSERT_EQ(c->GetFile()->Seek(c->GetDataStart(), ContainerFile::FromStart), int64_t(c->GetDataStart()));
    const uint64_t end = c->GetDataStart() - 5 + c->GetLength();
    RecordEntry first;
    RecordEntry second;
    RecordEntry third;
    ASSERT_EQ(c->ReadRecordHeader(first, end), 0);
    ASSERT_EQ(c->ReadRecordHeader(second, end), 0);
    ASSERT_EQ(c->ReadRecordHeader(third, end), 0);
    EXPECT_TRUE(first.IsKept());
    EXPECT_FALSE(third.IsKept());
    EXPECT_EQ(third.GetDataPosition(), c->GetDataStart() + 2 * 12 + 8);
    EXPECT_TRUE(Compartment::CanJoinArray(first, second));
    EXPECT_FALSE(Compartment::CanJoinArray(second, third));
    RecordEntry array = first;
    Compartment::AddArrayElement(array, c->GetDataStart() + 24);
    EXPECT_EQ(array.GetDataPosition(), c->GetDataStart() + 8);
    RecordEntry element;
    EXPECT_FALSE(Compartment::TakeArrayElement(first, 1, element)); // no array
    EXPECT_FALSE(Compartment::TakeArrayElement(array, 3, element));
    ASSERT_TRUE(Compartment::TakeArrayElement(array, 2, element));
    int32_t value = 0;
    ASSERT_EQ(c->CopyEntryData(element, &value, sizeof value), 0);
    EXPECT_EQ(value, 31);
    char cut[3] = {};
    ASSERT_EQ(c->CopyEntryData(third, cut, sizeof cut), 0); // at most the buffer's size
    EXPECT_EQ(QByteArray(cut, 3), QByteArray("LLL"));
    // A record that passes the end it is given is refused.
    ASSERT_EQ(c->GetFile()->Seek(c->GetDataStart(), ContainerFile::FromStart), int64_t(c->GetDataStart()));
    EXPECT_EQ(c->ReadRecordHeader(first, c->GetDataStart() + 10), Compartment::ReadFailed);
}

} // namespace
