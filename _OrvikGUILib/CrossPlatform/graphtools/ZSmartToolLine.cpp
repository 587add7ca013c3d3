#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/SmartToolGeometry.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/SmartToolSettingsChecks.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBaseObjectOwner.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>
#include <QDomElement>
#include <QPainter>

namespace {

const QString LineElementKey = QStringLiteral("SmartToolLineElement");
const QString BoxPointKey = QStringLiteral("SmartToolLineBoxPoint");
const QString AnchorPointKey = QStringLiteral("SmartToolLineAnchorPoint");
const QString DrawnStartKey = QStringLiteral("SmartToolLineBoxPosDraw");
const QString OverrideStyleKey = QStringLiteral("SmartToolLineOverrideStyle");
const QString StyleKey = QStringLiteral("SmartToolLineStyle");

void ReadToolPoint(const QDomElement& element, const QString& key, QPointF& point)
{
    QPointF read;
    if (XmlReadPointElement(element, key, read) && IsSoundToolPoint(read, key))
        point = read;
}

} // namespace

ZSmartToolLine::ZSmartToolLine(QGraphicsObject* parent, ZSmartToolBaseObjectOwner* objectOwner)
    : QGraphicsWidget(parent)
    , mObjectOwner(objectOwner)
{
    mFocusedFillColor = Qt::black;
    mNotFocusedFillColor = Qt::darkGray;
    mFocusedAlpha = 255;
    mNotFocusedAlpha = 255;
    setAcceptedMouseButtons(Qt::NoButton);
}

ZSmartToolLine::~ZSmartToolLine()
{
    if (mObjectOwner)
        mObjectOwner->ObjectDestroyed(this);
}

void ZSmartToolLine::SetShow(bool show)
{
    ZSmartToolBase::SetShow(show);
    // Relayouts hide a hidden line again at every drag report. Skipped only when setVisible would
    // change nothing: shown already, or hidden explicitly (an item is visible to itself unless hidden
    // itself; one hidden only by its parent is still hidden explicitly here).
    if (show ? isVisible() : !isVisibleTo(this))
        return;
    setVisible(show);
}

void ZSmartToolLine::UpdateGeometry()
{
    const QGraphicsWidget* parent = parentWidget();
    const QRectF bounds = parent ? QRectF(QPointF(0, 0), parent->size()) : QRectF();
    const bool anchorInside = bounds.contains(mAnchorPoint);
    const bool boxInside = bounds.contains(mBoxPoint);
    QPointF hit;
    if (anchorInside && boxInside) {
        mDrawnStart = mAnchorPoint;
        mDrawnEnd = mBoxPoint;
    } else if (boxInside) {
        if (ClipSegmentToRect(mAnchorPoint, mBoxPoint, bounds, hit)) {
            mDrawnStart = hit;
            mDrawnEnd = mBoxPoint;
        }
    } else if (anchorInside) {
        if (ClipSegmentToRect(mAnchorPoint, mBoxPoint, bounds, hit)) {
            mDrawnStart = mAnchorPoint;
            mDrawnEnd = hit;
        }
    } else {
        SetShow(false);
    }
    update();
}

void ZSmartToolLine::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!mShown)
        return;
    QPen pen(QBrush(FillColor()), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    if (mOverrideStyle)
        pen.setStyle(static_cast<Qt::PenStyle>(mStyle));
    pen.setWidth(mFocused ? mFocusedWidth : mNotFocusedWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(pen);
    painter->drawLine(mapFromParent(mDrawnStart), mapFromParent(mDrawnEnd));
    painter->restore();
}

void ZSmartToolLine::Save(QDomNode& parent)
{
    if (parent.isNull())
        return;
    QDomDocument document = parent.isDocument() ? parent.toDocument() : parent.ownerDocument();
    QDomElement element = document.createElement(LineElementKey);
    parent.appendChild(element);
    ZSmartToolBase::Save(element);
    XmlWritePointElement(element, BoxPointKey, mBoxPoint);
    XmlWritePointElement(element, AnchorPointKey, mAnchorPoint);
    XmlWritePointElement(element, DrawnStartKey, mDrawnStart);
    // The drawn end goes under the anchor's name a second time, as the files have it; reading takes
    // the first element of that name, so it comes back as the anchor point.
    XmlWritePointElement(element, AnchorPointKey, mDrawnEnd);
    XmlWriteBoolAttribute(element, OverrideStyleKey, mOverrideStyle);
    XmlWriteIntAttribute(element, StyleKey, mStyle);
}

void ZSmartToolLine::Load(const QDomNode& parent)
{
    const QDomElement element = parent.firstChildElement(LineElementKey);
    if (element.isNull())
        return;
    ZSmartToolBase::Load(element);
    ReadToolPoint(element, BoxPointKey, mBoxPoint);
    ReadToolPoint(element, AnchorPointKey, mAnchorPoint);
    ReadToolPoint(element, DrawnStartKey, mDrawnStart);
    ReadToolPoint(element, AnchorPointKey, mDrawnEnd);
    XmlReadBoolAttribute(element, OverrideStyleKey, mOverrideStyle);
    const int style = XmlIntAttributeOr(element, StyleKey, 0);
    // Qt's pen styles end with the custom dash; anything else would be no style Qt knows.
    mStyle = style >= Qt::NoPen && style <= Qt::CustomDashLine ? style : Qt::NoPen;
}
