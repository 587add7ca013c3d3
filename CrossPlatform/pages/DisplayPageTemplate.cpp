/*
 * Carries page layouts between three forms: a layout file, drag data and the entry list in memory.
 * ReadLayout refuses a file for one bad display, while FromBytes drops such an entry and keeps the
 * rest. Both build a local list and assign the members only after the last check, so a false
 * answer leaves the layout as it was. Drag data carries only the class name of a kind; the rest of
 * its record comes from the registry.
 */
#include "CrossPlatform/pages/DisplayPageTemplate.h"
#include "CrossPlatform/pages/DisplayPluginDatabase.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/xml/XmlHelpers.h"
#include "framework/core/xml/ZXmlDocumentReader.h"

#include <QDataStream>
#include <QDebug>
#include <QDomDocument>
#include <QMimeData>

#include <cmath>

namespace {

// Both ends count: 0.0 and 1.0 pass, -0.1 and 1.01 fail, and so do NaN and infinity.
bool IsFraction(double value)
{
    return std::isfinite(value) && value >= 0.0 && value <= 1.0;
}

bool IsPageFraction(const QRectF& bounds)
{
    return IsFraction(bounds.x()) && IsFraction(bounds.y()) && IsFraction(bounds.width())
        && IsFraction(bounds.height());
}

} // namespace

void DisplayPageTemplate::GetEntry(int index, DisplayPageTemplateEntry& entry) const
{
    if (index >= 0 && index < mEntries.size())
        entry = mEntries[index];
}

bool DisplayPageTemplate::AcceptsSourceType(int type) const
{
    for (const DisplayPageTemplateEntry& entry : mEntries) {
        if (entry.mInfo.AcceptsSourceType(type))
            return true;
    }
    return false;
}

// The order and types here must match the reads in FromBytes. The count goes out as qint32 so that
// its width in the stream is fixed, and neither side sets a stream version.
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
    return FromBytes(mime.data(DisplayMimeFormats::DisplayPluginTemplateSpecFormat));
}

bool DisplayPageTemplate::FromBytes(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return false;
    QDataStream stream(bytes);
    QString name, type, imagePath;
    qint32 count = 0;
    stream >> name >> type >> imagePath >> count;
    // Checked before the loop, so a forged count cannot drive it: 32 passes, 33 and -1 are
    // refused.
    if (stream.status() != QDataStream::Ok || count < 0 || count > MaxEntries) {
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
        entry.mBounds = QRectF(x, y, width, height);
        if (!IsPageFraction(entry.mBounds)
            || !DisplayPluginDatabase::Instance()->FindDisplay(className, entry.mInfo)) {
            // The entry's five fields are already consumed, so the next one starts at the right
            // place. Three entries with an unknown second kind give a layout of two, and the
            // answer is still true.
            qWarning().noquote() << "Page layout entry left out:" << className;
            continue;
        }
        entries << entry;
    }
    mEntries = entries;
    mName = name;
    mType = type;
    mImagePath = imagePath;
    return true;
}

// Takes the registry as an argument because DisplayPluginDatabase calls this from its constructor,
// where Instance() would re-enter the static being built.
bool DisplayPageTemplate::ReadLayout(const QByteArray& bytes, const QString& folder, const QString& name,
    const DisplayPluginDatabase& registry)
{
    QDomDocument document;
    if (!ZXmlDocumentReader::Read(bytes, MaxLayoutFileBytes, document))
        return false;
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("VelmarinPageTemplate"))
        return false;
    const QDomElement image = root.firstChildElement(QStringLiteral("Image"));
    const QDomElement displays = root.firstChildElement(QStringLiteral("DisplayElements"));
    if (image.isNull() || displays.isNull())
        return false;
    QList<DisplayPageTemplateEntry> entries;
    for (QDomElement display = displays.firstChildElement(QStringLiteral("Display")); !display.isNull();
         display = display.nextSiblingElement(QStringLiteral("Display"))) {
        DisplayPageTemplateEntry entry;
        // Tested before the append, so a 33rd display refuses the whole file.
        if (entries.size() == MaxEntries
            || !registry.FindDisplay(display.attribute(QStringLiteral("Type")), entry.mInfo))
            return false;
        XmlReadRectElement(display, QStringLiteral("Bounds"), entry.mBounds);
        if (!IsPageFraction(entry.mBounds))
            return false;
        entries << entry;
    }
    mEntries = entries;
    mType = root.attribute(QStringLiteral("Type"));
    mName = name;
    mImagePath = folder + QLatin1Char('/') + image.attribute(QStringLiteral("FileName"));
    return true;
}
