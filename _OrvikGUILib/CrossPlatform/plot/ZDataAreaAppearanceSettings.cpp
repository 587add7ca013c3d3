/*
 * Holds the colours and switches of a data area and moves them to and from XML. Setters store a
 * value at once, and the two division setters then call a hook that a derived class can override
 * to rebuild its grid; the hooks here are empty. Load stores the switches directly, bypassing
 * those hooks, and calls AppearanceLoaded once everything is in place. DrawnColor combines a
 * stored colour with the opacity setting at paint time, so the stored colours keep their own
 * alpha.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZDataAreaAppearanceSettings.h"

#include "_OrvikGUILib/CrossPlatform/plot/model/ColorElements.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>
#include <QDomElement>

namespace {

// These names are the file format shared by Save and Load; renaming one makes the value in
// existing files count as missing.
const QString AppearanceElement = QStringLiteral("ZDataAreaAppearanceSettings");
const QString MajorGridColorKey = QStringLiteral("ZDAASMajorGridColor");
const QString MinorGridColorKey = QStringLiteral("ZDAASMinorGridColor");
const QString OriginColorKey = QStringLiteral("ZDAASOriginColor");
const QString BorderColorKey = QStringLiteral("ZDAASBorderColor");
const QString UseOpacityKey = QStringLiteral("ZDAASUseOpacity");
const QString ShowMajorDivisionsKey = QStringLiteral("ZDAASShowMajorDivisions");
const QString ShowMinorDivisionsKey = QStringLiteral("ZDAASShowMinorDivisions");
const QString ShowBorderKey = QStringLiteral("ZDAASShowBorder");
const QString ShowHorizontalOriginLineKey = QStringLiteral("ZDAASShowHorizontalOriginLine");

bool ReadSwitch(const QDomElement& element, const QString& name)
{
    // A missing attribute reads as off, and any nonzero number as on.
    return XmlIntAttributeOr(element, name, 0) != 0;
}

} // namespace

ZDataAreaAppearanceSettings::ZDataAreaAppearanceSettings()
    : mMajorGridColor(192, 192, 192)
    , mMinorGridColor(240, 240, 240)
    , mOriginColor(0, 0, 0)
    , mBorderColor(188, 202, 255, 180)
{
    // The alpha is set here because mDefaultAlpha is declared after the colours and would not be
    // initialised yet in the list above. At 166 of 255 these three are about 65 percent opaque;
    // the border keeps its own 180.
    mMajorGridColor.setAlpha(mDefaultAlpha);
    mMinorGridColor.setAlpha(mDefaultAlpha);
    mOriginColor.setAlpha(mDefaultAlpha);
}

void ZDataAreaAppearanceSettings::Save(QDomNode& parent) const
{
    // The parent may be the document itself or a node inside one; either way the new element must
    // be created by the document it will join.
    QDomDocument document = parent.isDocument() ? parent.toDocument() : parent.ownerDocument();
    QDomElement element = document.createElement(AppearanceElement);
    if (element.isNull())
        return;
    WriteColorElement(element, MajorGridColorKey, MajorGridColor());
    WriteColorElement(element, MinorGridColorKey, MinorGridColor());
    WriteColorElement(element, OriginColorKey, OriginColor());
    WriteColorElement(element, BorderColorKey, BorderColor());
    element.setAttribute(UseOpacityKey, UseOpacity() ? 1 : 0);
    element.setAttribute(ShowMajorDivisionsKey, ShowMajorDivisions() ? 1 : 0);
    element.setAttribute(ShowMinorDivisionsKey, ShowMinorDivisions() ? 1 : 0);
    element.setAttribute(ShowBorderKey, ShowBorder() ? 1 : 0);
    element.setAttribute(ShowHorizontalOriginLineKey, mShowHorizontalOriginLine ? 1 : 0);
    // Each call appends a new element while Load takes the first, so a parent should be saved into
    // once.
    parent.appendChild(element);
}

void ZDataAreaAppearanceSettings::Load(const QDomNode& parent)
{
    const QDomElement element = parent.firstChildElement(AppearanceElement);
    if (element.isNull())
        return;
    // A colour that cannot be read keeps its current value, unlike the switches below, which turn
    // off when missing even if their default is on.
    QColor colour;
    if (ReadColorElement(element, MajorGridColorKey, colour))
        SetMajorGridColor(colour);
    if (ReadColorElement(element, MinorGridColorKey, colour))
        SetMinorGridColor(colour);
    if (ReadColorElement(element, OriginColorKey, colour))
        SetOriginColor(colour);
    if (ReadColorElement(element, BorderColorKey, colour))
        SetBorderColor(colour);
    mUseOpacity = ReadSwitch(element, UseOpacityKey);
    mShowMajorDivisions = ReadSwitch(element, ShowMajorDivisionsKey);
    mShowMinorDivisions = ReadSwitch(element, ShowMinorDivisionsKey);
    mShowBorder = ReadSwitch(element, ShowBorderKey);
    // Files written before the switch existed keep the line.
    if (element.hasAttribute(ShowHorizontalOriginLineKey))
        mShowHorizontalOriginLine = ReadSwitch(element, ShowHorizontalOriginLineKey);
    // Called last so that an override sees the complete new state.
    AppearanceLoaded();
}

void ZDataAreaAppearanceSettings::SetMajorGridColor(const QColor& colour)
{
    mMajorGridColor = colour;
}

QColor ZDataAreaAppearanceSettings::MajorGridColor() const
{
    return mMajorGridColor;
}

void ZDataAreaAppearanceSettings::SetMinorGridColor(const QColor& colour)
{
    mMinorGridColor = colour;
}

QColor ZDataAreaAppearanceSettings::MinorGridColor() const
{
    return mMinorGridColor;
}

void ZDataAreaAppearanceSettings::SetOriginColor(const QColor& colour)
{
    mOriginColor = colour;
}

QColor ZDataAreaAppearanceSettings::OriginColor() const
{
    return mOriginColor;
}

void ZDataAreaAppearanceSettings::SetBorderColor(const QColor& colour)
{
    mBorderColor = colour;
}

QColor ZDataAreaAppearanceSettings::BorderColor() const
{
    return mBorderColor;
}

void ZDataAreaAppearanceSettings::ShowMajorDivisionsChanged()
{
}

void ZDataAreaAppearanceSettings::SetShowMajorDivisions(bool show)
{
    mShowMajorDivisions = show;
    // Called after the store, because an override that rebuilds the grid reads the switch back. It
    // runs even when the value did not change.
    ShowMajorDivisionsChanged();
}

bool ZDataAreaAppearanceSettings::ShowMajorDivisions() const
{
    return mShowMajorDivisions;
}

void ZDataAreaAppearanceSettings::SetShowMinorDivisions(bool show)
{
    mShowMinorDivisions = show;
    ShowMinorDivisionsChanged();
}

bool ZDataAreaAppearanceSettings::ShowMinorDivisions() const
{
    return mShowMinorDivisions;
}

void ZDataAreaAppearanceSettings::ShowMinorDivisionsChanged()
{
}

void ZDataAreaAppearanceSettings::SetShowBorder(bool show)
{
    mShowBorder = show;
}

bool ZDataAreaAppearanceSettings::ShowBorder() const
{
    return mShowBorder;
}

void ZDataAreaAppearanceSettings::SetUseOpacity(bool use)
{
    mUseOpacity = use;
}

bool ZDataAreaAppearanceSettings::UseOpacity() const
{
    return mUseOpacity;
}

void ZDataAreaAppearanceSettings::UseOpacityChanged()
{
}

void ZDataAreaAppearanceSettings::SetOpacity(int opacity)
{
    // Stored as given; DrawnColor limits it to the range of an alpha.
    mOpacity = opacity;
}

int ZDataAreaAppearanceSettings::Opacity() const
{
    return mOpacity;
}

void ZDataAreaAppearanceSettings::OpacityChanged()
{
}

void ZDataAreaAppearanceSettings::AppearanceLoaded()
{
}

void ZDataAreaAppearanceSettings::ColorsChanged()
{
}

QColor ZDataAreaAppearanceSettings::DrawnColor(const QColor& colour) const
{
    // Works on a copy, so the stored colour keeps its alpha for when opacity is switched off. With
    // opacity in use at 255, a grey of alpha 166 is drawn opaque; an opacity of 300 counts as 255
    // and -5 as 0.
    QColor drawn = colour;
    if (mUseOpacity)
        drawn.setAlpha(qBound(0, mOpacity, 255));
    return drawn;
}
