#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"

#include "_OrvikGUILib/CrossPlatform/widgets/VNImageLabel.h"
#include "framework/core/paths/ProgramPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMetaEnum>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Red left half, green right half, with a black column at the very left.
QPixmap Picture(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::green);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, size.width() / 2, size.height()), Qt::red);
    painter.fillRect(QRect(0, 0, 4, size.height()), Qt::black);
    return QPixmap::fromImage(image);
}

// What the label draws on a transparent canvas of its size.
QImage Drawn(VNImageLabel& label)
{
    QImage canvas(label.size().toSize(), QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    QStyleOptionGraphicsItem option;
    label.paint(&painter, &option, nullptr);
    return canvas;
}

// The smallest rectangle holding every pixel drawn.
QRect DrawnRect(const QImage& canvas)
{
    QRect drawn;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (qAlpha(canvas.pixel(x, y)) > 0)
                drawn |= QRect(x, y, 1, 1);
    return drawn;
}

TEST(VNImageLabelTest, TheThreeScaleRulesPlaceThePicture)
{
    EXPECT_STREQ(
        QMetaEnum::fromType<VNImageLabel::ScaleOptions>().valueToKey(2), "KeepAspectRatioByExpanding");
    VNImageLabel label;
    EXPECT_EQ(label.GetScaleOption(), VNImageLabel::KeepAspectRatio);
    label.resize(300, 300);
    EXPECT_TRUE(DrawnRect(Drawn(label)).isNull()) << "no picture draws nothing";
    ASSERT_TRUE(label.SetPixmap(Picture(QSize(400, 200)), QStringLiteral("wide")));
    EXPECT_EQ(label.GetName(), QStringLiteral("wide"));

    const struct
    {
        VNImageLabel::ScaleOptions mOption;
        QRect mTarget;
        QRect mDrawn;
        QColor mRightEdge;
    } cases[] = {
        // The drawing keeps one pixel clear of the widget's edges, where a display's frame line runs.
        { VNImageLabel::KeepAspectRatio, QRect(0, 75, 300, 150), QRect(1, 75, 298, 150), Qt::green },
        // Twice the widget's width: only the left, red half is inside it.
        { VNImageLabel::KeepAspectRatioByExpanding, QRect(0, 0, 600, 300), QRect(1, 1, 298, 298), Qt::red },
        { VNImageLabel::IgnoresAspectRatio, QRect(0, 0, 300, 300), QRect(1, 1, 298, 298), Qt::green },
    };
    for (const auto& c : cases) {
        label.SetScaleOption(c.mOption);
        EXPECT_EQ(label.GetTargetRect(), c.mTarget) << c.mOption;
        const QImage canvas = Drawn(label);
        EXPECT_EQ(DrawnRect(canvas), c.mDrawn) << c.mOption;
        EXPECT_EQ(canvas.pixelColor(295, c.mDrawn.center().y()), c.mRightEdge) << c.mOption;
    }

    // A null picture draws nothing and brings the option back.
    label.SetPixmap(QPixmap(), QString());
    EXPECT_EQ(label.GetScaleOption(), VNImageLabel::KeepAspectRatio);
    EXPECT_TRUE(DrawnRect(Drawn(label)).isNull());
    label.SetScaleOption(VNImageLabel::IgnoresAspectRatio);
    label.ResetScaleOption();
    EXPECT_EQ(label.GetScaleOption(), VNImageLabel::KeepAspectRatio);
}

TEST(VNImageLabelTest, WithTheMaskOnTheMaskColourIsNotDrawn)
{
    VNImageLabel label;
    label.resize(400, 200);
    label.SetPixmap(Picture(QSize(400, 200)), QString());
    EXPECT_EQ(Drawn(label).pixelColor(1, 100), QColor(Qt::black));
    label.SetMaskEnabled(true);
    EXPECT_EQ(label.GetMaskColor(), QColor(Qt::black));
    QImage canvas = Drawn(label);
    EXPECT_EQ(qAlpha(canvas.pixel(1, 100)), 0);
    EXPECT_EQ(canvas.pixelColor(100, 100), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(300, 100), QColor(Qt::green));

    // Another colour, and a new picture, are masked as well.
    label.SetMaskColor(Qt::red);
    label.SetPixmap(Picture(QSize(400, 200)), QString());
    canvas = Drawn(label);
    EXPECT_EQ(canvas.pixelColor(1, 100), QColor(Qt::black));
    EXPECT_EQ(qAlpha(canvas.pixel(100, 100)), 0);
    label.SetMaskEnabled(false);
    EXPECT_EQ(Drawn(label).pixelColor(100, 100), QColor(Qt::red));
}

TEST(VNImageLabelTest, LoadedPicturesStayInsideTheStagingFolder)
{
    QTemporaryDir base;
    ASSERT_TRUE(MakeStagingFolder(base.path()));
    CreateStagingSubfolders();
    QTemporaryDir outside;
    const QString source = outside.filePath(QStringLiteral("still.png"));
    ASSERT_TRUE(Picture(QSize(40, 20)).save(source));
    const QString inStaging = AbsoluteFilePath(QStringLiteral("data/kept.png"));
    ASSERT_TRUE(QFile::copy(source, inStaging));

    VNImageLabel label;
    EXPECT_TRUE(label.LoadPicture(QStringLiteral("data\\kept.png"), false));
    EXPECT_EQ(label.GetPixmap().size(), QSize(40, 20));
    EXPECT_EQ(label.GetName(), QStringLiteral("data\\kept.png"));

    // A relative name that leaves the staging folder reads as missing; the name stays.
    for (const char* name :
        { "../still.png", "..\\..\\still.png", "data/../../still.png", "data/none.png" }) {
        LogCapture log;
        EXPECT_FALSE(label.LoadPicture(QString::fromLatin1(name), true)) << name;
        EXPECT_TRUE(label.GetPixmap().isNull()) << name;
        EXPECT_EQ(label.GetName(), QStringLiteral("data\\kept.png")) << name;
        EXPECT_FALSE(log.Lines().isEmpty()) << name;
    }

    // A picture chosen outside is copied into the images folder, over an older copy of that name.
    QFile older(AbsoluteFilePath(QStringLiteral("images/still.png")));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("old");
    older.close();
    EXPECT_TRUE(label.LoadPicture(source, true));
    EXPECT_EQ(label.GetName(), BuildContentPath(ContentImages, QStringLiteral("still.png")));
    EXPECT_EQ(QImage(AbsoluteFilePath(label.GetName())).size(), QSize(40, 20));
    RemoveStagingFolder();
}

} // namespace
