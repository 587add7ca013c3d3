/*
 * Implements a formula node: the child list it owns, its attribute lookups and the style worked
 * out from its place in the tree. ComputeStyle takes size, script level, colour and variant from
 * the parent, or from the document at the root, so a parent has to be styled before its children.
 * The measuring helpers, such as Em and LengthAttribute, read the font that ComputeStyle has set
 * and give pixels.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/mathml/MmlNode.h"

#include "_OrvikGUILib/CrossPlatform/widgets/mathml/MmlDocument.h"
#include "_OrvikGUILib/CrossPlatform/widgets/mathml/MmlLength.h"
#include "_OrvikGUILib/CrossPlatform/widgets/mathml/MmlOperators.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

// Size factor of one script level: 10 points become 7.1 at level 1 and about 5 at level 2.
constexpr double MmlScriptSizeMultiplier = 0.71;
constexpr double MmlLargestPointSize = 400;
constexpr double MmlSmallestPointSize = 1;
constexpr int MmlLargestScriptLevel = 16;

// Maps a mathvariant value to the font family and the two style flags that stand for it.
struct MmlVariant
{
    const char* mName;
    Mml::FontFamily mFamily;
    bool mBold;
    bool mItalic;
};

constexpr MmlVariant MmlVariants[] = {
    { "normal", Mml::NormalFamily, false, false },
    { "bold", Mml::NormalFamily, true, false },
    { "italic", Mml::NormalFamily, false, true },
    { "bold-italic", Mml::NormalFamily, true, true },
    { "double-struck", Mml::DoubleStruckFamily, false, false },
    { "bold-fraktur", Mml::FrakturFamily, true, false },
    { "fraktur", Mml::FrakturFamily, false, false },
    { "script", Mml::ScriptFamily, false, false },
    { "bold-script", Mml::ScriptFamily, true, false },
    { "sans-serif", Mml::SansSerifFamily, false, false },
    { "bold-sans-serif", Mml::SansSerifFamily, true, false },
    { "sans-serif-italic", Mml::SansSerifFamily, false, true },
    { "sans-serif-bold-italic", Mml::SansSerifFamily, true, true },
    { "monospace", Mml::MonospaceFamily, false, false },
};

// Only lower case "true" counts, with white space around it allowed; an empty or missing value is
// false.
bool MmlIsTrue(const QString& value)
{
    return value.trimmed() == QLatin1String("true");
}

// Counts from 0, so the base of a script or the numerator of a fraction has index 0.
int MmlIndexAmongSiblings(const MmlNode* node)
{
    int index = 0;
    for (const MmlNode* sibling = node->GetPreviousSibling(); sibling;
         sibling = sibling->GetPreviousSibling())
        ++index;
    return index;
}

} // namespace

MmlNode::MmlNode(Mml::NodeType type, MmlDocument* document, const MmlAttributeMap& attributes)
    : mNodeType(type)
    , mDocument(document)
    , mAttributes(attributes)
{
}

// Deletes the whole subtree. The node does not unlink itself from its parent, so a node deleted on
// its own must be a root or detached.
MmlNode::~MmlNode()
{
    MmlNode* child = mFirstChild;
    while (child) {
        // The link is read before the child that holds it is gone.
        MmlNode* next = child->mNextSibling;
        delete child;
        child = next;
    }
}

QString MmlNode::GetAttribute(const QString& name, const QString& fallback) const
{
    return mAttributes.value(name, fallback);
}

// Decided by the first child and not by the element's kind, so an element such as an empty mi is
// no token here.
bool MmlNode::IsToken() const
{
    return mFirstChild && mFirstChild->mNodeType == Mml::TextNode;
}

QString MmlNode::GetTokenText() const
{
    QString text;
    for (const MmlNode* child = mFirstChild; child; child = child->mNextSibling) {
        if (child->mNodeType == Mml::TextNode)
            text += child->mText;
    }
    return text;
}

// Adds up the origins from this node to just below the root, then shifts by the root's top left.
// With a root at (0, -12), a child at origin (10, 0) whose own rectangle starts at (0, -8) lands
// at (10, 4).
QRectF MmlNode::GetDocumentRect() const
{
    QPointF origin;
    const MmlNode* node = this;
    for (; node->mParent; node = node->mParent)
        origin += node->mRelOrigin;
    // The root's own rectangle starts at the formula's top left.
    return mMyRect.translated(origin - node->mMyRect.topLeft());
}

MmlNode* MmlNode::GetLastChild() const
{
    MmlNode* child = mFirstChild;
    while (child && child->mNextSibling)
        child = child->mNextSibling;
    return child;
}

int MmlNode::GetChildCount() const
{
    int count = 0;
    for (const MmlNode* child = mFirstChild; child; child = child->mNextSibling)
        ++count;
    return count;
}

// Takes ownership of the child. It must be detached already, since the list of a former parent is
// not changed here.
void MmlNode::AppendChild(MmlNode* child)
{
    if (!child)
        return;
    child->mParent = this;
    child->mNextSibling = nullptr;
    child->mPreviousSibling = GetLastChild();
    if (child->mPreviousSibling)
        child->mPreviousSibling->mNextSibling = child;
    else
        mFirstChild = child;
}

// Hands the children over to the caller, who then owns them. Their sibling links stay, so the list
// can still be walked from the returned first child.
MmlNode* MmlNode::TakeChildren()
{
    MmlNode* first = mFirstChild;
    for (MmlNode* child = first; child; child = child->mNextSibling)
        child->mParent = nullptr;
    mFirstChild = nullptr;
    return first;
}

QString MmlNode::InheritedAttribute(const QString& name) const
{
    for (const MmlNode* node = this; node; node = node->mParent) {
        // Of the ancestors only mstyle passes attributes down. The nearest one that has the
        // attribute wins, even with an empty value.
        if (node == this || node->mNodeType == Mml::MstyleNode) {
            const auto found = node->mAttributes.constFind(name);
            if (found != node->mAttributes.constEnd())
                return found.value();
        }
    }
    return QString();
}

void MmlNode::ComputeStyle()
{
    const MmlNode* parent = mParent;
    const double parentSize = parent ? parent->mFont.pointSizeF() : double(mDocument->GetBaseFontPointSize());
    const int parentLevel = parent ? parent->mScriptLevel : 0;
    mDisplayStyle = parent ? parent->mDisplayStyle : true;
    mColor = parent ? parent->mColor : mDocument->GetForegroundColor();
    mVariant = parent ? parent->mVariant : QString();
    // Unlike the colour, the background is not inherited.
    mBackground = QColor();
    int level = parentLevel;

    if (parent) {
        const int index = MmlIndexAmongSiblings(this);
        switch (parent->mNodeType) {
        case Mml::MsubNode:
        case Mml::MsupNode:
        case Mml::MsubsupNode:
            // The base keeps the parent's level and display style; only the scripts shrink.
            if (index > 0) {
                ++level;
                mDisplayStyle = false;
            }
            break;
        case Mml::MunderNode:
        case Mml::MoverNode:
        case Mml::MunderoverNode: {
            // The children are base, under, over, except in mover, where index 1 is already the
            // over part.
            const bool over = index == 2 || (index == 1 && parent->mNodeType == Mml::MoverNode);
            const QString accent
                = parent->GetAttribute(over ? QStringLiteral("accent") : QStringLiteral("accentunder"));
            // A part marked as an accent keeps the size of its base.
            if (index > 0 && !MmlIsTrue(accent)) {
                ++level;
                mDisplayStyle = false;
            }
            break;
        }
        case Mml::MfracNode:
            // A fraction in display style keeps its parts at full size but takes display style
            // from them. A fraction inside it therefore puts its own parts one level down.
            if (!parent->mDisplayStyle)
                ++level;
            mDisplayStyle = false;
            break;
        case Mml::MrootNode:
            // Index 1 is the root's degree, two levels down; the radicand at index 0 is unchanged.
            if (index == 1) {
                level += 2;
                mDisplayStyle = false;
            }
            break;
        default:
            break;
        }
    }
    if (mNodeType == Mml::MtableNode)
        mDisplayStyle = false;
    // Any value but "inline", and also a missing one, gives display style.
    if (mNodeType == Mml::MathNode && !parent)
        mDisplayStyle = GetAttribute(QStringLiteral("display")) != QLatin1String("inline");

    // The node's own attributes come after the rules of position, so they override them.
    const QString displayStyle = GetAttribute(QStringLiteral("displaystyle"));
    if (!displayStyle.isEmpty())
        mDisplayStyle = MmlIsTrue(displayStyle);
    const QString scriptLevel = GetAttribute(QStringLiteral("scriptlevel")).trimmed();
    if (!scriptLevel.isEmpty()) {
        bool ok = false;
        const int value = scriptLevel.toInt(&ok);
        // A sign makes the value relative: at level 2, "+1" gives 3 while "1" gives 1.
        if (ok)
            level = scriptLevel.startsWith(QLatin1Char('+')) || scriptLevel.startsWith(QLatin1Char('-'))
                ? level + value
                : value;
    }
    level = std::clamp(level, -MmlLargestScriptLevel, MmlLargestScriptLevel);

    // Scripts shrink by the multiplier per level, never below half the base size nor above the parent.
    double size = parentSize * std::pow(MmlScriptSizeMultiplier, level - parentLevel);
    // With a base of 10 the floor is 5: a script of a 5.04 point parent would be 3.58 and becomes
    // 5. If the parent is only 4, the script stays at 4 and does not grow.
    if (level > parentLevel)
        size = std::max(size, std::min(parentSize, mDocument->GetBaseFontPointSize() * 0.5));
    mScriptLevel = level;

    QString sizeText = GetAttribute(QStringLiteral("mathsize"));
    if (sizeText.isEmpty())
        sizeText = GetAttribute(QStringLiteral("fontsize"));
    sizeText = sizeText.trimmed();
    if (sizeText == QLatin1String("small")) {
        size *= MmlScriptSizeMultiplier;
    } else if (sizeText == QLatin1String("big")) {
        size /= MmlScriptSizeMultiplier;
    } else if (!sizeText.isEmpty() && sizeText != QLatin1String("normal")) {
        // mFont is not set for this node yet, so em and ex come from the size computed so far,
        // with ex taken as half an em. "150%" and "1.5" both enlarge that size by half.
        const double pixelsPerPoint = mDocument->GetPixelsPerPoint();
        bool ok = false;
        const double pixels = MmlLength::ToPixels(sizeText, size * pixelsPerPoint,
            size * pixelsPerPoint * 0.5, size * pixelsPerPoint, pixelsPerPoint, &ok);
        if (ok && pixels > 0)
            size = pixels / pixelsPerPoint;
    }

    QString color = GetAttribute(QStringLiteral("mathcolor"));
    if (color.isEmpty())
        color = GetAttribute(QStringLiteral("color"));
    // A colour that cannot be read leaves the inherited one in place.
    if (!color.isEmpty() && QColor::isValidColor(color.trimmed()))
        mColor = QColor(color.trimmed());
    QString background = GetAttribute(QStringLiteral("mathbackground"));
    if (background.isEmpty())
        background = GetAttribute(QStringLiteral("background"));
    if (!background.isEmpty() && QColor::isValidColor(background.trimmed()))
        mBackground = QColor(background.trimmed());
    const QString variant = GetAttribute(QStringLiteral("mathvariant")).trimmed();
    if (!variant.isEmpty())
        mVariant = variant;

    Mml::FontFamily family = Mml::NormalFamily;
    bool bold = false;
    bool italic = false;
    QString familyName;
    if (mNodeType == Mml::TextNode && parent) {
        // The parent's font is taken as it is, with the variant and the operator enlargement
        // already in it, so neither is applied twice.
        mFont = parent->mFont;
    } else {
        if (Mml::IsTokenType(mNodeType)) {
            if (mVariant.isEmpty()) {
                // A single letter identifier is a variable: italic unless it says otherwise.
                const QString text = GetTokenText();
                // Counting code points lets a letter stored as a surrogate pair pass as one. A
                // variant, whether own or inherited, switches this rule off.
                italic = mNodeType == Mml::MiNode && text.toUcs4().size() == 1;
            }
            for (const MmlVariant& entry : MmlVariants) {
                if (mVariant == QLatin1String(entry.mName)) {
                    family = entry.mFamily;
                    bold = entry.mBold;
                    italic = entry.mItalic;
                }
            }
            // fontweight and fontstyle override the variant's flags. Another value than "bold" or
            // "italic" switches the flag off.
            const QString weight = InheritedAttribute(QStringLiteral("fontweight")).trimmed();
            if (!weight.isEmpty())
                bold = weight == QLatin1String("bold");
            const QString style = InheritedAttribute(QStringLiteral("fontstyle")).trimmed();
            if (!style.isEmpty())
                italic = style == QLatin1String("italic");
            familyName = InheritedAttribute(QStringLiteral("fontfamily")).trimmed();
            if (mNodeType == Mml::MoNode && mDisplayStyle && MmlOperators::IsLargeOperator(this))
                size *= 1.4;
        }
        if (familyName.isEmpty())
            familyName = mDocument->GetFontName(family);
        mFont = QFont(familyName);
        // Nested "big" sizes could grow without end, and QFont needs a size above zero.
        mFont.setPointSizeF(std::clamp(size, MmlSmallestPointSize, MmlLargestPointSize));
        mFont.setBold(bold);
        mFont.setItalic(italic);
        // Unhinted outlines scale evenly, so that a formula shrinks in proportion to its size.
        mFont.setHintingPreference(QFont::PreferNoHinting);
    }
}

// 12 points at 96 / 72 pixels per point make 16 pixels.
double MmlNode::Em() const
{
    return mFont.pointSizeF() * mDocument->GetPixelsPerPoint();
}

double MmlNode::Ex() const
{
    return QFontMetricsF(mFont).xHeight();
}

// Height of the formula's middle line above the baseline, taken from the font's strike-out line,
// or half the x-height if the font gives none.
double MmlNode::Axis() const
{
    const QFontMetricsF metrics(mFont);
    const double strikeOut = metrics.strikeOutPos();
    return strikeOut > 0 ? strikeOut : metrics.xHeight() * 0.5;
}

// An em of 50 pixels gives 3; below about 17 pixels the rule stays at 1 so that it does not fade.
double MmlNode::RuleThickness() const
{
    return std::max(1.0, Em() * 0.06);
}

// The fallback serves both a missing attribute and one that is no length. Em and Ex depend on the
// node's font, so ComputeStyle must have run.
double MmlNode::LengthAttribute(const QString& name, double fallback, double reference) const
{
    const QString text = GetAttribute(name);
    if (text.isEmpty())
        return fallback;
    bool ok = false;
    const double pixels
        = MmlLength::ToPixels(text, Em(), Ex(), reference, mDocument->GetPixelsPerPoint(), &ok);
    return ok ? pixels : fallback;
}
