/*
 * Compares the built pictures with the list in the source tree. ListedPictures parses the list,
 * and FaultOf checks one built file by way of ReadAll and SizesOf, returning a text instead of
 * failing, so that the first case can gather the faults of the whole list and show them together.
 * The second case checks the application icon directly, without the list. The list is found
 * through an environment variable, the pictures beside the running program.
 */
#include "tests/support/PrintQString.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QSvgRenderer>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

struct ListedPicture
{
    QString mFileName;
    QString mSource;
    // Empty when the line has no third field; FaultOf then takes the default for the file's
    // suffix.
    QString mSize;
};

QVector<ListedPicture> ListedPictures()
{
    QVector<ListedPicture> pictures;
    QFile list(
        qEnvironmentVariable("VELMARIN_SOURCE_DIR") + QStringLiteral("/resources/Images/src/Images.txt"));
    // An empty list stands for an unreadable file; the count check in the first case turns it into
    // a failure.
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return pictures;
    QTextStream in(&list);
    while (!in.atEnd()) {
        // Text from # on is dropped and runs of spaces count as one: "a.png  pen 16 # note" gives
        // a.png, pen and 16. Lines left with fewer than two fields, such as blank or pure comment
        // lines, are skipped.
        const QStringList fields
            = in.readLine().section(QLatin1Char('#'), 0, 0).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() >= 2)
            pictures.append({ fields[0], fields[1], fields.value(2) });
    }
    return pictures;
}

// Every image of the file as Qt's readers see it, in file order.
QVector<QImage> ReadAll(const QString& path)
{
    QVector<QImage> images;
    QImageReader reader(path);
    QImage image;
    // An icon file is read by index, an animation frame after frame.
    const bool indexed = reader.format() == "ico";
    // For other formats 16 is only a ceiling: a failed read ends the loop sooner. It lies above
    // the 8 frames a GIF must have, so surplus frames still show up as a mismatch.
    const int count = indexed ? reader.imageCount() : 16;
    for (int i = 0; i < count && (!indexed || reader.jumpToImage(i)) && reader.read(&image); ++i)
        images.append(image);
    return images;
}

// Joins the sizes in reading order, so a comparison with the result also checks the count and
// order. No images give an empty text.
QString SizesOf(const QVector<QImage>& images)
{
    QStringList sizes;
    for (const QImage& image : images)
        sizes << QStringLiteral("%1x%2").arg(image.width()).arg(image.height());
    return sizes.join(QLatin1Char(','));
}

// What the renderer must have made of one listed name: empty when the file reads as it should.
QString FaultOf(const QString& folder, const ListedPicture& picture)
{
    const QString path = folder + picture.mFileName;
    if (!QFile::exists(path))
        return QStringLiteral("missing");
    const QString suffix = picture.mFileName.section(QLatin1Char('.'), -1);
    if (suffix == QLatin1String("svg"))
        return QSvgRenderer(path).isValid() ? QString() : QStringLiteral("no SVG picture");
    const QVector<QImage> images = ReadAll(path);
    QString expected;
    if (suffix == QLatin1String("ico")) {
        QStringList sizes;
        // A size of "16,32" becomes "16x16,32x32".
        for (const QString& side :
            (picture.mSize.isEmpty() ? QStringLiteral("16,24,32,48") : picture.mSize).split(QLatin1Char(',')))
            sizes << side + QLatin1Char('x') + side;
        expected = sizes.join(QLatin1Char(','));
    } else {
        const QString size = picture.mSize.isEmpty() ? QStringLiteral("24") : picture.mSize;
        // "24" becomes "24x24", while "32x16" stays as it is.
        expected = size.contains(QLatin1Char('x')) ? size : size + QLatin1Char('x') + size;
        if (suffix == QLatin1String("gif"))
            expected = QVector<QString>(8, expected).toList().join(QLatin1Char(','));
    }
    // Also catches a file that could not be read, since its sizes are empty. Past this point there
    // is at least one image, and a GIF has exactly 8, which the accesses below rely on.
    if (SizesOf(images) != expected)
        return QStringLiteral("reads as %1, not %2").arg(SizesOf(images), expected);
    for (const QImage& image : images) {
        // A picture has something on it, not every pixel the same; only the spacer is blank on purpose.
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        bool varies = false;
        const QRgb first = argb.pixel(0, 0);
        for (int y = 0; y < argb.height() && !varies; ++y) {
            for (int x = 0; x < argb.width() && !varies; ++x)
                varies = argb.pixel(x, y) != first;
        }
        if (!varies && picture.mSource != QLatin1String("spacer"))
            return QStringLiteral("a blank %1x%2 image").arg(argb.width()).arg(argb.height());
    }
    // Compares the first two frames only.
    if (suffix == QLatin1String("gif") && images.first() == images.at(1))
        return QStringLiteral("an animation that does not move");
    return QString();
}

TEST(RenderedPictures, EveryListedNameReadsAtItsSizesBesideThePrograms)
{
    const QVector<ListedPicture> pictures = ListedPictures();
    // Without this bound an empty or cut-off list would pass, as the loop would have little or
    // nothing to check.
    ASSERT_GT(pictures.size(), 300);
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/Resources/Images/");
    QStringList faults;
    QSet<QString> names;
    for (const ListedPicture& picture : pictures) {
        EXPECT_FALSE(names.contains(picture.mFileName))
            << qPrintable(picture.mFileName) << " is listed twice";
        names.insert(picture.mFileName);
        const QString fault = FaultOf(folder, picture);
        if (!fault.isEmpty())
            faults << picture.mFileName + QStringLiteral(": ") + fault;
    }
    EXPECT_EQ(faults, QStringList());
}

TEST(RenderedPictures, TheApplicationIconHoldsEverySizeFromSixteenToTwoHundredFiftySix)
{
    const QVector<QImage> images
        = ReadAll(QCoreApplication::applicationDirPath() + QStringLiteral("/Resources/Images/Velmarin.ico"));
    EXPECT_EQ(SizesOf(images), QStringLiteral("16x16,24x24,32x32,48x48,256x256"));
}

} // namespace
