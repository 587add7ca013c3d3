#include "CrossPlatform/pages/StagedPictures.h"
#include "CrossPlatform/pages/VNTextEdit.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMathMLTextObject.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IWorkbookItemContent.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomElement>
#include <QGuiApplication>
#include <QImage>
#include <QSet>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>

namespace {

// Saved rich text beyond this is no text box's: it is refused, like an oversized paste.
constexpr int MaxTextBoxHtmlChars = int(ZTextItemWidget::MaxPasteBytes);
constexpr int MaxTextBoxMargin = 500;

// Formula characters of one fragment: each is its own formula, even when neighbours share a format.
void SaveFormulas(QDomElement& element, const QTextFragment& fragment)
{
    const QSharedPointer<QtMmlDocument> formula = ZMathMLTextObject::FormulaOf(fragment.charFormat());
    const QString text = fragment.text();
    for (int offset = 0; offset < text.size(); ++offset) {
        if (text.at(offset) != QChar::ObjectReplacementCharacter)
            continue;
        QDomElement child = element.ownerDocument().createElement(QStringLiteral("MMLHTML"));
        child.setAttribute(QStringLiteral("MML"), formula ? formula->ToMathMLText() : QString());
        child.setAttribute(QStringLiteral("MMLPosition"), fragment.position() + offset);
        element.appendChild(child);
    }
}

} // namespace

QString VNTextEdit::GetMetaData(QString propertyName)
{
    struct Row
    {
        const char* mName;
        int mDisplayName;
        int mToolTip;
        int mWhatsThis;
        int mFacing;
        const char* mIcon;
        bool mOwnUndo;
        bool mNeedsTitleUnfocused;
    };
    static const Row rows[] = {
        { "TextAlignment", 10787, 10788, 10789, 3, nullptr, true, true },
        { "Font", 10772, 10773, 10774, 3, "display_Text.ico", true, true },
        { "FontColor", 10775, 10776, 10776, 3, "textcolor.png", true, true },
        { "BulletList", 10777, 10777, 10778, 2, "text_BulletList.ico", false, true },
        { "SizeFontToFitRect", 10779, 10779, 10780, 1, nullptr, true, false },
        { "Image", 10790, 10791, 0, 2, "display_Picture.ico", false, true },
    };
    ZPropertyMetaData metaData(propertyName);
    metaData.SetCategory(ZResourceManager::GetString(11013));
    const bool titleFocused = mHostItem && mHostItem->IsTitleFocused();
    const bool rightToLeft = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    for (const Row& row : rows) {
        if (propertyName != QLatin1String(row.mName))
            continue;
        metaData.SetDisplayName(ZResourceManager::GetString(row.mDisplayName));
        metaData.SetToolTip(ZResourceManager::GetString(row.mToolTip));
        if (row.mWhatsThis)
            metaData.SetWhatsThis(ZResourceManager::GetString(row.mWhatsThis));
        metaData.SetFacing(row.mFacing);
        if (row.mIcon)
            metaData.SetIcon(QLatin1String(row.mIcon));
        if (row.mOwnUndo)
            metaData.SetUserControlledUndoCommand(true);
        bool enabled = !IsReadOnly() && !(row.mNeedsTitleUnfocused && titleFocused);
        if (propertyName == QLatin1String("Font"))
            enabled = enabled && !IsScaleToFit();
        metaData.SetEnabled(enabled);
        if (propertyName == QLatin1String("TextAlignment")) {
            QStringList icons { QStringLiteral("AlignTextLeft.ico"), QStringLiteral("AlignTextCenter.ico"),
                QStringLiteral("AlignTextRight.ico") };
            if (rightToLeft)
                std::reverse(icons.begin(), icons.end());
            metaData.SetIcon(icons.first());
            metaData.SetCheckable(true);
            metaData.SetEnumIcons(icons);
            metaData.SetEnumsAsButtonGroup(true);
            metaData.SetToolBarSeparatorAfter(true);
            metaData.SetToolBarSeparatorBefore(true);
        } else if (propertyName == QLatin1String("BulletList")) {
            metaData.SetCheckable(false);
        }
    }
    return metaData.ToXml();
}

void VNTextEdit::Save(QDomElement& parent)
{
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("VNTextEdit"));
    parent.appendChild(element);
    QTextDocument* document = mTextItem ? mTextItem->GetDocument() : nullptr;
    QSet<QString> pictures;
    for (QTextBlock block = document ? document->begin() : QTextBlock(); block.isValid();
         block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat()) {
                // Only pictures kept in the experiment are named; others were never read.
                const QString name = StagedPictures::AcceptedName(format.toImageFormat().name());
                if (name.isEmpty() || pictures.contains(name) || StagedPictures::PathOf(name).isEmpty())
                    continue;
                pictures.insert(name);
                QDomElement child = parent.ownerDocument().createElement(QStringLiteral("Resource"));
                child.setAttribute(QStringLiteral("FileName"), name);
                element.appendChild(child);
            } else if (format.objectType() == ZMathMLTextObject::FormulaObjectType) {
                SaveFormulas(element, fragment);
            }
        }
    }
    element.setAttribute(QStringLiteral("OuterMargin"), mOuterMargin);
    XmlWriteBoolAttribute(element, QStringLiteral("ScaleFontToFit"), IsScaleToFit());
    element.setAttribute(QStringLiteral("CursorPosition"), TextCursor().position());
    element.setAttribute(QStringLiteral("ReadOnly"), IsReadOnly() ? 1 : 0);
    element.setAttribute(QStringLiteral("HTML"), mTextItem ? mTextItem->ToHtml() : QString());
}

void VNTextEdit::Load(QDomElement& given)
{
    QDomElement element = XmlOwnElement(given, QStringLiteral("VNTextEdit"));
    if (element.isNull() || !mTextItem)
        return;
    QTextDocument* document = mTextItem->GetDocument();
    document->setUndoRedoEnabled(false);
    QList<QPair<QString, QImage>> pictures;
    for (QDomElement child = element.firstChildElement(QStringLiteral("Resource")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("Resource"))) {
        const QString stored = child.attribute(QStringLiteral("FileName"));
        const QString name = StagedPictures::AcceptedName(stored);
        if (name.isEmpty())
            continue;
        QImage image;
        const QString path = StagedPictures::PathOf(name);
        if (path.isEmpty() || !image.load(path))
            qWarning().noquote() << "VNTextEdit::Load : picture not readable:" << stored;
        pictures.append(qMakePair(name, image));
    }
    if (element.hasAttribute(QStringLiteral("OuterMargin"))) {
        int margin = 0;
        XmlReadIntAttribute(element, QStringLiteral("OuterMargin"), margin);
        mOuterMargin = qBound(0, margin, MaxTextBoxMargin);
        if (mOuterMargin != margin)
            qWarning().noquote() << "VNTextEdit::Load : outer margin" << margin << "clamped to"
                                 << mOuterMargin;
        document->setDocumentMargin(mOuterMargin);
    }
    QString html = element.attribute(QStringLiteral("HTML"));
    if (html.size() > MaxTextBoxHtmlChars) {
        qWarning().noquote() << "VNTextEdit::Load : text of" << html.size() << "characters refused";
        html.clear();
    }
    int readOnly = 0;
    XmlReadIntAttribute(element, QStringLiteral("ReadOnly"), readOnly);
    bool fit = false;
    XmlReadBoolAttribute(element.parentNode().toElement(), QStringLiteral("ScaleFontToFit"), fit);
    if (!fit)
        XmlReadBoolAttribute(element, QStringLiteral("ScaleFontToFit"), fit);
    {
        const QSignalBlocker blocker(this);
        SetHtml(html);
        // After the text: setting rich text forgets the pictures registered before. Older files name
        // them with "\".
        for (const auto& [name, image] : qAsConst(pictures)) {
            document->addResource(QTextDocument::ImageResource, QUrl(name), image);
            QString backslashed = name;
            backslashed.replace(QLatin1Char('/'), QLatin1Char('\\'));
            document->addResource(QTextDocument::ImageResource, QUrl(backslashed), image);
        }
        for (QDomElement child = element.firstChildElement(QStringLiteral("MMLHTML")); !child.isNull();
             child = child.nextSiblingElement(QStringLiteral("MMLHTML"))) {
            QString mathML = child.attribute(QStringLiteral("MML"));
            mathML.remove(QLatin1String("mml:"));
            int position = 0;
            XmlReadIntAttribute(child, QStringLiteral("MMLPosition"), position);
            auto formula = QSharedPointer<QtMmlDocument>::create();
            // A formula the kit refuses stays an empty one, in its place.
            formula->SetContent(mathML);
            QTextCursor cursor(document);
            cursor.setPosition(qBound(0, position, document->characterCount() - 1));
            cursor.insertText(
                QString(QChar::ObjectReplacementCharacter), ZMathMLTextObject::FormulaFormat(formula));
            mTextItem->SetTextCursor(cursor);
        }
        QTextCursor start(document);
        mTextItem->SetTextCursor(start);
        SetReadOnly(readOnly != 0);
    }
    emit UpdateProperties(true);
    if (!document->isEmpty() && mHostItem)
        mHostItem->SetContentEmpty(false);
    // Read, not chosen by the user: no undo step, also when a paste or an undo reads the box.
    if (fit) {
        SetScaleToFit(true);
        emit UpdateProperties(true);
    }
    document->setUndoRedoEnabled(true);
}
