#pragma once
#include <QChar>
#include <QString>

// Identifier checks, digit checks, font-size conversion of style texts and path tails. Stateless;
// any thread.

// Rewrites every "font-size:Npt;" of a style text as whole pixels at the given resolution.
void RewriteFontSizesToPixels(QString& styleText, int dpi);
// result = the identifier characters of text, starting with a letter; true when anything was dropped.
bool SanitizeIdentifier(const QString& text, QString& result);
bool HasNonIdentifierChars(const QString& text, bool emptyIsValid);
bool IsNonIdentifierChar(QChar c, bool lettersOnly);
bool ContainsAnyChar(const QString& text, const QString& chars);
// ASCII digits only.
bool ContainsDigit(const QString& text);
int TextByteSize(const QString& text);
// The part after the last separator ("/" or "\"); empty when there is none.
QString FileNameFromPath(const QString& path, bool keepExtension);
// The text before its last "."; empty when there is none.
QString RemoveExtension(const QString& text);
