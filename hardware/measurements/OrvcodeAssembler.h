#pragma once
#include <QByteArray>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVector>

// Translates device-code assembler text, one instruction per line, into a byte image in one pass;
// references are filled in after the last line. One object serves one assembly: the caller reads
// the members afterwards. Writes a listing and a hex dump of the image to the log.
class OrvcodeAssembler
{
public:
    // The code window of the boards and of the machine on the computer.
    static constexpr int MaxImageLength = 16384;
    static constexpr int MaxTextLength = 255;
    static constexpr int UploadHeaderLength = 10;

    // True when the whole text translated and every reference resolved; otherwise mErrors holds one
    // error line and the image is incomplete.
    bool Assemble(const QString& text);
    // Formats "text(number): message", logs it and appends it with a line feed to mErrors.
    void AddError(const QString& message, int number, const QString& text);

    // The image a board takes: a 10-byte header (0x4A5C, the length, 0, the NOT of the 16-bit byte
    // sum, 0, all little-endian) before the bytes.
    static QByteArray UploadImage(const QByteArray& image);

    QByteArray mImage;
    QMap<QString, int> mSymbols;
    QVector<QPair<QString, int>> mFixups;
    QString mErrors;

private:
    bool AssembleLine(const QString& line, int number);
    bool AssembleInstruction(const QStringList& tokens, const QString& line, int number);
    bool ResolveFixups();
};
