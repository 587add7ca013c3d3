/*
 * Shows one palette entry, an icon above its label, and translates mouse and drag events into
 * signals. mPressed and mPressPos carry a press over to the moves that may become a drag, and
 * mHighlighted decides whether paintEvent draws a frame behind the icon. As a drop target the
 * entry checks only the data format on entering, then runs AcceptsToken on moves and again on the
 * drop.
 */
#include "CrossPlatform/pages/PageDisplayPaletteItem.h"
#include "CrossPlatform/pages/DisplayPluginDatabase.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

PageDisplayPaletteItem::PageDisplayPaletteItem(QWidget* parent)
    : QWidget(parent)
{
    setAcceptDrops(true);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    // With tracking on, moves also arrive while no button is down, which is why mouseMoveEvent
    // tests mPressed and the left button first.
    setMouseTracking(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    mIconLabel = new QLabel(this);
    mIconLabel->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    mIconLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    mTextLabel = new QLabel(this);
    mTextLabel->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    layout->addWidget(mIconLabel, 0, Qt::AlignHCenter | Qt::AlignBottom);
    layout->addWidget(mTextLabel, 0, Qt::AlignHCenter | Qt::AlignBottom);
}

bool PageDisplayPaletteItem::AcceptsToken(const QString& guid, const QMimeData& mime)
{
    ZDataToken token;
    if (!token.ReadFromMimeData(mime))
        return false;
    // The source's own type decides, not what the drag data claims; a source nobody knows is refused.
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source = repository ? repository->FindDataSource(token.GetEUID()) : nullptr;
    // Type 0 stands for both a missing repository and an unknown source, so one test refuses
    // either.
    const int type = source ? source->GetSourceType() : 0;
    if (type == 0)
        return false;
    const DisplayPluginDatabase* registry = DisplayPluginDatabase::Instance();
    DisplayPluginInfo kind;
    if (registry->FindDisplay(guid, kind))
        return kind.AcceptsSourceType(type);
    DisplayPageTemplate layout;
    return registry->FindPageTemplate(guid, layout) && layout.AcceptsSourceType(type);
}

QSize PageDisplayPaletteItem::sizeHint() const
{
    return QWidget::sizeHint();
}

QSize PageDisplayPaletteItem::minimumSizeHint() const
{
    // The full hint is also the minimum, so a layout does not shrink the entry below its icon and
    // label.
    return sizeHint();
}

void PageDisplayPaletteItem::SetHighlighted(bool highlighted)
{
    mHighlighted = highlighted;
    update();
}

void PageDisplayPaletteItem::mousePressEvent(QMouseEvent* event)
{
    // Any button sets the pressed state and the highlight, but only a move with the left button
    // held goes on to a drag.
    mPressed = true;
    mPressPos = event->pos();
    SetHighlighted(true);
    event->accept();
}

void PageDisplayPaletteItem::mouseMoveEvent(QMouseEvent* event)
{
    if (!mPressed || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // The distance is the sum of both axes: with a threshold of 10, moving from (10, 10) to (16,
    // 15) gives 6 + 5 = 11 and starts the drag.
    if ((event->pos() - mPressPos).manhattanLength() >= QApplication::startDragDistance())
        emit SignalItemDragged();
}

void PageDisplayPaletteItem::mouseReleaseEvent(QMouseEvent*)
{
    mPressed = false;
    SetHighlighted(false);
}

void PageDisplayPaletteItem::mouseDoubleClickEvent(QMouseEvent*)
{
    emit SignalItemDoubleClicked(mGuid);
}

void PageDisplayPaletteItem::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!mHighlighted || !mIconLabel)
        return;
    const QPixmap pixmap = mIconLabel->pixmap(Qt::ReturnByValue);
    // An icon of 32 by 32 gets a frame of 40 by 32, widened by 4 on either side; without an icon a
    // 24 by 24 area is assumed. Child labels paint after their parent, so the frame ends up behind
    // the icon.
    QRect frame(QPoint(), pixmap.isNull() ? QSize(24, 24) : pixmap.size());
    frame.moveCenter(mIconLabel->geometry().center());
    frame.adjust(-4, 0, 4, 0);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::white);
    painter.setBrush(QColor(50, 50, 50));
    painter.drawRoundedRect(frame, 2, 2);
}

void PageDisplayPaletteItem::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt sends moves only after the enter was accepted, so the format alone decides here. The
    // highlight can therefore appear for a token that dragMoveEvent then refuses.
    if (!event->mimeData()->hasFormat(ZDataToken::MimeFormat)) {
        event->ignore();
        return;
    }
    event->accept();
    SetHighlighted(true);
}

void PageDisplayPaletteItem::dragMoveEvent(QDragMoveEvent* event)
{
    if (AcceptsToken(mGuid, *event->mimeData()))
        event->accept();
    else
        event->ignore();
}

void PageDisplayPaletteItem::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->ignore();
    SetHighlighted(false);
}

void PageDisplayPaletteItem::dropEvent(QDropEvent* event)
{
    // Cleared before the test so that a refused drop also loses the highlight; no leave event
    // follows a drop.
    SetHighlighted(false);
    // A drop delivered without a move before it is judged the same way.
    if (!AcceptsToken(mGuid, *event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit SignalDataTokenDropped(mGuid, *event->mimeData());
}
