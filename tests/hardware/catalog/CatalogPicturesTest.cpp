// Every picture the starter catalog names reads as an image where the catalog's own paths lead, and an
// interface picture has a port under each hit rectangle that the catalog gives its channels.
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "tests/support/PrintQString.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomElement>
#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// What is wrong with the picture at a path the catalog gave; empty when it reads as an image.
QString UnreadablePicture(const QString& path, QImage* picture = nullptr)
{
    if (path.isEmpty())
        return QStringLiteral("no path");
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        return QStringLiteral("%1 does not read: %2").arg(path, reader.errorString());
    if (picture)
        *picture = image.convertToFormat(QImage::Format_ARGB32);
    return QString();
}

QVector<int> CatalogEntryIds(const ZDatasheetCatalog& catalog, const char* list, const char* entry)
{
    QVector<int> ids;
    const QDomElement parent = catalog.GetDocument().documentElement().firstChildElement(QLatin1String(list));
    for (QDomElement e = parent.firstChildElement(QLatin1String(entry)); !e.isNull();
         e = e.nextSiblingElement(QLatin1String(entry)))
        ids.append(e.attribute(QStringLiteral("ID")).toInt());
    return ids;
}

// The wireless devices whose found-devices picture depends on their variant (the cart's colour).
bool ShowsVariant(int interfaceType)
{
    return interfaceType == 24 || (interfaceType >= 1025 && interfaceType <= 1279);
}

class CatalogPictures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The build lays the catalog and the rendered pictures beside the test programs.
        SetResourceDir(QDir(QCoreApplication::applicationDirPath()));
        ASSERT_TRUE(mCatalog.Load());
    }
    void TearDown() override { SetResourceDir(QDir()); }

    ZDatasheetCatalog mCatalog;
    ZHWResourceInfo mInfo { mCatalog };
};

TEST_F(CatalogPictures, EverySensorIconAndItsIconFileRead)
{
    QStringList faults;
    int withIcon = 0;
    for (int id : CatalogEntryIds(mCatalog, "Sensors", "Sensor")) {
        if (mCatalog.GetSensorAttribute(id, QStringLiteral("Icon")).isEmpty())
            continue;
        ++withIcon;
        for (const QString& path : { mInfo.GetIconPath(id), mInfo.GetIcoPath(id) }) {
            const QString fault = UnreadablePicture(path);
            if (!fault.isEmpty())
                faults << QStringLiteral("sensor %1: %2").arg(id).arg(fault);
        }
    }
    EXPECT_GT(withIcon, 40);
    EXPECT_EQ(faults, QStringList());
}

TEST_F(CatalogPictures, EveryInterfacePictureReadsWithAPortUnderEachHitRectangle)
{
    QStringList faults;
    int hitRectangles = 0;
    for (int type : CatalogEntryIds(mCatalog, "Interfaces", "Interface")) {
        ZInterfaceChannelImage ports;
        ASSERT_TRUE(mInfo.GetInterfaceChannelImage(type, ports)) << type;
        const auto fail = [&](const QString& fault) {
            faults << QStringLiteral("interface %1: %2").arg(type).arg(fault);
        };
        const auto read = [&](const QString& what, const QString& path, QImage* picture) {
            const QString fault = UnreadablePicture(path, picture);
            if (!fault.isEmpty())
                fail(what + QStringLiteral(": ") + fault);
        };
        QImage picture;
        if (!mCatalog.GetInterfaceAttribute(type, QStringLiteral("Image")).isEmpty())
            read(QStringLiteral("picture"), ports.mImagePath, &picture);
        for (const auto& port : ports.mChannels) {
            ++hitRectangles;
            const QRect r = port.first;
            const QString where = QStringLiteral("channel %1 at %2,%3 %4x%5")
                                      .arg(port.second)
                                      .arg(r.x())
                                      .arg(r.y())
                                      .arg(r.width())
                                      .arg(r.height());
            // Below the picture lie the ports of its expansion-port panel, which the drawing paints.
            if (!picture.isNull() && r.top() >= picture.height())
                continue;
            if (!picture.rect().contains(r)) {
                fail(QStringLiteral("%1 lies outside the %2x%3 picture")
                         .arg(where)
                         .arg(picture.width())
                         .arg(picture.height()));
                continue;
            }
            // Every port is drawn with a dark socket at its centre, on a light case.
            const QRgb centre = picture.pixel(r.center());
            if (qAlpha(centre) < 255 || qGray(centre) > 128)
                fail(QStringLiteral("no port drawn under %1").arg(where));
        }
        if (!mCatalog.GetInterfaceAttribute(type, QStringLiteral("DiscoveryImage")).isEmpty())
            read(QStringLiteral("found-devices picture"), mInfo.GetDiscoveryImagePath(type, 0), nullptr);
        if (ShowsVariant(type))
            read(QStringLiteral("variant 1"), mInfo.GetDiscoveryImagePath(type, 1), nullptr);
    }
    EXPECT_GT(hitRectangles, 10);
    EXPECT_EQ(faults, QStringList());
}

TEST_F(CatalogPictures, EveryAccessoryAndOutputIconThatHasAPathReads)
{
    QStringList faults;
    int named = 0;
    for (int code = 0; code <= 64; ++code) {
        for (const QString& path : { mInfo.GetAccessoryIconPath(code), mInfo.GetOutputIconPath(code) }) {
            if (path.isEmpty())
                continue;
            ++named;
            const QString fault = UnreadablePicture(path);
            if (!fault.isEmpty())
                faults << QStringLiteral("code %1: %2").arg(code).arg(fault);
        }
    }
    EXPECT_GT(named, 0);
    EXPECT_EQ(faults, QStringList());
}

} // namespace
