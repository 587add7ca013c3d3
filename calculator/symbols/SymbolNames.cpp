/*
 * Turns a typed name into the bytes a symbol is looked up under, telling a quoted name, a name
 * with one underscore and a name with a space apart in that order. A null result sends the caller
 * back to its own text, so nameClass can be set even when no new name is returned.
 */
#include "calculator/symbols/SymbolNames.h"

#include "calculator/tree/FormulaTextHelpers.h"

#include <cstring>

QByteArray NormalizeLookupName(const char* text, int& nameClass)
{
    nameClass = 0;
    // Most names are plain: nothing to normalise, nothing to copy.
    if (!text || (text[0] != '"' && !std::strpbrk(text, "_ ")))
        return QByteArray();
    const QByteArray name(text);
    const int underscores = name.count('_');
    if (name.startsWith('"')) {
        // The size test keeps a lone quote, which both starts and ends with one, from counting as
        // a quoted name.
        if (name.size() >= 2 && name.endsWith('"') && underscores == 0) {
            const QByteArray inner = name.mid(1, name.size() - 2);
            nameClass = ClassifyName(inner.constData());
            return inner;
        }
        return QByteArray();
    }
    if (underscores == 1) {
        const int underscore = name.indexOf('_');
        bool digitsOnly = true;
        for (int i = underscore + 1; i < name.size(); ++i) {
            if (name.at(i) < '0' || name.at(i) > '9') {
                digitsOnly = false;
                break;
            }
        }
        if (digitsOnly) {
            // For example "x_12" becomes x followed by the bytes E2 82 81 E2 82 82.
            QByteArray result = name.left(underscore);
            for (int i = underscore + 1; i < name.size(); ++i) {
                // U+2080 plus the digit's value.
                result.append('\xE2');
                result.append('\x82');
                result.append(static_cast<char>(0x80 + (name.at(i) - '0')));
            }
            return result;
        }
        return QByteArray();
    }
    // The search starts at the second character, so a leading space alone leaves the class at 0.
    if (name.indexOf(' ', 1) > 0)
        nameClass = 1;
    return QByteArray();
}
