#include "CrossPlatform/pages/VNTextEdit.h"
#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/pages/StagedPictures.h"
#include "CrossPlatform/pages/UndoAlignmentCommand.h"
#include "CrossPlatform/pages/UndoScaleToFit.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IGUIAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMathMLTextObject.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IWorkbookItemContent.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/factory/NamedCreatorRegistry.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDebug>
#include <QDomElement>
#include <QFontInfo>
#include <QGraphicsSceneDragDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QSet>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

#include <algorithm>

namespace {

const bool textEditRegistered
    = NamedCreatorRegistry::Instance().Register(DisplayClassNames::TextEditClass, &VNTextEdit::Create);

const QString ProgramMathMLDragFormat = QStringLiteral("application/x-qt-windows-mime;value=\"MathML\"");

int FormulaType()
{
    return ZMathMLTextObject::FormulaObjectType;
}

} // namespace

VNTextEdit::VNTextEdit(QGraphicsItem* parent)
    : ZTextEditGraphicsItem(parent, false)
{
    connect(
        this, &ZTextEditGraphicsItem::CursorPositionChanged, this, &VNTextEdit::SlotCursorPositionChanged);
    connect(this, &VNTextEdit::SignalInsertBulletList, this, &VNTextEdit::SlotInsertBulletedList);
    connect(this, &VNTextEdit::SignalInsertImage, this, &VNTextEdit::SlotInsertImage);
    connect(this, &ZTextEditGraphicsItem::TextChanged, this, &VNTextEdit::SlotTextChanged);
    connect(
        this, &ZTextEditGraphicsItem::AboutToShowContextMenu, this, &VNTextEdit::SlotAboutToShowContextMenu);
    if (IGUIAppearance* appearance = VelmarinAppearance::Instance())
        connect(appearance, &IGUIAppearance::UpdateFontAppearance, this, &VNTextEdit::UpdateAppearance);
    if (mTextItem) {
        connect(mTextItem, &ZTextItemWidget::UndoRedoOccurred, this, &VNTextEdit::SlotUndoRedoOccurred);
        mTextItem->SetFollowLegacyFonts(true);
    }
    setAcceptDrops(true);

    QStringList names { ZResourceManager::GetString(10768), ZResourceManager::GetString(10770),
        ZResourceManager::GetString(10766) };
    if (QGuiApplication::layoutDirection() == Qt::RightToLeft)
        std::reverse(names.begin(), names.end());
    mAlignmentValue = ZButtonGroupType(0, names);
    mAlignmentToIndex
        = { { Qt::AlignLeft, 0 }, { Qt::AlignCenter, 1 }, { Qt::AlignHCenter, 1 }, { Qt::AlignRight, 2 } };
    mIndexToAlignment = { { 0, Qt::AlignLeft }, { 1, Qt::AlignHCenter }, { 2, Qt::AlignRight } };

    if (mTextItem) {
        QTextDocument* document = mTextItem->GetDocument();
        mFormulaHandler = new ZMathMLTextObject;
        document->documentLayout()->registerHandler(FormulaType(), mFormulaHandler);
        mOuterMargin = int(document->documentMargin());
    }
}

VNTextEdit::~VNTextEdit()
{
    // The text and its layout go with the base; the handler must not outlive being asked to draw.
    if (mTextItem)
        mTextItem->GetDocument()->documentLayout()->unregisterHandler(FormulaType(), mFormulaHandler);
    delete mFormulaHandler;
}

QObject* VNTextEdit::Create()
{
    return new VNTextEdit;
}

void VNTextEdit::SetSizeFontToFitRect(bool fit)
{
    const QFont before = TextCursor().charFormat().font();
    SetScaleToFit(fit);
    ZUndoStack::Instance()->Push(new UndoScaleToFit(this, before));
    emit UpdateProperties(true);
}

void VNTextEdit::SetFont(const QFont& font)
{
    QFont applied(font);
    const IGUIAppearance* appearance = VelmarinAppearance::Instance();
    if (appearance && !appearance->IsUsingLegacyFonts()) {
        const int pixels = QFontInfo(applied).pixelSize();
        if (pixels > 0)
            applied.setPixelSize(pixels);
    }
    ZTextEditGraphicsItem::SetFont(applied);
    emit UpdateProperty(this, "Font", false);
}

void VNTextEdit::SetTextAlignment(const ZButtonGroupType& value)
{
    if (value == mAlignmentValue) {
        if (mTextItem)
            mTextItem->FocusText(Qt::OtherFocusReason);
        return;
    }
    const int oldAlignment = mIndexToAlignment.value(mAlignmentValue.GetIndex(), 0);
    mAlignmentValue = value;
    const int newAlignment = mIndexToAlignment.value(value.GetIndex(), 0);
    ZUndoStack* stack = ZUndoStack::Instance();
    stack->BeginMacro(ZResourceManager::GetString(10759));
    stack->Push(new UndoAlignmentCommand(this, newAlignment, oldAlignment));
    ZTextEditGraphicsItem::SetParagraphAlignment(Qt::Alignment(newAlignment));
    if (mTextItem)
        mTextItem->FocusText(Qt::OtherFocusReason);
    stack->EndMacro();
    emit UpdateProperty(this, "TextAlignment", false);
}

void VNTextEdit::SetParagraphAlignment(Qt::Alignment alignment)
{
    mAlignmentValue.SetIndex(mAlignmentToIndex.value(int(alignment), 0));
    emit UpdateProperty(this, "TextAlignment", false);
}

void VNTextEdit::SlotTextChanged()
{
    if (mHostItem)
        mHostItem->SetContentEmpty(mTextItem && mTextItem->GetDocument()->isEmpty());
}

void VNTextEdit::SlotCursorPositionChanged()
{
    const int alignment = int(ParagraphAlignment()) & ~int(Qt::AlignAbsolute);
    // Justified text has no button: the shown one stays.
    const auto found = mAlignmentToIndex.constFind(alignment);
    if (found == mAlignmentToIndex.constEnd())
        return;
    mAlignmentValue.SetIndex(found.value());
    emit UpdateProperty(this, "FontColor", false);
    emit UpdateProperty(this, "Font", false);
    emit UpdateProperty(this, "TextAlignment", false);
}

void VNTextEdit::SlotUndoRedoOccurred()
{
    emit UpdateProperties(false);
}

void VNTextEdit::SlotInsertBulletedList()
{
    if (!mTextItem)
        return;
    QTextCursor cursor = mTextItem->GetTextCursor();
    if (cursor.currentList())
        return;
    cursor.createList(QTextListFormat::ListDisc);
    mTextItem->SetTextCursor(cursor);
}

void VNTextEdit::SlotInsertImage()
{
    const QString path = StagedPictures::ChoosePictureFile(QStringLiteral("InsertPicture"));
    if (path.isEmpty())
        return;
    GetApplicationPaths().SetImageDocumentsPath(path);
    InsertPictureFile(path);
}

bool VNTextEdit::InsertPictureFile(const QString& path)
{
    if (!mTextItem)
        return false;
    const QString stored = StagedPictures::StageFile(path);
    if (stored.isEmpty())
        return false;
    InsertStagedPicture(stored, QImage(StagedPictures::PathOf(stored)));
    return true;
}

bool VNTextEdit::InsertPictureImage(const QImage& image)
{
    if (!mTextItem)
        return false;
    const QString stored = StagedPictures::StageImage(image);
    if (stored.isEmpty())
        return false;
    InsertStagedPicture(stored, image);
    return true;
}

void VNTextEdit::InsertStagedPicture(const QString& storedName, const QImage& image)
{
    mTextItem->GetDocument()->addResource(QTextDocument::ImageResource, QUrl(storedName), image);
    QTextCursor cursor = mTextItem->GetTextCursor();
    QTextImageFormat format;
    format.setName(storedName);
    cursor.insertImage(format);
    mTextItem->SetTextCursor(cursor);
}

bool VNTextEdit::HasMathML(const QMimeData* data)
{
    return data
        && (data->hasFormat(ClipboardFormats::MathMLFormat) || data->hasFormat(ProgramMathMLDragFormat));
}

void VNTextEdit::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (data && (data->hasImage() || HasMathML(data)))
        event->accept();
    else
        event->setAccepted(false);
}

void VNTextEdit::dragLeaveEvent(QGraphicsSceneDragDropEvent* event)
{
    event->ignore();
}

void VNTextEdit::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    event->accept();
}

void VNTextEdit::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!data || IsReadOnly()) {
        event->ignore();
        return;
    }
    if (data->hasImage()) {
        // Each drop is staged as a picture of its own, so that it survives saving.
        const QImage image = qvariant_cast<QImage>(data->imageData());
        event->setAccepted(InsertPictureImage(image));
    } else if (HasMathML(data)) {
        InsertFromMimeData(data);
        event->accept();
    } else {
        event->ignore();
    }
}

bool VNTextEdit::CanShiftVertically(const QTextCursor& cursor, bool stopAtTables)
{
    QTextDocument* document = cursor.document();
    if (!document || !cursor.hasSelection())
        return false;
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    const bool fromEnd = cursor.position() == end;
    for (int step = 0; step < end - start; ++step) {
        const int index = fromEnd ? end - 1 - step : start + step;
        if (document->characterAt(index) == QChar::ParagraphSeparator)
            continue;
        QTextCursor at(document);
        at.setPosition(index + 1);
        const QTextCharFormat format = at.charFormat();
        if ((stopAtTables && at.currentTable()) || format.objectType() != QTextFormat::NoObject)
            return false;
        if (format.verticalAlignment() == QTextCharFormat::AlignNormal)
            return true;
    }
    return false;
}

void VNTextEdit::AppendShiftEntries(QMenu* menu, ZTextEditGraphicsItem* item, bool stopAtTables)
{
    if (!menu || !item)
        return;
    menu->addSeparator();
    const bool enabled = CanShiftVertically(item->TextCursor(), stopAtTables);
    menu->addAction(ZResourceManager::GetString(10783), item, SLOT(SlotSuperScript()))->setEnabled(enabled);
    menu->addAction(ZResourceManager::GetString(10785), item, SLOT(SlotSubScript()))->setEnabled(enabled);
}

void VNTextEdit::SlotAboutToShowContextMenu(QMenu* contextMenu)
{
    AppendShiftEntries(contextMenu, this, true);
}

void VNTextEdit::UpdateAppearance()
{
    if (const IGUIAppearance* appearance = VelmarinAppearance::Instance())
        setFont(appearance->GetDisplayFont());
    QEvent change(QEvent::FontChange);
    QCoreApplication::sendEvent(this, &change);
}

void VNTextEdit::RefreshProperties()
{
    emit UpdateProperties(true);
}

void VNTextEdit::SetLocked(bool locked)
{
    SetReadOnly(locked);
    emit UpdateProperties(true);
}

void VNTextEdit::GetPropertyObjects(QList<QPair<QObject*, bool>>& objects)
{
    objects.append(qMakePair(static_cast<QObject*>(this), true));
}

void VNTextEdit::SetItemContent(IWorkbookItemContent* item)
{
    mHostItem = item;
    if (item)
        item->SetContentEmpty(true);
}
