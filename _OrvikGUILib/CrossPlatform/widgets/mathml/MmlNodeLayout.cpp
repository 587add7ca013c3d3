/*
 * Turns a tree of formula nodes into positioned boxes in two passes. Layout works from the leaves
 * back up: LayoutSelf picks a routine by node type, which reads the children's mMyRect, writes
 * their mRelOrigin and then sets its own mMyRect. Stretch needs a finished Layout; it enlarges
 * operators to suit their row and runs LayoutSelf again so that the enclosing boxes take in the
 * new heights. Since y grows downward from the baseline, a box above the baseline has a negative
 * top. Fractions, roots and stretched operators also leave mDecoration behind for painting.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/mathml/MmlDocument.h"
#include "_OrvikGUILib/CrossPlatform/widgets/mathml/MmlLength.h"
#include "_OrvikGUILib/CrossPlatform/widgets/mathml/MmlNode.h"
#include "_OrvikGUILib/CrossPlatform/widgets/mathml/MmlOperators.h"

#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

// The entry of a space-separated attribute list for that index; the last entry repeats.
QString MmlListEntry(const QString& list, int index, const QString& fallback)
{
    // simplified() also folds tabs and line breaks into single spaces, so splitting on a space is
    // enough. The index is limited at the upper end alone and must not be negative: in "1em 2em",
    // index 5 gives "2em".
    const QStringList entries = list.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (entries.isEmpty())
        return fallback;
    return entries.at(std::min(index, int(entries.size()) - 1));
}

// The horizontal offset that aligns a box of that width in a column of the other.
double MmlAlignedOffset(const QString& align, double width, double columnWidth)
{
    // With a box of 30 in a column of 50, "left" gives 0 and "right" gives 20. Any other value, an
    // empty one included, centres the box at 10.
    if (align == QLatin1String("left"))
        return 0;
    if (align == QLatin1String("right"))
        return columnWidth - width;
    return (columnWidth - width) / 2;
}

// Decides both where operators are stretched and where an operator's position among its siblings
// determines its form. An mo placed directly in a fraction or a script element therefore keeps its
// natural height.
bool MmlIsRowLike(Mml::NodeType type)
{
    switch (type) {
    case Mml::MrowNode:
    case Mml::MathNode:
    case Mml::MstyleNode:
    case Mml::MtdNode:
    case Mml::MphantomNode:
    case Mml::MerrorNode:
    case Mml::MpaddedNode:
    case Mml::MsqrtNode:
        return true;
    default:
        return false;
    }
}

} // namespace

// The order matters: children inherit from a style that must already be computed, and LayoutSelf
// reads child rectangles that must already be set.
void MmlNode::Layout()
{
    ComputeStyle();
    for (MmlNode* child = mFirstChild; child; child = child->mNextSibling)
        child->Layout();
    LayoutSelf();
}

// Children go first so that a nested row has its final height before this row measures it. Running
// LayoutSelf on an mo here would call LayoutOperator, which clears mStretched and puts the natural
// rectangle back.
void MmlNode::Stretch()
{
    for (MmlNode* child = mFirstChild; child; child = child->mNextSibling)
        child->Stretch();
    if (MmlIsRowLike(mNodeType))
        StretchRowOperators();
    // An operator keeps the height its row gave it; everything else is placed again around its children.
    if (mNodeType != Mml::MoNode && mNodeType != Mml::TextNode)
        LayoutSelf();
}

// Clears the node's own origin, which the parent's routine fills in afterwards. It runs in both
// passes, so each routine has to work from the children's current rectangles and not add to its
// own earlier result. Types without a case of their own, such as mrow, mtd and mtr, are laid out
// as plain rows.
void MmlNode::LayoutSelf()
{
    mRelOrigin = QPointF();
    switch (mNodeType) {
    case Mml::TextNode:
        LayoutText();
        break;
    case Mml::MiNode:
    case Mml::MnNode:
    case Mml::MtextNode:
        LayoutToken();
        break;
    case Mml::MoNode:
        LayoutOperator();
        break;
    case Mml::MfracNode:
        LayoutFraction();
        break;
    case Mml::MsqrtNode:
        LayoutRoot(false);
        break;
    case Mml::MrootNode:
        LayoutRoot(true);
        break;
    case Mml::MsubNode:
    case Mml::MsupNode:
    case Mml::MsubsupNode:
        LayoutScripts();
        break;
    case Mml::MunderNode:
    case Mml::MoverNode:
    case Mml::MunderoverNode:
        LayoutUnderOver();
        break;
    case Mml::MtableNode:
        LayoutTable();
        break;
    case Mml::MfencedNode:
        LayoutFenced();
        break;
    case Mml::MspaceNode:
        LayoutSpace();
        break;
    case Mml::MpaddedNode:
        LayoutPadded();
        break;
    case Mml::MalignMarkNode:
    case Mml::UnknownNode:
    case Mml::NoNode:
        mMyRect = QRectF();
        break;
    default:
        LayoutRow();
        break;
    }
}

// Puts the children on a common baseline, each starting where the one before ends. For widths 10
// and 15 with left = 4, the children start at 4 and 14 and the result spans 4 to 29. The caller
// decides whether that rectangle becomes mMyRect.
QRectF MmlNode::PlaceInRow(double left)
{
    double x = left;
    double top = 0;
    double bottom = 0;
    bool any = false;
    for (MmlNode* child = mFirstChild; child; child = child->mNextSibling) {
        const QRectF rect = child->mMyRect;
        // Subtracting rect.left() makes the box's left edge, not its origin, land on x.
        child->mRelOrigin = QPointF(x - rect.left(), 0);
        if (child->mNodeType == Mml::UnknownNode)
            continue;
        x += rect.width();
        // The first box sets the limits outright. Starting from 0 would stretch the result to the
        // baseline even when every box lies above it, as with a bottom of -3.
        top = any ? std::min(top, rect.top()) : rect.top();
        bottom = any ? std::max(bottom, rect.bottom()) : rect.bottom();
        any = true;
    }
    // With nothing to measure, the font's ascent and descent give an empty row or cell the height
    // of a text line at zero width.
    if (!any) {
        const QFontMetricsF metrics(mFont);
        top = -metrics.ascent();
        bottom = metrics.descent();
    }
    return QRectF(left, top, x - left, bottom - top);
}

void MmlNode::LayoutText()
{
    const QFontMetricsF metrics(mFont);
    double width = metrics.horizontalAdvance(mText);
    // A slanted last letter leans past its advance.
    if (mFont.italic() && !mText.isEmpty())
        width += metrics.xHeight() * 0.15;
    mMyRect = QRectF(0, -metrics.ascent(), width, metrics.ascent() + metrics.descent());
}

void MmlNode::LayoutToken()
{
    mMyRect = PlaceInRow(0);
}

void MmlNode::LayoutRow()
{
    mMyRect = PlaceInRow(0);
}

// An explicit form attribute wins; otherwise the position in the row decides. In an mrow holding
// "-" and "x" the minus has no previous sibling and is prefix, while between two operands it is
// infix. An operator alone in its row, or outside a row-like parent, counts as infix.
int MmlNode::OperatorForm() const
{
    const QString form = GetAttribute(QStringLiteral("form")).trimmed();
    if (form == QLatin1String("prefix"))
        return MmlOperators::Prefix;
    if (form == QLatin1String("postfix"))
        return MmlOperators::Postfix;
    if (form == QLatin1String("infix"))
        return MmlOperators::Infix;
    if (!mParent || !MmlIsRowLike(mParent->mNodeType) || mParent->GetChildCount() < 2)
        return MmlOperators::Infix;
    if (!mPreviousSibling)
        return MmlOperators::Prefix;
    if (!mNextSibling)
        return MmlOperators::Postfix;
    return MmlOperators::Infix;
}

bool MmlNode::IsStretchyOperator() const
{
    return mNodeType == Mml::MoNode && MmlOperators::IsStretchy(this);
}

// Surrounds the operator's text with space on both sides and resets any earlier stretching, so a
// new Layout starts from the natural size. The text child's origin ends up at leftSpace, which
// painting reads back to find where the glyph starts.
void MmlNode::LayoutOperator()
{
    double left = 0;
    double right = 0;
    MmlOperators::Spacing(this, OperatorForm(), &left, &right);
    // Operators in scripts sit closer.
    if (mScriptLevel > 0) {
        left /= 2;
        right /= 2;
    }
    const double em = Em();
    // Spacing values count eighteenths of an em: with an em of 18 pixels, 5 gives 5 pixels, or 2.5
    // in a script. An lspace or rspace attribute replaces this default without being halved, and a
    // negative one becomes 0.
    const double leftSpace = std::max(0.0, LengthAttribute(QStringLiteral("lspace"), em * left / 18, em));
    const double rightSpace = std::max(0.0, LengthAttribute(QStringLiteral("rspace"), em * right / 18, em));
    const QRectF content = PlaceInRow(leftSpace);
    mMyRect = QRectF(0, content.top(), leftSpace + content.width() + rightSpace, content.height());
    const QFontMetricsF metrics(mFont);
    // The ink box is tighter than the font-height rectangle. It is what stretching compares with
    // the row and scales, so it is shifted by leftSpace to stay in the node's own coordinates.
    mNaturalInk = metrics.tightBoundingRect(GetTokenText()).translated(leftSpace, 0);
    mStretched = false;
}

// Measures the siblings that do not stretch and gives each stretchy operator a band covering them.
// Widths are left alone, so no horizontal position changes here. The operators' own boxes are kept
// out of the measurement, since they would otherwise help set the height they are to match.
void MmlNode::StretchRowOperators()
{
    double ascent = 0;
    double descent = 0;
    bool any = false;
    for (const MmlNode* child = mFirstChild; child; child = child->mNextSibling) {
        if (child->IsStretchyOperator() || child->mNodeType == Mml::UnknownNode)
            continue;
        const QRectF rect = child->mMyRect;
        ascent = any ? std::max(ascent, -rect.top()) : -rect.top();
        descent = any ? std::max(descent, rect.bottom()) : rect.bottom();
        any = true;
    }
    // A row made up of stretchy operators alone has nothing to match, so they stay at natural
    // size.
    if (!any)
        return;
    for (MmlNode* child = mFirstChild; child; child = child->mNextSibling) {
        if (!child->IsStretchyOperator() || child->mNaturalInk.isEmpty())
            continue;
        // Fences grow evenly about the axis.
        const double axis = child->Axis();
        // The larger distance from the axis is used on both sides. With ascent 20, descent 4 and
        // axis 5, half is max(15, 9) = 15 and the band runs from -20 to 10, centred on -5.
        const double half = std::max(ascent - axis, descent + axis);
        const double top = -axis - half;
        const double bottom = -axis + half;
        // Operators grow but do not shrink: a band no taller than the natural ink leaves the glyph
        // as it is.
        if (bottom - top <= child->mNaturalInk.height())
            continue;
        const QRectF natural = child->mMyRect;
        // The rectangle becomes the union of the old box and the band, so the row's height cannot
        // drop below the operator's font height. mDecoration holds the band itself, the target the
        // ink is scaled to.
        child->mMyRect = QRectF(natural.left(), std::min(natural.top(), top), natural.width(),
            std::max(natural.bottom(), bottom) - std::min(natural.top(), top));
        child->mDecoration = QRectF(child->mNaturalInk.left(), top, child->mNaturalInk.width(), bottom - top);
        child->mStretched = true;
    }
}

// The keywords scale the normal rule, and other text is read as a length, with the normal rule as
// both its reference and the result when it cannot be read. With a rule of 1 and an em of 16,
// "thick" gives 2, a length of 40 pixels is cut to 16 and a negative one becomes 0, which paints
// no bar.
double MmlNode::FractionThickness() const
{
    const double normal = RuleThickness();
    const QString text = GetAttribute(QStringLiteral("linethickness")).trimmed();
    if (text.isEmpty() || text == QLatin1String("medium"))
        return normal;
    if (text == QLatin1String("thin"))
        return normal / 2;
    if (text == QLatin1String("thick"))
        return normal * 2;
    bool ok = false;
    const double pixels = MmlLength::ToPixels(text, Em(), Ex(), normal, mDocument->GetPixelsPerPoint(), &ok);
    return ok ? std::clamp(pixels, 0.0, Em()) : normal;
}

void MmlNode::LayoutFraction()
{
    MmlNode* numerator = mFirstChild;
    MmlNode* denominator = numerator ? numerator->mNextSibling : nullptr;
    // A fraction lacking one of its two parts is laid out as a plain row, without computing a bar.
    if (!numerator || !denominator) {
        mMyRect = PlaceInRow(0);
        return;
    }
    const double thickness = FractionThickness();
    const double axis = Axis();
    const double gap = std::max(RuleThickness(), Em() * (mDisplayStyle ? 0.15 : 0.1));
    const double pad = Em() * 0.1;
    const QRectF top = numerator->mMyRect;
    const QRectF bottom = denominator->mMyRect;
    const double width = std::max(top.width(), bottom.width()) + 2 * pad;
    // Both parts are placed from the bar, which is centred on the axis. With axis 5, thickness 1
    // and gap 2, the numerator's bottom edge is at -7.5 and the denominator's top edge at -2.5.
    const double numeratorBottom = -axis - thickness / 2 - gap;
    const double denominatorTop = -axis + thickness / 2 + gap;
    numerator->mRelOrigin
        = QPointF(MmlAlignedOffset(GetAttribute(QStringLiteral("numalign")), top.width(), width - 2 * pad)
                + pad - top.left(),
            numeratorBottom - top.bottom());
    denominator->mRelOrigin = QPointF(
        MmlAlignedOffset(GetAttribute(QStringLiteral("denomalign")), bottom.width(), width - 2 * pad) + pad
            - bottom.left(),
        denominatorTop - bottom.top());
    const double upper = numeratorBottom - top.height();
    const double lower = denominatorTop + bottom.height();
    mMyRect = QRectF(0, upper, width, lower - upper);
    // The bar reaches pad / 2 past the widest part on both sides and stops pad / 2 short of the
    // node's edges, so the bars of neighbouring fractions do not touch.
    mDecoration = QRectF(pad / 2, -axis - thickness / 2, width - pad, thickness);
}

// Leaves room for the sign to the left of the base and for the bar above it. The base stays on the
// node's baseline, so the root lines up with its neighbours. Without a base, an empty box of the
// font's height stands in for it.
void MmlNode::LayoutRoot(bool withIndex)
{
    MmlNode* base = mFirstChild;
    MmlNode* index = withIndex && base ? base->mNextSibling : nullptr;
    const double thickness = RuleThickness();
    const double gap = thickness + (mDisplayStyle ? Ex() * 0.25 : thickness);
    QRectF content;
    if (base) {
        content = base->mMyRect;
    } else {
        const QFontMetricsF metrics(mFont);
        content = QRectF(0, -metrics.ascent(), 0, metrics.ascent() + metrics.descent());
    }
    const double top = content.top() - gap - thickness;
    const double bottom = content.bottom() + thickness;
    const double height = bottom - top;
    // The sign widens with the height of the radicand. PaintSelf derives the same width again from
    // mDecoration's height, so both formulas have to change together.
    const double signWidth = Em() * 0.5 + height * 0.1;
    double shift = 0;
    double upper = top;
    if (index) {
        const QRectF indexRect = index->mMyRect;
        // The index may overlap the first 55% of the sign, and a wider one pushes the sign to the
        // right. With signWidth 10, an index 8 wide gives shift 2.5 and starts at 0; one 4 wide
        // gives shift 0 and starts at 1.5.
        shift = std::max(0.0, indexRect.width() - signWidth * 0.55);
        const double indexBottom = top + height * 0.5;
        index->mRelOrigin = QPointF(shift + signWidth * 0.55 - indexRect.width() - indexRect.left(),
            indexBottom - indexRect.bottom());
        // The index's bottom edge sits at half the radical's height, so a tall index can rise
        // above the bar and then sets the node's top.
        upper = std::min(top, indexBottom - indexRect.height());
    }
    if (base)
        base->mRelOrigin = QPointF(shift + signWidth - content.left(), 0);
    const double width = shift + signWidth + content.width() + thickness * 2;
    mMyRect = QRectF(0, upper, width, bottom - upper);
    mDecoration = QRectF(shift, top, width - shift, height);
}

void MmlNode::LayoutScripts()
{
    MmlNode* base = mFirstChild;
    if (!base) {
        mMyRect = PlaceInRow(0);
        return;
    }
    // Children come in the order base, subscript, superscript, except in msup, whose second child
    // is the superscript. Missing scripts stay null and are skipped below.
    MmlNode* sub = mNodeType == Mml::MsupNode ? nullptr : base->mNextSibling;
    MmlNode* sup = mNodeType == Mml::MsupNode ? base->mNextSibling : (sub ? sub->mNextSibling : nullptr);
    if (mNodeType == Mml::MsubNode)
        sup = nullptr;
    const QRectF baseRect = base->mMyRect;
    const double xHeight = Ex();
    const double em = Em();
    base->mRelOrigin = QPointF(-baseRect.left(), 0);
    double supShift = 0;
    double subShift = 0;
    if (sup) {
        const QRectF rect = sup->mMyRect;
        // The superscript's baseline rises with the top of the base, but by at least enough to
        // keep its bottom edge 0.45 x-heights above the baseline. For a base top of -20, a script
        // from -8 to 2 and an x-height of 6, the shift is max(15.6, 4.7) = 15.6.
        supShift = std::max(-baseRect.top() + rect.top() * 0.55, xHeight * 0.45 + rect.bottom());
        supShift = LengthAttribute(QStringLiteral("superscriptshift"), supShift, em);
    }
    if (sub) {
        const QRectF rect = sub->mMyRect;
        subShift = std::max({ baseRect.bottom() * 0.8, -rect.top() - xHeight * 0.8, em * 0.15 });
        subShift = LengthAttribute(QStringLiteral("subscriptshift"), subShift, em);
    }
    if (sub && sup) {
        // Distance from the superscript's bottom to the subscript's top. If these lie at -4 and -3
        // and the rule is 0.5, the clearance is 1 and the least is 2, so the subscript drops by 1.
        // This runs after the attributes are read, so even an explicit subscriptshift can be
        // increased, while the superscript stays put.
        const double clearance = (subShift + sub->mMyRect.top()) - (-supShift + sup->mMyRect.bottom());
        const double least = 4 * RuleThickness();
        if (clearance < least)
            subShift += least - clearance;
    }
    const double scriptX = baseRect.width() + em * 0.05;
    double width = baseRect.width();
    double top = baseRect.top();
    double bottom = baseRect.bottom();
    for (MmlNode* script : { sub, sup }) {
        if (!script)
            continue;
        const QRectF rect = script->mMyRect;
        const double shift = script == sup ? -supShift : subShift;
        script->mRelOrigin = QPointF(scriptX - rect.left(), shift);
        width = std::max(width, scriptX + rect.width() + em * 0.05);
        top = std::min(top, shift + rect.top());
        bottom = std::max(bottom, shift + rect.bottom());
    }
    mMyRect = QRectF(0, top, width, bottom - top);
}

void MmlNode::LayoutUnderOver()
{
    MmlNode* base = mFirstChild;
    if (!base) {
        mMyRect = PlaceInRow(0);
        return;
    }
    // munderover lists base, under, over, whereas mover's second child is the over part. All parts
    // are centred in the widest one's width, and the base keeps y = 0, so its baseline is the
    // baseline of the whole node.
    MmlNode* under = mNodeType == Mml::MoverNode ? nullptr : base->mNextSibling;
    MmlNode* over
        = mNodeType == Mml::MoverNode ? base->mNextSibling : (under ? under->mNextSibling : nullptr);
    if (mNodeType == Mml::MunderNode)
        over = nullptr;
    const double em = Em();
    const QRectF baseRect = base->mMyRect;
    double width = baseRect.width();
    for (const MmlNode* script : { under, over }) {
        if (script)
            width = std::max(width, script->mMyRect.width());
    }
    base->mRelOrigin = QPointF((width - baseRect.width()) / 2 - baseRect.left(), 0);
    double top = baseRect.top();
    double bottom = baseRect.bottom();
    if (over) {
        const QRectF rect = over->mMyRect;
        const double gap
            = em * (GetAttribute(QStringLiteral("accent")).trimmed() == QLatin1String("true") ? 0.05 : 0.1);
        over->mRelOrigin
            = QPointF((width - rect.width()) / 2 - rect.left(), baseRect.top() - gap - rect.bottom());
        top = baseRect.top() - gap - rect.height();
    }
    if (under) {
        const QRectF rect = under->mMyRect;
        const double gap = em * 0.1;
        under->mRelOrigin
            = QPointF((width - rect.width()) / 2 - rect.left(), baseRect.bottom() + gap - rect.top());
        bottom = baseRect.bottom() + gap + rect.height();
    }
    mMyRect = QRectF(0, top, width, bottom - top);
}

// Measures all cells first, since a column's width and a row's height depend on every cell in
// them, and then places rows and cells on the resulting grid. It replaces the positions that each
// mtr gave its cells when it was laid out as a plain row.
void MmlNode::LayoutTable()
{
    std::vector<MmlNode*> rows;
    for (MmlNode* row = mFirstChild; row; row = row->mNextSibling) {
        if (row->mNodeType == Mml::MtrNode)
            rows.push_back(row);
    }
    const double em = Em();
    const double ex = Ex();
    const bool framed = !GetAttribute(QStringLiteral("frame")).isEmpty()
        && GetAttribute(QStringLiteral("frame")).trimmed() != QLatin1String("none");
    double frameX = 0;
    double frameY = 0;
    if (framed) {
        // The first entry is the horizontal space and the second the vertical one; a single entry
        // serves for both. Without a frame both stay 0.
        const QString spacing = GetAttribute(QStringLiteral("framespacing"), QStringLiteral("0.4em 0.5ex"));
        frameX = std::max(0.0,
            MmlLength::ToPixels(
                MmlListEntry(spacing, 0, QString()), em, ex, em, mDocument->GetPixelsPerPoint(), nullptr));
        frameY = std::max(0.0,
            MmlLength::ToPixels(
                MmlListEntry(spacing, 1, QString()), em, ex, ex, mDocument->GetPixelsPerPoint(), nullptr));
    }
    const QString columnSpacing = GetAttribute(QStringLiteral("columnspacing"), QStringLiteral("0.8em"));
    const QString rowSpacing = GetAttribute(QStringLiteral("rowspacing"), QStringLiteral("1.0ex"));
    const QString columnAlign = GetAttribute(QStringLiteral("columnalign"));

    std::vector<double> widths;
    std::vector<double> ascents(rows.size(), 0);
    std::vector<double> descents(rows.size(), 0);
    for (size_t r = 0; r < rows.size(); ++r) {
        size_t column = 0;
        for (const MmlNode* cell = rows[r]->mFirstChild; cell; cell = cell->mNextSibling) {
            if (cell->mNodeType != Mml::MtdNode)
                continue;
            // Columns are met one after another, so adding a single width is enough. Rows may
            // differ in length; a shorter one leaves its last columns empty.
            if (widths.size() <= column)
                widths.push_back(0);
            widths[column] = std::max(widths[column], cell->mMyRect.width());
            ascents[r] = std::max(ascents[r], -cell->mMyRect.top());
            descents[r] = std::max(descents[r], cell->mMyRect.bottom());
            ++column;
        }
    }
    auto spacingAt = [&](const QString& list, size_t index, double reference) {
        return std::max(0.0,
            MmlLength::ToPixels(MmlListEntry(list, int(index), QString()), em, ex, reference,
                mDocument->GetPixelsPerPoint(), nullptr));
    };
    // With widths 10 and 20, a gap of 5 and frameX 2, the columns start at 2 and 17 and the table
    // is 17 + 20 + 2 = 39 wide.
    std::vector<double> lefts(widths.size(), frameX);
    for (size_t c = 1; c < widths.size(); ++c)
        lefts[c] = lefts[c - 1] + widths[c - 1] + spacingAt(columnSpacing, c - 1, em);
    const double width = widths.empty() ? 2 * frameX : lefts.back() + widths.back() + frameX;

    double height = frameY;
    std::vector<double> baselines(rows.size(), 0);
    for (size_t r = 0; r < rows.size(); ++r) {
        if (r > 0)
            height += spacingAt(rowSpacing, r - 1, ex);
        // Baselines are measured from the table's top edge here and become relative to the table's
        // own baseline once top is added.
        baselines[r] = height + ascents[r];
        height += ascents[r] + descents[r];
    }
    height += frameY;
    if (rows.empty())
        height = std::max(height, ex);
    // The table's middle sits on the axis.
    const double top = -Axis() - height / 2;

    for (size_t r = 0; r < rows.size(); ++r) {
        MmlNode* row = rows[r];
        row->mRelOrigin = QPointF(0, top + baselines[r]);
        row->mMyRect = QRectF(0, -ascents[r], width, ascents[r] + descents[r]);
        const QString rowAlign = row->GetAttribute(QStringLiteral("columnalign"));
        size_t column = 0;
        for (MmlNode* cell = row->mFirstChild; cell; cell = cell->mNextSibling) {
            if (cell->mNodeType != Mml::MtdNode) {
                cell->mRelOrigin = QPointF();
                continue;
            }
            // The cell's own alignment comes first, then the row's list, then the table's. Because
            // a list repeats its last entry, a non-empty row list covers all columns and the
            // table's list is not consulted. With none of them set, the cell is centred.
            QString align = cell->GetAttribute(QStringLiteral("columnalign"));
            if (align.isEmpty())
                align
                    = MmlListEntry(rowAlign, int(column), MmlListEntry(columnAlign, int(column), QString()));
            // The content's rectangle has to be read before the cell's is replaced by the full
            // grid box below. The alignment moves the cell's children and not the cell, so a
            // cell's background fills its whole column width and row height.
            const QRectF content = cell->mMyRect;
            const double offset = MmlAlignedOffset(align.trimmed(), content.width(), widths[column]);
            for (MmlNode* child = cell->mFirstChild; child; child = child->mNextSibling)
                child->mRelOrigin += QPointF(offset - content.left(), 0);
            cell->mRelOrigin = QPointF(lefts[column], 0);
            cell->mMyRect = QRectF(0, -ascents[r], widths[column], ascents[r] + descents[r]);
            ++column;
        }
    }
    mMyRect = QRectF(0, top, width, height);
}

// Reserves width for the fences and separators, which have no nodes of their own. PaintFences
// reads the same attributes with the same defaults and draws into these gaps, so the two have to
// stay in step.
void MmlNode::LayoutFenced()
{
    const QFontMetricsF metrics(mFont);
    const QString open = GetAttribute(QStringLiteral("open"), QStringLiteral("("));
    const QString close = GetAttribute(QStringLiteral("close"), QStringLiteral(")"));
    QString separators = GetAttribute(QStringLiteral("separators"), QStringLiteral(","));
    separators.remove(QLatin1Char(' '));
    const double thin = Em() * 3 / 18;
    double x = metrics.horizontalAdvance(open);
    double ascent = metrics.ascent();
    double descent = metrics.descent();
    int index = 0;
    for (MmlNode* child = mFirstChild; child; child = child->mNextSibling, ++index) {
        const QRectF rect = child->mMyRect;
        child->mRelOrigin = QPointF(x - rect.left(), 0);
        x += rect.width();
        ascent = std::max(ascent, -rect.top());
        descent = std::max(descent, rect.bottom());
        // A separator follows each child but the last, with a thin space after it, and the last
        // character repeats: ";," among four children gives ";", "," and ",".
        if (child->mNextSibling && !separators.isEmpty())
            x += metrics.horizontalAdvance(separators.at(std::min(index, int(separators.size()) - 1))) + thin;
    }
    x += metrics.horizontalAdvance(close);
    const double axis = Axis();
    // The box is symmetric about the axis because the fences fill its full height. With ascent 12,
    // descent 7 and axis 4, half is max(8, 11) = 11 and the box runs from -15 to 7.
    const double half = std::max(ascent - axis, descent + axis);
    mMyRect = QRectF(0, -axis - half, x, 2 * half);
}

void MmlNode::LayoutSpace()
{
    const double em = Em();
    const double width = std::max(0.0, LengthAttribute(QStringLiteral("width"), 0, em));
    const double height = std::max(0.0, LengthAttribute(QStringLiteral("height"), 0, em));
    const double depth = std::max(0.0, LengthAttribute(QStringLiteral("depth"), 0, em));
    // height extends above the baseline and depth below it: 10 and 3 give a box from -10 to 3.
    mMyRect = QRectF(0, -height, width, height + depth);
}

void MmlNode::LayoutPadded()
{
    const double em = Em();
    // A leading sign makes the value a change to the natural size, otherwise it replaces it. With
    // size 20, a signed value of +5 pixels gives 25, -30 is held at 0, and an unsigned 5 gives 5.
    // Absent or unreadable text keeps the size.
    auto padded = [&](const QString& name, double size) {
        const QString text = GetAttribute(name).trimmed();
        if (text.isEmpty())
            return size;
        bool ok = false;
        const double pixels = MmlLength::ToPixels(text, em, Ex(), size, mDocument->GetPixelsPerPoint(), &ok);
        if (!ok)
            return size;
        const bool relative = text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-'));
        return std::max(0.0, relative ? size + pixels : pixels);
    };
    // PlaceInRow sets the children's origins anew, so adding leftSpace below does not build up
    // over the two passes. The attributes change the box that neighbours see, not the size of the
    // children, which may reach beyond it.
    const QRectF content = PlaceInRow(0);
    const double leftSpace = padded(QStringLiteral("lspace"), 0);
    for (MmlNode* child = mFirstChild; child; child = child->mNextSibling)
        child->mRelOrigin += QPointF(leftSpace, 0);
    const double width = padded(QStringLiteral("width"), content.width());
    const double height = padded(QStringLiteral("height"), -content.top());
    const double depth = padded(QStringLiteral("depth"), content.bottom());
    mMyRect = QRectF(0, -height, std::max(width, leftSpace), height + depth);
}
