/*
 * Shows a text note over the frame: a box with editable text and a pointer line from the tip
 * handle to the box. Box, text, pointer and box handles are children of the frame item, the tip is
 * a child of the tool, so tip positions are converted between the two. Text size sets the box
 * size, box position sets the text position, and Update derives handles and pointer from the box.
 * mEditing makes OnHandleMoving ignore moves the tool makes itself; mLoading holds Update back
 * during Load. Parts can be deleted before the tool, hence the null checks.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZAnnotationTool.h"

#include "_OrvikGUILib/CrossPlatform/plot/model/ColorElements.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportPictureCursor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IAppearanceProvider.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlayApplicationServicesProvider.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayGeometry.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDragHandle.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZLinePrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZRectPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZTextEditPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QAbstractTextDocumentLayout>
#include <QDebug>
#include <QDomElement>
#include <QGraphicsSceneContextMenuEvent>
#include <QPalette>
#include <QPen>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {
const QString BackColorElement = QStringLiteral("BackColor");
const QString BackTransparentAttribute = QStringLiteral("BackTransparent");
const QString GravityAttribute = QStringLiteral("Gravity");
const QString ShowPointerAttribute = QStringLiteral("ShowPointer");
const QString WrapModeAttribute = QStringLiteral("WrapMode");
const QString ContentAttribute = QStringLiteral("Content");
constexpr double TextMinimumWidth = 150.0;
// Far above any note's text; laying out much more (a damaged file) would hold the program for minutes.
constexpr int ContentLimit = 64 * 1024;

// A boolean of the note's keys: true for the shared true text or "1"; a missing or empty key keeps
// the value.
void ReadNoteBool(const QDomElement& element, const QString& name, bool& value)
{
    const QString text = element.attribute(name);
    if (!text.isEmpty())
        value = text == QLatin1String("TRUE") || text == QLatin1String("1");
}
} // namespace

ZAnnotationTool::ZAnnotationTool(QGraphicsObject* overlay)
    : ZToolObject(overlay)
{
    mObjectType = OverlayObjectType::AnnotationTool;
    QGraphicsItem* frame = FrameItem();
    IAppearanceProvider* appearance = GetAppearance();
    // Box, pointer, box handles and text are siblings on the frame item, so the rising z values
    // 100 to 103 fix their stacking, with the text on top.
    mBox = new ZRectPrimitive(frame, appearance);
    mBox->setZValue(100);
    mBox->setFlag(QGraphicsItem::ItemIsMovable);
    mBox->setCursor(Qt::OpenHandCursor);
    mPointer = new ZLinePrimitive(frame, appearance);
    mPointer->setZValue(101);
    mPointer->setAcceptHoverEvents(false);
    QList<ZDragHandle*> boxHandles;
    // The box handles stay hidden. They hold the corners and side middles of the box, and Load
    // takes the box's place from them.
    for (int i = BottomRight; i < HandleCount; ++i) {
        auto* handle = new ZDragHandle(frame, appearance, false);
        handle->setZValue(102);
        handle->mConstrained = false;
        handle->hide();
        boxHandles.append(handle);
    }
    mText = new ZTextEditPrimitive(frame, appearance);
    QFont font;
    if (appearance)
        appearance->GetLabelFont(font);
    mText->SetFont(font);
    mText->setFlags(mText->flags() | QGraphicsItem::ItemIsFocusable | QGraphicsItem::ItemClipsChildrenToShape
        | QGraphicsItem::ItemClipsToShape | QGraphicsItem::ItemIsMovable);
    mText->mAutoHeight = true;
    mText->mAutoWidth = true;
    if (mText->mTextItem) {
        mText->mTextItem->SetAutoHeight(true);
        mText->mTextItem->SetAutoWidth(true);
        mText->mTextItem->ApplyAlignment(Qt::Alignment());
    }
    mText->setMinimumWidth(TextMinimumWidth);
    mText->setZValue(103);
    IVideoOverlayApplicationServicesProvider* services = GetVideoAnalysisServices();
    mText->SetPlainText(services ? services->GetDefaultAnnotationText() : QString());
    // The tip is a child of the tool itself, unlike the other parts, so its deletion is left to
    // the tool.
    mTip = new ZDragHandle(this, appearance);
    bool loaded = false;
    const QCursor cursor
        = ZTableSupport::PictureCursor(QStringLiteral("cursor_VideoAnalysisMoveAnyDirection.png"), &loaded);
    mTip->setCursor(loaded ? cursor : QCursor(Qt::SizeAllCursor));

    QObject::connect(
        mText, &ZTextEditGraphicsItem::DocumentSizeChanged, this, [this] { OnDocumentSizeChanged(); });
    mBox->PositionChanging.AddHandler(ZTwoArgDelegate(this, &ZAnnotationTool::OnBoxMoved));
    mText->FocusChanged.AddHandler(ZTwoArgDelegate(this, &ZAnnotationTool::OnTextFocusChanged));
    // The text item's own menu, not the primitive's request.
    mText->ZTextEditGraphicsItem::ContextMenuRequested.AddHandler(
        ZTwoArgDelegate(this, &ZAnnotationTool::OnTextBoxContextMenu));
    if (auto* videoOverlay = dynamic_cast<ZVideoOverlay*>(overlay))
        videoOverlay->ScaleChanged.AddHandler(ZOneArgDelegate(this, &ZAnnotationTool::OnScaleChanged));
    // The tip comes first and the box handles follow from BottomRight on; Update, Load and
    // UpdateVisibility rely on this order.
    mHandles = { mTip };
    mHandles.append(boxHandles);
    mLabelItems = { mBox, mText, mPointer, mTip };
    // The frame item takes its parts along when the overlay goes, before the tool.
    for (INotifyObjectDeleted* part : { static_cast<INotifyObjectDeleted*>(mBox),
             static_cast<INotifyObjectDeleted*>(mText), static_cast<INotifyObjectDeleted*>(mPointer) })
        part->ItemDeleted.AddHandler(ZOneArgDelegate(this, &ZAnnotationTool::OnPartDeleted));
    for (ZDragHandle* handle : qAsConst(mHandles))
        handle->ItemDeleted.AddHandler(ZOneArgDelegate(this, &ZAnnotationTool::OnPartDeleted));
    // Needs the finished handle list.
    ConnectHandles();
    SetHandleColor(mColor);
    UpdateAppearance();
}

ZAnnotationTool::~ZAnnotationTool()
{
    DisconnectHandles();
    // Box, text and pointer live on the frame item; box handles too.
    const QList<QGraphicsItem*> parts = mLabelItems;
    const QList<ZDragHandle*> handles = mHandles;
    // The members are emptied first and the work goes on with copies, so nothing that runs during
    // the deletion finds a part that is already gone.
    mLabelItems.clear();
    mHandles.clear();
    // The handlers are removed before the parts are deleted, so that OnPartDeleted is not called
    // back from this destructor.
    for (INotifyObjectDeleted* part : { static_cast<INotifyObjectDeleted*>(mBox),
             static_cast<INotifyObjectDeleted*>(mText), static_cast<INotifyObjectDeleted*>(mPointer) })
        if (part)
            part->ItemDeleted.RemoveHandler(ZOneArgDelegate(this, &ZAnnotationTool::OnPartDeleted));
    for (ZDragHandle* handle : handles)
        handle->ItemDeleted.RemoveHandler(ZOneArgDelegate(this, &ZAnnotationTool::OnPartDeleted));
    // Parts whose parent is the tool are deleted by Qt along with it; deleting them here as well
    // would free them twice if the lists were still in use. Only those on the frame item are
    // deleted by hand.
    for (QGraphicsItem* item : parts)
        if (item != mTip && item->parentItem() != this)
            delete item;
    for (ZDragHandle* handle : handles)
        if (handle != mTip && handle->parentItem() != this)
            delete handle;
}

// The item is already being destroyed, so its address is compared and nothing is called on it.
void ZAnnotationTool::OnPartDeleted(QGraphicsItem* item)
{
    // The frame item goes before the tool when the overlay goes.
    mLabelItems.removeOne(item);
    // Runs backwards because removeAt shifts the entries behind it.
    for (int i = mHandles.size() - 1; i >= 0; --i)
        if (static_cast<QGraphicsItem*>(mHandles[i]) == item)
            mHandles.removeAt(i);
    if (item == mBox)
        mBox = nullptr;
    if (item == mText)
        mText = nullptr;
    if (item == mPointer)
        mPointer = nullptr;
    if (item == mTip)
        mTip = nullptr;
}

// The overlay's frame rectangle, or the tool itself when the parent is no ZVideoOverlay or has no
// frame. Callers compare the result with this to find out whether coordinates need converting.
QGraphicsItem* ZAnnotationTool::FrameItem() const
{
    auto* overlay = dynamic_cast<ZVideoOverlay*>(parentItem() ? parentItem()->toGraphicsObject() : nullptr);
    QGraphicsItem* frame = overlay ? overlay->GetFrameRectangle() : nullptr;
    return frame ? frame : const_cast<ZAnnotationTool*>(this);
}

bool ZAnnotationTool::AreToolsShown()
{
    IVideoOverlay* overlay = GetVideoOverlay();
    return !overlay || overlay->GetToolsTracksVisible();
}

QPointF ZAnnotationTool::TipPosition() const
{
    if (!mTip)
        return QPointF();
    // While a handle is being moved its pos() is still the old place, so a dragged tip is read
    // from the announced position; the pointer would lag behind otherwise.
    return mMovingHandle == mTip ? mMovingTo : mTip->pos();
}

QRectF ZAnnotationTool::GetBoxRect() const
{
    // In the coordinates of the box's parent, and empty once the box is gone.
    return mBox ? mBox->mapRectToParent(mBox->rect()) : QRectF();
}

QBrush ZAnnotationTool::GetBackgroundFill() const
{
    QColor fill = mBackColor;
    // Only the copy becomes transparent. mBackColor keeps its own alpha, so the colour returns
    // when transparency is switched off.
    if (mBackTransparent)
        fill.setAlpha(0);
    return QBrush(fill);
}

void ZAnnotationTool::SetInitialPosition()
{
    if (!mBox || !mText || !mTip)
        return;
    // OnHandleMoving returns at once while this is set; without it, placing the tip would drag the
    // box along.
    mEditing = true;
    IVideoOverlay* overlay = GetVideoOverlay();
    const QSizeF frame = overlay ? QSizeF(overlay->GetVideoInfo().mFrameSize) : QSizeF();
    const QSizeF offset = NextPlacementOffset();
    // A frame of 640 by 480 without offset gives k = 60: the tip goes to (320,240) and the top
    // left corner of the box to (320,180).
    const double k = std::min(frame.width() / 4.0, frame.height() / 4.0) / 2.0;
    const QPointF centre(offset.width() + frame.width() / 2.0, offset.height() + frame.height() / 2.0);
    mTip->setPos(centre);
    const QPointF corner(centre.x(), centre.y() - k);
    // As wide as the text needs: the width the old placement took from the corner's x ran the box off
    // the frame.
    QTextDocument* document = mText->mTextItem ? mText->mTextItem->GetDocument() : nullptr;
    // A text 212.3 wide is rounded up to 213, and one 90 wide gets the minimum of 150; the margin
    // is then added on both sides.
    const double textWidth = std::max(TextMinimumWidth, document ? std::ceil(document->size().width()) : 0.0);
    const double textHeight = mText->preferredHeight();
    mBox->setRect(0.0, 0.0, textWidth + 2.0 * BoxMargin, textHeight + 2.0 * BoxMargin);
    mText->setGeometry(mBox->boundingRect().adjusted(BoxMargin, BoxMargin, -BoxMargin, -BoxMargin));
    QGraphicsItem* frameItem = FrameItem();
    // The corner was worked out in the overlay's coordinates, while the box lies in those of the
    // frame item.
    mBox->setPos(frameItem == this ? corner : frameItem->mapFromItem(parentItem(), corner));
    ZToolObject::SetInitialPosition();
    Update();
    mEditing = false;
}

// Places the box handles on the box and draws the pointer from the tip to the border. It reads the
// box and never changes it, so it has to run after each change of the box's size or position.
void ZAnnotationTool::Update()
{
    if (mLoading || !mBox)
        return;
    const QRectF box = GetBoxRect();
    // The flag is put back rather than cleared, since Update is also called from methods that have
    // set it and still need it.
    const bool editing = mEditing;
    mEditing = true;
    const QPointF bottomRight = box.bottomRight();
    const QPointF topLeft = box.topLeft();
    const QPointF topRight(bottomRight.x(), topLeft.y());
    const QPointF bottomLeft(topLeft.x(), bottomRight.y());
    // In the order of the handle indices. The first entry belongs to the tip, which the loop
    // skips.
    const QPointF places[HandleCount] = { QPointF(), bottomRight, topLeft,
        QPointF((bottomLeft.x() + bottomRight.x()) / 2.0, bottomRight.y()),
        QPointF((bottomLeft.x() + bottomRight.x()) / 2.0, topLeft.y()),
        QPointF(bottomRight.x(), (bottomRight.y() + topRight.y()) / 2.0),
        QPointF(topLeft.x(), (topLeft.y() + bottomLeft.y()) / 2.0), topRight, bottomLeft };
    for (int i = BottomRight; i < HandleCount && i < mHandles.size(); ++i)
        mHandles[i]->setPos(places[i]);
    mEditing = editing;
    if (!mPointer)
        return;
    QGraphicsItem* frame = FrameItem();
    const QPointF tip = frame == this ? TipPosition() : mapToItem(frame, TipPosition());
    QPointF crossing;
    // The line aims at the middle of the box and stops at its border: a box from (0,0) to
    // (200,100) and a tip at (100,150) meet at (100,100). A tip inside the box gives no crossing.
    if (!OverlayGeometry::RectBorderPointTowards(box, tip, crossing)) {
        mPointer->hide();
        return;
    }
    // The tip must stay the first end of the line, because UpdateVisibility reads it from there.
    mPointer->setLine(QLineF(tip, crossing));
    mPointer->setVisible(mVisible && mShowPointer && AreToolsShown());
}

void ZAnnotationTool::UpdateAppearance()
{
    QPen pen(QBrush(GetColor()), GetPenWidth(), IsDimmed() ? Qt::DotLine : Qt::SolidLine, Qt::SquareCap,
        Qt::BevelJoin);
    pen.setCosmetic(true);
    const QBrush fill = GetBackgroundFill();
    if (mPointer)
        mPointer->setPen(pen);
    if (mText) {
        QPalette palette = mText->palette();
        // Set for each colour group, so the background does not change when the text loses focus
        // or is disabled.
        for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
            palette.setBrush(group, QPalette::Window, fill);
        mText->setPalette(palette);
        mText->setAutoFillBackground(!mBackTransparent);
    }
    if (mBox) {
        mBox->setPen(pen);
        mBox->setBrush(fill);
        mBox->setVisible(mVisible && AreToolsShown() && mShowBorder);
    }
}

void ZAnnotationTool::UpdateVisibility()
{
    ZToolObject::UpdateVisibility();
    // Follows the base class call so that the box handles end up hidden whatever it did with the
    // handles.
    for (int i = BottomRight; i < mHandles.size(); ++i)
        mHandles[i]->hide();
    const bool shown = mVisible && AreToolsShown();
    if (mBox)
        mBox->setVisible(shown && mShowBorder);
    if (mText)
        mText->setVisible(shown);
    // A tip inside the box has no pointer to show.
    if (mPointer)
        mPointer->setVisible(shown && mShowPointer && !GetBoxRect().contains(mPointer->line().p1()));
    IVideoOverlay* overlay = GetVideoOverlay();
    // The tip needs an overlay that accepts user interaction, whereas box, text and pointer stay
    // visible in the other states. A tool without an overlay counts as interactive.
    const bool interactive = !overlay || overlay->GetOverlayState() == OverlayState::UserInteraction;
    if (mTip)
        mTip->setVisible(shown && mShowPointer && interactive && !mTip->mHidden);
}

void ZAnnotationTool::SetVisible(bool visible)
{
    ZToolObject::SetVisible(visible);
    UpdateVisibility();
}

// Called before the handle has moved; position is the place it is about to take and can be changed
// here. A moving tip takes the box with it, and a box handle is sent back to where it is.
void ZAnnotationTool::OnHandleMoving(QGraphicsItem* handle, QPointF& position)
{
    if (mEditing)
        return;
    mEditing = true;
    QGraphicsItem* frame = FrameItem();
    if (handle == mTip && mBox) {
        // The whole note follows its tip.
        const QPointF from = mTip->mapToItem(frame, QPointF());
        // Both places are converted to the frame item before they are subtracted, so the box moves
        // by the right distance even if tool and frame are scaled differently.
        const QPointF to = mTip->mapToItem(frame, mTip->mapFromParent(position));
        mBox->setPos(mBox->pos() + (to - from));
    }
    // Makes TipPosition return the new place while the base class handles the move; cleared right
    // afterwards.
    mMovingHandle = handle;
    mMovingTo = position;
    ZToolObject::OnHandleMoving(handle, position);
    mMovingHandle = nullptr;
    // A box handle stays on the box: they do not resize it.
    const int index = mHandles.indexOf(static_cast<ZDragHandle*>(handle));
    // An unknown handle has index -1 and keeps the requested position, as does the tip.
    if (index >= BottomRight)
        position = mHandles[index]->pos();
    mEditing = false;
}

void ZAnnotationTool::OnHandleDragFinished(QGraphicsItem* handle, const QPointF& position)
{
    const bool editing = mEditing;
    mEditing = true;
    ZToolObject::OnHandleDragFinished(handle, position);
    mEditing = editing;
}

// Runs before Qt applies the new position of the box: the text is moved along, then the handles
// and the pointer.
void ZAnnotationTool::OnBoxMoved(QGraphicsItem* item, QPointF& position)
{
    if (item != mBox || !mText)
        return;
    const bool editing = mEditing;
    mEditing = true;
    const QRectF text = mText->geometry();
    // The text is put on whole units, with fractions cut off, so a sum of 14.7 becomes 14. Its
    // size does not change.
    mText->setGeometry(QRectF(std::trunc(position.x() + BoxMargin), std::trunc(position.y() + BoxMargin),
        text.width(), text.height()));
    // Qt moves the box after this: placed now, the geometry reads the new place.
    mBox->setFlag(QGraphicsItem::ItemSendsGeometryChanges, false);
    mBox->setPos(position);
    mBox->setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    Update();
    mEditing = editing;
}

void ZAnnotationTool::SlotDocumentSizeChanged(const QSizeF&)
{
    OnDocumentSizeChanged();
}

void ZAnnotationTool::OnDocumentSizeChanged()
{
    if (!mText || !mBox)
        return;
    const bool editing = mEditing;
    mEditing = true;
    // The box follows the text: its size is that of the text plus the margin on each side, while
    // its position stays. During Load the size is still set here, but Update does nothing until
    // mLoading is cleared.
    const QRectF grown = mText->geometry().adjusted(-BoxMargin, -BoxMargin, BoxMargin, BoxMargin);
    mBox->setRect(0.0, 0.0, grown.width(), grown.height());
    Update();
    mEditing = editing;
}

void ZAnnotationTool::OnTextFocusChanged(QGraphicsItem*, bool focused)
{
    IVideoOverlay* overlay = GetVideoOverlay();
    if (focused && overlay)
        overlay->SetActiveTool(this);
}

void ZAnnotationTool::OnTextBoxContextMenu(QGraphicsItem*, QMenu* menu)
{
    // The event exists only for the duration of this call, so a listener must not keep a pointer
    // to it.
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    ContextMenuRequested.Raise(this, ContextMenuRequestEventArgs(&event, menu));
}

void ZAnnotationTool::OnScaleChanged(double)
{
    Update();
}

void ZAnnotationTool::SetToolTip(const QString& text)
{
    if (mTip)
        mTip->setToolTip(text);
    if (mPointer)
        mPointer->setToolTip(text);
}

QColor ZAnnotationTool::GetTextColor()
{
    return mText && mText->mTextItem ? mText->mTextItem->TextColor() : QColor();
}

void ZAnnotationTool::SetTextColor(const QColor& color)
{
    if (mText)
        mText->SetTextColor(color);
}

void ZAnnotationTool::SetBackTransparent(bool transparent)
{
    mBackTransparent = transparent;
    UpdateAppearance();
}

void ZAnnotationTool::SetBackColor(const QColor& color)
{
    mBackColor = color;
    UpdateAppearance();
}

void ZAnnotationTool::SetShowBorder(bool show)
{
    mShowBorder = show;
    UpdateAppearance();
}

void ZAnnotationTool::SetBorderColor(const QColor& color)
{
    // The border has no colour of its own: it uses the tool's, which also colours the pointer.
    SetColor(color);
    UpdateAppearance();
}

void ZAnnotationTool::SetShowPointer(bool show)
{
    mShowPointer = show;
    if (mPointer)
        mPointer->setVisible(show && mVisible && AreToolsShown());
    if (mTip)
        mTip->setVisible(show && !mTip->mHidden);
    // Comes last because it hides the pointer again when the tip lies inside the box.
    if (show)
        Update();
}

// Removes the parts of a note's HTML that refer to other resources. Style elements go together
// with their content, even over several lines; the listed tags go with their attributes; url(...)
// expressions and background attributes are cut out of the remaining text. The surrounding text
// stays, so an img tag between two words simply disappears.
QString ZAnnotationTool::WithoutResources(const QString& html)
{
    static const QRegularExpression tags(
        QStringLiteral("<\\s*(img|link|object|embed|iframe|script)\\b[^>]*>"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression styles(QStringLiteral("<\\s*style\\b[^>]*>.*?<\\s*/\\s*style\\s*>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression urls(
        QStringLiteral("\\burl\\s*\\([^)]*\\)|\\bbackground\\s*=\\s*(\"[^\"]*\"|'[^']*'|[^\\s>]+)"),
        QRegularExpression::CaseInsensitiveOption);
    QString clean = html;
    clean.remove(styles);
    clean.remove(tags);
    clean.remove(urls);
    return clean;
}

void ZAnnotationTool::Save(QDomElement& element)
{
    ZToolObject::Save(element);
    WriteColorElement(element, BackColorElement, mBackColor);
    element.setAttribute(
        BackTransparentAttribute, mBackTransparent ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    XmlWriteIntAttribute(element, GravityAttribute, mGravity);
    element.setAttribute(
        ShowPointerAttribute, mShowPointer ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    // Always true, because line breaks are part of the content by now. Load then leaves the lines
    // alone; without the flag it would break them again each time.
    element.setAttribute(WrapModeAttribute, QStringLiteral("TRUE"));
    element.setAttribute(
        ContentAttribute, mText && mText->mTextItem ? mText->mTextItem->ToHtml() : QString());
}

// Reads the note in a fixed order: handles and common values through the base class, then the
// note's own keys, then the box from its corner handle, and the text last. Missing or unreadable
// keys keep the present values. A null element, or a note without box or text, changes nothing.
void ZAnnotationTool::Load(QDomElement& element)
{
    if (element.isNull() || !mBox || !mText)
        return;
    // Holds Update back while the parts do not fit together yet; it would move the loaded box
    // handles onto the old box.
    mLoading = true;
    mEditing = true;
    ZToolObject::Load(element);
    QColor back = mBackColor;
    if (ReadColorElement(element, BackColorElement, back))
        mBackColor = back;
    ReadNoteBool(element, BackTransparentAttribute, mBackTransparent);
    if (!element.attribute(GravityAttribute).isEmpty()) {
        bool ok = false;
        const int gravity = element.attribute(GravityAttribute).toInt(&ok);
        if (ok)
            mGravity = gravity;
        else
            qWarning().noquote() << QStringLiteral(
                "ZAnnotationTool::Load : \"Gravity\" \"%1\" is no number; kept %2")
                                        .arg(element.attribute(GravityAttribute).left(64))
                                        .arg(mGravity);
    }
    ReadNoteBool(element, ShowPointerAttribute, mShowPointer);
    // A file without this key counts as not wrapped, so its long lines are broken below.
    bool wrapped = false;
    ReadNoteBool(element, WrapModeAttribute, wrapped);
    QString content = element.attribute(ContentAttribute);
    const bool tooLong = content.size() > ContentLimit;
    if (tooLong) {
        qWarning().noquote() << QStringLiteral(
            "ZAnnotationTool::Load : \"Content\" of %1 characters is over %2; the "
            "note keeps its text")
                                    .arg(content.size())
                                    .arg(ContentLimit);
    }
    content = tooLong ? QString() : WithoutResources(content);
    if (mHandles.size() > TopRight) {
        // The base class has loaded the handles by now, and the top left one gives the box its
        // place.
        mBox->setPos(mHandles[TopLeft]->pos());
        mText->setGeometry(QRectF(std::trunc(mBox->pos().x() + BoxMargin),
            std::trunc(mBox->pos().y() + BoxMargin), mText->geometry().width(), mText->geometry().height()));
    }
    // Without the corner handles the limit is 0, and BreakWideLines then returns without a change.
    const double limit = mHandles.size() > TopRight
        ? std::abs(mHandles[TopLeft]->pos().x() - mHandles[TopRight]->pos().x() - 2.0 * BoxMargin)
        : 0.0;
    if (!tooLong) {
        mText->SetHtml(content);
        if (!wrapped)
            BreakWideLines(limit);
    }
    // Cleared before OnDocumentSizeChanged, whose Update would otherwise return early and leave
    // handles and pointer at their old places. UpdateVisibility comes after that because it reads
    // the pointer's new line.
    mLoading = false;
    UpdateAppearance();
    OnDocumentSizeChanged();
    UpdateVisibility();
    mEditing = false;
}

void ZAnnotationTool::BreakWideLines(double limit)
{
    QTextDocument* document = mText && mText->mTextItem ? mText->mTextItem->GetDocument() : nullptr;
    // Written as a negation so that a NaN limit is refused as well.
    if (!document || !(limit > 0.0))
        return;
    // Laid out as the old box wrapped it, each line that wrapped starts after a break of its own.
    const double width = document->textWidth();
    // This width only serves to find the line starts; the previous one is restored before the text
    // is changed.
    document->setTextWidth(limit);
    QList<int> breaks;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        // Starts at 1 because the first line of a block already begins on its own. Prepending
        // sorts the positions from last to first: a block at 20 with lines starting at 0, 12 and
        // 25 gives 45, then 32, and the break at 45 leaves 32 valid.
        for (int i = 1; layout && i < layout->lineCount(); ++i)
            breaks.prepend(block.position() + layout->lineAt(i).textStart());
    }
    document->setTextWidth(width);
    // From the last: inserting moves what follows.
    for (int position : qAsConst(breaks)) {
        QTextCursor cursor(document);
        cursor.setPosition(position);
        cursor.insertText(QStringLiteral("\n"));
    }
    document->adjustSize();
}
