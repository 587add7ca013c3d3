/*
 * Writes the formula back as MathML text by walking the tree recursively from the root's children.
 * Text nodes are skipped where they stand, because the token element around them writes their text
 * in one piece.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/mathml/MmlDocument.h"

#include <QXmlStreamWriter>

namespace {

const QString MmlNamespace = QStringLiteral("http://www.w3.org/1998/Math/MathML");
const QString MmlOfficeMathNamespace
    = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/math");
const QString MmlPrefix = QStringLiteral("mml:");

} // namespace

QString MmlDocument::ToMathMLText() const
{
    if (!mRoot)
        return QString();
    QString text;
    QXmlStreamWriter writer(&text);
    // The prefix is simply part of each element name, and the two declarations below are written
    // as ordinary attributes.
    writer.writeStartElement(MmlPrefix + QStringLiteral("math"));
    writer.writeAttribute(QStringLiteral("xmlns:mml"), MmlNamespace);
    writer.writeAttribute(QStringLiteral("xmlns:m"), MmlOfficeMathNamespace);
    WriteMathMLChildren(writer, mRoot);
    writer.writeEndElement();
    return text;
}

void MmlDocument::WriteMathMLChildren(QXmlStreamWriter& writer, const MmlNode* node) const
{
    if (!node || node->GetNodeType() == Mml::TextNode)
        return;
    for (const MmlNode* child = node->GetFirstChild(); child; child = child->GetNextSibling()) {
        const Mml::NodeType type = child->GetNodeType();
        if (type == Mml::TextNode)
            continue;
        // What the reader would infer again, and what the kit only draws around its content, is written
        // as that content.
        if ((type == Mml::MrowNode && child->IsInferredRow()) || type == Mml::MfencedNode
            || type == Mml::UnknownNode) {
            // Passing the child itself leaves out its tag and attributes, and its children land in
            // the enclosing element. An mrow without the inferred mark keeps its tag.
            WriteMathMLChildren(writer, child);
        } else if (child->IsToken()) {
            // A token element without text has no text child, so it takes the last branch and
            // comes out empty.
            WriteMathMLToken(writer, child, true);
        } else {
            WriteMathMLToken(writer, child, false);
            WriteMathMLChildren(writer, child);
            writer.writeEndElement();
        }
    }
}

// Without the text the element stays open, and the caller must end it after writing the children.
void MmlDocument::WriteMathMLToken(QXmlStreamWriter& writer, const MmlNode* node, bool withText) const
{
    writer.writeStartElement(MmlPrefix + Mml::ElementName(node->GetNodeType()));
    const MmlAttributeMap& attributes = node->GetAttributes();
    for (auto attribute = attributes.constBegin(); attribute != attributes.constEnd(); ++attribute)
        writer.writeAttribute(attribute.key(), attribute.value());
    if (!withText)
        return;
    // The writer escapes markup characters here, so an operator "<" becomes "&lt;".
    writer.writeCharacters(node->GetTokenText());
    writer.writeEndElement();
}
