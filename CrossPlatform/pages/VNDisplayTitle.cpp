/*
 * Edits a one-line title and turns a changed edit into one rename command. Gaining the focus
 * stores the rich text as the edit's start; a focus loss is captured in BeforeTextEvent and pushed
 * in AfterTextEvent. Enter and Escape empty the start text before they drop the focus, which keeps
 * that focus loss from pushing a step of its own. Font and alignment changes rebuild the document
 * from its plain text.
 */
#include "CrossPlatform/pages/VNDisplayTitle.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/workbook/RenameTitleCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemEditor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/settings/ZSettings.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomElement>
#include <QFocusEvent>
#include <QFontInfo>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QSignalBlocker>
#include <QTextDocument>

#include <algorithm>

namespace {

QStringList TitleAlignmentNames()
{
    QStringList names { ZResourceManager::GetString(10768), ZResourceManager::GetString(10770),
        ZResourceManager::GetString(10766) };
    // The first entry names the start edge.
    if (QGuiApplication::layoutDirection() == Qt::RightToLeft)
        std::reverse(names.begin(), names.end());
    return names;
}

} // namespace

VNDisplayTitle::VNDisplayTitle(
    const QString& text, Qt::Alignment alignment, const QFont& font, QGraphicsItem* parent)
    : ZTextItemWidget(parent, true)
{
    SetFollowLegacyFonts(true);
    // Starts at index 1; the ApplyAlignment call further down moves it, unless the flags hold
    // neither left, centre nor right.
    mAlignmentValue = ZListType(1, TitleAlignmentNames());
    QTextDocument* document = GetDocument();
    // Turning recording off also empties the document's undo history, so the steps that fill in
    // the starting text cannot be undone.
    document->setUndoRedoEnabled(false);
    SetAutoHeight(true);
    SetTextFont(font);
    SetSingleLineMode(true);
    SetText(text);
    ApplyAlignment(alignment);
    setObjectName(QStringLiteral("VNDisplayTitle"));
    mInitialText = text;
    mEditStart = ToHtml();
    document->setUndoRedoEnabled(true);
    connect(this, &ZTextItemWidget::EnterPressed, this, &VNDisplayTitle::SlotEnterPressed);
    connect(this, &ZTextItemWidget::EscapePressed, this, &VNDisplayTitle::SlotEscapePressed);
    // Should a focus loss report the end of editing too, the slot returns at once because the
    // focus is gone, and the rename is left to AfterTextEvent.
    connect(this, &ZTextItemWidget::EditingFinished, this, &VNDisplayTitle::SlotEnterPressed);
}

Qt::Alignment VNDisplayTitle::AlignmentOfIndex(int index)
{
    return index == 0 ? Qt::AlignLeft : index == 1 ? Qt::AlignHCenter : Qt::AlignRight;
}

void VNDisplayTitle::SetIndexFromFlags(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignLeft)
        mAlignmentValue.SetIndex(0);
    else if (alignment & Qt::AlignHCenter)
        mAlignmentValue.SetIndex(1);
    else if (alignment & Qt::AlignRight)
        mAlignmentValue.SetIndex(2);
}

void VNDisplayTitle::SetTitleReadOnly(bool readOnly)
{
    mReadOnly = readOnly;
    SetReadOnly(readOnly);
}

void VNDisplayTitle::SetTitleFont(const QFont& font)
{
    QFont sized(font);
    // pointSize() is -1 for a font already sized in pixels, which passes through unchanged; a
    // point size is resolved through QFontInfo to the pixels in use.
    if (font.pointSize() != -1)
        sized.setPixelSize(QFontInfo(sized).pixelSize());
    // Held as plain text across the clear and put back afterwards, so the characters take the new
    // font and lose formats of their own.
    const QString plain = GetText();
    GetDocument()->clear();
    SetTextFont(sized);
    mTextItem->setPlainText(plain);
    emit UpdateProperty(this, "TitleFont", false);
    updateGeometry();
}

void VNDisplayTitle::SetTitleAligment(const ZListType& value)
{
    mAlignmentValue = value;
    // The index makes a round trip through the flags, so one outside 0 to 2 settles on right: 5
    // gives Qt::AlignRight, which SetIndexFromFlags stores as 2.
    ApplyAlignment(AlignmentOfIndex(value.GetIndex()));
}

void VNDisplayTitle::ApplyAlignment(Qt::Alignment alignment)
{
    SetIndexFromFlags(alignment);
    const QString plain = GetText();
    GetDocument()->clear();
    ZTextItemWidget::ApplyAlignment(alignment);
    mTextItem->setPlainText(plain);
    updateGeometry();
    emit UpdateProperty(this, "TitleAligment", false);
}

void VNDisplayTitle::LoadTitleDefaults(VNDisplayTitle* title)
{
    if (!title)
        return;
    const ZSettings settings;
    title->SetTitleReadOnly(settings.ReadBool(QStringLiteral("TitleReadOnly"), false));
    // Without a stored font the title keeps its own, whereas the other two settings fall back to
    // editable and index 0.
    if (settings.contains(QStringLiteral("TitleFont")))
        title->SetTitleFont(QFont(settings.ReadText(QStringLiteral("TitleFont")), -1, -1, false));
    ZListType alignment = title->GetTitleAligment();
    alignment.SetIndex(settings.ReadInt(QStringLiteral("TitleAligment"), 0));
    title->SetTitleAligment(alignment);
}

QString VNDisplayTitle::GetMetaData(QString propertyName)
{
    struct Row
    {
        const char* mName;
        int mDisplayName;
        int mFacing;
        const char* mIcon;
    };
    // Each row uses three text numbers in a run: TitleFont has 10873 as its name, 10874 as tool
    // tip and 10875 as what's-this, so TitleReadOnly starts at 10876.
    static const Row rows[] = {
        { "TitleFont", 10873, 1, "display_Text.ico" },
        { "TitleReadOnly", 10876, 5, nullptr },
        { "TitleAligment", 10879, 1, nullptr },
    };
    ZPropertyMetaData metaData(propertyName);
    metaData.SetCategory(ZResourceManager::GetString(10978));
    for (const Row& row : rows) {
        if (propertyName != QLatin1String(row.mName))
            continue;
        // Tool tip and what's-this follow the display name in the text table.
        metaData.SetDisplayName(ZResourceManager::GetString(row.mDisplayName));
        metaData.SetToolTip(ZResourceManager::GetString(row.mDisplayName + 1));
        metaData.SetWhatsThis(ZResourceManager::GetString(row.mDisplayName + 2));
        metaData.SetFacing(row.mFacing);
        if (row.mIcon)
            metaData.SetIcon(QLatin1String(row.mIcon));
    }
    return metaData.ToXml();
}

void VNDisplayTitle::PushRename(const QString& oldText, const QString& newText)
{
    ZUndoStack::Instance()->Push(new RenameTitleCommand(this, newText, oldText));
}

bool VNDisplayTitle::BeforeTextEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (IsReadOnly()) {
            event->ignore();
            return true;
        }
        mEditStart = ToHtml();
        return false;
    case QEvent::FocusOut:
        mLeavingNew = ToHtml();
        mLeavingOld = mEditStart;
        // Opening a popup, such as a context menu, keeps the selection so that its actions still
        // have something to work on.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            ClearSelection();
        return false;
    case QEvent::GraphicsSceneMousePress:
    case QEvent::GraphicsSceneMouseMove:
    case QEvent::GraphicsSceneMouseDoubleClick:
        // An ignored press lets Qt offer the click to the item underneath, so a read-only title
        // does not catch the mouse.
        if (IsReadOnly()) {
            event->ignore();
            return true;
        }
        return false;
    case QEvent::GraphicsSceneMouseRelease:
        // A click into the default title selects it, so that typing replaces it.
        if (static_cast<QGraphicsSceneMouseEvent*>(event)->button() == Qt::LeftButton
            && GetText() == mInitialText && !GetTextCursor().hasSelection()) {
            selectAll();
            event->accept();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void VNDisplayTitle::AfterTextEvent(QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        emit UpdateProperties(true);
    } else if (event->type() == QEvent::FocusOut) {
        // Enter and Escape empty the edit-start text before they take the focus away.
        if (mLeavingOld != mLeavingNew && !mEditStart.isEmpty())
            PushRename(mLeavingOld, mLeavingNew);
        // A further focus loss without a new FocusIn then finds no start text and pushes nothing.
        mEditStart.clear();
        emit UpdateProperties(true);
    }
}

void VNDisplayTitle::SlotEnterPressed()
{
    if (!hasFocus())
        return;
    const QString newText = ToHtml();
    // Copied out and emptied before clearFocus, because that call runs the FocusOut path: with the
    // start text still there, AfterTextEvent would push the same rename a second time.
    const QString oldText = mEditStart;
    mEditStart.clear();
    {
        // Holds back the title's signals during the focus loss, among them an EditingFinished that
        // would enter this slot again.
        const QSignalBlocker blocker(this);
        mTextItem->clearFocus();
    }
    if (oldText != newText)
        PushRename(oldText, newText);
}

void VNDisplayTitle::SlotEscapePressed()
{
    const QString oldText = mEditStart;
    mEditStart.clear();
    mTextItem->clearFocus();
    SetHtml(oldText);
}

void VNDisplayTitle::Save(QDomElement& parent)
{
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("DisplayTitle"));
    element.setAttribute(QStringLiteral("Font"), GetTextFont().toString());
    element.setAttribute(QStringLiteral("DisplayTitleText"), ToHtml());
    XmlWriteBoolAttribute(element, QStringLiteral("ReadOnly"), mReadOnly);
    XmlWriteIntElement(element, QStringLiteral("Alignment"), GetAlignmentIndex());
    parent.appendChild(element);
}

void VNDisplayTitle::Load(QDomElement& element)
{
    QTextDocument* document = GetDocument();
    document->setUndoRedoEnabled(false);
    QFont font;
    const QString fontText = element.attribute(QStringLiteral("Font"));
    // A missing or unreadable font leaves the title's font as it was, just as an empty title text
    // leaves the text.
    if (!fontText.isEmpty() && font.fromString(fontText))
        SetTextFont(font);
    const QString html = element.attribute(QStringLiteral("DisplayTitleText"));
    if (!html.isEmpty())
        SetHtml(html);
    SetTitleReadOnly(element.attribute(QStringLiteral("ReadOnly")) == QLatin1String("TRUE"));
    // Seeded with the present index, so that a read which yields no value keeps the alignment.
    int index = GetAlignmentIndex();
    XmlReadIntElement(element, QStringLiteral("Alignment"), index);
    ApplyAlignment(AlignmentOfIndex(index));
    emit UpdateProperty(this, "TitleAligment", false);
    document->setUndoRedoEnabled(true);
}
