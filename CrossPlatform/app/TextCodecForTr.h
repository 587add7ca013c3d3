#pragma once
#include <QTextCodec>

// The program's text codec: decodes bytes as UTF-8, keeping a character split between two calls
// whole through the caller's converter state, and passes the decoded text through
// TranslatedFixedText. Encoding goes to the locale codec that was current at construction. It is
// not made the locale codec: on this platform that codec also decodes file names, which it would
// change. Qt owns every codec once constructed (and deletes it at exit); findable by its name.
// Main thread constructs it; conversions keep no state of their own.
class TextCodecForTr : public QTextCodec
{
public:
    // The one codec of the process, made on first use.
    static TextCodecForTr* Instance();

    TextCodecForTr();
    ~TextCodecForTr() override;

    QByteArray name() const override;
    QList<QByteArray> aliases() const override;
    int mibEnum() const override;

protected:
    QString convertToUnicode(const char* bytes, int length, ConverterState* state) const override;
    QByteArray convertFromUnicode(const QChar* characters, int length, ConverterState* state) const override;

private:
    QTextCodec* mPreviousCodec = nullptr;
    QTextCodec* mUtf8 = nullptr;
};
