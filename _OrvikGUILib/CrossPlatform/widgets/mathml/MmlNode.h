#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/mathml/MmlNodeTypes.h"

#include <QColor>
#include <QFont>
#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QString>

class MmlDocument;
class QPainter;

using MmlAttributeMap = QMap<QString, QString>;

// One node of a formula: its kind, the attributes of its element (sorted by name, unknown ones kept),
// the text of a text node, and its place after layout. Each node owns its children; the document owns
// the root. Geometry: the node's own rectangle is relative to its origin, which lies on its baseline at
// its left; its relative origin is that origin in its parent's coordinates. Layout runs top-down for the
// style (fonts, colours, script level) and bottom-up for the geometry; Stretch then stretches the
// operators and fences of each row to the row's height. Main thread only.
class MmlNode
{
public:
    MmlNode(Mml::NodeType type, MmlDocument* document, const MmlAttributeMap& attributes);
    ~MmlNode();
    MmlNode(const MmlNode&) = delete;
    MmlNode& operator=(const MmlNode&) = delete;

    Mml::NodeType GetNodeType() const { return mNodeType; }
    const MmlAttributeMap& GetAttributes() const { return mAttributes; }
    // The node's own attribute, or the fallback.
    QString GetAttribute(const QString& name, const QString& fallback = QString()) const;
    // The text of a text node.
    const QString& GetText() const { return mText; }
    void SetText(const QString& text) { mText = text; }
    bool IsStretched() const { return mStretched; }
    void SetStretched(bool stretched) { mStretched = stretched; }
    // An mrow the parser made to group the children of an element that takes one argument.
    bool IsInferredRow() const { return mInferredRow; }
    void SetInferredRow(bool inferred) { mInferredRow = inferred; }
    // A node whose first child is a text node.
    bool IsToken() const;
    // The text of a token's text children.
    QString GetTokenText() const;

    const QRectF& GetMyRect() const { return mMyRect; }
    void SetMyRect(const QRectF& rect) { mMyRect = rect; }
    const QPointF& GetRelOrigin() const { return mRelOrigin; }
    void SetRelOrigin(const QPointF& origin) { mRelOrigin = origin; }
    // The own rectangle in the parent's coordinates.
    QRectF GetParentRect() const { return mMyRect.translated(mRelOrigin); }
    // The own rectangle in the document's coordinates, whose origin is the top left of the formula.
    QRectF GetDocumentRect() const;

    MmlNode* GetParent() const { return mParent; }
    MmlNode* GetFirstChild() const { return mFirstChild; }
    MmlNode* GetLastChild() const;
    MmlNode* GetNextSibling() const { return mNextSibling; }
    MmlNode* GetPreviousSibling() const { return mPreviousSibling; }
    int GetChildCount() const;
    // Links the child after the last one; the node owns it from then on.
    void AppendChild(MmlNode* child);
    // Unlinks every child and hands them over in order; the caller owns them.
    MmlNode* TakeChildren();

    // Style, then children, then the own geometry.
    void Layout();
    // Children first, then the stretchy operators of this row, then the own geometry again.
    void Stretch();
    // With the painter's origin at the parent's origin plus parentOrigin.
    void Paint(QPainter* painter, const QPointF& parentOrigin) const;

    const QFont& GetFont() const { return mFont; }
    const QColor& GetColor() const { return mColor; }
    int GetScriptLevel() const { return mScriptLevel; }
    bool IsDisplayStyle() const { return mDisplayStyle; }

private:
    void ComputeStyle();
    // The own attribute or the one an mstyle above gives.
    QString InheritedAttribute(const QString& name) const;
    // Places the children and sets the own rectangle, from the children's rectangles.
    void LayoutSelf();
    void LayoutText();
    void LayoutToken();
    void LayoutOperator();
    void LayoutRow();
    void LayoutFraction();
    void LayoutRoot(bool withIndex);
    void LayoutScripts();
    void LayoutUnderOver();
    void LayoutTable();
    void LayoutFenced();
    void LayoutSpace();
    void LayoutPadded();
    // The row's children placed side by side from x = 0; the rectangle they cover, with the font's
    // height when there are none.
    QRectF PlaceInRow(double left);
    double FractionThickness() const;
    // Stretches each stretchy operator child to the height of its non-stretchy siblings.
    void StretchRowOperators();
    // The operator's form within its row: 0 prefix, 1 infix, 2 postfix.
    int OperatorForm() const;
    bool IsStretchyOperator() const;
    // A length attribute in pixels: the default when absent or unreadable.
    double LengthAttribute(const QString& name, double fallback, double reference) const;
    double Em() const;
    double Ex() const;
    double Axis() const;
    double RuleThickness() const;

    void PaintSelf(QPainter* painter, const QPointF& origin) const;
    void PaintTableLines(QPainter* painter, const QPointF& origin) const;
    void PaintFences(QPainter* painter, const QPointF& origin) const;

    Mml::NodeType mNodeType;
    MmlDocument* mDocument;
    MmlAttributeMap mAttributes;
    QString mText;
    bool mStretched = false;
    bool mInferredRow = false;
    QRectF mMyRect;
    QPointF mRelOrigin;
    // An operator's glyph as laid out before stretching: the ink, relative to the origin.
    QRectF mNaturalInk;
    // What the node draws itself: a fraction's bar, a radical's box from its sign to the bar's end.
    QRectF mDecoration;

    MmlNode* mParent = nullptr;
    MmlNode* mFirstChild = nullptr;
    MmlNode* mNextSibling = nullptr;
    MmlNode* mPreviousSibling = nullptr;

    QFont mFont;
    QColor mColor;
    QColor mBackground;
    int mScriptLevel = 0;
    bool mDisplayStyle = false;
    // Inherited mathvariant, "" when none applies.
    QString mVariant;
};
