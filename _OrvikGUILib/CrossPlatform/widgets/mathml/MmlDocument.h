#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/mathml/MmlNode.h"

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>

class QPainter;
class QXmlStreamWriter;

// The formula kit's document: the node tree of one formula with the six font families, the base point
// size and the colours it is laid out and painted with. A copy is a deep copy of the tree, laid out
// again. Parsing refuses a formula nested deeper than MaxDepth or with more than MaxNodes nodes, since
// formulas come from the clipboard and from files. Main thread only.
class MmlDocument
{
public:
    static constexpr int MaxDepth = 64;
    static constexpr int MaxNodes = 10000;
    static constexpr int SmallestBasePointSize = 4;

    MmlDocument();
    MmlDocument(const MmlDocument& other);
    MmlDocument& operator=(const MmlDocument& other);
    ~MmlDocument();

    // Replaces the formula; on failure the document is empty and the outputs (each may be null) say
    // what and where (line and column from 1).
    bool SetContent(const QString& text, QString* errorMessage, int* errorLine, int* errorColumn);
    void Clear();
    // The root's layout, then its stretch.
    void Layout();
    // With the formula's top left at the position.
    void Paint(QPainter* painter, const QPointF& position) const;
    // Empty without a formula.
    QSizeF Size() const;
    const MmlNode* GetRoot() const { return mRoot; }

    QString GetFontName(Mml::FontFamily family) const;
    void SetFontName(Mml::FontFamily family, const QString& name);
    int GetBaseFontPointSize() const { return mBaseFontPointSize; }
    // Sizes below SmallestBasePointSize are ignored.
    void SetBaseFontPointSize(int points);
    const QColor& GetForegroundColor() const { return mForegroundColor; }
    void SetForegroundColor(const QColor& color);
    // Painted behind the formula when valid.
    const QColor& GetBackgroundColor() const { return mBackgroundColor; }
    void SetBackgroundColor(const QColor& color) { mBackgroundColor = color; }
    // Pixels of a point on the screen the formula is laid out for.
    double GetPixelsPerPoint() const { return mPixelsPerPoint; }

    // An "mml:math" element with the MathML and Office math namespaces around the root's content;
    // empty without a root.
    QString ToMathMLText() const;

    // The node factory: a node of that kind with those attributes (and text, for a text node); every mrow
    // it makes is unmarked.
    MmlNode* CreateNode(
        Mml::NodeType type, const MmlAttributeMap& attributes, const QString& text = QString());

private:
    void CopyNodeTree(const MmlDocument& other);
    void CopyChildNodes(const MmlNode* source, MmlNode* target);
    MmlNode* CopyNode(const MmlNode* source);
    void WriteMathMLChildren(QXmlStreamWriter& writer, const MmlNode* node) const;
    void WriteMathMLToken(QXmlStreamWriter& writer, const MmlNode* node, bool withText) const;

    MmlNode* mRoot = nullptr;
    QString mFontNames[Mml::FontFamilyCount];
    int mBaseFontPointSize = 10;
    QColor mForegroundColor;
    QColor mBackgroundColor;
    double mPixelsPerPoint = 96.0 / 72.0;
};
