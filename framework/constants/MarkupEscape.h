#pragma once
#include <QString>

// A name or value made safe for XML, HTML or MathML text and quoted attributes: "&", "<", ">", both
// quotes escaped, and characters that XML 1.0 forbids (control characters other than tab, line
// feed and carriage return, lone surrogates, U+FFFE and U+FFFF) replaced by U+FFFD.
QString EscapeForMarkup(const QString& text);

// The text with only the characters that XML 1.0 forbids replaced by U+FFFD; for values a DOM writer
// escapes itself.
QString ReplaceMarkupForbidden(const QString& text);
// Appends the character at index (a surrogate pair whole, advancing index past it), or U+FFFD where
// XML 1.0 forbids it.
void AppendMarkupCharacter(QString& out, const QString& text, int& index);

// Fills the placeholders %1, %2, ... of a markup template in one pass with escaped values, so a
// value that itself holds "%2" or "<" is inserted as it stands.
QString FillMarkupTemplate(const QString& markupTemplate, const QStringList& values);
