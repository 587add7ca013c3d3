/*
 * Checks the archive format in both directions: a script checks a document saved here, then writes
 * one that Load opens after a Reset. Owners 3 and 6 name the staged files that go into the saved
 * archive, and both script calls share one output string, printed on failure.
 */
#include "tests/CrossPlatform/app/DocumentFixture.h"

using ZipInteropTest = DocumentFixture;

TEST_F(ZipInteropTest, PythonsZipfileReadsOurArchiveAndWeOpenOneItWrote)
{
    ASSERT_TRUE(WriteFileBytes(Staged("data/run 1.cache"), QByteArray(200000, 'c')));
    ASSERT_TRUE(WriteFileBytes(Staged("videos/movie.mp4"), QByteArray(100000, 'm')));
    Owner(3).mFiles = QStringList { "data/run 1.cache" };
    Owner(6).mFiles = QStringList { "videos/movie.mp4" };
    const QString ours = SaveAs("ours.vlm");
    QString output;
    EXPECT_TRUE(RunInteropScript({ "check", ours }, output)) << output.toStdString();

    const QString theirs = mFiles + "/theirs.vlm";
    ASSERT_TRUE(RunInteropScript({ "write", theirs }, output)) << output.toStdString();
    mDocument->Reset();
    ASSERT_TRUE(mDocument->Load(theirs, false, 0));
    EXPECT_EQ(Owner(3).mLoaded, "DataRepository");
    EXPECT_EQ(Owner(6).mLoaded, "PageToolManager");
    QByteArray cache;
    // 400 rounds of the 256 byte values make 102400 bytes, zero bytes included.
    for (int i = 0; i < 400; ++i)
        for (int b = 0; b < 256; ++b)
            cache.append(char(b));
    EXPECT_EQ(ReadFileBytes(Staged("data/python.cache")), cache);
    EXPECT_EQ(ReadFileBytes(Staged("videos/python.mp4")), QByteArray("movie").repeated(10000));
}
