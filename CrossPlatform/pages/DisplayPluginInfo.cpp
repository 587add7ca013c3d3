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
    const QByteArray bytes = mime.data(DisplayMimeFormats::DisplayPluginSpecFormat);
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
    *this = registered;
    return true;
}
