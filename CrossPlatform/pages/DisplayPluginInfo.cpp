/*
 * Writes a display kind as drag data and reads it back, and makes the one-line form of its label.
 * Reading parses the whole stream only to prove it intact, then uses nothing but the class name to
 * fetch the record from DisplayPluginDatabase. The stream's order is set by ToMimeData and must be
 * kept in FromBytes.
 */
#include "CrossPlatform/pages/DisplayPluginInfo.h"
#include "CrossPlatform/pages/DisplayPluginDatabase.h"
#include "framework/constants/DisplayConstants.h"

#include <QDataStream>
#include <QDebug>
#include <QMimeData>

namespace {

// More accepted types than any kind has means the stream is forged.
constexpr qint32 MaxAcceptedSourceTypes = 64;

} // namespace

// Empty parts are skipped, so doubled line breaks add no extra blanks. The parts "Spectral",
// "Analy-" and "zer" grow the line to "Spectral", "Spectral Analy-" and then "Spectral Analyzer".
QString DisplayPluginInfo::OneLineLabel() const
{
    QString line;
    for (const QString& part : mLabel.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // The size test keeps size() - 2 inside the string. A hyphen after a digit or a blank does
        // not count as a word split: it stays and a blank follows.
        if (line.size() > 1 && line.endsWith(QLatin1Char('-')) && line.at(line.size() - 2).isLetter())
            line.chop(1);
        else if (!line.isEmpty())
            line += QLatin1Char(' ');
        line += part;
    }
    return line;
}

void DisplayPluginInfo::GetScaleFactors(double& width, double& height) const
{
    width = mWidthFraction;
    height = mHeightFraction;
}

void DisplayPluginInfo::ToMimeData(QMimeData& mime) const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << mLabel << mIconPath << mClassName << mItemClassName << mWidthFraction << mHeightFraction
           << mReservedFlag << mDataOptions << mDrawBorder << mTitleBelow << mShowTitle
           << qint32(mTitleAlignment) << mTitle << qint32(mAcceptedSourceTypes.size());
    for (int type : mAcceptedSourceTypes)
        stream << qint32(type);
    mime.setData(DisplayMimeFormats::DisplayPluginSpecFormat, bytes);
}

bool DisplayPluginInfo::FromMimeData(const QMimeData& mime)
{
    return FromBytes(mime.data(DisplayMimeFormats::DisplayPluginSpecFormat));
}

bool DisplayPluginInfo::FromBytes(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return false;
    QDataStream stream(bytes);
    QString label, iconPath, className, itemClassName, title;
    double width = 0, height = 0;
    bool reserved = false, dataOptions = false, border = false, titleBelow = false, showTitle = false;
    qint32 alignment = 0, count = 0;
    stream >> label >> iconPath >> className >> itemClassName >> width >> height >> reserved >> dataOptions
        >> border >> titleBelow >> showTitle >> alignment >> title >> count;
    if (stream.status() != QDataStream::Ok || count < 0 || count > MaxAcceptedSourceTypes) {
        qWarning().noquote() << "Damaged display drag data refused";
        return false;
    }
    // The values are thrown away; reading them shows that the stream is not cut short. One status
    // test afterwards is enough, because QDataStream keeps its first error.
    for (qint32 i = 0; i < count; ++i) {
        qint32 type = 0;
        stream >> type;
    }
    if (stream.status() != QDataStream::Ok) {
        qWarning().noquote() << "Damaged display drag data refused";
        return false;
    }
    DisplayPluginInfo registered;
    if (!DisplayPluginDatabase::Instance()->FindDisplay(className, registered)) {
        qWarning().noquote() << "Drag data names no display kind:" << className;
        return false;
    }
    // Copied field by field, since assigning the whole record would also replace the tool tip,
    // object name, display type and locked flags, which the stream does not carry. A new
    // transported field needs a line here, in the reads above and in ToMimeData.
    mLabel = registered.mLabel;
    mIconPath = registered.mIconPath;
    mClassName = registered.mClassName;
    mItemClassName = registered.mItemClassName;
    mWidthFraction = registered.mWidthFraction;
    mHeightFraction = registered.mHeightFraction;
    mReservedFlag = registered.mReservedFlag;
    mDataOptions = registered.mDataOptions;
    mDrawBorder = registered.mDrawBorder;
    mTitleBelow = registered.mTitleBelow;
    mShowTitle = registered.mShowTitle;
    mTitleAlignment = registered.mTitleAlignment;
    mTitle = registered.mTitle;
    mAcceptedSourceTypes = registered.mAcceptedSourceTypes;
    return true;
}
