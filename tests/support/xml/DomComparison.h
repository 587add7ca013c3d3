/*
 * Walks two element trees in step and stops at the first difference. Each level checks the tag
 * name, then attributes, then children by recursion, and last the text.
 */
#pragma once

#include <QDomElement>
#include <QMap>
#include <QString>

// Compares two elements as saved documents are compared: names, texts and child order exactly, the
// attributes of each element as a set (the DOM writes them in no fixed order). The first difference
// found is described in difference, by its path.
inline bool SameElement(const QDomElement& a, const QDomElement& b, QString* difference = nullptr,
    const QString& path = QString())
{
    // Grows with the recursion: a difference in the second child Item of a root Page is reported
    // under "/Page[1]/Item".
    const QString here = path + QLatin1Char('/') + a.tagName();
    // Returns false in each case, so callers can return its result directly; the message is stored
    // only if a target was given.
    const auto differ = [&](const QString& what) {
        if (difference)
            *difference = here + QStringLiteral(": ") + what;
        return false;
    };
    if (a.tagName() != b.tagName())
        return differ(QStringLiteral("element %1 against %2").arg(a.tagName(), b.tagName()));
    QMap<QString, QString> attributesA;
    QMap<QString, QString> attributesB;
    for (int i = 0; i < a.attributes().count(); ++i)
        attributesA.insert(a.attributes().item(i).nodeName(), a.attributes().item(i).nodeValue());
    for (int i = 0; i < b.attributes().count(); ++i)
        attributesB.insert(b.attributes().item(i).nodeName(), b.attributes().item(i).nodeValue());
    for (auto it = attributesA.cbegin(); it != attributesA.cend(); ++it) {
        if (!attributesB.contains(it.key()))
            return differ(QStringLiteral("attribute %1 only in the first").arg(it.key()));
        if (attributesB.value(it.key()) != it.value())
            return differ(QStringLiteral("attribute %1: \"%2\" against \"%3\"")
                              .arg(it.key(), it.value(), attributesB.value(it.key())));
    }
    // Values were compared in the loop above, so only names missing from the first element are
    // left to find.
    for (auto it = attributesB.cbegin(); it != attributesB.cend(); ++it) {
        if (!attributesA.contains(it.key()))
            return differ(QStringLiteral("attribute %1 only in the second").arg(it.key()));
    }
    QDomElement childA = a.firstChildElement();
    QDomElement childB = b.firstChildElement();
    // Counts child elements from 0; text and comments between them do not count.
    int index = 0;
    for (; !childA.isNull() && !childB.isNull();
         childA = childA.nextSiblingElement(), childB = childB.nextSiblingElement(), ++index) {
        if (!SameElement(childA, childB, difference, here + QStringLiteral("[%1]").arg(index)))
            return false;
    }
    // The loop ends when either side runs out, so a child left over here means unequal counts.
    if (!childA.isNull() || !childB.isNull())
        return differ(
            QStringLiteral("%1 has more children").arg(childA.isNull() ? "the second" : "the first"));
    // text() also gathers the text of nested elements, which the recursion has already compared.
    // Only elements without child elements are therefore checked, and testing a is enough because
    // the child counts are equal by now.
    if (a.text() != b.text() && a.firstChildElement().isNull())
        return differ(QStringLiteral("text \"%1\" against \"%2\"").arg(a.text(), b.text()));
    return true;
}
