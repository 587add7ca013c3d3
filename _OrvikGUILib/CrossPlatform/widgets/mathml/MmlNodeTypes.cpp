/*
 * Translates node kinds to MathML element names and back, and decides which kinds may nest and how
 * many children they need. One constant table feeds both directions: the kind-to-name lookup scans
 * it, and the name-to-kind lookup goes through a hash built from it on first use. The nesting and
 * count rules are plain tests on the kind and keep no state.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/mathml/MmlNodeTypes.h"

#include <QHash>

namespace Mml {

namespace {

struct MmlTypeName
{
    NodeType mType;
    const char* mName;
};

// A kind without an entry here has no name and cannot be reached by name, which is how TextNode,
// UnknownNode and NoNode come out of ElementName as a null string.
constexpr MmlTypeName MmlTypeNames[] = {
    { MiNode, "mi" },
    { MnNode, "mn" },
    { MfracNode, "mfrac" },
    { MrowNode, "mrow" },
    { MsqrtNode, "msqrt" },
    { MrootNode, "mroot" },
    { MsupNode, "msup" },
    { MsubNode, "msub" },
    { MsubsupNode, "msubsup" },
    { MoNode, "mo" },
    { MstyleNode, "mstyle" },
    { MphantomNode, "mphantom" },
    { MalignMarkNode, "malignmark" },
    { MfencedNode, "mfenced" },
    { MtableNode, "mtable" },
    { MtrNode, "mtr" },
    { MtdNode, "mtd" },
    { MoverNode, "mover" },
    { MunderNode, "munder" },
    { MunderoverNode, "munderover" },
    { MerrorNode, "merror" },
    { MtextNode, "mtext" },
    { MpaddedNode, "mpadded" },
    { MspaceNode, "mspace" },
    { MathNode, "math" },
};

const QHash<QString, NodeType>& MmlTypesByName()
{
    // Filled once, by the first call; C++ guards the initialization of a local static against
    // concurrent callers, and the hash is const afterwards.
    static const QHash<QString, NodeType> types = [] {
        QHash<QString, NodeType> byName;
        for (const MmlTypeName& entry : MmlTypeNames)
            byName.insert(QString::fromLatin1(entry.mName), entry.mType);
        return byName;
    }();
    return types;
}

} // namespace

QString ElementName(NodeType type)
{
    for (const MmlTypeName& entry : MmlTypeNames) {
        if (entry.mType == type)
            return QString::fromLatin1(entry.mName);
    }
    return QString();
}

NodeType ElementType(const QString& name)
{
    // The match is exact and case-sensitive, so "mfrac" gives MfracNode but "MFRAC" gives
    // UnknownNode.
    return MmlTypesByName().value(name, UnknownNode);
}

bool IsTokenType(NodeType type)
{
    return type == MiNode || type == MnNode || type == MoNode || type == MtextNode;
}

bool ChildTypeAllowed(NodeType parent, NodeType child)
{
    // Tested before the unknown kinds, so that NoNode is refused even under UnknownNode and a text
    // node never gets a child.
    if (parent == NoNode || child == NoNode || parent == TextNode)
        return false;
    // What the kit does not know is kept wherever it stands, with whatever it holds.
    if (parent == UnknownNode || child == UnknownNode)
        return true;
    if (IsTokenType(parent))
        return child == TextNode;
    // Token parents have returned by now, so text is accepted under MiNode but refused under
    // MrowNode. A MathNode gets past only under an UnknownNode.
    if (child == TextNode || child == MathNode)
        return false;
    switch (parent) {
    case MtableNode:
        return child == MtrNode;
    case MtrNode:
        return child == MtdNode;
    case MspaceNode:
    case MalignMarkNode:
        return false;
    default:
        // Rows and cells are tied to their table parents: an MtdNode directly under an MrowNode is
        // refused, as it is under an MtableNode.
        return child != MtrNode && child != MtdNode;
    }
}

int RequiredChildCount(NodeType type)
{
    switch (type) {
    case MfracNode:
    case MrootNode:
    case MsupNode:
    case MsubNode:
    case MoverNode:
    case MunderNode:
        return 2;
    case MsubsupNode:
    case MunderoverNode:
        return 3;
    default:
        return -1;
    }
}

bool TakesInferredRow(NodeType type)
{
    switch (type) {
    case MathNode:
    case MsqrtNode:
    case MstyleNode:
    case MerrorNode:
    case MpaddedNode:
    case MphantomNode:
    case MtdNode:
        return true;
    default:
        return false;
    }
}

} // namespace Mml
