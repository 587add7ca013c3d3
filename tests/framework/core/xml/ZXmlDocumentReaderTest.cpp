/*
 * Feeds raw bytes to ZXmlDocumentReader::Read and checks which documents it accepts and which it
 * turns away for size, nesting depth, declared entities, attribute count or broken markup. The
 * tables pair input bytes with the expected answer, and a loop runs them with a new document and
 * error text. Two helpers build elements with a chosen number of attributes and widen ASCII to
 * UTF-16, so that the attribute limit is tried in both forms. The last test also bounds the time
 * that a refusal may take.
 */
#include "framework/core/xml/ZXmlDocumentReader.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

TEST(ZXmlDocumentReader, RefusesOversizedDeepOrDeclaredDocuments)
{
    // Full expansion would give only 10 x 10 x 3 = 300 characters, so the size limit of 1,048,576
    // cannot be what refuses this document.
    const QByteArray laughs = R"(<?xml version="1.0"?>
<!DOCTYPE lolz [<!ENTITY lol "lol"><!ENTITY lol2 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">
<!ENTITY lol3 "&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;">]>
<lolz>&lol3;</lolz>)";
    const QByteArray external = R"(<!DOCTYPE r [<!ENTITY x SYSTEM "file:///etc/passwd">]><r>&x;</r>)";
    struct Case
    {
        const char* name;
        QByteArray bytes;
        qint64 limit;
        bool accepted;
    };
    // The limits are inclusive: four bytes pass a limit of 4 and one trailing space fails it;
    // depth 256 passes and 257 fails. The binary case gives its length, 4, because its first byte
    // is zero and would otherwise end the string.
    const Case cases[] = {
        { "plain document", "<KTProExperiment A=\"1\"><Child/></KTProExperiment>", 1000, true },
        { "at the size limit", "<a/>", 4, true },
        { "over the size limit", "<a/> ", 4, false },
        { "nested to the limit", QByteArray("<a>").repeated(256) + QByteArray("</a>").repeated(256), 1 << 20,
            true },
        { "nested too deeply", QByteArray("<a>").repeated(257) + QByteArray("</a>").repeated(257), 1 << 20,
            false },
        { "unclosed deep nesting", QByteArray("<a>").repeated(100000), 1 << 20, false },
        { "entity expansion", laughs, 1 << 20, false },
        { "external entity", external, 1 << 20, false },
        { "undeclared entity", "<r>&x;</r>", 1000, false },
        { "not well formed", "<a><b></a>", 1000, false },
        { "empty", "", 1000, false },
        { "binary", QByteArray("\x00\xff\xfe<", 4), 1000, false },
    };
    for (const Case& c : cases) {
        QDomDocument document;
        QString error;
        // The return value, the document and the error text must agree: success gives a root
        // element and no error, refusal gives an error and no root.
        EXPECT_EQ(ZXmlDocumentReader::Read(c.bytes, c.limit, document, &error), c.accepted) << c.name;
        EXPECT_EQ(document.documentElement().isNull(), !c.accepted) << c.name;
        EXPECT_EQ(error.isEmpty(), c.accepted) << c.name;
    }
}

namespace {
QByteArray ElementWithAttributes(int count, const QByteArray& valueText = "v")
{
    QByteArray element = "<e";
    // The numbered names (a0, a1, ...) keep the attributes distinct; repeated names would make the
    // element ill-formed and hide what the count does.
    for (int i = 0; i < count; ++i)
        element += " a" + QByteArray::number(i) + "=\"" + valueText + "\"";
    return element + "/>";
}

QByteArray Utf16(const QByteArray& ascii, bool bigEndian)
{
    QByteArray bytes;
    for (char c : ascii)
        bytes += bigEndian ? QByteArray(1, '\0') + c : QByteArray(1, c) + '\0';
    return bytes;
}
} // namespace

TEST(ZXmlDocumentReader, RefusesAnElementWithTooManyAttributes)
{
    const int limit = ZXmlDocumentReader::MaximumAttributes;
    const QByteArray atLimit = "<r>" + ElementWithAttributes(limit) + "</r>";
    const QByteArray overLimit = "<r>" + ElementWithAttributes(limit + 1) + "</r>";
    struct Case
    {
        const char* name;
        QByteArray bytes;
        bool accepted;
    };
    // Each value in the signs case holds two more equals signs and a closing bracket, so counting
    // bare signs would give three per attribute. The last case has 200 x 50 = 10,000 attributes in
    // all, which shows that the limit applies per element.
    const Case cases[] = {
        { "at the limit", atLimit, true },
        { "one over the limit", overLimit, false },
        { "over the limit in UTF-16", Utf16(overLimit, false), false },
        { "over the limit in UTF-16, big-endian with a mark", "\xfe\xff" + Utf16(overLimit, true), false },
        { "at the limit in UTF-16", Utf16(atLimit, false), true },
        { "signs inside values", "<r>" + ElementWithAttributes(limit, "x=1 y='2' z>3") + "</r>", true },
        { "signs in comments, sections and instructions",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r><!-- " + QByteArray("a=1 ").repeated(400)
                + "--><![CDATA[" + QByteArray("<b=1 ").repeated(400) + "]]><?pi "
                + QByteArray("c=1 ").repeated(400) + "?></r>",
            true },
        { "many elements each below the limit", "<r>" + ElementWithAttributes(200).repeated(50) + "</r>",
            true },
    };
    for (const Case& c : cases) {
        QDomDocument document;
        QString error;
        EXPECT_EQ(ZXmlDocumentReader::Read(c.bytes, 1 << 20, document, &error), c.accepted)
            << c.name << ": " << error.toStdString();
        // Looking for the word in the error proves that the attribute check refused the document,
        // not some later parse failure.
        EXPECT_EQ(error.contains(QStringLiteral("attributes")), !c.accepted) << c.name;
    }
}

TEST(ZXmlDocumentReader, AttributeHeavyDocumentIsRefusedAtOnce)
{
    // An update description of 256 KiB that is one element of 27,000 attributes.
    QByteArray bytes = "<Applications><Application id=\"Velmarin\"><Update";
    // Stopping at 262,080 bytes leaves room for the 31 closing ones within 256 KiB, far below the
    // size limit passed to Read.
    for (int i = 0; bytes.size() < 256 * 1024 - 64; ++i)
        bytes += " a" + QByteArray::number(i, 36) + "=\"\"";
    bytes += "/></Application></Applications>";
    QElapsedTimer timer;
    timer.start();
    QDomDocument document;
    EXPECT_FALSE(ZXmlDocumentReader::Read(bytes, 1 << 20, document));
    // Parsing it took over a minute; the refusal takes no parse at all.
    EXPECT_LT(timer.elapsed(), 100);
    EXPECT_TRUE(document.documentElement().isNull());
}
