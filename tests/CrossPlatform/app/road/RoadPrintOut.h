#pragma once
#include <QImage>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <algorithm>

// What a person sees of a print-out: the programs that read a PDF file, and the drawn part of a sheet.

// What a command prints, or an empty text when it cannot run.
inline QString PrintOutCommandOutput(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The first sheet of a PDF file as another program draws it at the resolution, saved beside the file
// under the prefix; a null picture when it cannot be drawn.
inline QImage PrintOutFirstSheet(const QString& pdf, int dpi, const QString& prefix)
{
    PrintOutCommandOutput(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-singlefile"), QStringLiteral("-png"),
            pdf, prefix });
    return QImage(prefix + QStringLiteral(".png"));
}

// The bounding box of the pixels of a sheet that are not white; empty when it is all white.
inline QRect PrintOutInkBox(const QImage& sheet)
{
    QRect box;
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            if (qGray(sheet.pixel(x, y)) < 200)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The words pdftotext reads on the sheets, or on the one sheet numbered from 1, each with its box in
// points.
inline QList<QPair<QString, QRectF>> PrintedWords(const QString& pdf, int sheet = 0)
{
    QList<QPair<QString, QRectF>> words;
    QStringList arguments { QStringLiteral("-bbox") };
    if (sheet > 0)
        arguments << QStringLiteral("-f") << QString::number(sheet) << QStringLiteral("-l")
                  << QString::number(sheet);
    const QString boxes
        = PrintOutCommandOutput(QStringLiteral("pdftotext"), arguments << pdf << QStringLiteral("-"));
    const QRegularExpression word(QStringLiteral("<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" "
                                                 "xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    for (auto match = word.globalMatch(boxes); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        const QPointF from(found.captured(1).toDouble(), found.captured(2).toDouble());
        const QPointF to(found.captured(3).toDouble(), found.captured(4).toDouble());
        words.append({ found.captured(5), QRectF(from, to) });
    }
    return words;
}

// Where a scene rectangle of the page prints, in points: the page fitted into the sheet's 1-inch
// margins and centred, the sheet's size read from the file.
inline QRectF PrintedPlace(const QString& pdf, const QSizeF& page, const QRectF& onThePage)
{
    const QRegularExpressionMatch size
        = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))
              .match(PrintOutCommandOutput(QStringLiteral("pdfinfo"), { pdf }));
    if (!size.hasMatch())
        return QRectF();
    const QRectF printable(72, 72, size.captured(1).toDouble() - 144, size.captured(2).toDouble() - 144);
    const double scale = std::min(printable.width() / page.width(), printable.height() / page.height());
    const QPointF origin = printable.topLeft()
        + QPointF(
            (printable.width() - page.width() * scale) / 2, (printable.height() - page.height() * scale) / 2);
    return QRectF(origin + onThePage.topLeft() * scale, onThePage.size() * scale);
}
