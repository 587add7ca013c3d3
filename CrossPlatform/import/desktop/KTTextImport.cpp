/*
 * Imports older text boxes, text entries and entries linked to another one. ReadDisplay takes
 * either the text itself or, for a linked display, the name and text of an entry read earlier.
 * Both kinds of entry are put into a registry shared through KT19ToVelmarinImport, so an entry has
 * to be read before the displays that link to it. WriteItems then writes the workbook item with
 * the text as HTML.
 */
#include "CrossPlatform/import/desktop/KTTextImport.h"

#include "CrossPlatform/import/container/Compartment.h"
#include "CrossPlatform/import/desktop/KT19ToVelmarinImport.h"
#include "CrossPlatform/import/desktop/KTRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/ColorElements.h"
#include "framework/constants/NamespaceKeys.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QColor>
#include <QDebug>
#include <QDomDocument>
#include <QDomElement>

#include <vector>

namespace {

// Record 1 has two meanings: the text length in a plain display and the key of the other entry in
// a linked one. mLinked decides which is read.
enum KtTextRecord : uint16_t {
    KtTextLength = 1,
    KtTextLinkedKey = 1,
    KtTextBytes = 2,
    KtTextEntryFlag = 5,
    KtTextTransparentFlag = 6,
    KtTextEntryKey = 17
};
constexpr int KtTextEntryFormatText = 10169;

QString NewEntryName()
{
    Namespaces::ZNamespaceFactory& factory = Namespaces::ZNamespaceFactory::Instance();
    QString name = factory.FormatName(ZNumberedObjectID::Create(NamespaceKeys::TextEntryNamespace));
    // An empty name shows that the namespace is not registered yet; after registering it, the name
    // is requested a second time.
    if (name.isEmpty()) {
        // A bare factory learns the namespace here, as the text entry itself does.
        QString format = ZResourceManager::GetString(KtTextEntryFormatText);
        // Without its number every entry would have the same name.
        if (!format.contains(QLatin1String("%1")))
            format = QStringLiteral("Text Entry %1");
        factory.RegisterNamespace(NamespaceKeys::TextEntryNamespace, format, true);
        name = factory.FormatName(ZNumberedObjectID::Create(NamespaceKeys::TextEntryNamespace));
    }
    return name;
}

} // namespace

KTTextImport::KTTextImport(const QRectF& pageRect, bool linked)
    : KTDisplayImport(pageRect)
    , mLinked(linked)
{
    mContentClassName = QStringLiteral("VNTextEdit");
}

QString KTTextImport::ToHtml(const QString& text)
{
    // Escaping comes first, or the break tags added below would be escaped too. The pair of
    // carriage return and line feed goes before the single characters, so that it gives one break
    // and not two.
    QString html = text.toHtmlEscaped();
    html.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    html.replace(QLatin1Char('\r'), QLatin1String("<br>"));
    html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return html;
}

void KTTextImport::ReadDisplay(Compartment& display)
{
    mToolBarShownWhenLocked = false;
    const int32_t key = KTRead::IntOr(display, KtTextEntryKey, -1);
    if (mLinked) {
        const int32_t reference = KTRead::IntOr(display, KtTextLinkedKey, -1);
        const KT19ToVelmarinImport::TextEntryRegistry& entries = KT19ToVelmarinImport::TextEntries();
        const auto found = entries.constFind(reference);
        // -1 stands for a missing reference and is not looked up, although an entry without a key
        // of its own is registered under -1.
        if (reference != -1 && found != entries.constEnd()) {
            mLinkedName = found->first;
            mLinkedText = found->second;
        } else if (reference != -1) {
            qDebug().noquote() << "KTTextImport : linked text entry" << reference
                               << "is not among those read";
        }
    } else {
        ReadPlainText(display);
        // The current value is passed as the fallback, so a missing flag changes nothing.
        mTextEntry = KTRead::Bool(display, KtTextEntryFlag, mTextEntry);
        mTransparent = KTRead::Bool(display, KtTextTransparentFlag, mTransparent);
    }
    // A linked display is an entry as well and gets an object name of its own beside the name it
    // links to.
    if (mTextEntry || mLinked) {
        mContentClassName = QStringLiteral("VNTextEntry");
        mObjectName = NewEntryName();
        KT19ToVelmarinImport::TextEntries().insert(key, qMakePair(mObjectName, mPlainText));
    }
}

void KTTextImport::ReadPlainText(Compartment& display)
{
    // The second form of the text (id 8) is not read: the text itself (id 2) is there beside it.
    const int32_t length = KTRead::IntOr(display, KtTextLength, 0);
    // Without an announced length there is no text to read, and mPlainText stays as it is.
    if (length <= 0)
        return;
    RecordEntry entry;
    if (display.FindRecord(KtTextBytes, 1, entry) != Compartment::Ok) {
        KTRead::Clear(display);
        return;
    }
    // A record of another type is read as ordinary text, cut to the announced length.
    if (entry.mType != Compartment::TypeBytes) {
        mPlainText = KTRead::TextOr(display, KtTextBytes, 1, length);
        return;
    }
    // Checked before the buffer is allocated, so a damaged length cannot ask for a huge one. With
    // 10 bytes announced, a record of 12 is refused and not cut.
    if (entry.mLength > uint32_t(length) || entry.mLength > uint32_t(MaximumTextBytes)) {
        qDebug().noquote() << "KTTextImport : a text of" << entry.mLength << "bytes where" << length
                           << "are announced is not read";
        return;
    }
    std::vector<char> bytes(entry.mLength);
    if (entry.mLength == 0 || display.GetBytes(KtTextBytes, entry.mLength, bytes.data()) != Compartment::Ok) {
        KTRead::Clear(display);
        return;
    }
    // The text ends at the first zero byte or, if there is none, at the end of the record, so no
    // terminator is needed: three letters, a zero and two more bytes give three letters.
    size_t end = 0;
    while (end < bytes.size() && bytes[end] != 0)
        ++end;
    mPlainText = QString::fromUtf8(bytes.data(), int(end));
}

void KTTextImport::WriteItems(QDomElement& page)
{
    QDomDocument document = page.ownerDocument();
    QDomElement item = document.createElement(QStringLiteral("WorkbookItem"));
    page.appendChild(item);
    XmlWriteIntAttribute(item, QStringLiteral("ToolBarPinned"), 0);
    // The frame follows the entry flag, which is not read for linked displays.
    XmlWriteBoolAttribute(item, QStringLiteral("ShowFrame"), mTextEntry);
    item.setAttribute(QStringLiteral("GUID"), mContentClassName);
    // Transparency is written as white with alpha 0.
    WriteColorElement(item, QStringLiteral("BackgroundColor"), QColor(255, 255, 255, mTransparent ? 0 : 255));
    WriteColorElement(item, QStringLiteral("FrameColor"), QColor(160, 160, 164, 255));
    const QRectF bounds = OnPage(mPageRect);
    XmlWritePointElement(item, QStringLiteral("Position"), bounds.topLeft());
    XmlWriteSizeElement(item, QStringLiteral("Size"), bounds.size());
    // The attribute has the opposite sense of the member: ReadDisplay sets the member to false,
    // which is written as hidden.
    XmlWriteBoolAttribute(item, QStringLiteral("ToolBarHiddenWhenLocked"), !mToolBarShownWhenLocked);
    // The element carries the same class name as the GUID attribute above, so the two have to
    // change together.
    QDomElement text = document.createElement(mContentClassName);
    item.appendChild(text);
    text.setAttribute(QStringLiteral("HTML"), ToHtml(mLinked ? mLinkedText : mPlainText));
    XmlWriteIntAttribute(text, QStringLiteral("OuterMargin"), 0);
    // Plain text boxes have no names; for an entry that is not linked, LinkedName is written
    // empty.
    if (mTextEntry || mLinked) {
        text.setAttribute(QStringLiteral("ObjectName"), mObjectName);
        text.setAttribute(QStringLiteral("LinkedName"), mLinkedName);
    }
}
