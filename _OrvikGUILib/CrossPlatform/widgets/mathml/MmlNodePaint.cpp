/*
 * Draws a laid-out formula by walking the tree from parent to child, adding up origins on the way.
 * Paint fills the background, lets PaintSelf draw what belongs to the node itself, and then goes
 * on to the children, so their ink lies on top. Ordinary characters come from text nodes;
 * stretched operators, fraction bars, radicals, table lines and fences are drawn by the nodes that
 * own them, from rectangles stored by the layout. Layout and Stretch therefore have to run before
 * painting, which changes no node.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/mathml/MmlNode.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

// Draws the text with its ink stretched vertically from the natural ink rectangle onto the target
// band, the text's origin at x.
void MmlDrawStretched(QPainter* painter, const QFont& font, const QColor& color, const QString& text,
    const QPointF& origin, const QRectF& naturalInk, double targetTop, double targetBottom)
{
    // Ink without height, as a blank has, would cause a division by zero below.
    if (naturalInk.height() <= 0 || targetBottom <= targetTop)
        return;
    const double scale = (targetBottom - targetTop) / naturalInk.height();
    painter->save();
    // Transforms apply to the text in reverse order: the ink's top moves to 0, is scaled, then
    // moves to the target's top. Ink from -8 to 2 with a target of -20 to 10 gives scale 3, so -8
    // lands on -20 and 2 on 10. save() and restore() keep the scale, font and pen from reaching
    // later nodes.
    painter->translate(origin.x(), origin.y() + targetTop);
    painter->scale(1, scale);
    painter->translate(0, -naturalInk.top());
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(QPointF(0, 0), text);
    painter->restore();
}

// A table line's style from its list entry: 0 none, 1 solid, 2 dashed.
int MmlLineStyle(const QString& list, int index)
{
    const QStringList entries = list.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (entries.isEmpty())
        return 0;
    const QString entry = entries.at(std::min(index, int(entries.size()) - 1));
    if (entry == QLatin1String("solid"))
        return 1;
    if (entry == QLatin1String("dashed"))
        return 2;
    // Any other word, "none" among them, draws no line.
    return 0;
}

} // namespace

void MmlNode::Paint(QPainter* painter, const QPointF& parentOrigin) const
{
    // Elements the kit does not know, and phantoms, take their place but show nothing.
    if (mNodeType == Mml::UnknownNode || mNodeType == Mml::MphantomNode)
        return;
    // mRelOrigin is relative to the parent, so the sum is this node's baseline origin in painter
    // coordinates, and is passed on as the parent origin of its children.
    const QPointF origin = parentOrigin + mRelOrigin;
    if (mBackground.isValid())
        painter->fillRect(mMyRect.translated(origin), mBackground);
    PaintSelf(painter, origin);
    // PaintSelf has already drawn a stretched operator's text, so descending to the text child
    // would put the unstretched glyph on top of it.
    if (mNodeType == Mml::MoNode && mStretched)
        return;
    for (const MmlNode* child = mFirstChild; child; child = child->mNextSibling)
        child->Paint(painter, origin);
}

void MmlNode::PaintSelf(QPainter* painter, const QPointF& origin) const
{
    switch (mNodeType) {
    case Mml::TextNode:
        painter->setFont(mFont);
        painter->setPen(mColor);
        painter->drawText(origin, mText);
        break;
    case Mml::MoNode:
        if (mStretched) {
            // The text starts after the operator's left space. mNaturalInk is stored relative to
            // the node, so it is moved back by textX to be relative to the text's origin.
            const double textX = mFirstChild ? mFirstChild->mRelOrigin.x() : 0;
            MmlDrawStretched(painter, mFont, mColor, GetTokenText(), origin + QPointF(textX, 0),
                mNaturalInk.translated(-textX, 0), mDecoration.top(), mDecoration.bottom());
        }
        break;
    case Mml::MfracNode:
        // A linethickness of 0 leaves a bar without height, so nothing is drawn between the two
        // parts.
        if (mDecoration.height() > 0)
            painter->fillRect(mDecoration.translated(origin), mColor);
        break;
    case Mml::MsqrtNode:
    case Mml::MrootNode: {
        const QRectF box = mDecoration.translated(origin);
        const double height = box.height();
        // Has to match signWidth in LayoutRoot; otherwise the sloping stroke would not meet the
        // bar where the radicand begins.
        const double sign = Em() * 0.5 + height * 0.1;
        const double thickness = RuleThickness();
        const double bar = box.top() + thickness / 2;
        QPolygonF radical;
        // The path starts at 60% of the height, makes a short upward tick, drops to the bottom at
        // half the sign's width, rises to the bar and follows it to the right edge. The bar and
        // the lowest point are inset by half the pen's thickness, because a stroke is centred on
        // its path.
        radical << QPointF(box.left(), box.top() + height * 0.6)
                << QPointF(box.left() + sign * 0.2, box.top() + height * 0.52)
                << QPointF(box.left() + sign * 0.5, box.bottom() - thickness / 2)
                << QPointF(box.left() + sign, bar) << QPointF(box.right(), bar);
        QPen pen(mColor, thickness);
        pen.setJoinStyle(Qt::MiterJoin);
        painter->setPen(pen);
        painter->drawPolyline(radical);
        break;
    }
    case Mml::MtableNode:
        PaintTableLines(painter, origin);
        break;
    case Mml::MfencedNode:
        PaintFences(painter, origin);
        break;
    case Mml::MerrorNode:
        painter->setPen(QPen(Qt::red, 1));
        // The half-pixel inset keeps the one-pixel stroke within the node's rectangle.
        painter->drawRect(mMyRect.translated(origin).adjusted(0.5, 0.5, -0.5, -0.5));
        break;
    default:
        break;
    }
}

// Recovers the grid from the rectangles that LayoutTable stored and draws lines midway between
// neighbouring rows and columns. One pen is reused, but it has to be set on the painter again
// after each style change, since the painter keeps its own copy.
void MmlNode::PaintTableLines(QPainter* painter, const QPointF& origin) const
{
    const QRectF table = mMyRect.translated(origin);
    QPen pen(mColor, 1);
    const int frame = MmlLineStyle(GetAttribute(QStringLiteral("frame")), 0);
    if (frame != 0) {
        pen.setStyle(frame == 2 ? Qt::DashLine : Qt::SolidLine);
        painter->setPen(pen);
        painter->drawRect(table.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    const QString rowLines = GetAttribute(QStringLiteral("rowlines"));
    const QString columnLines = GetAttribute(QStringLiteral("columnlines"));
    std::vector<QRectF> rows;
    std::vector<double> columnRights;
    std::vector<double> columnLefts;
    for (const MmlNode* row = mFirstChild; row; row = row->mNextSibling) {
        if (row->mNodeType != Mml::MtrNode)
            continue;
        rows.push_back(row->GetParentRect().translated(origin));
        size_t column = 0;
        for (const MmlNode* cell = row->mFirstChild; cell; cell = cell->mNextSibling) {
            if (cell->mNodeType != Mml::MtdNode)
                continue;
            // A cell's rectangle is relative to its row, so the row's origin is added as well as
            // the table's.
            const QRectF rect = cell->GetParentRect().translated(row->mRelOrigin + origin);
            // The first cell met in a column supplies its edges; the layout gave all cells of that
            // column the same left edge and width.
            if (columnLefts.size() <= column) {
                columnLefts.push_back(rect.left());
                columnRights.push_back(rect.right());
            }
            ++column;
        }
    }
    // Written as r + 1 < size because size() - 1 would wrap around for a table without rows.
    for (size_t r = 0; r + 1 < rows.size(); ++r) {
        const int style = MmlLineStyle(rowLines, int(r));
        if (style == 0)
            continue;
        pen.setStyle(style == 2 ? Qt::DashLine : Qt::SolidLine);
        painter->setPen(pen);
        // A row ending at 20 and the next starting at 26 give a line at 23. It spans the whole
        // table, frame spacing included.
        const double y = (rows[r].bottom() + rows[r + 1].top()) / 2;
        painter->drawLine(QPointF(table.left(), y), QPointF(table.right(), y));
    }
    for (size_t c = 0; c + 1 < columnLefts.size(); ++c) {
        const int style = MmlLineStyle(columnLines, int(c));
        if (style == 0)
            continue;
        pen.setStyle(style == 2 ? Qt::DashLine : Qt::SolidLine);
        painter->setPen(pen);
        const double x = (columnRights[c] + columnLefts[c + 1]) / 2;
        painter->drawLine(QPointF(x, table.top()), QPointF(x, table.bottom()));
    }
}

void MmlNode::PaintFences(QPainter* painter, const QPointF& origin) const
{
    const QFontMetricsF metrics(mFont);
    const QString open = GetAttribute(QStringLiteral("open"), QStringLiteral("("));
    const QString close = GetAttribute(QStringLiteral("close"), QStringLiteral(")"));
    QString separators = GetAttribute(QStringLiteral("separators"), QStringLiteral(","));
    separators.remove(QLatin1Char(' '));
    const double top = mMyRect.top();
    const double bottom = mMyRect.bottom();
    if (!open.isEmpty())
        MmlDrawStretched(painter, mFont, mColor, open, origin, metrics.tightBoundingRect(open), top, bottom);
    if (!close.isEmpty()) {
        // The layout added the closing fence's advance last, so the fence starts that far from the
        // right edge.
        const double x = mMyRect.right() - metrics.horizontalAdvance(close);
        MmlDrawStretched(painter, mFont, mColor, close, origin + QPointF(x, 0),
            metrics.tightBoundingRect(close), top, bottom);
    }
    if (separators.isEmpty())
        return;
    painter->setFont(mFont);
    painter->setPen(mColor);
    int index = 0;
    for (const MmlNode* child = mFirstChild; child && child->mNextSibling;
         child = child->mNextSibling, ++index) {
        // Uses the same index rule as LayoutFenced, so that each separator fits the width reserved
        // for it. It is drawn unstretched on the baseline, directly after its child, and the thin
        // space follows it.
        const QString separator = separators.at(std::min(index, int(separators.size()) - 1));
        painter->drawText(origin + QPointF(child->GetParentRect().right(), 0), separator);
    }
}
