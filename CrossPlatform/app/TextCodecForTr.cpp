#include "CrossPlatform/app/TextCodecForTr.h"

#include "framework/core/language/TranslatedFixedText.h"

TextCodecForTr* TextCodecForTr::Instance()
{
    // Qt keeps every codec made until the process ends, so a second application object of the
    // same process finds the first one's.
    static TextCodecForTr* const codec = new TextCodecForTr;
    return codec;
}

TextCodecForTr::TextCodecForTr()
    : mPreviousCodec(QTextCodec::codecForLocale())
    , mUtf8(QTextCodec::codecForName("UTF-8"))
{
}

TextCodecForTr::~TextCodecForTr() = default;

QByteArray TextCodecForTr::name() const
{
    return QByteArrayLiteral("velmarin-tr");
}

QList<QByteArray> TextCodecForTr::aliases() const
{
    return {};
}

int TextCodecForTr::mibEnum() const
{
    return -1;
}

QString TextCodecForTr::convertToUnicode(const char* bytes, int length, ConverterState* state) const
{
    // Qt's UTF-8 decoder keeps an incomplete sequence in the state until the next call.
    return TranslatedFixedText(mUtf8->toUnicode(bytes, length, state));
}

QByteArray TextCodecForTr::convertFromUnicode(
    const QChar* characters, int length, ConverterState* state) const
{
    return mPreviousCodec->fromUnicode(characters, length, state);
}
