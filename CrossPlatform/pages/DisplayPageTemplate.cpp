#include "CrossPlatform/pages/DisplayPageTemplate.h"
#include "CrossPlatform/pages/DisplayPluginDatabase.h"
#include "framework/constants/DisplayConstants.h"

#include <QDataStream>
#include <QDebug>
#include <QMimeData>

#include <cmath>

const QStringList& DisplayPageTemplate::LayoutFileNames()
{
    static const QStringList names = { QStringLiteral("graphtable.xml"), QStringLiteral("graphdigits.xml"),
        QStringLiteral("twodigits.xml"), QStringLiteral("textgraph.xml"),
        QStringLiteral("twopanelstacked.xml"), QStringLiteral("twopanel.xml"),
        QStringLiteral("threepanel.xml"), QStringLiteral("fourpanel.xml") };
    return names;
}

void DisplayPageTemplate::GetEntry(
    const QList<DisplayPageTemplateEntry>& entries, int index, QRectF& bounds, DisplayPluginInfo& info)
{
    if (index < 0 || index >= entries.size())
        return;
    bounds = entries[index].mBounds;
    info = entries[index].mInfo;
}

namespace {

// More entries than a page can usefully hold means the stream is forged.
constexpr qint32 MaxTemplateEntries = 32;

bool IsFraction(double value)
{
    return std::isfinite(value) && value >= 0.0 && value <= 1.0;
}

} // namespace

void DisplayPageTemplate::ToMimeData(QMimeData& mime) const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << mName << mType << mImagePath << qint32(mEntries.size());
    for (const DisplayPageTemplateEntry& entry : mEntries)
        stream << entry.mBounds.x() << entry.mBounds.y() << entry.mBounds.width() << entry.mBounds.height()
               << entry.mInfo.mClassName;
    mime.setData(DisplayMimeFormats::DisplayPluginTemplateSpecFormat, bytes);
}

bool DisplayPageTemplate::FromMimeData(const QMimeData& mime)
{
    const QByteArray bytes = mime.data(DisplayMimeFormats::DisplayPluginTemplateSpecFormat);
    if (bytes.isEmpty())
        return false;
    QDataStream stream(bytes);
    QString name, type, imagePath;
    qint32 count = 0;
    stream >> name >> type >> imagePath >> count;
    if (stream.status() != QDataStream::Ok || count < 0 || count > MaxTemplateEntries) {
        qWarning().noquote() << "Damaged page layout drag data refused";
        return false;
    }
    QList<DisplayPageTemplateEntry> entries;
    for (qint32 i = 0; i < count; ++i) {
        double x = 0, y = 0, width = 0, height = 0;
        QString className;
        stream >> x >> y >> width >> height >> className;
        if (stream.status() != QDataStream::Ok) {
            qWarning().noquote() << "Damaged page layout drag data refused";
            return false;
        }
        DisplayPageTemplateEntry entry;
        if (!IsFraction(x) || !IsFraction(y) || !IsFraction(width) || !IsFraction(height)
            || !DisplayPluginDatabase::Instance()->FindDisplay(className, entry.mInfo)) {
            qWarning().noquote() << "Page layout entry left out:" << className;
            continue;
        }
        entry.mBounds = QRectF(x, y, width, height);
        entries << entry;
    }
    mEntries = entries;
    mName = name;
    mType = type;
    mImagePath = imagePath;
    return true;
}
