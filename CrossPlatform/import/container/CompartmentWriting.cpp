#include "CrossPlatform/import/container/Compartment.h"

#include "CrossPlatform/import/container/CompartmentRectangle.h"
#include "CrossPlatform/import/container/ZFlaggedValue.h"
#include "CrossPlatform/import/container/ZString.h"
#include "framework/core/numeric/ColourDoubles.h"

#include <QDebug>
#include <QtEndian>

#include <array>
#include <new>
#include <vector>

namespace {
constexpr uint32_t CopyBlock = 64 * 1024;
constexpr uint32_t FlaggedValueLimit = 2048;

template <typename T> std::vector<uchar> LittleEndian(const T* values, uint32_t count)
{
    std::vector<uchar> bytes(size_t(count) * sizeof(T));
    for (uint32_t i = 0; i < count; ++i)
        qToLittleEndian<T>(values[i], bytes.data() + size_t(i) * sizeof(T));
    return bytes;
}
} // namespace

int32_t Compartment::Append(uint32_t length, uint16_t type, uint16_t id, const void* data)
{
    if (IsSticky())
        return mStatus;
    if (!mFile || length == 0 || !data)
        return Fail(ReadFailed, "PutRecord", QStringLiteral("record %1 has no data").arg(id));
    if (uint64_t(GetEnd()) + RecordHeaderLength + length > 0xFFFFFFFFu)
        return Fail(ReadFailed, "PutRecord", QStringLiteral("record %1 makes the file too large").arg(id));
    // After the last record, wherever a read may have left the shared position.
    uchar header[RecordHeaderLength];
    qToLittleEndian<quint32>(length, header);
    qToLittleEndian<quint16>(type, header + 4);
    qToLittleEndian<quint16>(id, header + 6);
    if (mFile->Seek(GetEnd(), ContainerFile::FromStart) < 0 || mFile->GetStatus() != ContainerFile::StatusOk
        || mFile->WriteBytes(header, RecordHeaderLength) != 0 || mFile->WriteBytes(data, length) != 0)
        return Fail(ReadFailed, "PutRecord", QStringLiteral("cannot write record %1").arg(id));
    mLength += RecordHeaderLength + length;
    // A changed compartment writes its length again, and its next lookup sees the new record.
    mFinalised = false;
    mIndex.clear();
    return Ok;
}

int32_t Compartment::PutRecord(uint32_t length, uint16_t type, uint16_t id, const void* data)
{
    return Append(length, type, id, data);
}

int32_t Compartment::PutBool(uint16_t id, bool value)
{
    uchar bytes[4];
    qToLittleEndian<quint32>(value ? 1u : 0u, bytes);
    return Append(4, TypeBool, id, bytes);
}

int32_t Compartment::PutInt16(uint16_t id, int16_t value)
{
    uchar bytes[4];
    qToLittleEndian<qint32>(value, bytes);
    return Append(4, TypeInt16, id, bytes);
}

int32_t Compartment::PutUInt16(uint16_t id, uint16_t value)
{
    uchar bytes[4];
    qToLittleEndian<quint32>(value, bytes);
    return Append(4, TypeUInt16, id, bytes);
}

int32_t Compartment::PutInt32(uint16_t id, int32_t value)
{
    uchar bytes[4];
    qToLittleEndian<qint32>(value, bytes);
    return Append(4, TypeInt32, id, bytes);
}

int32_t Compartment::PutInt32Second(uint16_t id, int32_t value)
{
    uchar bytes[4];
    qToLittleEndian<qint32>(value, bytes);
    return Append(4, TypeInt32Second, id, bytes);
}

int32_t Compartment::PutFloat(uint16_t id, float value)
{
    uchar bytes[4];
    qToLittleEndian<float>(value, bytes);
    return Append(4, TypeFloat, id, bytes);
}

int32_t Compartment::PutDouble(uint16_t id, double value)
{
    uchar bytes[8];
    qToLittleEndian<double>(value, bytes);
    return Append(8, TypeDouble, id, bytes);
}

int32_t Compartment::PutBytes(uint16_t id, uint32_t count, const void* data)
{
    return Append(count, TypeBytes, id, data);
}

int32_t Compartment::PutBlob(uint16_t id, uint32_t count, const void* data, bool variable)
{
    return Append(count, variable ? TypeVariableBlob : TypeBlob, id, data);
}

int32_t Compartment::PutText(uint16_t id, const QString& text)
{
    const uint64_t length = uint64_t(text.size()) * 2 + 2;
    if (length > 0xFFFFFFF0u)
        return Fail(ReadFailed, "PutText", QStringLiteral("text %1 is too long").arg(id));
    std::vector<uchar> bytes(length, 0);
    for (int i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text.at(i).unicode(), bytes.data() + size_t(i) * 2);
    return Append(uint32_t(length), TypeText, id, bytes.data());
}

int32_t Compartment::PutText(uint16_t id, const ZString& text)
{
    return PutText(id, text.GetText());
}

int32_t Compartment::PutInt16Array(uint16_t id, uint32_t count, const int16_t* values)
{
    if (uint64_t(count) * 4 > 0xFFFFFFF0u)
        return Fail(ReadFailed, "PutInt16Array", QStringLiteral("too many values"));
    const std::vector<int32_t> widened(values, values + count);
    const std::vector<uchar> bytes = LittleEndian(widened.data(), count);
    return Append(count * 4, TypeInt16Array, id, bytes.data());
}

int32_t Compartment::PutInt32Array(uint16_t id, uint32_t count, const int32_t* values)
{
    if (uint64_t(count) * 4 > 0xFFFFFFF0u)
        return Fail(ReadFailed, "PutInt32Array", QStringLiteral("too many values"));
    const std::vector<uchar> bytes = LittleEndian(values, count);
    return Append(count * 4, TypeInt32Array, id, bytes.data());
}

int32_t Compartment::PutFloatArray(uint16_t id, uint32_t count, const float* values)
{
    if (uint64_t(count) * 4 > 0xFFFFFFF0u)
        return Fail(ReadFailed, "PutFloatArray", QStringLiteral("too many values"));
    const std::vector<uchar> bytes = LittleEndian(values, count);
    return Append(count * 4, TypeFloatArray, id, bytes.data());
}

int32_t Compartment::PutDoubleArray(uint16_t id, uint32_t count, const double* values)
{
    if (uint64_t(count) * 8 > 0xFFFFFFF0u)
        return Fail(ReadFailed, "PutDoubleArray", QStringLiteral("too many values"));
    const std::vector<uchar> bytes = LittleEndian(values, count);
    return Append(count * 8, TypeDoubleArray, id, bytes.data());
}

int32_t Compartment::PutColour(uint16_t id, uint32_t colour)
{
    double values[4];
    ColourToDoubles(colour, values, sizeof values);
    const std::vector<uchar> bytes = LittleEndian(values, 4);
    return Append(32, TypeColour, id, bytes.data());
}

int32_t Compartment::PutFlaggedValue(uint16_t id, const ZFlaggedValue& value)
{
    const bool hasValue = (value.mFlags & ZFlaggedValue::HasValueFlag) != 0;
    const QString text = value.mText ? value.mText->GetText() : QString();
    const uint64_t length = 4 + (hasValue ? 8 : 0) + uint64_t(text.size()) * 2;
    if (length > FlaggedValueLimit) {
        qWarning().noquote() << "Compartment::PutFlaggedValue : value" << id << "of" << length
                             << "bytes is longer than" << FlaggedValueLimit;
        return TypeMismatch;
    }
    std::array<uchar, FlaggedValueLimit> bytes;
    qToLittleEndian<quint32>(value.mFlags, bytes.data());
    size_t at = 4;
    if (hasValue) {
        qToLittleEndian<double>(value.mValue, bytes.data() + at);
        at += 8;
    }
    for (int i = 0; i < text.size(); ++i, at += 2)
        qToLittleEndian<quint16>(text.at(i).unicode(), bytes.data() + at);
    return Append(uint32_t(length), TypeFlaggedValue, id, bytes.data());
}

int32_t Compartment::PutRectangle(uint16_t id, const CompartmentRectangle& rectangle)
{
    const int32_t values[4] = { rectangle.mLeft, rectangle.mRight, rectangle.mTop, rectangle.mBottom };
    const std::vector<uchar> bytes = LittleEndian(values, 4);
    return Append(16, TypeRectangle, id, bytes.data());
}

bool Compartment::CopyBytes(ContainerFile& source, uint64_t count, ContainerFile& target)
{
    std::vector<uchar> block(size_t(std::min<uint64_t>(count, CopyBlock)));
    while (count > 0) {
        const uint32_t step = uint32_t(std::min<uint64_t>(count, CopyBlock));
        uint32_t got = 0;
        if (source.ReadBytes(block.data(), step, &got) != 0 || got != step)
            return false;
        if (target.WriteBytes(block.data(), step) != 0)
            return false;
        count -= step;
    }
    return true;
}

int32_t Compartment::PutChild(uint16_t id, Compartment* child)
{
    if (!child)
        mStatus = ContainerFile::StatusFailed;
    else if (child->IsSticky())
        mStatus = child->mStatus;
    if (IsSticky())
        return mStatus;
    if (!mFile || !child->mFile)
        return Fail(ReadFailed, "PutChild", QStringLiteral("no file for child %1").arg(id));
    child->Finalise();
    const uint32_t length = child->mLength;
    if (uint64_t(GetEnd()) + RecordHeaderLength + length > 0xFFFFFFFFu)
        return Fail(ReadFailed, "PutChild", QStringLiteral("child %1 makes the file too large").arg(id));
    uchar header[RecordHeaderLength];
    qToLittleEndian<quint32>(length, header);
    qToLittleEndian<quint16>(TypeChild, header + 4);
    qToLittleEndian<quint16>(id, header + 6);
    if (mFile->Seek(GetEnd(), ContainerFile::FromStart) < 0
        || mFile->WriteBytes(header, RecordHeaderLength) != 0
        || mFile->GetStatus() != ContainerFile::StatusOk)
        return Fail(ReadFailed, "PutChild", QStringLiteral("cannot write the header of child %1").arg(id));
    // Exactly the child's length, from its length field: the record must hold what its header says.
    ContainerFile& source = *child->mFile;
    const bool copied = source.Seek(int64_t(child->mDataStart) - HeaderLength, ContainerFile::FromStart) >= 0
        && CopyBytes(source, length, *mFile);
    if (source.GetStatus() == ContainerFile::StatusEndOfFile)
        source.SetStatus(ContainerFile::StatusOk);
    if (!copied)
        return Fail(ReadFailed, "PutChild", QStringLiteral("cannot copy child %1").arg(id));
    mLength += RecordHeaderLength + length;
    mFinalised = false;
    mIndex.clear();
    return Ok;
}

void Compartment::Finalise()
{
    if (!mFile || mFinalised || !mFile->IsWritable())
        return;
    if (mTopLevel) {
        const int32_t mark = mFile->GetBomLength();
        mFile->Seek(mark, ContainerFile::FromStart);
        mFile->WriteUInt32(uint32_t(mFile->GetFullSize() - mark));
        mFile->Flush();
        mFile->Seek(0, ContainerFile::FromStart);
    } else {
        mFile->Seek(int64_t(mDataStart) - HeaderLength, ContainerFile::FromStart);
        mFile->WriteUInt32(mLength);
        mFile->Flush();
    }
    mFinalised = true;
}

int32_t Compartment::OpenPath(const QString& path, bool create)
{
    mIndex.clear();
    mTopLevel = false;
    mFinalised = false;
    mDepth = 0;
    mFile.reset(new (std::nothrow) ContainerFile);
    if (!mFile || mFile->Open(path, create, false, create, 0, QStringLiteral("T")) != ContainerFile::StatusOk)
        return Fail(ReadFailed, "OpenPath", QStringLiteral("cannot open %1").arg(path));
    if (create) {
        const uint8_t kind = 0;
        if (mFile->WriteUInt32(HeaderLength) != 0 || mFile->WriteBytes(&kind, 1) != 0)
            return Fail(ReadFailed, "OpenPath", QStringLiteral("cannot write the header of %1").arg(path));
        mTopLevel = true;
        mLength = HeaderLength;
        mKind = 0;
        mDataStart = uint32_t(mFile->GetPosition());
        mStatus = Ok;
        return Ok;
    }
    if (ReadHeader(-1) != Ok)
        return mStatus;
    mStatus = BuildIndex();
    return mStatus;
}

int32_t Compartment::OpenFromMemory(const void* bytes, uint32_t count)
{
    mIndex.clear();
    mTopLevel = false;
    mFinalised = false;
    mDepth = 0;
    mFile.reset(new (std::nothrow) ContainerFile);
    if (!mFile || mFile->Open(QString(), true, false, true, 0, QStringLiteral("M")) != ContainerFile::StatusOk
        || mFile->WriteBytes(bytes, count) != 0 || mFile->SeekToContent() < 0)
        return Fail(ReadFailed, "OpenFromMemory", QStringLiteral("cannot copy %1 bytes").arg(count));
    if (ReadHeader(-1) != Ok)
        return mStatus;
    mStatus = BuildIndex() == Ok ? Ok : ReadFailed;
    return mStatus;
}

int32_t Compartment::CopyFrom(Compartment& other)
{
    mIndex.clear();
    mTopLevel = false;
    mFinalised = false;
    mDepth = 0;
    mFile.reset(new (std::nothrow) ContainerFile);
    if (!mFile || !other.mFile
        || mFile->Open(QString(), true, false, true, 0, QStringLiteral("C")) != ContainerFile::StatusOk)
        return Fail(ReadFailed, "CopyFrom", QStringLiteral("cannot make the copy"));
    ContainerFile& source = *other.mFile;
    if (source.Seek(int64_t(other.mDataStart) - HeaderLength, ContainerFile::FromStart) < 0
        || !CopyBytes(source, other.mLength, *mFile))
        return Fail(ReadFailed, "CopyFrom", QStringLiteral("cannot copy %1 bytes").arg(other.mLength));
    mLength = other.mLength;
    mKind = other.mKind;
    mDataStart = uint32_t(mFile->GetBomLength()) + HeaderLength;
    mStatus = BuildIndex() == Ok ? Ok : ReadFailed;
    return mStatus;
}

QByteArray Compartment::ReadAllBytes(uint32_t& size)
{
    size = 0;
    if (!mFile)
        return QByteArray();
    const int32_t mark = mFile->GetBomLength();
    const int64_t length = mFile->GetFullSize() - mark;
    if (length < 4 || length > 0x7FFFFFF0) {
        qWarning().noquote() << "Compartment::ReadAllBytes : cannot copy a file of" << length << "bytes";
        return QByteArray();
    }
    QByteArray bytes(int(length), Qt::Uninitialized);
    uint32_t got = 0;
    if (mFile->Seek(mark, ContainerFile::FromStart) < 0
        || mFile->ReadBytes(bytes.data(), uint32_t(length), &got) != 0 || got != uint32_t(length)) {
        qWarning().noquote() << "Compartment::ReadAllBytes : cannot read" << mFile->GetPath();
        return QByteArray();
    }
    size = uint32_t(length);
    qToLittleEndian<quint32>(size, bytes.data());
    return bytes;
}

int32_t Compartment::WriteTo(ContainerFile& target)
{
    if (!mFile)
        return ContainerFile::StatusFailed;
    mFile->Seek(int64_t(mDataStart) - HeaderLength, ContainerFile::FromStart);
    mFile->WriteUInt32(mLength);
    mFile->Flush();
    if (mFile->GetStatus() != ContainerFile::StatusOk)
        return ContainerFile::StatusFailed;
    if (&target == mFile.get()) {
        mFile->Seek(0, ContainerFile::FromEnd);
        return Ok;
    }
    if (mFile->Seek(GetStartPosition(), ContainerFile::FromStart) < 0)
        return ContainerFile::StatusFailed;
    std::vector<uchar> block(CopyBlock);
    bool written = true;
    for (;;) {
        uint32_t got = 0;
        if (mFile->ReadBytes(block.data(), CopyBlock, &got) != 0)
            break;
        if (target.WriteBytes(block.data(), got) != 0) {
            written = false;
            break;
        }
    }
    const bool atEnd = mFile->GetStatus() == ContainerFile::StatusEndOfFile;
    // The copy reads to the end of the file; the compartment stays readable afterwards.
    if (atEnd)
        mFile->SetStatus(ContainerFile::StatusOk);
    return written && atEnd ? int32_t(Ok) : int32_t(ContainerFile::StatusFailed);
}

int32_t Compartment::Clear()
{
    if (!mFile)
        return ContainerFile::StatusFailed;
    const uint32_t start = uint32_t(mFile->GetBomLength()) + HeaderLength;
    if (mDataStart > start)
        return ContainerFile::StatusFailed;
    mLength = HeaderLength;
    mStatus = Ok;
    mDataStart = start;
    mFinalised = false;
    mFile->Truncate(mDataStart);
    mIndex.clear();
    mFile->Seek(mDataStart, ContainerFile::FromStart);
    return Ok;
}

uint32_t Compartment::GetStartPosition() const
{
    const uint32_t mark = mFile ? uint32_t(mFile->GetBomLength()) : 0;
    return mDataStart - mark - HeaderLength;
}
