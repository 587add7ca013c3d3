#pragma once
#include "CrossPlatform/import/items/WorkbookItem.h"

#include <QDomDocument>
#include <QStringList>

// A page element of its own document for the items an importer saves, and short views of what
// they wrote.
class ItemPage
{
public:
    ItemPage()
    {
        mPage = mDocument.createElement(QStringLiteral("WorkbookPage"));
        mDocument.appendChild(mPage);
    }
    // The item's "WorkbookItem" element.
    QDomElement Save(VelmarinImportHelper::WorkbookItem& item)
    {
        item.Save(mPage);
        return mPage.lastChildElement(QStringLiteral("WorkbookItem"));
    }
    // A content element of the document for a plot area to write into.
    QDomElement Content(const QString& name)
    {
        QDomElement content = mDocument.createElement(name);
        mPage.appendChild(content);
        return content;
    }

    QDomDocument mDocument;
    QDomElement mPage;
};

inline QStringList ChildTags(const QDomElement& element, const QString& name = QString())
{
    QStringList tags;
    for (QDomElement child = element.firstChildElement(name); !child.isNull();
         child = child.nextSiblingElement(name))
        tags << child.tagName();
    return tags;
}

// "name=value" of every attribute, sorted (the DOM keeps no order).
inline QStringList AttributeTexts(const QDomElement& element)
{
    QStringList texts;
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i)
        texts << map.item(i).nodeName() + QLatin1Char('=') + map.item(i).nodeValue();
    texts.sort();
    return texts;
}

// Every element of that tag below the element, in document order.
inline QList<QDomElement> Descendants(const QDomElement& element, const QString& tag)
{
    QList<QDomElement> found;
    const QDomNodeList list = element.elementsByTagName(tag);
    for (int i = 0; i < list.count(); ++i)
        found << list.at(i).toElement();
    return found;
}
