#pragma once

class QDomElement;
class QString;

// A truth value written as the shared true and false texts (or 1 and 0), or the fallback when the
// attribute is missing or holds another text; another text is logged once. Any thread, on elements
// of a document no other thread uses.
bool XmlBoolAttributeOr(const QDomElement& element, const QString& name, bool fallback);
