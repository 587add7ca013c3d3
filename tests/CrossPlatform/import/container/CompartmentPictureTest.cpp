#include "CrossPlatform/import/container/Compartment.h"
#include "CrossPlatform/import/container/ZImage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/import/CompartmentWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

namespace {

QByteArray UInt32(uint32_t value)
{
    QByteArray bytes(4, 0);
    qToLittleEndian<quint32>(value, bytes.data());
    return bytes;
}

// A compartment holding the picture child 5: extension, count (type 6 or 5) and bytes (type 23).
QByteArray PictureCompartment(
    const QString& extension, uint32_t count, const QByteArray& bytes, uint16_t countType = 6)
{
    CompartmentWriter writer;
    writer.Child(5)
        .Text(1, extension)
        .Raw(2, countType, UInt32(count))
        .Raw(3, Compartment::TypePicture, bytes)
        .End();
    return writer.Bytes();
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(CompartmentPictureTest, APictureChildBecomesAFileOfItsBytes)
{
    for (uint16_t countType : { uint16_t(6), uint16_t(5) }) {
        const QByteArray bytes = PictureCompartment(QStringLiteral("png"), 3, "abc", countType);
        Compartment compartment;
        ASSERT_EQ(compartment.OpenFromMemory(bytes.constData(), uint32_t(bytes.size())), Compartment::Ok);
        std::unique_ptr<ZImage> image;
        ASSERT_EQ(compartment.GetPicture(5, image), Compartment::Ok) << countType;
        ASSERT_TRUE(image);
        const QString path = image->GetPath().GetText();
        EXPECT_EQ(ReadFile(path), QByteArray("abc"));
        EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("Image-"))) << path.toStdString();
        EXPECT_TRUE(path.endsWith(QStringLiteral("-3.png"))) << path.toStdString();
        // Never the folder every user of the machine shares.
        EXPECT_NE(
            QFileInfo(path).absolutePath(), QDir(QDir::tempPath()).filePath(QStringLiteral("ImageCache")));
        QFile::remove(path);
    }
}

TEST(CompartmentPictureTest, PicturesThatDoNotAddUpGiveNoImage)
{
    const struct
    {
        QByteArray mBytes;
        const char* mWhat;
    } cases[] = {
        { PictureCompartment(QStringLiteral("png"), 3, "abcd"), "four bytes counted as three" },
        { PictureCompartment(QStringLiteral("png"), 5, "abcd"), "four bytes counted as five" },
        { PictureCompartment(QStringLiteral("../x"), 3, "abc"), "an extension naming a folder" },
        { PictureCompartment(QStringLiteral("verylongext"), 3, "abc"), "an extension of 11 letters" },
        { PictureCompartment(QStringLiteral("png"), 0x7FFFFFFFu, "abc"), "a count of 2 GiB" },
        { CompartmentWriter().Int(5, 1).Bytes(), "no child" },
    };
    for (const auto& each : cases) {
        Compartment compartment;
        ASSERT_EQ(compartment.OpenFromMemory(each.mBytes.constData(), uint32_t(each.mBytes.size())),
            Compartment::Ok);
        LogCapture log;
        std::unique_ptr<ZImage> image;
        EXPECT_NE(compartment.GetPicture(5, image), Compartment::Ok) << each.mWhat;
        EXPECT_FALSE(image) << each.mWhat;
        EXPECT_FALSE(log.Lines().isEmpty()) << each.mWhat;
    }
    Compartment miscounted;
    const QByteArray bytes = PictureCompartment(QStringLiteral("png"), 3, "abcd");
    miscounted.OpenFromMemory(bytes.constData(), uint32_t(bytes.size()));
    std::unique_ptr<ZImage> image;
    miscounted.GetPicture(5, image);
    EXPECT_EQ(miscounted.GetStatus(), 1);
}

TEST(CompartmentPictureTest, PicturesAreNotWritten)
{
    Compartment compartment;
    ASSERT_EQ(compartment.CreateScratch(0), Compartment::Ok);
    ASSERT_EQ(compartment.PutInt32(1, 7), Compartment::Ok);
    const uint32_t length = compartment.GetLength();
    ZImage image;
    EXPECT_EQ(compartment.PutPicture(2, &image), 1);
    EXPECT_EQ(compartment.GetStatus(), 1);
    EXPECT_EQ(compartment.GetLength(), length);
}

} // namespace
