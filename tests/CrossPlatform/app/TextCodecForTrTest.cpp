/*
 * Checks that a text codec decodes UTF-8 and swaps certain whole texts for their translations, and
 * that a plain function given the same text makes the same swap. The fixture loads a one-row
 * string table before each test, so the German wording can only come from that table. The tests
 * then go from complete buffers to characters split between two reads, and on to encoding and
 * lookup by name.
 */
#include "CrossPlatform/app/TextCodecForTr.h"
#include "framework/core/language/TranslatedFixedText.h"
#include "framework/core/language/ZResourceManager.h"
#include "tests/support/PrintQString.h"

#include <QBuffer>
#include <QByteArray>
#include <QTextDecoder>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

const QString CloseTabText = QStringLiteral("Registerkarte schließen");

// A device that hands out its bytes one read at a time, the way a socket or pipe may split them.
class OneByteReads : public QIODevice
{
public:
    // Opens itself, so a stream can read from it at once.
    explicit OneByteReads(const QByteArray& bytes)
        : mBytes(bytes)
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    // The base class may already hold bytes it has fetched through readData, so its own count is
    // added to what is left here.
    qint64 bytesAvailable() const override { return mBytes.size() - mPosition + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // For a sequential device -1 means the end, while 0 only means that nothing is there yet.
        if (mPosition >= mBytes.size())
            return -1;
        if (maxSize < 1)
            return 0;
        data[0] = mBytes.at(int(mPosition++));
        return 1;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray mBytes;
    qint64 mPosition = 0;
};

class TextCodecForTrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QBuffer table;
        table.setData(QStringLiteral("STR_CLOSE_TAB\t10904\t%1\n").arg(CloseTabText).toUtf8());
        table.open(QIODevice::ReadOnly);
        ASSERT_TRUE(ZResourceManager::LoadStrings(table));
    }

    TextCodecForTr* mCodec = TextCodecForTr::Instance();
};

TEST_F(TextCodecForTrTest, DecodesUtf8AndReplacesOnlyTheWholeFixedTexts)
{
    struct Case
    {
        QByteArray mBytes;
        int mLength; // -1: all of them
        QString mExpected;
    };
    const Case cases[] = {
        { "False", -1, QString() },
        { "True", -1, QString() },
        { "Falsehood", -1, QStringLiteral("Falsehood") },
        { "true", -1, QStringLiteral("true") },
        { "Close Tab", -1, CloseTabText },
        { "Close Tabs", -1, QStringLiteral("Close Tabs") },
        { "\xC3\xA9t\xC3\xA9", -1, QStringLiteral("été") },
        // Only the given bytes count: "True" of "Truex".
        { "Truex", 4, QString() },
        { "Close Tab!", 9, CloseTabText },
    };
    for (const Case& c : cases) {
        // With "Truex" and 4 the codec gets "True" and must return the empty text, though the
        // buffer goes on.
        const int length = c.mLength < 0 ? c.mBytes.size() : c.mLength;
        EXPECT_EQ(mCodec->toUnicode(c.mBytes.constData(), length), c.mExpected) << c.mBytes.constData();
        EXPECT_EQ(TranslatedFixedText(QString::fromUtf8(c.mBytes.left(length))), c.mExpected)
            << c.mBytes.constData();
    }
}

TEST_F(TextCodecForTrTest, CharacterSplitBetweenTwoReadsDecodesWhole)
{
    QTextDecoder decoder(mCodec);
    // The decoder holds back the first half of the character and returns nothing, so both calls
    // must go to the same decoder.
    EXPECT_EQ(decoder.toUnicode("\xC3", 1), QString());
    EXPECT_EQ(decoder.toUnicode("\xA9", 1), QStringLiteral("é"));
    EXPECT_FALSE(decoder.hasFailure());

    OneByteReads device(QByteArray("caf\xC3\xA9 \xE2\x82\xAC"));
    QTextStream stream(&device);
    stream.setCodec(mCodec);
    EXPECT_EQ(stream.readAll(), QStringLiteral("café €"));
}

TEST_F(TextCodecForTrTest, EncodesThroughTheLocaleCodecOfItsConstructionAndIsFoundByName)
{
    const QString text = QStringLiteral("é True");
    EXPECT_EQ(mCodec->fromUnicode(text), QTextCodec::codecForLocale()->fromUnicode(text));
    EXPECT_EQ(QTextCodec::codecForName("velmarin-tr"), mCodec);
    EXPECT_EQ(mCodec->mibEnum(), -1);
    EXPECT_TRUE(mCodec->aliases().isEmpty());
    EXPECT_NE(QTextCodec::codecForLocale(), mCodec);
}

} // namespace
