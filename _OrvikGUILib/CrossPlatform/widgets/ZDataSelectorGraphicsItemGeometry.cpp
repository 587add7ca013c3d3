/*
 * Measures, places and paints the selector's label, and finds which part of it the pointer is
 * over. The extents of the laid-out text document and the room kept for the indicator feed the
 * text, name and unit rectangles, which in turn serve the item's shape, the highlight frame and
 * the hit test on hover. Hover events store the part they hit in mActivePart, and painting reads
 * it to choose the gradient and the frame. Size hints rest on the same document extents, so a new
 * font has to reach the text item before the layout is asked to measure again.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataSymbolRenderer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/DataSelectorLabel.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ElidedText.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IGUIAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneResizeEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace {
// Space kept between the indicator and the text.
constexpr int IndicatorGap = 6;
// Inset of the drawn text and the icon.
constexpr qreal DrawInset = 4;
constexpr qreal HighlightRadius = 5;

// Gives the colours alone; paint sets the start and final stop to the item's top and bottom before
// it uses the gradient as a brush.
QLinearGradient SelectorGradient(bool hot)
{
    if (IGUIAppearance* appearance = VelmarinAppearance::Instance())
        return hot ? appearance->GetHotButtonGradient() : appearance->GetButtonGradient();
    QLinearGradient gradient;
    gradient.setColorAt(0, hot ? QColor(255, 236, 179) : QColor(250, 250, 250));
    gradient.setColorAt(1, hot ? QColor(255, 204, 102) : QColor(214, 214, 214));
    return gradient;
}

// A sheet shows a selector's text as a heading, without the face that invites a click on the screen.
bool SelectorPrinting()
{
    // Having no workspace counts as not printing, so the highlight is still drawn.
    IWorkspace* workspace = GetCurrentWorkspace();
    return workspace && workspace->IsPrinting();
}

QPen SelectorPen()
{
    IGUIAppearance* appearance = VelmarinAppearance::Instance();
    return appearance ? appearance->GetTextPen() : QPen(Qt::black);
}
} // namespace

qreal ZDataSelectorGraphicsItem::DocumentMargin() const
{
    return mTextItem->GetDocument()->documentMargin();
}

QSizeF ZDataSelectorGraphicsItem::BlockExtent(int blockNumber) const
{
    QTextDocument* document = mTextItem->GetDocument();
    qreal width = 0;
    qreal height = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (blockNumber >= 0 && block.blockNumber() != blockNumber)
            continue;
        QTextLayout* layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i) {
            width = qMax(width, layout->lineAt(i).naturalTextWidth());
            height += layout->lineAt(i).height();
        }
    }
    return QSizeF(width, height);
}

QSizeF ZDataSelectorGraphicsItem::DocumentExtent() const
{
    return BlockExtent(-1);
}

// With an icon 16 wide, a run selector that is not vertical takes 16 + 6 = 22 beside a shown name,
// 16 for the symbol alone and 0 without a symbol. Vertical run selectors fall through to the
// warning icon's rule. The text rectangles, sizeHint and setGeometry all use this width, so a
// change here moves the text and the hit areas together.
int ZDataSelectorGraphicsItem::GetIndicatorWidth() const
{
    // A run's symbol needs its room whether or not a warning icon was given.
    if (IsRunSelector() && mOrientation != Qt::Vertical) {
        if (mShowRunName && mShowRunSymbol)
            return mIconSize.width() + IndicatorGap;
        return !mShowRunName && mShowRunSymbol ? mIconSize.width() : 0;
    }
    if (mWarningIcon.isNull())
        return 0;
    return mMeasurementPart && IsSourceDisconnected() ? mIconSize.width() + IndicatorGap : 0;
}

// Unwrapped text owns the whole item. Wrapped text gets a full-height band centred in it: in an
// item 200 wide, text 80 wide with a margin of 4 and an indicator of 22 first spans 60 to 140,
// then grows by 4 + 11 on both sides to span 45 to 155.
QRectF ZDataSelectorGraphicsItem::GetTextRect() const
{
    const QRectF widget = rect();
    if (!mWrap)
        return widget;
    const qreal margin = DocumentMargin();
    const qreal indicator = GetIndicatorWidth();
    const QSizeF extent = DocumentExtent();
    // With the run's name hidden, the band shrinks to the margins and the indicator, so the symbol
    // can still be hit.
    const qreal width = IsRunSelector() && !mShowRunName ? 0 : extent.width();
    QRectF text(0, widget.top(), width, widget.height());
    text.moveCenter(QPointF(widget.center().x(), widget.center().y()));
    return text.adjusted(-margin - indicator / 2, 0, margin + indicator / 2, 0);
}

QRectF ZDataSelectorGraphicsItem::GetNameRect() const
{
    if (UnitBracketTemplate.isEmpty())
        return QRectF();
    if (!AreUnitsVisible())
        return GetTextRect();
    ZData::IDataSource* source = mBundle ? mBundle->GetInputDataSource(mInputIndex) : nullptr;
    // With a base unit of -1 the name takes the whole item, and GetUnitRect answers with an empty
    // rectangle for the same case.
    if (source && source->GetBaseUnit() == -1)
        return rect();
    const qreal margin = DocumentMargin();
    const qreal indicator = GetIndicatorWidth();
    // Here the first block holds the name and the second the unit. Both edges move right by half
    // the indicator because setGeometry starts the text after it, which shifts the text's centre
    // by that half.
    if (mWrap && mNamingMode != ZData::NamingConventionID::SymbolName) {
        const QSizeF first = BlockExtent(0);
        QRectF name(0, margin, first.width(), first.height());
        name.moveLeft(rect().center().x() - first.width() / 2);
        return name.adjusted(-margin + indicator / 2, 0, margin + indicator / 2, 0);
    }
    QTextDocument* document = mTextItem->GetDocument();
    const QString text = document->toPlainText();
    const QString separator = GetLabelSeparator(false, nullptr);
    // The search starts behind the formatted label, so a separator that occurs within the name
    // itself is not taken for the one before the unit. A custom name is searched from its
    // beginning.
    const int from
        = mNamingMode == ZData::NamingConventionID::CustomName ? 0 : FormatLabel(source, false, false).size();
    const int at = separator.isEmpty() ? -1 : text.indexOf(separator, from);
    // The whole item is the answer when no separator or no line for it is found; GetUnitRect
    // compares against this very value to learn that there is no unit to hit.
    QRectF name = rect();
    if (at < 0)
        return name;
    const QTextBlock block = document->begin();
    const QTextLine line = block.layout() ? block.layout()->lineForTextPosition(at) : QTextLine();
    if (!line.isValid())
        return name;
    // cursorToX counts from the text layout, so the block's left edge and the text item's position
    // are added to reach this item's coordinates.
    const qreal x = mTextItem->pos().x() + document->documentLayout()->blockBoundingRect(block).left()
        + line.cursorToX(at);
    // In right-to-left text the name lies to the right of the separator, so its left edge is cut
    // instead.
    if (block.textDirection() == Qt::RightToLeft)
        name.setLeft(x + 1);
    else
        name.setRight(x);
    return name;
}

QRectF ZDataSelectorGraphicsItem::GetUnitRect() const
{
    if (UnitBracketTemplate.isEmpty() || !AreUnitsVisible())
        return QRectF();
    ZData::IDataSource* source = mBundle ? mBundle->GetInputDataSource(mInputIndex) : nullptr;
    if (source && source->GetBaseUnit() == -1)
        return QRectF();
    const qreal margin = DocumentMargin();
    const qreal indicator = GetIndicatorWidth();
    // The unit block is placed upwards from the bottom edge, while GetNameRect places the name
    // downwards from the top, so spare height ends up between the two.
    if (mWrap && mNamingMode != ZData::NamingConventionID::SymbolName) {
        const QSizeF second = BlockExtent(1);
        const qreal bottom = rect().bottom() - margin;
        QRectF units(rect().center().x() - second.width() / 2, bottom - second.height(), second.width(),
            second.height());
        return units.adjusted(-margin + indicator / 2, 0, margin + indicator / 2, 0);
    }
    const QRectF name = GetNameRect();
    // An uncut name rectangle means that no separator was found.
    if (name == rect())
        return QRectF();
    QRectF units = rect();
    const bool rightToLeft = mTextItem->GetDocument()->begin().textDirection() == Qt::RightToLeft;
    if (rightToLeft) {
        units.setRight(name.left());
        return units;
    }
    // Starts where the name ends, so the separator belongs to the unit's hit area.
    units.setLeft(name.right());
    const qreal textWidth = DocumentExtent().width();
    // With more than 10 to spare, the area ends with the centred text instead of at the item's
    // edge: an item 200 wide with text of 100 and an indicator of 22 gives 100 + 50 + 11 = 161.
    if (rect().width() - textWidth > 10)
        units.setRight(rect().center().x() + textWidth / 2 + indicator / 2);
    return units;
}

// A wrapped selector may shrink to nothing and prefers its full document: 80 x 30 with a margin of
// 4 and an indicator of 22 becomes 110 x 38. An unwrapped one gives the same answer for its
// minimum and preferred size, taken from the first line alone, so a layout that honours the
// minimum does not squeeze it.
QSizeF ZDataSelectorGraphicsItem::sizeHint(Qt::SizeHint which, const QSizeF& constraint) const
{
    const qreal margin = DocumentMargin();
    const qreal indicator = GetIndicatorWidth();
    if (mWrap) {
        if (which == Qt::MinimumSize)
            return QSizeF(0, 0);
        if (which == Qt::MaximumSize)
            return QSizeF(16777215, 16777215);
        const QSizeF extent = DocumentExtent();
        return QSizeF(extent.width() + 2 * margin + indicator, extent.height() + 2 * margin);
    }
    if (which == Qt::MaximumSize)
        return QGraphicsWidget::sizeHint(which, constraint);
    const QTextBlock block = mTextItem->GetDocument()->begin();
    const QTextLayout* layout = block.layout();
    const QTextLine line = layout && layout->lineCount() > 0 ? layout->lineAt(0) : QTextLine();
    const qreal lineWidth = line.isValid() ? line.naturalTextWidth() : 0;
    // Without a laid-out line the font's height stands in, which keeps an empty selector from
    // collapsing to its margins.
    const qreal lineHeight = line.isValid() ? line.height() : QFontMetricsF(font()).height();
    // The name's width is left out when a run's symbol stands alone.
    const bool symbolOnly
        = mRunPart && !mShowRunName && mBundle && mBundle->IsInputBackedByDataSet(mInputIndex);
    return QSizeF((symbolOnly ? 0 : lineWidth) + 2 * margin + indicator, lineHeight + 2 * margin);
}

void ZDataSelectorGraphicsItem::setGeometry(const QRectF& geometry)
{
    // The base class may bound the size to the item's limits, so size() is read after this call
    // and not taken from the argument.
    QGraphicsWidget::setGeometry(geometry);
    qreal left = 0;
    qreal top = 0;
    QGraphicsLayoutItem* parent = parentLayoutItem();
    if (parent && !mIgnoreParentMargins) {
        qreal right = 0;
        qreal bottom = 0;
        parent->getContentsMargins(&left, &top, &right, &bottom);
    }
    const qreal indicator = GetIndicatorWidth();
    mTextItem->setGeometry(QRectF(left + indicator, top, size().width() - indicator, size().height()));
    // A text width of -1 turns off line breaking in the document, so the text is not folded at the
    // item's width.
    if (!mWrap)
        mTextItem->GetDocument()->setTextWidth(-1);
}

// Qt tests hover and presses against the shape, so the empty sides of a wrapped selector do not
// react.
QPainterPath ZDataSelectorGraphicsItem::shape() const
{
    QPainterPath path;
    path.addRect(GetTextRect());
    return path;
}

void ZDataSelectorGraphicsItem::AdjustSize()
{
    // Comes before the early return so that the parent layout asks for the new size hint even when
    // no warning icon is set.
    updateGeometry();
    if (!mTextItem || mWarningIcon.isNull())
        return;
    if (!mWrap) {
        resize(sizeHint(Qt::PreferredSize));
        return;
    }
    const qreal width = sizeHint(Qt::PreferredSize).width();
    // The height is measured for the text as it flows in the present width. For a disconnected
    // source with an icon 16 wide, a width of 200 leaves 200 - 8 - 22 = 170.
    qreal available = size().width() - 2 * DrawInset;
    if (mMeasurementPart && IsSourceDisconnected())
        available -= mIconSize.width() + IndicatorGap;
    const QRectF bounded = QFontMetricsF(font()).boundingRect(
        QRectF(0, 0, qMax<qreal>(available, 0), 16777215), mAlignment | mTextFlags, GetText());
    resize(width, bounded.height() + 2 * DrawInset);
}

// The order of the tests decides. A menu at the default position highlights even a locked
// selector; editing or a lock then rules out the rest; last, a selector that is not for runs and
// has neither source nor run data stays highlighted without the pointer.
bool ZDataSelectorGraphicsItem::IsHighlighted() const
{
    if (mMenuOpenAtDefault)
        return true;
    if (mEditing || mLocked)
        return false;
    if (mHovering || mMenuOpenByClick)
        return true;
    return !mRunPart && !InputSource() && !InputHasRunData();
}

void ZDataSelectorGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setFont(font());
    // The frame's outline straddles the rectangle's edge, so a clip exactly at that edge would cut
    // off its outer half.
    if (painter->hasClipping())
        painter->setClipRect(painter->clipBoundingRect().adjusted(-1, -1, 1, 1));
    const QRectF widget = rect();
    if (IsHighlighted() && !SelectorPrinting()) {
        QLinearGradient gradient = SelectorGradient(mActivePart != DataSelectorLabel::NoPart);
        gradient.setStart(widget.topLeft());
        gradient.setFinalStop(widget.bottomLeft());
        painter->setPen(SelectorPen());
        painter->setBrush(gradient);
        const QRectF frame = mActivePart == DataSelectorLabel::UnitPart ? GetUnitRect() : GetTextRect();
        painter->drawRoundedRect(frame, HighlightRadius, HighlightRadius, Qt::AbsoluteSize);
    }
    const bool showsIcon = (IsRunSelector() && mShowRunSymbol)
        || (!mWarningIcon.isNull() && mMeasurementPart && IsSourceDisconnected());
    QRectF textRect;
    if (mWrap) {
        textRect = widget.adjusted(DrawInset, DrawInset, -DrawInset, -DrawInset);
        if (showsIcon)
            textRect.setLeft(textRect.left() + mIconSize.width() + IndicatorGap);
        QRectF bounds = painter->boundingRect(textRect, mAlignment | mTextFlags, GetText());
        bounds.moveCenter(textRect.center());
        // The tight, centred bounds are used when text and icon fit, which puts the icon right
        // beside the text. With an icon of 16 in an item of 200, text of 150 needs 150 + 8 + 16 +
        // 6 = 180 and fits; text of 180 needs 210 and keeps the full inset room.
        if (showsIcon && bounds.width() + 2 * DrawInset + mIconSize.width() + IndicatorGap <= widget.width())
            textRect = bounds;
        else if (IsRunSelector() && !mShowRunSymbol)
            textRect = bounds;
    } else {
        // setGeometry has already moved the text item past the indicator, so no further room is
        // taken for the icon.
        textRect = mTextItem->geometry().adjusted(DrawInset, DrawInset, -DrawInset, -DrawInset);
    }
    // Only a pure run selector that shows no name and whose input has a data set goes without
    // text; its symbol then stands alone.
    const bool drawsText = mShowRunName || mMeasurementPart || mParameterPart || mUnitPart
        || (mRunPart && !(mBundle && mBundle->IsInputBackedByDataSet(mInputIndex)));
    if (!mEditing && drawsText) {
        QString text = GetText();
        // To the room it is drawn in: elided to the widget's width it would still run past its edge.
        if (mElide && !mWrap)
            text = ElidedToRoom(*painter, text, Qt::ElideMiddle, textRect.width());
        painter->setPen(mTextColor);
        mTextLayouts.Draw(*painter, textRect, mAlignment | mTextFlags | Qt::TextIncludeTrailingSpaces, text);
        mTextLayouts.Prune();
    }
    if (showsIcon) {
        QRectF icon { QPointF(), QSizeF(mIconSize) };
        // Before the text when there is one, else alone at the inner left edge.
        const qreal x = drawsText ? textRect.left() - IndicatorGap - mIconSize.width() / 2.0
                                  : widget.left() + DrawInset + mIconSize.width() / 2.0;
        // For text starting at 26 and an icon 16 wide the centre is 26 - 6 - 8 = 12, so the icon
        // spans 4 to 20. The lower bound keeps its left edge inside the item when the text starts
        // too far left.
        icon.moveCenter(QPointF(std::max(x, widget.left() + mIconSize.width() / 2.0), textRect.center().y()));
        if (IsRunSelector()) {
            ZData::IDataInfo* info = mBundle ? mBundle->GetInputDataInfo(mInputIndex) : nullptr;
            // Without run info or a renderer nothing is drawn, yet the room for the symbol stays
            // reserved.
            QSvgRenderer* symbol = info ? ZDataSymbolRenderer::SharedRendererOf(info->GetSymbol()) : nullptr;
            if (symbol)
                symbol->render(painter, icon);
        } else {
            painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
            mWarningIcon.paint(painter, icon.toAlignedRect(), Qt::AlignCenter);
        }
    }
    painter->restore();
}

void ZDataSelectorGraphicsItem::UpdateCursor(bool hand)
{
    if (hand) {
        setCursor(Qt::PointingHandCursor);
        return;
    }
    // A widget parent's cursor is copied, so leaving a clickable part brings back the look of the
    // surroundings instead of a plain arrow.
    QGraphicsItem* parent = parentItem();
    if (parent && parent->isWidget())
        setCursor(parent->cursor());
    else
        setCursor(Qt::ArrowCursor);
}

void ZDataSelectorGraphicsItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    if (mLocked) {
        event->ignore();
        return;
    }
    mHovering = true;
    // The part stays open until the first move event tells where the pointer is; while editing,
    // the edited part is kept.
    if (!mEditing)
        mActivePart = DataSelectorLabel::NoPart;
    QGraphicsWidget::hoverEnterEvent(event);
}

void ZDataSelectorGraphicsItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    if (mLocked) {
        event->ignore();
        return;
    }
    mHovering = true;
    // An open menu keeps the part it was opened for.
    if (mEditing || mMenuOpenByClick || mMenuOpenAtDefault)
        return;
    const QPointF at = event->pos();
    DataSelectorLabel::HoverInputs inputs;
    inputs.mInText = GetTextRect().contains(at);
    inputs.mInUnits = GetUnitRect().contains(at);
    inputs.mInName = GetNameRect().contains(at);
    // Units can be chosen from the source's unit group or from an explicit list, so either one is
    // enough, provided the units are shown.
    inputs.mUnitsSelectable = (InputSource() || !mUnitChoices.isEmpty()) && AreUnitsVisible();
    inputs.mMeasurementEnabled = mMeasurementPart;
    inputs.mUnitEnabled = mUnitPart;
    inputs.mRunEnabled = mRunPart;
    inputs.mRunShown = mShowRunName || mShowRunSymbol;
    inputs.mParameterEnabled = mParameterPart;
    mActivePart = DataSelectorLabel::PickPart(inputs);
    UpdateCursor(mActivePart != DataSelectorLabel::NoPart);
    update();
}

void ZDataSelectorGraphicsItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    // Cleared without asking for the lock, so a selector locked under the pointer does not keep a
    // stale hover. The part is kept while a clicked menu is open, since the pointer leaves the
    // item to reach the menu.
    mHovering = false;
    if (!mMenuOpenByClick && !mEditing) {
        mActivePart = DataSelectorLabel::NoPart;
        update();
    }
    QGraphicsWidget::hoverLeaveEvent(event);
}

bool ZDataSelectorGraphicsItem::event(QEvent* event)
{
    // A font change can arrive before the text item exists. The text item gets the font first
    // because both branches below lead to measuring its document.
    if (event->type() == QEvent::FontChange && mTextItem) {
        mTextItem->SetTextFont(font());
        if (mWrap)
            updateGeometry();
        else
            AdjustSize();
    }
    return QGraphicsWidget::event(event);
}

// When setFont delivers the change at once, event() has already updated the text item, and the
// comparison below ends the call without a second measuring. The item's own font is compared and
// passed on, not the argument, because Qt fills unset attributes from the inherited font.
void ZDataSelectorGraphicsItem::SetLabelFont(const QFont& font)
{
    setFont(font);
    // Qt tells a widget not drawn yet of its font only when it polishes it, in the middle of a paint;
    // measured now, the owner lays it out at the size it will have when drawn.
    if (!mTextItem || mTextItem->GetTextFont() == this->font())
        return;
    mTextItem->SetTextFont(this->font());
    if (mWrap)
        updateGeometry();
    else
        AdjustSize();
}

void ZDataSelectorGraphicsItem::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsWidget::resizeEvent(event);
    // Sent after the base class has handled the event, and also for the sizes that AdjustSize sets
    // itself.
    emit SizeChanged(this, event->newSize());
}
