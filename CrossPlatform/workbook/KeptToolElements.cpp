/*
 * Keeps deep copies of a section's matching children under a root element in a document of its
 * own, importing them on the way in and again on the way out.
 */
#include "CrossPlatform/workbook/KeptToolElements.h"

KeptToolElements::KeptToolElements(const QString& name)
    : mName(name)
{
    Clear();
}

void KeptToolElements::Read(const QDomElement& section)
{
    Clear();
    // Fetched after Clear, which replaces the root; a second Read therefore replaces the kept
    // elements instead of adding to them.
    QDomElement root = mKept.documentElement();
    for (QDomElement child = section.firstChildElement(mName); !child.isNull();
         child = child.nextSiblingElement(mName))
        root.appendChild(mKept.importNode(child, true));
}

void KeptToolElements::Write(QDomElement& section, bool alwaysOne) const
{
    QDomDocument document = section.ownerDocument();
    const QDomElement root = mKept.documentElement();
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        section.appendChild(document.importNode(child, true));
    if (alwaysOne && root.firstChildElement().isNull())
        section.appendChild(document.createElement(mName));
}

void KeptToolElements::Clear()
{
    // Clearing removes the root as well, so a new one is made at once for Read to append to.
    mKept.clear();
    mKept.appendChild(mKept.createElement(QStringLiteral("Kept")));
}

int KeptToolElements::GetCount() const
{
    int count = 0;
    for (QDomElement child = mKept.documentElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        ++count;
    return count;
}
