#pragma once
#include <QSettings>

class QIODevice;

// The INI files of the program's settings, read and written by the program's own code. Those files
// come from outside (a machine-wide file an administrator edits, an external file on a shared
// folder), and QSettings' own INI reader hands any "@Variant(...)" value to Qt's binary decoder,
// which makes images and other types out of the bytes. Here a value reads as a text, a list of texts
// or a byte array (numbers and booleans are texts that ZSettings' checked readers convert); any other
// "@" value (a variant, a date, a rectangle...) reads as absent, with one log line for the file. The
// files stay what QSettings::IniFormat reads and writes. Any thread: nothing here keeps state.
class ZIniFormat
{
public:
    // A larger file reads as empty, with a log line.
    static constexpr qint64 MaximumFileBytes = 4 << 20;

    // The QSettings format, registered on first use. Its files end in ".ini" and lie where
    // QSettings::setPath puts those of QSettings::IniFormat, as long as no path is set for it alone.
    static QSettings::Format Format();

    // The format's two functions: the keys of the file, "Group/Key" for those of a section.
    static bool Read(QIODevice& device, QSettings::SettingsMap& map);
    // A value of a type the reader would not give back (a date, a colour...) is left out with a log line.
    static bool Write(QIODevice& device, const QSettings::SettingsMap& map);
};
