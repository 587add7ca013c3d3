#include "hardware/firmware/FirmwareVersionsFile.h"

#include <QIODevice>
#include <QStringList>
#include <QtDebug>

namespace {

constexpr int LineChars = 255;

uint32_t ReadNumber(const QString& text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok);
    return ok ? uint32_t(value) : 0;
}

bool IsRequiredVersionOption(const QString& word)
{
    return word.startsWith(QLatin1String("-opt-nochrome")) || word.startsWith(QLatin1String("-opt-windows"))
        || word.startsWith(QLatin1String("-opt-all"));
}

} // namespace

uint32_t FirmwareVersionsFile::ParseVersionWord(const QString& word)
{
    QString text = word;
    const int colon = text.indexOf(QLatin1Char(':'), 1);
    if (colon > 0)
        text = text.mid(colon + 1);
    uint32_t major = 0;
    uint32_t minor = 0;
    const int dot = text.indexOf(QLatin1Char('.'), 1);
    if (dot > 0) {
        major = ReadNumber(text.left(dot));
        minor = ReadNumber(text.mid(dot + 1));
    } else {
        major = ReadNumber(text);
    }
    // A minor above 65535 runs into the major bits, as the table always packed them.
    return (major << 16) | minor;
}

bool FirmwareVersionsFile::ParseLine(const QByteArray& text, Line& line)
{
    QByteArray bytes = text;
    const int comment = bytes.indexOf('#');
    if (comment >= 0)
        bytes.truncate(comment);
    for (char& c : bytes) {
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    }
    const QStringList words = QString::fromLatin1(bytes).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2)
        return false;
    line = Line();
    line.mFileName = words[0];
    line.mShippedVersion = ParseVersionWord(words[1]);
    for (int i = 2; i < words.size(); ++i) {
        if (IsRequiredVersionOption(words[i]))
            line.mRequiredVersion = ParseVersionWord(words[i]);
    }
    return true;
}

QVector<FirmwareVersionsFile::Line> FirmwareVersionsFile::Read(QIODevice& file, int maxLines)
{
    QVector<Line> lines;
    QByteArray buffer(LineChars + 1, '\0');
    for (;;) {
        const qint64 got = file.readLine(buffer.data(), LineChars + 1);
        if (got <= 0)
            break;
        Line line;
        if (!ParseLine(QByteArray(buffer.constData(), int(got)), line))
            continue;
        if (lines.size() >= maxLines) {
            qWarning(
                "FirmwareVersionsFile::Read : more than %d version lines; the rest is ignored", maxLines);
            break;
        }
        lines.append(line);
    }
    return lines;
}
