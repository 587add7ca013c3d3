#pragma once
#include <QFile>
#include <QString>

// Writes a plain SVG picture of that default size (a filled rectangle over the whole of it) and
// answers its path, or an empty path when it could not be written.
inline QString WriteSvgFixture(const QString& path, int width, int height, const char* colour = "#0066b0")
{
    const QByteArray svg
        = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                         "viewBox=\"0 0 %1 %2\"><rect x=\"0\" y=\"0\" width=\"%1\" "
                         "height=\"%2\" fill=\"%3\"/></svg>")
              .arg(width)
              .arg(height)
              .arg(QLatin1String(colour))
              .toUtf8();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(svg) != svg.size())
        return QString();
    return path;
}
