/*
 * Turns a data source reference into three stored forms and back: XML attributes, a compact binary
 * block, and a text-identifier block for the clipboard and drag-and-drop. The readers of both
 * binary blocks decode into locals and assign the members once the whole stream has read well, so
 * bad input leaves the token as it was. Each reader must extract the same types in the same order
 * as its writer, since the streams carry no field names. The row index is in none of these forms.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/units/UnitCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <QDataStream>
#include <QDebug>
#include <QDomElement>
#include <QMimeData>

namespace {
// These names are part of the saved XML and are shared by Save and Load, so changing one makes
// existing data read as if the attribute were absent.
const QString EUIDAttribute = QStringLiteral("EUID");
const QString DataSetIDAttribute = QStringLiteral("TokenDataSetID");
const QString DataSourceTypeAttribute = QStringLiteral("TokenDataSourceType");
const QString UnitTypeAttribute = QStringLiteral("TokenUnitType");
} // namespace

const QString ZDataToken::MimeFormat = QStringLiteral("ZDataToken");
const QString ZDataToken::MimeFormatAlt = QStringLiteral("ZDataTokenInd");

const ZDataToken& ZDataToken::Null()
{
    static const ZDataToken token;
    return token;
}

// The result of the read is dropped: when the data holds no readable token, the members keep their
// defaults (null identifiers, type 0, unit -1).
ZDataToken::ZDataToken(const QMimeData& mime)
{
    ReadFromMimeData(mime);
}

ZDataToken::ZDataToken(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    QDataStream stream(bytes);
    qint32 type = 0;
    qint32 unit = -1;
    QUuid euid;
    QUuid dataSet;
    // Pairs with ToByteArray, which writes identifiers in binary form. Bytes from ToMimeBytes have
    // another layout and do not belong here.
    stream >> type >> euid >> dataSet >> unit;
    if (stream.status() != QDataStream::Ok)
        return;
    mDataSourceType = type;
    mEUID = euid;
    mDataSetID = dataSet;
    mUnitType = unit;
}

QByteArray ZDataToken::ToByteArray() const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The casts pin the width of each number in the stream. The block takes 4 + 16 + 16 + 4 = 40
    // bytes.
    stream << qint32(mDataSourceType) << mEUID << mDataSetID << qint32(mUnitType);
    return bytes;
}

QByteArray ZDataToken::ToMimeBytes() const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Identifiers go out as text of 38 characters, braces included. Each takes 4 length bytes plus
    // 76 bytes of UTF-16, so the block is 4 + 80 + 80 + 4 = 168 bytes, well under MaxMimeBytes.
    stream << qint32(mDataSourceType) << mEUID.toString() << mDataSetID.toString() << qint32(mUnitType);
    return bytes;
}

bool ZDataToken::FromMimeBytes(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return false;
    // Checked before decoding, so a large foreign payload is turned away without being parsed.
    if (bytes.size() > MaxMimeBytes) {
        qDebug() << "ZDataToken : clipboard or drag data of" << bytes.size() << "bytes is no token";
        return false;
    }
    QDataStream stream(bytes);
    qint32 type = 0;
    qint32 unit = -1;
    QString euid;
    QString dataSet;
    stream >> type >> euid >> dataSet >> unit;
    // Drops come from any program: a damaged one leaves the token as it was.
    if (stream.status() != QDataStream::Ok) {
        qDebug() << "ZDataToken : unreadable clipboard or drag data of" << bytes.size() << "bytes ignored";
        return false;
    }
    mDataSourceType = type;
    // Text that is no identifier becomes a null QUuid; the read still counts as successful.
    mEUID = QUuid(euid);
    mDataSetID = QUuid(dataSet);
    mUnitType = unit;
    return true;
}

void ZDataToken::WriteToMimeData(QMimeData& mime) const
{
    mime.setData(MimeFormat, ToMimeBytes());
}

void ZDataToken::WriteToMimeDataAlt(QMimeData& mime) const
{
    mime.setData(MimeFormatAlt, ToMimeBytes());
}

bool ZDataToken::ReadFromMimeData(const QMimeData& mime)
{
    // QMimeData gives an empty array for a format it does not hold, which FromMimeBytes answers
    // with false.
    return FromMimeBytes(mime.data(MimeFormat));
}

bool ZDataToken::ReadFromMimeDataAlt(const QMimeData& mime)
{
    return FromMimeBytes(mime.data(MimeFormatAlt));
}

bool ZDataToken::CanDecodeMeasurement(const QMimeData& mime)
{
    // Looks under MimeFormat alone: data written by WriteToMimeDataAlt does not qualify.
    ZDataToken token;
    if (!token.ReadFromMimeData(mime))
        return false;
    return IsSingleValueSourceType(token.mDataSourceType) || IsMeasurementSourceType(token.mDataSourceType);
}

bool ZDataToken::SetUnitType(int32_t unit)
{
    // This test must come first: AreUnitsCompatible is false for -1 and for user-defined codes
    // even against themselves, so setting the present unit again would otherwise fail.
    if (unit == mUnitType)
        return true;
    if (!AreUnitsCompatible(mUnitType, unit))
        return false;
    mUnitType = unit;
    return true;
}

ZDataToken ZDataToken::GetSourceToken() const
{
    // Copying the whole token keeps the type, the unit and the row index; the identifier of the
    // data set alone is cleared.
    ZDataToken source(*this);
    source.mDataSetID = QUuid();
    return source;
}

bool ZDataToken::operator==(const ZDataToken& other) const
{
    return mEUID == other.mEUID && mDataSetID == other.mDataSetID && mDataSourceType == other.mDataSourceType
        && mUnitType == other.mUnitType;
}

void ZDataToken::Save(QDomElement& element)
{
    element.setAttribute(EUIDAttribute, mEUID.toString());
    element.setAttribute(DataSetIDAttribute, mDataSetID.toString());
    element.setAttribute(DataSourceTypeAttribute, mDataSourceType);
    element.setAttribute(UnitTypeAttribute, mUnitType);
}

void ZDataToken::Load(QDomElement& element)
{
    mEUID = QUuid(element.attribute(EUIDAttribute));
    mDataSetID = QUuid(element.attribute(DataSetIDAttribute));
    mDataSourceType = int32_t(element.attribute(DataSourceTypeAttribute).toUInt());
    mUnitType = element.attribute(UnitTypeAttribute).toInt();
}

void ZDataToken::MakeMeasurementWide(ZDataToken& out) const
{
    // The source token is a finished temporary before the assignment, so out may be this very
    // token.
    out = GetSourceToken();
}
