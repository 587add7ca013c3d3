/*
 * Holds the show, focus and fill state shared by tool parts and carries it to and from one XML
 * element. Colours and alphas are kept apart and joined only when FillColor is asked, so either
 * can change alone. Save writes the same keys that Load reads back, and Load hands the focus to
 * the virtual SetFocused last, once the other values are in place.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBase.h"

#include "_OrvikGUILib/CrossPlatform/plot/model/ColorElements.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>

const char* const ZSmartToolBase::ElementName = "SmartToolBaseElement";

namespace {

const QString ShowKey = QStringLiteral("SmartToolBaseShow");
const QString FocusedKey = QStringLiteral("SmartToolBaseFocused");
const QString FocusedFillKey = QStringLiteral("SmartToolBaseFocusedFillColor");
const QString NotFocusedFillKey = QStringLiteral("SmartToolBaseNotFocusedFillColor");
const QString FocusedOpacityKey = QStringLiteral("SmartToolBaseFocusedOpacity");
const QString NotFocusedOpacityKey = QStringLiteral("SmartToolBaseNotFocusedOpacity");

// An alpha from a file: outside 0..255 it is not an alpha, and the default stands.
int ReadAlpha(const QDomElement& element, const QString& key)
{
    bool ok = false;
    const int alpha = XmlIntAttributeOr(element, key, 0, &ok);
    if (ok && (alpha < 0 || alpha > 255)) {
        qWarning().noquote()
            << QStringLiteral("ZSmartToolBase::Load : alpha %1 of \"%2\" out of range").arg(alpha).arg(key);
        // An alpha of 300 gives the warning and then 0, a fully transparent fill, not the 80 or 30
        // a new object starts with.
        return 0;
    }
    return alpha;
}

} // namespace

ZSmartToolBase::~ZSmartToolBase() = default;

void ZSmartToolBase::SetShow(bool show)
{
    mShown = show;
}

void ZSmartToolBase::SetFocused(bool focused)
{
    if (!focused)
        qDebug().noquote() << "ZSmartToolBase::SetFocused, SetFocused = false";
    mFocused = focused;
}

void ZSmartToolBase::SetFillTransparent(bool transparent)
{
    mFocusedAlpha = transparent ? 0 : 255;
    // Both looks get the same alpha, so their separate values are lost: going back to false gives
    // 255 for each, not what stood before.
    mNotFocusedAlpha = mFocusedAlpha;
}

void ZSmartToolBase::SetUndoText(const QString& text)
{
    mUndoText = text;
}

QColor ZSmartToolBase::FillColor() const
{
    QColor colour = mFocused ? mFocusedFillColor : mNotFocusedFillColor;
    // The alpha fields are public and can hold any number, so they are bounded here: 300 becomes
    // 255. An alpha carried by the colour field itself is replaced.
    colour.setAlpha(qBound(0, mFocused ? mFocusedAlpha : mNotFocusedAlpha, 255));
    return colour;
}

void ZSmartToolBase::Save(QDomNode& parent) const
{
    if (mSuspended || parent.isNull())
        return;
    QDomDocument document = parent.isDocument() ? parent.toDocument() : parent.ownerDocument();
    QDomElement element = document.createElement(QLatin1String(ElementName));
    // QDom elements are shared handles, so what is written to the element after this still reaches
    // the tree.
    parent.appendChild(element);
    XmlWriteBoolAttribute(element, ShowKey, mShown);
    XmlWriteBoolAttribute(element, FocusedKey, mFocused);
    WriteColorElement(element, FocusedFillKey, mFocusedFillColor);
    WriteColorElement(element, NotFocusedFillKey, mNotFocusedFillColor);
    XmlWriteIntAttribute(element, FocusedOpacityKey, mFocusedAlpha);
    XmlWriteIntAttribute(element, NotFocusedOpacityKey, mNotFocusedAlpha);
}

void ZSmartToolBase::Load(const QDomNode& parent)
{
    const QDomElement element = parent.firstChildElement(QLatin1String(ElementName));
    if (element.isNull())
        return;
    XmlReadBoolAttribute(element, ShowKey, mShown);
    // Read into a local, so that an override of SetFocused still finds the old focus in mFocused
    // and can tell a change.
    bool focused = mFocused;
    XmlReadBoolAttribute(element, FocusedKey, focused);
    ReadColorElement(element, FocusedFillKey, mFocusedFillColor);
    ReadColorElement(element, NotFocusedFillKey, mNotFocusedFillColor);
    mFocusedAlpha = ReadAlpha(element, FocusedOpacityKey);
    mNotFocusedAlpha = ReadAlpha(element, NotFocusedOpacityKey);
    SetFocused(focused);
}
