/*
 * Turns formula text into a node tree and hands it to the document, which lays it out. The
 * reader's tokens drive a stack of open elements: a start tag pushes a node, text goes to the top
 * one, and an end tag checks the node, wraps its children in a row where its kind wants one, and
 * attaches it to the element below or makes it the root. The first error ends the loop, and no
 * tree is returned then. Nodes on the stack belong to the builder; a finished root passes to the
 * document.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/mathml/MmlDocument.h"
#include "_OrvikGUILib/CrossPlatform/widgets/mathml/MmlEntityResolver.h"

#include <QXmlStreamReader>

#include <vector>

namespace {

// Reads one formula into a node tree, element by element, checking each node against the kit's rules
// and the limits as it comes, so that a hostile text costs no more than the limits allow.
class MmlTreeBuilder
{
public:
    MmlTreeBuilder(MmlDocument& document, const QString& text)
        : mDocument(document)
        , mReader(text)
    {
        // The reader does not own its resolver, so the resolver is a member that lives as long as
        // the builder.
        mReader.setEntityResolver(&mEntities);
    }
    ~MmlTreeBuilder()
    {
        // What was open when reading stopped belongs to no tree yet.
        for (MmlNode* node : mOpen)
            delete node;
    }
    MmlTreeBuilder(const MmlTreeBuilder&) = delete;
    MmlTreeBuilder& operator=(const MmlTreeBuilder&) = delete;

    // The root, or null with the error and its place.
    MmlNode* Build()
    {
        // atEnd is also true after an error of the reader itself, so malformed text ends the loop
        // as well.
        while (!mReader.atEnd() && mError.isEmpty()) {
            switch (mReader.readNext()) {
            case QXmlStreamReader::StartElement:
                Open();
                break;
            case QXmlStreamReader::EndElement:
                Close();
                break;
            case QXmlStreamReader::Characters:
                Characters();
                break;
            default:
                break;
            }
        }
        if (mError.isEmpty() && mReader.hasError())
            Fail(mReader.errorString());
        if (mError.isEmpty() && !mRoot)
            Fail(QStringLiteral("The text holds no formula"));
        // The root may already be complete when an error follows its end tag, so it has to be
        // deleted here.
        if (!mError.isEmpty()) {
            delete mRoot;
            mRoot = nullptr;
        }
        // Clearing the member hands the ownership to the caller.
        MmlNode* root = mRoot;
        mRoot = nullptr;
        return root;
    }

    QString mError;
    qint64 mErrorLine = 0;
    qint64 mErrorColumn = 0;

private:
    void Fail(const QString& message)
    {
        // The first error stays, with the place where the reader stood at that moment; later ones
        // are ignored.
        if (!mError.isEmpty())
            return;
        mError = message;
        mErrorLine = mReader.lineNumber();
        mErrorColumn = mReader.columnNumber();
    }

    // Elements, text nodes and inferred rows all count. Node 10000 still passes and node 10001
    // fails.
    bool Count()
    {
        if (++mNodeCount <= MmlDocument::MaxNodes)
            return true;
        Fail(QStringLiteral("The formula has more than %1 nodes").arg(MmlDocument::MaxNodes));
        return false;
    }

    void Open()
    {
        // The stack holds the ancestors of the new element, so 64 nested elements pass and the
        // 65th is refused.
        if (int(mOpen.size()) >= MmlDocument::MaxDepth) {
            Fail(QStringLiteral("The formula is nested deeper than %1 elements").arg(MmlDocument::MaxDepth));
            return;
        }
        if (mRoot) {
            Fail(QStringLiteral("The formula has a second root element"));
            return;
        }
        if (!Count())
            return;
        // The reader's name comes without its prefix, so "mml:mi" and "mi" give the same type.
        const Mml::NodeType type = Mml::ElementType(mReader.name().toString());
        if (!mOpen.empty() && !Mml::ChildTypeAllowed(mOpen.back()->GetNodeType(), type)) {
            Fail(QStringLiteral("<%1> may not stand in <%2>")
                     .arg(mReader.name().toString(), Mml::ElementName(mOpen.back()->GetNodeType())));
            return;
        }
        MmlAttributeMap attributes;
        for (const QXmlStreamAttribute& attribute : mReader.attributes())
            attributes.insert(attribute.name().toString(), attribute.value().toString());
        mOpen.push_back(mDocument.CreateNode(type, attributes));
    }

    void Close()
    {
        if (mOpen.empty())
            return;
        // Once popped, the node is no longer covered by the destructor, so each early return below
        // has to delete it.
        MmlNode* node = mOpen.back();
        mOpen.pop_back();
        const Mml::NodeType type = node->GetNodeType();
        // A token's white space counts once, as single spaces.
        for (MmlNode* child = node->GetFirstChild(); child; child = child->GetNextSibling()) {
            if (child->GetNodeType() == Mml::TextNode)
                child->SetText(child->GetText().simplified());
        }
        const int required = Mml::RequiredChildCount(type);
        // A negative number switches the check off. It runs before a row is inferred, so it counts
        // the children as they were written.
        if (required >= 0 && node->GetChildCount() != required) {
            Fail(QStringLiteral("<%1> takes %2 children, not %3")
                     .arg(Mml::ElementName(type))
                     .arg(required)
                     .arg(node->GetChildCount()));
            delete node;
            return;
        }
        // Three children become one row that holds the three; a single child needs no row.
        if (Mml::TakesInferredRow(type) && node->GetChildCount() > 1) {
            if (!Count()) {
                delete node;
                return;
            }
            MmlNode* row = mDocument.CreateNode(Mml::MrowNode, MmlAttributeMap());
            row->SetInferredRow(true);
            for (MmlNode* child = node->TakeChildren(); child;) {
                // AppendChild clears the sibling link, so the next child is read before the move.
                MmlNode* next = child->GetNextSibling();
                row->AppendChild(child);
                child = next;
            }
            node->AppendChild(row);
        }
        // A node joins its parent only at its end tag, which keeps open elements out of any tree
        // and lets the destructor delete each one separately.
        if (mOpen.empty())
            mRoot = node;
        else
            mOpen.back()->AppendChild(node);
    }

    void Characters()
    {
        if (mOpen.empty())
            return;
        MmlNode* parent = mOpen.back();
        MmlNode* last = parent->GetLastChild();
        const bool continues = last && last->GetNodeType() == Mml::TextNode;
        // White space between elements is dropped, but after text it is kept: "a", " " and "b" in
        // separate runs still make "a b".
        if (mReader.isWhitespace() && !continues)
            return;
        if (!Mml::ChildTypeAllowed(parent->GetNodeType(), Mml::TextNode)) {
            Fail(QStringLiteral("<%1> holds no text").arg(Mml::ElementName(parent->GetNodeType())));
            return;
        }
        // Runs of a token's text (split by characters given by name) make one text node.
        if (continues) {
            last->SetText(last->GetText() + mReader.text());
            return;
        }
        if (!Count())
            return;
        parent->AppendChild(
            mDocument.CreateNode(Mml::TextNode, MmlAttributeMap(), mReader.text().toString()));
    }

    MmlDocument& mDocument;
    QXmlStreamReader mReader;
    MmlEntityResolver mEntities;
    std::vector<MmlNode*> mOpen;
    MmlNode* mRoot = nullptr;
    int mNodeCount = 0;
};

} // namespace

bool MmlDocument::SetContent(const QString& text, QString* errorMessage, int* errorLine, int* errorColumn)
{
    Clear();
    MmlTreeBuilder builder(*this, text);
    mRoot = builder.Build();
    if (errorMessage)
        *errorMessage = builder.mError;
    // After a success the message is empty and the line and column are 0.
    if (errorLine)
        *errorLine = int(builder.mErrorLine);
    if (errorColumn)
        *errorColumn = int(builder.mErrorColumn);
    if (!mRoot)
        return false;
    Layout();
    return true;
}
