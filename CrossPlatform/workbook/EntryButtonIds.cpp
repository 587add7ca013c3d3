/*
 * Walks up from an XML node to the nearest experiment element and takes the start-screen
 * attributes from it, using defaults when they cannot be read.
 */
#include "CrossPlatform/workbook/EntryButtonIds.h"

#include "framework/core/xml/XmlHelpers.h"

#include <QDomElement>

bool ReadEntryButtonAttributes(const QDomNode& node, bool& quickStart, int& entryButtonId)
{
    quickStart = false;
    entryButtonId = 0;
    // The document node above the root element is no element, so it is skipped before the climb
    // ends.
    for (QDomNode parent = node.parentNode(); !parent.isNull(); parent = parent.parentNode()) {
        const QDomElement root = parent.toElement();
        if (root.isNull() || root.tagName() != QLatin1String("KTProExperiment"))
            continue;
        if (!XmlReadBoolAttribute(root, QStringLiteral("QuickStart"), quickStart))
            quickStart = false;
        int id = 0;
        if (XmlReadIntAttribute(root, QStringLiteral("EntryButtonID"), id))
            entryButtonId = ToEntryButtonId(id);
        return true;
    }
    return false;
}
