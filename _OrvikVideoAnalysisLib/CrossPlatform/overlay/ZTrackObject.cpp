/*
 * Keeps the common state of a tracked object in step with three things: the item on screen, the
 * overlay that holds it and the saved XML element. The constructor takes its starting colour from
 * the appearance provider found through the parent. What the user wants shown is stored apart from
 * what the item shows, and UpdateVisibility joins the two. Save and Load go through the small
 * helpers at the top, which turn numbers into names and back and mostly keep the current value
 * when a key is missing or unreadable. Load therefore works on top of the values the object
 * already has.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZTrackObject.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IAppearanceProvider.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlayControl.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/LineThickness.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZSinglePointTracker.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomDocument>

#include <algorithm>
#include <cmath>

namespace {
// Written in place of a name when a value is outside its list. It is in none of the lists, so
// reading it back leaves the field as it was.
const QString TrackBadValue = QStringLiteral("***Bad value***");
// The position in each of these three lists is the number of the matching enum in the header:
// "Large" is 2, as MarkerSize::Large is. Reordering a list or an enum alone changes the meaning of
// saved files, and a new enum value needs its name at the same position.
const QStringList TrackMarkSizeNames
    = { QStringLiteral("Small"), QStringLiteral("Medium"), QStringLiteral("Large") };
const QStringList TrackMarkShapeNames
    = { QStringLiteral("Dot"), QStringLiteral("Circle"), QStringLiteral("Cross") };
const QStringList TrackVectorDisplayNames
    = { QStringLiteral("Never"), QStringLiteral("Always"), QStringLiteral("CurrentFrame") };

// Checks the range first because the setters store any int: with three names, 2 gives the last
// one, while 3 or -1 gives the bad-value text instead of an index out of bounds.
QString TrackNameOf(const QStringList& names, int value)
{
    return value >= 0 && value < names.size() ? names[value] : TrackBadValue;
}

// The match is exact and case-sensitive. A missing attribute or an unknown name gives -1 from
// indexOf and leaves value untouched, so the caller's current setting acts as the default.
void TrackReadName(const QDomElement& element, const QString& key, const QStringList& names, int& value)
{
    const int found = names.indexOf(element.attribute(key));
    if (found >= 0)
        value = found;
}

void TrackReadInt(const QDomElement& element, const QString& key, int& value)
{
    // toInt returns 0 on failure, which is also a valid number, so ok decides: "3" is stored,
    // while "3.5", "abc" or a missing attribute keeps the old value.
    bool ok = false;
    const int read = element.attribute(key).toInt(&ok);
    if (ok)
        value = read;
}

void TrackWriteColor(QDomElement& element, const QString& name, const QColor& color)
{
    // A QDom node has to be created by the document it will live in. The child is appended, not
    // replaced, so Save needs an element without these colour children: after a second Save on the
    // same element, TrackReadColor would still find the first child.
    QDomElement child = element.ownerDocument().createElement(name);
    XmlWriteIntAttribute(child, QStringLiteral("R"), color.red());
    XmlWriteIntAttribute(child, QStringLiteral("G"), color.green());
    XmlWriteIntAttribute(child, QStringLiteral("B"), color.blue());
    XmlWriteIntAttribute(child, QStringLiteral("A"), color.alpha());
    element.appendChild(child);
}

// The first component that is missing or no number becomes 0 and ends the reading.
void TrackReadColor(const QDomElement& element, const QString& name, QColor& color)
{
    const QDomElement child = element.firstChildElement(name);
    // Without the child element the colour stays exactly as it was, alpha included.
    if (child.isNull())
        return;
    // Starts from the current colour, so the components after a failed one keep their old values.
    // With (10, 20, 30, 255) and a child holding R="200" but no G, the result is (200, 0, 30,
    // 255).
    int components[4] = { color.red(), color.green(), color.blue(), color.alpha() };
    const char* keys[4] = { "R", "G", "B", "A" };
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const int value = child.attribute(QLatin1String(keys[i])).toInt(&ok);
        if (!ok) {
            components[i] = 0;
            break;
        }
        // QColor becomes invalid when a component is out of range, so 300 is stored as 255 and -5
        // as 0.
        components[i] = std::min(std::max(value, 0), 255);
    }
    color = QColor(components[0], components[1], components[2], components[3]);
}

void TrackReadBool(const QDomElement& element, const QString& key, bool& value)
{
    // A missing key is normal and keeps the value silently; only a key that is present with
    // unreadable text gets the warning below.
    if (!element.hasAttribute(key))
        return;
    // Written as "TRUE" and "FALSE"; read in any case, as "1" and "0" too.
    const QString text = element.attribute(key);
    // The logged text is cut to 64 characters. Both arguments go into one arg call, so a "%2"
    // inside the file's text is not taken for a placeholder.
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1"))
        value = true;
    else if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || text == QLatin1String("0"))
        value = false;
    else
        qWarning().noquote() << QStringLiteral("ZTrackObject::Load : \"%1\" of %2 is no boolean; kept")
                                    .arg(text.left(64), key);
}
} // namespace

ZTrackObject::ZTrackObject(QGraphicsObject* overlay)
    : ZOverlayObject(overlay)
    , mName(QStringLiteral("Object 1"))
{
    // Qt hides a new child of a hidden parent item, so the wanted state starts from the item's
    // real one and not from the default in the header.
    mVisible = isVisible();
    if (IAppearanceProvider* provider = FindAppearanceProvider(this))
        mColor = provider->GetNextTrackColor();
    // The stops run from 0 to 1 in even steps of a quarter. They are set whatever the colour mode,
    // so switching to Gradient finds a usable gradient.
    mGradient.setColorAt(0.0, Qt::blue);
    mGradient.setColorAt(0.25, Qt::green);
    mGradient.setColorAt(0.5, Qt::red);
    mGradient.setColorAt(0.75, Qt::yellow);
    mGradient.setColorAt(1.0, Qt::white);
}

ZTrackObject::~ZTrackObject() = default;

// The base class names its concrete subclass only in this source file, which keeps the header free
// of it. Callers have to check for null.
IOverlayTrackedObject* ZTrackObject::CreateTrackObject(int kind, QGraphicsObject* parent)
{
    if (kind != OverlayObjectType::SinglePointTracker)
        return nullptr;
    return new ZSinglePointTracker(parent);
}

// Stores the wish, then lets UpdateVisibility decide, so a track set visible while the overlay
// hides its tracks appears once they are shown and UpdateVisibility runs again.
void ZTrackObject::SetVisible(bool visible)
{
    mVisible = visible;
    UpdateVisibility();
}

void ZTrackObject::SetName(const QString& name)
{
    mName = name;
    // Raised after the name is stored, so a listener that asks for the name gets the new one. It
    // is raised even if the name is the same; Load writes the field directly and does not pass
    // here.
    NameChanged.Raise(this);
}

void ZTrackObject::UpdateVisibility()
{
    // dynamic_cast yields null both for no overlay and for one without the control interface; in
    // either case mVisible alone decides. mVisible itself is never changed here, so the user's
    // choice survives a period in which the overlay hides its tracks.
    IVideoOverlayControl* overlay = dynamic_cast<IVideoOverlayControl*>(GetVideoOverlay());
    setVisible(mVisible && (!overlay || overlay->GetToolsTracksVisible()));
}

bool ZTrackObject::IsActiveTrackedObject()
{
    IVideoOverlayControl* overlay = dynamic_cast<IVideoOverlayControl*>(GetVideoOverlay());
    // Without an overlay no object counts as active.
    return overlay && overlay->GetActiveTrackedObject() == this;
}

// The limits are levels, not factors: through GetVectorZoomFactor, -3 to 6 means 0.125 to 64
// times. Load clamps to the same two numbers, written out there again, so both places change
// together.
void ZTrackObject::GetVelocityVectorsZoomRange(int& minimum, int& maximum) const
{
    minimum = -3;
    maximum = 6;
}

void ZTrackObject::GetAccelVectorsZoomRange(int& minimum, int& maximum) const
{
    minimum = -3;
    maximum = 6;
}

double ZTrackObject::GetVectorZoomFactor(int level)
{
    // Level 0 gives 1, the unscaled length; 3 gives 8 and -1 gives 0.5.
    return std::pow(2.0, level);
}

double ZTrackObject::GetLineWidth(int thickness)
{
    IAppearanceProvider* provider = FindAppearanceProvider(this);
    // Turns a thickness setting into the width to draw with, which the provider decides. With no
    // provider the result is 0.0, which a QPen treats as a cosmetic one-pixel line.
    return provider ? provider->GetLineWidth(thickness) : 0.0;
}

void ZTrackObject::Save(QDomElement& element)
{
    // The base class writes first; setAttribute replaces, so a key used by both would end with the
    // value set below.
    ZOverlayObject::Save(element);
    XmlWriteIntAttribute(element, QStringLiteral("Id"), mId);
    element.setAttribute(QStringLiteral("Name"), mName);
    element.setAttribute(QStringLiteral("TrackMarkSize"), TrackNameOf(TrackMarkSizeNames, mMarkerSize));
    element.setAttribute(QStringLiteral("TrackMarkShape"), TrackNameOf(TrackMarkShapeNames, mMarkerShape));
    XmlWriteBoolAttribute(element, QStringLiteral("ApplyOpacity"), mApplyOpacity);
    XmlWriteIntAttribute(element, QStringLiteral("Opacity"), mOpacity);
    // The alpha inside each colour child is separate from the Opacity attribute above; both are
    // saved and read on their own.
    TrackWriteColor(element, QStringLiteral("Color"), mColor);
    TrackWriteColor(element, QStringLiteral("VelocityVectorsColor"), mVelocityVectorsColor);
    TrackWriteColor(element, QStringLiteral("AccelVectorsColor"), mAccelVectorsColor);
    XmlWriteIntAttribute(element, QStringLiteral("VelocityVectorZoom"), mVelocityVectorsZoom);
    XmlWriteIntAttribute(element, QStringLiteral("AccelVectorZoom"), mAccelVectorsZoom);
    element.setAttribute(
        QStringLiteral("ShowVelocityVectors"), TrackNameOf(TrackVectorDisplayNames, mShowVelocityVectors));
    XmlWriteBoolAttribute(
        element, QStringLiteral("ShowVelocityVectorsResultant"), mShowVelocityVectorsResultant);
    XmlWriteBoolAttribute(element, QStringLiteral("ShowVelocityXVectors"), mShowVelocityVectorsX);
    XmlWriteBoolAttribute(element, QStringLiteral("ShowVelocityYVectors"), mShowVelocityVectorsY);
    element.setAttribute(
        QStringLiteral("ShowAccelVectors"), TrackNameOf(TrackVectorDisplayNames, mShowAccelVectors));
    XmlWriteBoolAttribute(element, QStringLiteral("ShowAccelVectorsResultant"), mShowAccelVectorsResultant);
    XmlWriteBoolAttribute(element, QStringLiteral("ShowAccelXVectors"), mShowAccelVectorsX);
    XmlWriteBoolAttribute(element, QStringLiteral("ShowAccelYVectors"), mShowAccelVectorsY);
    element.setAttribute(
        QStringLiteral("VelocityVectorLineWidth"), LineThickness::SavedName(mVelocityVectorsLineWidth));
    element.setAttribute(
        QStringLiteral("AccelVectorLineWidth"), LineThickness::SavedName(mAccelVectorsLineWidth));
}

void ZTrackObject::Load(QDomElement& element)
{
    // Unlike most keys, Name and Id do not keep the current value: a missing Name gives an empty
    // string, and an Id that is missing or no number gives 1.
    mName = element.attribute(QStringLiteral("Name"));
    bool ok = false;
    const int id = element.attribute(QStringLiteral("Id")).toInt(&ok);
    mId = ok ? id : 1;
    TrackReadName(element, QStringLiteral("TrackMarkSize"), TrackMarkSizeNames, mMarkerSize);
    TrackReadName(element, QStringLiteral("TrackMarkShape"), TrackMarkShapeNames, mMarkerShape);
    TrackReadBool(element, QStringLiteral("ApplyOpacity"), mApplyOpacity);
    TrackReadInt(element, QStringLiteral("Opacity"), mOpacity);
    TrackReadColor(element, QStringLiteral("Color"), mColor);
    TrackReadColor(element, QStringLiteral("VelocityVectorsColor"), mVelocityVectorsColor);
    TrackReadColor(element, QStringLiteral("AccelVectorsColor"), mAccelVectorsColor);
    TrackReadInt(element, QStringLiteral("VelocityVectorZoom"), mVelocityVectorsZoom);
    TrackReadInt(element, QStringLiteral("AccelVectorZoom"), mAccelVectorsZoom);
    // A zoom beyond the offered range would draw vectors of no use (2 to the 40th).
    mVelocityVectorsZoom = std::min(std::max(mVelocityVectorsZoom, -3), 6);
    // A saved 40 becomes 6 and -10 becomes -3.
    mAccelVectorsZoom = std::min(std::max(mAccelVectorsZoom, -3), 6);
    TrackReadName(
        element, QStringLiteral("ShowVelocityVectors"), TrackVectorDisplayNames, mShowVelocityVectors);
    TrackReadBool(element, QStringLiteral("ShowVelocityVectorsResultant"), mShowVelocityVectorsResultant);
    TrackReadBool(element, QStringLiteral("ShowVelocityXVectors"), mShowVelocityVectorsX);
    TrackReadBool(element, QStringLiteral("ShowVelocityYVectors"), mShowVelocityVectorsY);
    TrackReadName(element, QStringLiteral("ShowAccelVectors"), TrackVectorDisplayNames, mShowAccelVectors);
    TrackReadBool(element, QStringLiteral("ShowAccelVectorsResultant"), mShowAccelVectorsResultant);
    TrackReadBool(element, QStringLiteral("ShowAccelXVectors"), mShowAccelVectorsX);
    TrackReadBool(element, QStringLiteral("ShowAccelYVectors"), mShowAccelVectorsY);
    // A missing attribute is passed on as an empty string, so FromSavedName decides what happens
    // to the field.
    LineThickness::FromSavedName(
        element.attribute(QStringLiteral("VelocityVectorLineWidth")), mVelocityVectorsLineWidth);
    LineThickness::FromSavedName(
        element.attribute(QStringLiteral("AccelVectorLineWidth")), mAccelVectorsLineWidth);
    // Comes last, when the fields above have their loaded values.
    MarkLoaded();
}
