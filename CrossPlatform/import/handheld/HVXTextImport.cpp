/*
 * Writes a handheld note as a text box on a page. AddNote gathers the notes, but WriteItems writes
 * just the one last given to SetCurrentNote, so the caller sets it before each page. The item's
 * frame comes from WriteItemElement, and the note goes into a child element as HTML made by
 * NoteHtml.
 */
#include "CrossPlatform/import/handheld/HVXTextImport.h"

#include "_OrvikGUILib/CrossPlatform/plot/model/ColorElements.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QColor>
#include <QDomDocument>
#include <QDomElement>

HVXTextImport::HVXTextImport(const HVXExperimentImport& importer)
    : HVXDataDisplayImport(QStringLiteral("VNTextEdit"), importer)
{
}

QString HVXTextImport::NoteHtml(const QString& note)
{
    // Escaping comes first; done last, it would also escape the line breaks put in below.
    QString text = note.toHtmlEscaped();
    // The pair is replaced before the lone carriage return, or one Windows line end would become
    // two breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return text;
}

void HVXTextImport::WriteItemElement(QDomElement& item, const QRectF& bounds) const
{
    item.setAttribute(QStringLiteral("ToolBarPinned"), QStringLiteral("0"));
    XmlWriteBoolAttribute(item, QStringLiteral("ShowFrame"), mShowFrame);
    item.setAttribute(QStringLiteral("GUID"), mContentClassName);
    WriteColorElement(item, QStringLiteral("BackgroundColor"), QColor(0, 0, 0, 0));
    WriteColorElement(item, QStringLiteral("FrameColor"), QColor(160, 160, 164, 255));
    XmlWritePointElement(item, QStringLiteral("Position"), bounds.topLeft());
    XmlWriteSizeElement(item, QStringLiteral("Size"), bounds.size());
}

void HVXTextImport::WriteItems(QDomElement& page)
{
    QDomElement item = page.ownerDocument().createElement(QStringLiteral("WorkbookItem"));
    // The element is a handle on a shared node, so what is set on it after this still lands in the
    // page's tree.
    page.appendChild(item);
    WriteItemElement(item, mPageRect);
    QDomElement content = page.ownerDocument().createElement(mContentClassName);
    item.appendChild(content);
    content.setAttribute(QStringLiteral("HTML"), NoteHtml(mCurrentNote));
    content.setAttribute(QStringLiteral("OuterMargin"), 0);
}
