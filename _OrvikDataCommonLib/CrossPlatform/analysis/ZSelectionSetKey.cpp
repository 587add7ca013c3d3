/*
 * Stores a data token as one XML attribute and restores it; both directions must keep the same
 * attribute name and encoding.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionSetKey.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelection.h"

#include <QDomElement>

void ZSelectionSetKey::Save(QDomElement& element)
{
    // Base64 is plain ASCII, so the Latin-1 conversion loses nothing.
    element.setAttribute(ZSelection::DataTokenKey, QString::fromLatin1(mDataToken.ToByteArray().toBase64()));
}

void ZSelectionSetKey::Load(QDomElement& element)
{
    // Assigned in both cases, so a reused key drops its earlier token.
    mDataToken = element.hasAttribute(ZSelection::DataTokenKey)
        ? ZDataToken(QByteArray::fromBase64(element.attribute(ZSelection::DataTokenKey).toLatin1()))
        : ZDataToken();
}
