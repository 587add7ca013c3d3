/*
 * Stores an annotation as one XML element and restores it from there. Writing saves the box, the
 * anchor and the line as child elements, then the flags, origins, axis indexes and wish beside
 * them; reading looks the values up by the same keys. A z value, origin or axis index that fails
 * its check leaves the present one in place. Order matters on reading: parts, flags, points and
 * axes come first, the box and anchor are then placed from them, and the step that keeps the box
 * clear of the read-outs runs last.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/SmartToolSettingsChecks.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>
#include <QDomElement>

#include <cmath>

// The saved form of an annotation, with the render-set index keys spelled as the files have them.

namespace {

// The writer and the reader share these keys, so a changed spelling makes the reader miss that
// value in files saved earlier. With this first key changed, ReadSettings would return at once and
// restore nothing.
const QString SmartToolKey = QStringLiteral("SmartTool");
const QString MainBoxKey = QStringLiteral("SmartToolMainBox");
const QString MainBoxZKey = QStringLiteral("SmartToolMainBoxVisualLayeringZValue");
const QString AnchorBoxKey = QStringLiteral("SmartToolAnchorBox");
const QString AnchorZKey = QStringLiteral("SmartToolAnchorVisualLayeringZValue");
const QString LineKey = QStringLiteral("SmartToolConnectingLine");
const QString LineZKey = QStringLiteral("SmartToolConnectingLineVisualLayeringZValue");
const QString ShowAnchorKey = QStringLiteral("SmartToolShowAnchor");
const QString ShowBoxKey = QStringLiteral("SmartToolShowBox");
const QString ShowLineKey = QStringLiteral("SmartToolShowLine");
const QString HideBoxKey = QStringLiteral("SmartToolHideBoxIfAnchorOffScreen");
const QString KeepBoxKey = QStringLiteral("SmartToolKeepBoxOnScreen");
const QString BoxOriginKey = QStringLiteral("SmartToolBoxOriginInUnits");
// This key and the next three lack the prefix the others carry, and must stay so to match files
// already saved.
const QString BoxPreferredKey = QStringLiteral("BoxPreferredOriginInUnits");
const QString AnchorOriginKey = QStringLiteral("AnchorOriginInUnits");
const QString BoxCentreKey = QStringLiteral("BoxCenterOriginInUnits");
const QString AnchorCentreKey = QStringLiteral("AnchorCenterOriginInUnits");
const QString BoxOffsetKey = QStringLiteral("SmartToolBoxPositionRelativeToAnchor");
const QString CentreBoxKey = QStringLiteral("SmartToolCenterBoxInUnitSpace");
const QString CentreAnchorKey = QStringLiteral("SmartToolCenterAnchorInUnitSpace");
const QString IgnoreAxesKey = QStringLiteral("SmartToolIgnoreAxesChanges");
const QString BoxRenderSetKey = QStringLiteral("SmartToolBoxRedersetIndex");
const QString AnchorRenderSetKey = QStringLiteral("SmartToolAnchorRedersetIndex");
const QString WishKey = QStringLiteral("SmartToolBoxWishOffset");

// QDomElement is a handle to a shared node, so what the caller writes to the returned element
// later still lands in the tree. The parent has to belong to a document, since that document
// creates the child.
QDomElement AppendChild(QDomElement& parent, const QString& name)
{
    QDomElement child = parent.ownerDocument().createElement(name);
    parent.appendChild(child);
    return child;
}

// The index of the last render set whose vertical axis is the axis; 0 when none is.
int RenderSetIndexOf(const ZPlotArea* plotArea, const ZLinearAxis* axis)
{
    int found = 0;
    if (!plotArea || !axis)
        return found;
    const QList<ZRenderSet*>& renderSets = plotArea->GetRenderSets();
    for (int index = 0; index < renderSets.size(); ++index) {
        // There is no early exit, so the highest matching index wins: with axes A, B, A, axis A
        // gives 2. Looking up set 2 on reading yields the same axis again.
        if (renderSets.at(index)->GetDependentAxis() == axis)
            found = index;
    }
    return found;
}

// The vertical axis of the render set of that index; null when the plot area lacks it.
ZLinearAxis* RenderSetAxis(const ZPlotArea* plotArea, int index)
{
    // With three render sets the indexes 0 to 2 pass; -1 or 3, as from a file saved with a larger
    // plot, gives null.
    if (!plotArea || index < 0 || index >= plotArea->GetRenderSets().size())
        return nullptr;
    return plotArea->GetRenderSets().at(index)->GetDependentAxis();
}

// A z value from a file: a finite number, else the part keeps its own.
void ReadZValue(const QDomElement& element, const QString& key, QGraphicsItem* part)
{
    bool ok = false;
    const double z = XmlDoubleAttributeOr(element, key, 0.0, &ok);
    // A NaN compares false with any number, so as a z value it would upset the sorting of the
    // items. Testing ok keeps the fallback 0.0 from being taken for a saved value.
    if (ok && std::isfinite(z) && part)
        part->setZValue(z);
}

// Reads into a local and copies it over once the point was found and passed the check, so a
// missing or unsound entry leaves the caller's value whole.
void ReadUnitPoint(const QDomElement& element, const QString& key, QPointF& point)
{
    QPointF read;
    if (XmlReadPointElement(element, key, read) && IsSoundUnitPoint(read, key))
        point = read;
}

// Works as ReadUnitPoint does, but with the check that is also applied to the wish offset.
void ReadPixelPoint(const QDomElement& element, const QString& key, QPointF& point)
{
    QPointF read;
    if (XmlReadPointElement(element, key, read) && IsSoundToolPoint(read, key))
        point = read;
}

} // namespace

// Appends a new element on each call without looking for an earlier one. ReadSettings takes the
// first it finds, so if the node already held one, the older state would be read back.
void ZAttachableAnnotation::WriteSettings(QDomNode& node)
{
    if (node.isNull())
        return;
    // The node may be the document itself or something inside it; the element has to be created by
    // the document it is going to join.
    QDomDocument document = node.isDocument() ? node.toDocument() : node.ownerDocument();
    QDomElement element = document.createElement(SmartToolKey);
    node.appendChild(element);
    ZSmartToolBase::Save(element);

    // The child element is written even when its part is missing, and then stays empty.
    QDomElement boxElement = AppendChild(element, MainBoxKey);
    if (mBox) {
        mBox->Save(boxElement);
        XmlWriteDoubleAttribute(boxElement, MainBoxZKey, mBox->zValue());
    }
    QDomElement anchorElement = AppendChild(element, AnchorBoxKey);
    if (mAnchor) {
        XmlWriteDoubleAttribute(anchorElement, AnchorZKey, mAnchor->zValue());
        mAnchor->Save(anchorElement);
    }
    QDomElement lineElement = AppendChild(element, LineKey);
    if (mLine) {
        XmlWriteDoubleAttribute(lineElement, LineZKey, mLine->zValue());
        mLine->Save(lineElement);
    }

    XmlWriteBoolAttribute(element, ShowAnchorKey, mShowAnchor);
    XmlWriteBoolAttribute(element, ShowBoxKey, mShowBox);
    XmlWriteBoolAttribute(element, ShowLineKey, mShowLine);
    XmlWriteBoolAttribute(element, HideBoxKey, mHideBoxIfAnchorOffScreen);
    XmlWriteBoolAttribute(element, KeepBoxKey, mKeepBoxOnScreen);
    XmlWritePointElement(element, BoxOriginKey, mBoxOrigin);
    XmlWritePointElement(element, BoxPreferredKey, mBoxPreferredOrigin);
    XmlWritePointElement(element, AnchorOriginKey, mAnchorOrigin);
    XmlWritePointElement(element, BoxCentreKey, mBoxCenterOrigin);
    XmlWritePointElement(element, AnchorCentreKey, mAnchorCenterOrigin);
    XmlWritePointElement(element, BoxOffsetKey, mBoxOffset);
    XmlWriteBoolAttribute(element, CentreBoxKey, mCenterBoxInUnitSpace);
    XmlWriteBoolAttribute(element, CentreAnchorKey, mCenterAnchorInUnitSpace);
    XmlWriteBoolAttribute(element, IgnoreAxesKey, mIgnoreAxesChanges);
    // An axis pointer means nothing in a file, so the position of its render set stands for it.
    // The number holds as long as the render sets have the same order when it is read.
    XmlWriteIntAttribute(element, BoxRenderSetKey, RenderSetIndexOf(mPlotArea, mBoxVerticalAxis));
    XmlWriteIntAttribute(element, AnchorRenderSetKey, RenderSetIndexOf(mPlotArea, mAnchorVerticalAxis));
    XmlWritePointElement(element, WishKey, WishOffset());
}

// Restores from the first matching child of the parent; without one the annotation is left
// untouched. A part that exists is loaded even if the file lacks its child, and Load then gets a
// null element.
void ZAttachableAnnotation::ReadSettings(QDomElement& parent)
{
    const QDomElement element = parent.firstChildElement(SmartToolKey);
    if (element.isNull())
        return;
    ZSmartToolBase::Load(element);
    const QDomElement boxElement = element.firstChildElement(MainBoxKey);
    if (mBox) {
        mBox->Load(boxElement);
        // Comes after Load, so a sound z value from the file has the last word.
        ReadZValue(boxElement, MainBoxZKey, mBox);
    }
    const QDomElement anchorElement = element.firstChildElement(AnchorBoxKey);
    if (mAnchor) {
        mAnchor->Load(anchorElement);
        ReadZValue(anchorElement, AnchorZKey, mAnchor);
    }
    const QDomElement lineElement = element.firstChildElement(LineKey);
    if (mLine) {
        mLine->Load(lineElement);
        ReadZValue(lineElement, LineZKey, mLine);
    }

    XmlReadBoolAttribute(element, ShowAnchorKey, mShowAnchor);
    XmlReadBoolAttribute(element, ShowBoxKey, mShowBox);
    XmlReadBoolAttribute(element, ShowLineKey, mShowLine);
    XmlReadBoolAttribute(element, HideBoxKey, mHideBoxIfAnchorOffScreen);
    XmlReadBoolAttribute(element, KeepBoxKey, mKeepBoxOnScreen);
    XmlReadBoolAttribute(element, CentreBoxKey, mCenterBoxInUnitSpace);
    XmlReadBoolAttribute(element, IgnoreAxesKey, mIgnoreAxesChanges);
    ReadUnitPoint(element, BoxOriginKey, mBoxOrigin);
    ReadUnitPoint(element, BoxPreferredKey, mBoxPreferredOrigin);
    ReadUnitPoint(element, AnchorOriginKey, mAnchorOrigin);
    ReadUnitPoint(element, BoxCentreKey, mBoxCenterOrigin);
    ReadUnitPoint(element, AnchorCentreKey, mAnchorCenterOrigin);
    ReadPixelPoint(element, BoxOffsetKey, mBoxOffset);
    bool ok = false;
    // A missing index, or one beyond the render sets of this plot, leaves the present axis: index
    // 3 with two sets gives null, and the setter is not called.
    const int boxIndex = XmlIntAttributeOr(element, BoxRenderSetKey, 0, &ok);
    if (ok) {
        if (ZLinearAxis* axis = RenderSetAxis(mPlotArea, boxIndex))
            SetBoxVerticalAxis(axis, false);
    }
    const int anchorIndex = XmlIntAttributeOr(element, AnchorRenderSetKey, 0, &ok);
    if (ok) {
        if (ZLinearAxis* axis = RenderSetAxis(mPlotArea, anchorIndex))
            SetAnchorVerticalAxis(axis, false);
    }
    XmlReadBoolAttribute(element, CentreAnchorKey, mCenterAnchorInUnitSpace);

    // A box centred in unit space forces the same on the anchor, whatever the file says: box true
    // and anchor false end as both true. The centre origin replaces the origin read above before
    // the part is placed from it.
    if (mCenterBoxInUnitSpace) {
        mCenterAnchorInUnitSpace = true;
        mBoxOrigin = mBoxCenterOrigin;
        UpdateBoxFromUnits();
    } else if (mBox) {
        // Without centring, the box stays at its present pixel position; the offset handed to
        // MoveBy is zero.
        mBox->setPos(mBox->pos());
        mBox->update();
        if (mLine)
            mLine->update();
        MoveBy(0, QPointF());
    }
    // Tested after the box branch, which may just have set this flag.
    if (mCenterAnchorInUnitSpace) {
        mAnchorOrigin = mAnchorCenterOrigin;
        UpdateAnchorFromUnits();
    } else if (mAnchor) {
        mAnchor->setPos(mAnchor->pos());
        mAnchor->update();
        OnAnchorMoved(0, QPointF());
    }
    // The place it wishes among the read-outs; a file of before wishes where the box was saved.
    QPointF wish;
    // An unsound wish is treated like a missing one. The fallback takes the wish from the box, so
    // it has to follow the placing above.
    if (XmlReadPointElement(element, WishKey, wish) && IsSoundToolPoint(wish, WishKey)) {
        mWishOffset = wish;
        mHasWish = true;
    } else {
        CaptureWish();
    }
    // Runs last, because the parts must stand in their restored places and the wish must be
    // settled first.
    KeepBoxClearOfReadouts();
}
