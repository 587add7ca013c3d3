#pragma once
#include <QString>

// The kinds of node of the formula kit and the rules between them: one kind per MathML element the
// kit knows, the text of token elements, and one kind for every element it does not know. The values
// are fixed (the table kind is 15). Stateless; any thread.
namespace Mml {

enum NodeType {
    NoNode = 0,
    MiNode,
    MnNode,
    MfracNode,
    MrowNode,
    MsqrtNode,
    MrootNode,
    MsupNode,
    MsubNode,
    MsubsupNode,
    MoNode,
    MstyleNode,
    TextNode,
    MphantomNode,
    MfencedNode,
    MtableNode,
    MtrNode,
    MtdNode,
    MoverNode,
    MunderNode,
    MunderoverNode,
    MerrorNode,
    MtextNode,
    MpaddedNode,
    MspaceNode,
    MalignMarkNode,
    MathNode,
    UnknownNode
};

// The six font families of a document.
enum FontFamily {
    NormalFamily,
    FrakturFamily,
    SansSerifFamily,
    ScriptFamily,
    MonospaceFamily,
    DoubleStruckFamily
};
constexpr int FontFamilyCount = 6;

// The element name of a kind; empty for text, unknown elements and NoNode.
QString ElementName(NodeType type);
// The kind of an element name; UnknownNode for a name the kit does not know.
NodeType ElementType(const QString& name);
// Elements whose content is text: mi, mn, mo, mtext.
bool IsTokenType(NodeType type);
// Whether a node of the child kind may sit under one of the parent kind.
bool ChildTypeAllowed(NodeType parent, NodeType child);
// The exact number of children the kind lays out (mfrac 2, msubsup 3, ...); -1 for any number.
int RequiredChildCount(NodeType type);
// Kinds that take one argument: several children are grouped into an mrow the parser infers.
bool TakesInferredRow(NodeType type);

} // namespace Mml
