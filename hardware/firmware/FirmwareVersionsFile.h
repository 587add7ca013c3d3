#pragma once
#include <QByteArray>
#include <QString>
#include <QVector>
#include <cstdint>

class QIODevice;

// The lines of the firmware folder's "versions.txt": an image file name, its shipped version and
// options of which "-opt-nochrome", "-opt-windows" and "-opt-all" give the required version. The file
// is shipped but the user may replace it. Any thread.
class FirmwareVersionsFile
{
public:
    struct Line
    {
        QString mFileName;
        // Major in the upper 16 bits, minor in the lower.
        uint32_t mShippedVersion = 0;
        uint32_t mRequiredVersion = 0;
    };

    // One line as read (at most 255 characters); false when it has fewer than two words.
    static bool ParseLine(const QByteArray& text, Line& line);
    // The lines in file order; a longer line is read as several.
    static QVector<Line> Read(QIODevice& file, int maxLines);
    // "2.14", "3", "-opt-windows:2.10": the text after a ':' counts, a part that is no number is 0.
    static uint32_t ParseVersionWord(const QString& word);
};
