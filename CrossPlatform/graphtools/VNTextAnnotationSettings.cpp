// VNTextAnnotation: the "TextAnnotation" element of the experiment document. Every key read is
// outside input: the text is rich text of the document's own subset, without resources fetched.
#include "CrossPlatform/graphtools/VNTextAnnotation.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/ColorElements.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEditGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IEmbeddableContent.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QVector>
#include <QtDebug>

#include <cmath>
#include <limits>

namespace {

// These strings are the saved format: WriteSettings and ReadSettings share them, so a changed
// string makes documents already saved lose that value on reading. VNTextEdit and
// TextAnnoToolDataTrackingBundle name child elements; HTML and ScaleFontToFit are attributes of
// the text child, not of the annotation's element.
const QString AnnotationTextKey = QStringLiteral("VNTextEdit");
const QString AnnotationHtmlKey = QStringLiteral("HTML");
const QString AnnotationFitKey = QStringLiteral("ScaleFontToFit");
const QString AnnotationBorderColorKey = QStringLiteral("BorderColor");
const QString AnnotationBackgroundKey = QStringLiteral("BackgroundColor");
const QString AnnotationDrawBorderKey = QStringLiteral("DrawBorder");
const QString AnnotationShowLineKey = QStringLiteral("ShowLineAndAnchor");
const QString AnnotationUseDataColorKey = QStringLiteral("UseBorderColorFromDataColor");
const QString AnnotationSnapKey = QStringLiteral("SnapToDistanceInPixels");
const QString AnnotationBundleKey = QStringLiteral("TextAnnoToolDataTrackingBundle");
const QString AnnotationIndexKey = QStringLiteral("TextAnnoToolAssociatedDataBundleIndexPoint");
const QString AnnotationXKey = QStringLiteral("TextAnnoToolAssociatedDataBundleFrequency");
const QString AnnotationAssociatedKey = QStringLiteral("TextAnnoToolAssociatedWithData");
// Read by presence alone: ReadSettings tests that the attribute exists and does not look at its
// value.
const QString AnnotationResizeKey = QStringLiteral("TextAnnotationAutomaticResizeFeature");

// A saved text longer than this is refused rather than laid out.
constexpr int MaxAnnotationHtmlChars = 4 * 1024 * 1024;

// Only the text document's own subset: no style sheets that would name a file or a place on the
// network. Pictures stay for the editor, which serves only those kept in the experiment.
QString SafeAnnotationHtml(QString html, bool keepPictures)
{
    // The patterns are compiled on the first call and kept. A tag match ends at the first closing
    // bracket, so the text behind a tag stays, and a url match takes the word with its brackets:
    // "background:url(a.png)" leaves "background:".
    static const QRegularExpression pictures(
        QStringLiteral("<img\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression links(
        QStringLiteral("<link\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression urls(
        QStringLiteral("url\\s*\\([^)]*\\)"), QRegularExpression::CaseInsensitiveOption);
    // Pictures stay for the rich-text editor, whose document goes through DropUnservedPictures
    // after loading. The plain text item has no such pass, so its pictures go here.
    if (!keepPictures)
        html.remove(pictures);
    html.remove(links);
    html.remove(urls);
    return html;
}

// Gives the saved text, or an empty string when the attribute is missing or too long. Exactly
// 4,194,304 characters still pass. A longer text is dropped whole, because a cut could fall inside
// a tag, and it is dropped before SafeAnnotationHtml runs its patterns over it.
QString BoundedAnnotationHtml(const QDomElement& saved)
{
    QString html = saved.attribute(AnnotationHtmlKey);
    if (html.size() > MaxAnnotationHtmlChars) {
        qWarning().noquote() << Q_FUNC_INFO << "a text of" << html.size() << "characters is refused";
        html.clear();
    }
    return html;
}

// Takes out of the text every picture that its document cannot show from the pictures registered
// with it: a name the file gave that no kept picture stands behind.
void DropUnservedPictures(QTextDocument* document)
{
    // The pictures are collected first and removed afterwards, because an edit during the walk
    // would upset the block and fragment iterators. The length is kept with the position since
    // neighbouring pictures of the same format can share one fragment.
    QVector<QPair<int, int>> unserved;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.isImageFormat())
                continue;
            const QString name = format.toImageFormat().name();
            if (!document->resource(QTextDocument::ImageResource, QUrl(name)).isValid())
                unserved.append(qMakePair(fragment.position(), fragment.length()));
        }
    }
    if (unserved.isEmpty())
        return;
    qWarning().noquote() << Q_FUNC_INFO << unserved.size() << "pictures not kept in the experiment dropped";
    // With undo off, the removal leaves no step that could bring the pictures back. Switching it
    // off also clears the document's undo history. The former setting is put back at the end.
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    // Runs from the last picture to the first so that the stored positions stay right. With
    // pictures at 5 and 12, removing the one at 5 first would move the other to 11.
    for (int i = unserved.size() - 1; i >= 0; --i) {
        QTextCursor cursor(document);
        cursor.setPosition(unserved.at(i).first);
        cursor.setPosition(unserved.at(i).first + unserved.at(i).second, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    document->setUndoRedoEnabled(undo);
}

} // namespace

// Builds one element from the base class's settings, the annotation's own and the keys above, and
// hangs it into the parent as the last step. Without an annotation the parent is left untouched.
void VNTextAnnotation::WriteSettings(QDomNode& parent)
{
    ZAttachableAnnotation* annotation = GetAnnotation();
    if (!annotation)
        return;
    // New elements have to come from the document that will hold them, and the parent may be that
    // document itself.
    QDomDocument document = parent.isDocument() ? parent.toDocument() : parent.ownerDocument();
    QDomElement element = document.createElement(QLatin1String(ElementName));
    ZGraphTool::WriteSettings(element);
    annotation->WriteSettings(element);
    if (IEmbeddableContent* richText = GetRichText()) {
        // The editor's own element, with its pictures and formulas.
        richText->Save(element);
    } else {
        QDomElement text = document.createElement(AnnotationTextKey);
        text.setAttribute(QStringLiteral("OuterMargin"), GetTextMargin());
        XmlWriteBoolAttribute(text, AnnotationFitKey, GetSizeFontToFit());
        text.setAttribute(AnnotationHtmlKey, GetHtml());
        element.appendChild(text);
    }
    // The outline colour saved is the current one, which may have come from the run.
    // mUserBorderColor is not written.
    WriteColorElement(element, AnnotationBorderColorKey, mOutlineColor);
    WriteColorElement(element, AnnotationBackgroundKey, mBackgroundColor);
    XmlWriteBoolAttribute(element, AnnotationDrawBorderKey, mDrawBorder);
    XmlWriteBoolAttribute(element, AnnotationShowLineKey, mShowLineAndAnchor);
    XmlWriteBoolAttribute(element, AnnotationUseDataColorKey, mUseColorFromData);
    XmlWriteIntAttribute(element, AnnotationSnapKey, mSnapDistance);
    // Bundle, row and x value are written together or not at all, while the flag below is written
    // either way. A file can therefore say "associated" without naming a bundle.
    if (mAssociated && mTrackedBundle) {
        QDomElement saved = document.createElement(AnnotationBundleKey);
        mTrackedBundle->Save(saved);
        element.appendChild(saved);
        XmlWriteIntAttribute(element, AnnotationIndexKey, mIndexPoint);
        XmlWriteDoubleAttribute(element, AnnotationXKey, mXValue);
    }
    XmlWriteBoolAttribute(element, AnnotationAssociatedKey, mAssociated);
    // Marks the text as one in a growing box; ReadSettings turns wrapping off when it finds this
    // key.
    XmlWriteBoolAttribute(element, AnnotationResizeKey, true);
    parent.appendChild(element);
}

// Restores in stages: plain fields first, then box and text, then the setters that carry the
// fields to the parts, and last the link to the data. A key that is missing leaves its field as it
// was.
void VNTextAnnotation::ReadSettings(const QDomNode& node)
{
    QDomElement element = node.toElement();
    ZGraphTool::ReadSettings(element);
    ZAttachableAnnotation* annotation = GetAnnotation();
    ZTextEditGraphicsItem* text = GetTextItem();
    if (!element.isNull() && annotation) {
        // One variable serves both colours; it is copied to a field only when the read succeeded,
        // so a missing colour element keeps the current colour.
        QColor colour;
        if (ReadColorElement(element, AnnotationBorderColorKey, colour))
            mOutlineColor = colour;
        if (ReadColorElement(element, AnnotationBackgroundKey, colour))
            mBackgroundColor = colour;
        XmlReadBoolAttribute(element, AnnotationDrawBorderKey, mDrawBorder);
        XmlReadBoolAttribute(element, AnnotationShowLineKey, mShowLineAndAnchor);
        XmlReadBoolAttribute(element, AnnotationUseDataColorKey, mUseColorFromData);
        // The attribute is tested first so that a missing key passes silently and just an
        // unreadable one is logged. SetSnapDistance clamps the number: 5000 becomes 900 and 0
        // becomes 1.
        if (element.hasAttribute(AnnotationSnapKey)) {
            int distance = 0;
            if (XmlReadIntAttribute(element, AnnotationSnapKey, distance))
                SetSnapDistance(distance);
            else
                qWarning().noquote() << Q_FUNC_INFO << AnnotationSnapKey << "is no number; ignored";
        }
        if (text) {
            // Older files knew no growing box: their text wraps in the box's width.
            text->SetWrapMode(
                element.hasAttribute(AnnotationResizeKey) ? QTextOption::NoWrap : QTextOption::WordWrap);
            text->mAutoHeight = true;
            text->mAutoWidth = element.hasAttribute(AnnotationResizeKey);
        }
        annotation->ReadSettings(element);
        const QDomElement saved = element.firstChildElement(AnnotationTextKey);
        IEmbeddableContent* richText = GetRichText();
        if (text && richText && !saved.isNull()) {
            // A copy: the file's element stays as it was read.
            QDomElement bounded = saved.cloneNode(true).toElement();
            bounded.setAttribute(AnnotationHtmlKey, SafeAnnotationHtml(BoundedAnnotationHtml(saved), true));
            richText->Load(bounded);
            if (text->mTextItem)
                DropUnservedPictures(text->mTextItem->GetDocument());
        } else if (text && !saved.isNull()) {
            // The size limit comes first, then the patterns. The fit flag is read from the text
            // element, where WriteSettings puts it, and not from the annotation's element.
            text->SetHtml(SafeAnnotationHtml(BoundedAnnotationHtml(saved), false));
            bool fit = false;
            if (XmlReadBoolAttribute(saved, AnnotationFitKey, fit))
                text->SetScaleToFit(fit);
        }
        SlotBoxSizeChanged();
        SetBackgroundColor(mBackgroundColor);
        // Transparency has no key of its own; it follows from the alpha of the saved background,
        // where 0 means transparent.
        SetTransparent(mBackgroundColor.alpha() == 0);
        // A copy, so that both calls below get the colour from the file even if the first one
        // changes mOutlineColor.
        const QColor outline = mOutlineColor;
        SetBorderColor(outline);
        if (mUseColorFromData)
            ApplyOutlineColors(outline, outline);
        // The fields were filled directly above; passing them through their own setters brings the
        // drawn parts in line with them.
        SetDrawBorder(mDrawBorder);
        SetShowLineAndAnchor(mShowLineAndAnchor);

        bool associated = false;
        if (XmlReadBoolAttribute(element, AnnotationAssociatedKey, associated)) {
            mAssociated = associated;
            if (associated) {
                // Without an EUID in the token there is nothing to search the plot by, so the
                // token is taken from the saved bundle element. This has to come before
                // FindRendererOfToken, which returns null for such a token.
                if (GetDataToken().GetEUID().isNull())
                    ReadLegacyTrackingBundle(element);
                // The bundle tracked from here on is the one of the renderer in the plot, not one
                // built from the file. If no renderer matches, mTrackedBundle stays unset and the
                // end of this method makes the annotation free.
                if (ZTwoDimensionDataRender* renderer = FindRendererOfToken(GetDataToken())) {
                    SetTrackedBundle(renderer->GetBundle());
                    mDataColor = renderer->GetRenderColor();
                    BindVerticalAxes(renderer->GetDependentAxis());
                }
                if (element.hasAttribute(AnnotationIndexKey)) {
                    bool ok = false;
                    // Read as a double and cut to a whole row: "12.7" gives 12. Negative,
                    // non-finite and too large numbers are refused before the cast, since
                    // converting a double outside the int range is undefined. Whether the run has
                    // that row is checked later, in ReadPoint.
                    const double row = element.attribute(AnnotationIndexKey).trimmed().toDouble(&ok);
                    if (ok && std::isfinite(row) && row >= 0 && row <= std::numeric_limits<int>::max())
                        mIndexPoint = int(std::trunc(row));
                    else
                        qWarning().noquote() << Q_FUNC_INFO << AnnotationIndexKey << "names no row; ignored";
                }
                if (element.hasAttribute(AnnotationXKey)) {
                    bool ok = false;
                    const double x = XmlDoubleAttributeOr(element, AnnotationXKey, 0.0, &ok);
                    if (ok && std::isfinite(x))
                        mXValue = x;
                }
            }
        }
        if (ZSmartToolBox* box = annotation->GetBox())
            box->SetControlPointsVisible(false);
    } else if (annotation) {
        annotation->ReadSettings(element);
    }
    // Runs last because RefreshFromData needs the bundle, the row and the axes. If the row cannot
    // be read, that call sets the annotation free.
    if (GetPlotArea() && mAssociated) {
        if (!mTrackedBundle) {
            // Data no render set shows any more: the annotation is kept, free.
            if (annotation)
                annotation->Deactivate();
            mAssociated = false;
        } else {
            // mAssociated is already true here; the setter is called for the rest of its work.
            SetAssociatedWithData(true);
            RefreshFromData();
        }
    }
}

// Builds a temporary bundle from the saved element just to learn the token of its input 1. Without
// a saved element or a repository the token stays as it is.
void VNTextAnnotation::ReadLegacyTrackingBundle(const QDomElement& element)
{
    QDomElement saved = element.firstChildElement(AnnotationBundleKey);
    ZDataRepository* repository = ZDataRepository::Instance();
    if (saved.isNull() || !repository)
        return;
    ZData::IDataBundle* bundle = nullptr;
    // The child element found decides the kind of bundle, FFT before histogram; with neither it is
    // a plain 2D bundle.
    if (!saved.firstChildElement(QStringLiteral("BundleFFTProperties")).isNull())
        bundle = repository->CreateBundleFFT(this);
    else if (!saved.firstChildElement(QStringLiteral("BundleHistogramProperties")).isNull())
        bundle = repository->CreateBundleHistogram(this);
    else
        bundle = repository->CreateBundle2D(this);
    if (!bundle)
        return;
    bundle->Load(saved);
    // The token has to be taken before the bundle is deleted.
    SetDataToken(bundle->GetInputToken(1));
    repository->DeleteBundle(bundle);
}
