/*
 * Copies a text character by character, dropping what XML cannot hold and stopping at the length
 * limit.
 */
#include "CrossPlatform/import/records/ImportText.h"

#include <QDebug>

namespace ImportHelper {

QString PlainText(const QString& text)
{
    QString plain;
    plain.reserve(qMin(text.size(), MaxImportedTextLength));
    for (const QChar c : text) {
        // The limit counts kept characters only: a text of 1030 with 10 control characters among
        // them keeps 1020 and is not cut.
        if (plain.size() == MaxImportedTextLength) {
            qDebug().noquote() << QStringLiteral("ImportHelper: a text of %1 characters is cut to %2")
                                      .arg(text.size())
                                      .arg(MaxImportedTextLength);
            break;
        }
        // XML cannot carry these; tab, line feed and return it can.
        const ushort code = c.unicode();
        if ((code < 0x20 && code != 0x09 && code != 0x0A && code != 0x0D) || code == 0xFFFE || code == 0xFFFF)
            continue;
        plain.append(c);
    }
    return plain;
}

} // namespace ImportHelper
