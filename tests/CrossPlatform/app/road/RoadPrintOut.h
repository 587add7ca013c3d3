#pragma once
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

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
