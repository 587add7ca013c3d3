#include "framework/core/xml/ZXmlDocumentReader.h"

#include <QDomDocument>
#include <gtest/gtest.h>

TEST(ZXmlDocumentReader, RefusesOversizedDeepOrDeclaredDocuments)
{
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
        EXPECT_EQ(ZXmlDocumentReader::Read(c.bytes, c.limit, document, &error), c.accepted) << c.name;
        EXPECT_EQ(document.documentElement().isNull(), !c.accepted) << c.name;
        EXPECT_EQ(error.isEmpty(), c.accepted) << c.name;
    }
}
