// An experiment file cut short, opened through File > Open.
#include "tests/CrossPlatform/app/road/RoadFixture.h"

#include <QDir>

using DamagedFileRoadTest = RoadFixture;

TEST_F(DamagedFileRoadTest, AnExperimentFileCutToHalfItsLengthIsNamedDamagedAndStaysAsItWas)
{
    QFile sample(mSample);
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray whole = sample.readAll();
    sample.close();
    ASSERT_GT(whole.size(), 1000);
    const QString cut = mFolder.filePath(QStringLiteral("Cut short.vlm"));
    {
        QFile half(cut);
        ASSERT_TRUE(half.open(QIODevice::WriteOnly));
        half.write(whole.left(whole.size() / 2));
    }

    mAsker->Answer(QStringLiteral("SystemError"), ZAskButton::Ok);
    OpenByClicksInTheFileMenu(cut);
    const QList<ScriptedAsker::Request> errors = mAsker->RequestsOf(QStringLiteral("SystemError"));
    ASSERT_EQ(errors.size(), 1);
    // What a teacher can act on, the file named; the archive's own words stay in the log.
    EXPECT_EQ(errors.first().mText,
        QStringLiteral("The file %1 is damaged or incomplete and cannot be opened.")
            .arg(QDir::toNativeSeparators(cut)));
    EXPECT_FALSE(errors.first().mText.contains(QStringLiteral("zip"), Qt::CaseInsensitive));
    QFile after(cut);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), whole.left(whole.size() / 2)) << "the file was changed";
    EXPECT_EQ(MeasurementNamed(QStringLiteral("Voltage")), nullptr);
}
