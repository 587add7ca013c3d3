/*
 * Writes a box's settings as one element under a given node and reads them back from the first
 * such element there. Save and Load meet through the key constants below, so a key changed here
 * changes for both. The base class puts its own part into the same element and goes first on each
 * side. Load checks the rectangles, the size and the ratio before taking them; a refused value
 * either keeps what the box had or falls to a fixed default, depending on the field.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/SmartToolSettingsChecks.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/ColorElements.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>
#include <QDomElement>

// The saved form of a box. The key spellings are those of the files already written, misspellings
// included.

namespace {

const QString BoxElementKey = QStringLiteral("SmartToolBoxElement");
const QString GeometryKey = QStringLiteral("SmartToolBoxGeom");
const QString DrawBorderKey = QStringLiteral("SmartToolBoxDrawBorder");
const QString ActiveBorderColorKey = QStringLiteral("SmartToolBoxActiveBorderColor");
const QString InactiveBorderColorKey = QStringLiteral("SmartToolBoxInactiveBorderColor");
const QString InactiveControlLabelKey = QStringLiteral("SmartToolBoxInactiveControlLabelString");
const QString TextColorKey = QStringLiteral("SmartToolBoxTextColor");
const QString SizeKey = QStringLiteral("SmartToolBoxSize");
const QString ShowTextKey = QStringLiteral("SmartToolBoxShowText");
const QString TextKey = QStringLiteral("SmartToolBoxText");
const QString AllowMouseMovingKey = QStringLiteral("SmartToolBoxAllowMouseMoving");
const QString ShowLabelKey = QStringLiteral("SmartToolBoxShowLabel");
const QString AttachmentTypeKey = QStringLiteral("SmartToolBoxAttachmentType");
const QString FixedAttachmentSpotKey = QStringLiteral("SmartToolBoxFixedAttachmentSpot");
const QString AllowAxisMovementXKey = QStringLiteral("SmartToolBoxAllowAxisMovementX");
const QString AllowAxisMovementYKey = QStringLiteral("SmartToolBoxAllowAxisMovementY");
const QString AllowResizingKey = QStringLiteral("SmartToolBoxAllowResizing");
const QString FancySelectionBoxKey = QStringLiteral("SmartToolBoxFancySelectionBox");
// The key of mSpotInsetRatio. Spelled any other way, it would not be found in existing files and
// Load would take 0.0.
const QString SpotInsetRatioKey = QStringLiteral("SmartToolBoxmInnerBoundAttachementBoxOffsetRatio");
const QString RectToDrawKey = QStringLiteral("SmartToolBoxRectToDrawt");
const QString DraggedKey = QStringLiteral("SmartToolBoxDragged");

} // namespace

void ZSmartToolBox::Save(QDomNode& parent)
{
    if (parent.isNull())
        return;
    QDomDocument document = parent.isDocument() ? parent.toDocument() : parent.ownerDocument();
    QDomElement element = document.createElement(BoxElementKey);
    // Attached before it is filled: a QDomElement is a handle to the node in the tree, so what is
    // written below still ends up in the document.
    parent.appendChild(element);
    ZSmartToolBase::Save(element);
    XmlWriteRectElement(element, GeometryKey, geometry());
    XmlWriteBoolAttribute(element, DrawBorderKey, mDrawBorder);
    WriteColorElement(element, ActiveBorderColorKey, mActiveBorderColor);
    WriteColorElement(element, InactiveBorderColorKey, mInactiveBorderColor);
    element.setAttribute(InactiveControlLabelKey, mInactiveControlLabel);
    WriteColorElement(element, TextColorKey, mTextColor);
    XmlWriteSizeElement(element, SizeKey, mSize);
    XmlWriteBoolAttribute(element, ShowTextKey, mShowText);
    element.setAttribute(TextKey, mText);
    XmlWriteBoolAttribute(element, AllowMouseMovingKey, mAllowMouseMoving);
    XmlWriteBoolAttribute(element, ShowLabelKey, mShowLabel);
    // Stored as a plain number, as is the spot below, so the numbers in use are part of the file
    // format and must keep their meaning.
    XmlWriteIntAttribute(element, AttachmentTypeKey, mAttachmentType);
    XmlWriteIntAttribute(element, FixedAttachmentSpotKey, mFixedAttachmentSpot);
    XmlWriteBoolAttribute(element, AllowAxisMovementXKey, mAllowAxisMovementX);
    XmlWriteBoolAttribute(element, AllowAxisMovementYKey, mAllowAxisMovementY);
    XmlWriteBoolAttribute(element, AllowResizingKey, mAllowResizing);
    XmlWriteBoolAttribute(element, FancySelectionBoxKey, mFancySelectionBox);
    XmlWriteDoubleAttribute(element, SpotInsetRatioKey, mSpotInsetRatio);
    XmlWriteRectElement(element, RectToDrawKey, mRectToDraw);
    XmlWriteBoolAttribute(element, DraggedKey, mDragged);
}

// Without a box element nothing changes, not even the visibility or the drag flag. With one,
// fields fall back in different ways: the geometry to an empty rectangle, the two strings to
// empty, the attachment numbers to 0, while mSize and mRectToDraw keep their present values.
void ZSmartToolBox::Load(const QDomNode& parent)
{
    const QDomElement element = parent.firstChildElement(BoxElementKey);
    if (element.isNull())
        return;
    ZSmartToolBase::Load(element);

    QRectF geometryRead;
    if (!XmlReadRectElement(element, GeometryKey, geometryRead)
        || !IsSoundToolGeometry(geometryRead, GeometryKey))
        geometryRead = QRectF();
    // Moving or resizing the box here can run moveEvent and resizeEvent, so handlers of Moved and
    // Resized may be called while the fields below still hold their values from before the load.
    setGeometry(geometryRead);

    XmlReadBoolAttribute(element, DrawBorderKey, mDrawBorder);
    ReadColorElement(element, ActiveBorderColorKey, mActiveBorderColor);
    ReadColorElement(element, InactiveBorderColorKey, mInactiveBorderColor);
    // A missing attribute reads as an empty string, so an earlier label is cleared and not kept.
    mInactiveControlLabel = element.attribute(InactiveControlLabelKey);
    ReadColorElement(element, TextColorKey, mTextColor);
    QSizeF sizeRead = mSize;
    // Both tests must pass; a size that is absent or refused leaves mSize as it was.
    if (XmlReadSizeElement(element, SizeKey, sizeRead) && IsSoundToolSize(sizeRead, SizeKey))
        mSize = sizeRead;
    XmlReadBoolAttribute(element, ShowTextKey, mShowText);
    mText = element.attribute(TextKey);
    XmlReadBoolAttribute(element, AllowMouseMovingKey, mAllowMouseMoving);
    XmlReadBoolAttribute(element, ShowLabelKey, mShowLabel);
    mAttachmentType = XmlIntAttributeOr(element, AttachmentTypeKey, 0);
    mFixedAttachmentSpot = XmlIntAttributeOr(element, FixedAttachmentSpotKey, 0);
    XmlReadBoolAttribute(element, AllowAxisMovementXKey, mAllowAxisMovementX);
    XmlReadBoolAttribute(element, AllowAxisMovementYKey, mAllowAxisMovementY);
    XmlReadBoolAttribute(element, AllowResizingKey, mAllowResizing);
    XmlReadBoolAttribute(element, FancySelectionBoxKey, mFancySelectionBox);
    // A malformed text is logged by the reader and reads as 0.
    double ratio = 0.0;
    // Unlike the size, a ratio that is missing or refused does not keep the earlier value but
    // becomes 0.0.
    mSpotInsetRatio
        = XmlReadDoubleAttribute(element, SpotInsetRatioKey, ratio) && IsSoundRatio(ratio, SpotInsetRatioKey)
        ? ratio
        : 0.0;
    QRectF rectRead = mRectToDraw;
    if (XmlReadRectElement(element, RectToDrawKey, rectRead) && IsSoundToolGeometry(rectRead, RectToDrawKey))
        mRectToDraw = rectRead;
    // A file of before holds no drag: its read-outs are placed among the others.
    mDragged = false;
    XmlReadBoolAttribute(element, DraggedKey, mDragged);
    // Whatever the shown flag says: painting still follows it.
    setVisible(true);
}
