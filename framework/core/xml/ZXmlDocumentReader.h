#pragma once
#include <QByteArray>
#include <QDomDocument>
#include <QString>

// The one entry point through which XML from outside (an experiment's main.xml, page templates,
// catalog and description files) becomes a DOM document. Input beyond a stated size, nesting
// deeper than MaximumDepth and document type declarations (and so entity definitions) are refused
// before a DOM is built, so reading can never allocate without bound. An element with more than
// MaximumAttributes attributes is refused before any parser sees it: Qt's parser checks attribute
// names pairwise, so its time grows with the square of their number. Stateless; any thread.
class ZXmlDocumentReader
{
public:
    // A DOM takes many times the size of its text, so the default stays well below the memory of a
    // school computer.
    static constexpr qint64 DefaultMaximumSize = qint64(64) * 1024 * 1024;
    static constexpr int MaximumDepth = 256;
    // Far above the few dozen of any element this program writes.
    static constexpr int MaximumAttributes = 256;

    // Parses bytes into document. False, with a log line and the reason in errorText, when the input
    // is larger than maximumSize, has an element with too many attributes, is nested too deeply,
    // declares a document type or is not well formed;
    // the document is then left empty.
    static bool Read(
        const QByteArray& bytes, qint64 maximumSize, QDomDocument& document, QString* errorText = nullptr);
};
