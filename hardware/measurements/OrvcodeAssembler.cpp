#include "hardware/measurements/OrvcodeAssembler.h"

#include "framework/constants/OrvcodeMnemonics.h"
#include "framework/core/platform/PlatformUtilities.h"

#include <QDebug>
#include <QStringList>
#include <QtEndian>

#include <cstring>

namespace {

// Blanks separate tokens; a quote after the first character opens a quoted token that ends the
// line's reading, and replaces whatever token was in progress.
QStringList SplitOrvcodeTokens(const QString& line)
{
    QStringList tokens;
    QString current;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (i > 0 && c == QLatin1Char('\'')) {
            const int close = line.indexOf(QLatin1Char('\''), i + 1);
            tokens << (close < 0 ? QStringLiteral("''") : line.mid(i, close - i + 1));
            return tokens;
        }
        if (c == QLatin1Char(' ')) {
            if (!current.isEmpty())
                tokens << current;
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.isEmpty())
        tokens << current;
    return tokens;
}

qint64 ReadOrvcodeInteger(const QString& token)
{
    bool ok = false;
    const qint64 value = token.toLongLong(&ok, 10);
    return ok ? value : 0;
}

void AppendOrvcode16(QByteArray& image, qint64 value)
{
    image.append(char(value & 0xFF));
    image.append(char((value >> 8) & 0xFF));
}

enum class OrvcodeOperand { None, Float, Byte, Number, Reference };

OrvcodeOperand OperandOfOpcode(int opcode)
{
    switch (opcode) {
    case 41:
        return OrvcodeOperand::Float;
    case 42:
    case 52:
        return OrvcodeOperand::Byte;
    case 47:
    case 54:
        return OrvcodeOperand::Number;
    case 40:
    case 44:
    case 48:
    case 49:
    case 50:
    case 51:
    case 53:
        return OrvcodeOperand::Reference;
    default:
        return OrvcodeOperand::None;
    }
}

} // namespace

bool OrvcodeAssembler::Assemble(const QString& text)
{
    mErrors.clear();
    mImage.clear();
    mSymbols.clear();
    mFixups.clear();
    if (text.isEmpty())
        return true;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int number = 0; number < lines.size(); ++number) {
        if (!AssembleLine(lines.at(number), number))
            return false;
    }
    if (!ResolveFixups())
        return false;
    HexDump(mImage.constData(), std::size_t(mImage.size()));
    return true;
}

bool OrvcodeAssembler::AssembleLine(const QString& rawLine, int number)
{
    // The code generator marks what it could not translate.
    if (rawLine.contains(QLatin1String("//!"))) {
        AddError(QString(), number, rawLine.trimmed());
        return false;
    }
    const int comment = rawLine.indexOf(QLatin1String("//"));
    const QString line = (comment < 0 ? rawLine : rawLine.left(comment)).trimmed();
    if (line.isEmpty())
        return true;
    qDebug().noquote() << QString::asprintf("%04x:   ", unsigned(mImage.size())) + line;
    const QStringList tokens = SplitOrvcodeTokens(line);
    const QString& first = tokens.first();
    const QChar kind = first.at(0);
    if (kind == QLatin1Char(':')) {
        mSymbols.insert(first.mid(1), mImage.size());
    } else if (kind == QLatin1Char('#')) {
        mSymbols.insert(first.mid(1), mImage.size());
        mImage.append(4, '\0');
    } else if (kind == QLatin1Char('$') && tokens.size() >= 2 && tokens.at(1).size() > 1) {
        const QString& quoted = tokens.at(1);
        const int length = quoted.size() - 2;
        // The length is one byte: a longer text would wrap.
        if (length > MaxTextLength) {
            AddError(QStringLiteral("Text too long"), number, line);
            return false;
        }
        mSymbols.insert(first.mid(1), mImage.size());
        mImage.append(char(length));
        mImage.append(quoted.mid(1, length).toLatin1());
    } else if (!AssembleInstruction(tokens, line, number)) {
        return false;
    }
    // Addresses are 16 bits and the boards take no more than their code window.
    if (mImage.size() > MaxImageLength) {
        AddError(QStringLiteral("Image too large"), number, line);
        return false;
    }
    return true;
}

bool OrvcodeAssembler::AssembleInstruction(const QStringList& tokens, const QString& line, int number)
{
    int opcode = 0;
    if (!FindOrvcodeOpcode(tokens.first(), opcode)) {
        AddError(UnrecognizedOpcodeMessage, number, line);
        return false;
    }
    mImage.append(char(opcode));
    const OrvcodeOperand operand = OperandOfOpcode(opcode);
    if (operand == OrvcodeOperand::None)
        return true;
    if (tokens.size() < 2) {
        AddError(operand == OrvcodeOperand::Reference ? QStringLiteral("Missing reference")
                                                      : QStringLiteral("Missing immediate"),
            number, line);
        return false;
    }
    const bool linked = opcode == 53 || opcode == 54;
    if (linked && tokens.size() < 3) {
        AddError(QStringLiteral("Missing link count"), number, line);
        return false;
    }
    const QString& value = tokens.at(1);
    switch (operand) {
    case OrvcodeOperand::Float: {
        bool ok = false;
        float number32 = value.toFloat(&ok);
        if (!ok)
            number32 = 0.0f;
        quint32 bits = 0;
        std::memcpy(&bits, &number32, sizeof bits);
        char bytes[4];
        qToLittleEndian(bits, bytes);
        mImage.append(bytes, 4);
        break;
    }
    case OrvcodeOperand::Byte:
        mImage.append(char(ReadOrvcodeInteger(value) & 0xFF));
        break;
    case OrvcodeOperand::Number:
        AppendOrvcode16(mImage, ReadOrvcodeInteger(value));
        break;
    case OrvcodeOperand::Reference:
        mFixups.append(qMakePair(value, mImage.size()));
        mImage.append(2, '\0');
        break;
    case OrvcodeOperand::None:
        break;
    }
    if (linked)
        mImage.append(char(ReadOrvcodeInteger(tokens.at(2)) & 0xFF));
    return true;
}

bool OrvcodeAssembler::ResolveFixups()
{
    for (const QPair<QString, int>& fixup : qAsConst(mFixups)) {
        const auto symbol = mSymbols.constFind(fixup.first);
        if (symbol == mSymbols.constEnd()) {
            AddError(QStringLiteral("Unresolved reference"), fixup.second, fixup.first);
            return false;
        }
        if (fixup.second > mImage.size() - 2) {
            AddError(QStringLiteral("Bad code reference"), fixup.second, fixup.first);
            return false;
        }
        const int value = symbol.value();
        mImage[fixup.second] = char(value & 0xFF);
        mImage[fixup.second + 1] = char((value >> 8) & 0xFF);
        qDebug().noquote() << QString::asprintf("Resolved reference %s @addr %04x to 0x%04x",
            fixup.first.toUtf8().constData(), unsigned(fixup.second), unsigned(value));
    }
    return true;
}

void OrvcodeAssembler::AddError(const QString& message, int number, const QString& text)
{
    const QString line
        = QString::asprintf("%s(%d): %s", text.toUtf8().constData(), number, message.toUtf8().constData());
    qDebug().noquote() << line;
    mErrors += line + QLatin1Char('\n');
}

QByteArray OrvcodeAssembler::UploadImage(const QByteArray& image)
{
    quint32 sum = 0;
    for (const char byte : image)
        sum += quint8(byte);
    QByteArray upload;
    upload.reserve(UploadHeaderLength + image.size());
    AppendOrvcode16(upload, 0x4A5C);
    AppendOrvcode16(upload, image.size());
    AppendOrvcode16(upload, 0);
    AppendOrvcode16(upload, ~sum & 0xFFFF);
    AppendOrvcode16(upload, 0);
    upload.append(image);
    return upload;
}
