#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/ChangeItemGeometryCommand.h"
#include "CrossPlatform/workbook/IEmbeddableContent.h"
#include "CrossPlatform/workbook/VNDataOptionsProperty.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"

#include <QApplication>
#include <QDataStream>
#include <QGraphicsSceneMouseEvent>
#include <QMimeData>
#include <QPainter>

namespace {

bool FuzzyEqualRects(const QRectF& a, const QRectF& b)
{
    auto same = [](double x, double y) { return qAbs(x - y) <= 1e-12 * qMax(1.0, qMax(qAbs(x), qAbs(y))); };
    return same(a.x(), b.x()) && same(a.y(), b.y()) && same(a.width(), b.width())
        && same(a.height(), b.height());
}

} // namespace

WorkbookItem::WorkbookItem(QGraphicsItem* parent)
    : QGraphicsWidget(parent)
{
    setFlag(QGraphicsItem::ItemIsMovable, false);
    setAcceptHoverEvents(true);
}

WorkbookItem::~WorkbookItem()
{
    delete mPendingCommand;
}

WorkbookPageContentScene* WorkbookItem::GetContentScene() const
{
    return mScene;
}

void WorkbookItem::SetContentScene(WorkbookPageContentScene* scene)
{
    mScene = scene;
}

void WorkbookItem::SetContentWidget(
    QGraphicsWidget* widget, IEmbeddableContent* content, const QString& className)
{
    QGraphicsWidget* earlier = mContentWidget;
    mContentWidget = widget;
    mContent = content;
    mContentClassName = className;
    if (widget) {
        widget->setParentItem(this);
        widget->setGeometry(earlier ? earlier->geometry() : QRectF(QPointF(), size()));
    }
    delete earlier;
    update();
}

void WorkbookItem::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsWidget::resizeEvent(event);
    if (mContentWidget)
        mContentWidget->setGeometry(QRectF(QPointF(), size()));
}

void WorkbookItem::BeginGeometryChange(int kind)
{
    delete mPendingCommand;
    mPendingCommand = new ChangeItemGeometryCommand(this, kind, geometry());
}

QUndoCommand* WorkbookItem::EndGeometryChange()
{
    ChangeItemGeometryCommand* command = mPendingCommand;
    mPendingCommand = nullptr;
    if (!command)
        return nullptr;
    if (FuzzyEqualRects(command->Before(), geometry())) {
        delete command;
        return nullptr;
    }
    command->SetAfter(geometry());
    return command;
}

VNDataOptionsProperty* WorkbookItem::CreateDataOptions()
{
    if (!mDataOptions) {
        mDataOptions = new VNDataOptionsProperty(this);
        connect(mDataOptions, &VNDataOptionsProperty::SignalRespondToNewDataSets, this,
            &WorkbookItem::SlotRespondToNewDataSets);
    }
    return mDataOptions;
}

void WorkbookItem::SlotRespondToNewDataSets(bool respond)
{
    if (mContent)
        mContent->SetRespondToNewDataSets(respond);
}

void WorkbookItem::PageShown()
{
    if (mDataOptions)
        mDataOptions->SetPageShown();
    if (mContent)
        mContent->PageShown();
}

void WorkbookItem::PageHidden(bool pageAfterCurrent)
{
    if (mDataOptions)
        mDataOptions->SetPageHidden(pageAfterCurrent);
    if (mContent)
        mContent->PageHidden(pageAfterCurrent);
}

void WorkbookItem::SetPageAfterCurrent(bool pageAfterCurrent)
{
    if (mDataOptions)
        mDataOptions->SetPageAfterCurrent(pageAfterCurrent);
}

void WorkbookItem::SetLocked(bool locked)
{
    mLocked = locked;
    if (mContent)
        mContent->SetLocked(locked);
    update();
}

void WorkbookItem::SetDrawBorder(bool draw)
{
    mDrawBorder = draw;
    update();
}

QSize WorkbookItem::DragImageSize(const QSizeF& itemSize)
{
    const double w = qBound(1.0, itemSize.width(), 1e9);
    const double h = qBound(1.0, itemSize.height(), 1e9);
    const double scale = qMin(1.0, MaxDragImageSide / qMax(w, h));
    return QSize(qMax(1, int(w * scale)), qMax(1, int(h * scale)));
}

QMimeData* WorkbookItem::MakeItemDragMimeData(const QPointF& pressScenePos) const
{
    auto* mime = new QMimeData;
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    const QPointF offset = pressScenePos - scenePos();
    stream << static_cast<qint64>(reinterpret_cast<quintptr>(this)) << offset.x() << offset.y();
    mime->setData(QStringLiteral("WorkbookItemDragInfo"), payload);

    QImage image(DragImageSize(geometry().size()), QImage::Format_ARGB32);
    image.fill(Qt::white);
    if (scene()) {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        scene()->render(&painter, QRectF(image.rect()), sceneBoundingRect(), Qt::KeepAspectRatio);
    }
    mime->setImageData(image);
    return mime;
}

void WorkbookItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF r(QPointF(), size());
    painter->fillRect(r, mBackgroundColor);
    if (mDrawBorder) {
        QPen pen(mFrameColor);
        pen.setCosmetic(true);
        painter->setPen(pen);
        painter->drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void WorkbookItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsWidget::mousePressEvent(event);
    event->accept();
    if (mScene && mScene->AllowsItemEditing())
        mDragArmed = true;
}

void WorkbookItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsWidget::mouseMoveEvent(event);
    if (!mDragArmed || !mScene)
        return;
    const QPointF travelled = event->scenePos() - event->buttonDownScenePos(Qt::LeftButton);
    if (int(qAbs(travelled.x()) + qAbs(travelled.y())) >= QApplication::startDragDistance())
        mScene->StartItemDrag(this, event);
}
