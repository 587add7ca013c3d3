#include "CrossPlatform/circuit/Connector.h"

#include "CrossPlatform/circuit/ICircuitDiagram.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "framework/core/factory/ZExperimentUIDManager.h"

#include <QCursor>
#include <QPainter>
#include <QRadialGradient>

Connector::Connector(ICircuitDiagram* diagram, QGraphicsItem* parent)
    : QGraphicsWidget(parent)
    , ZGraphVisualLayeringManagedElement(dynamic_cast<ZGraphVisualLayerer*>(diagram))
    , mObjectText(QStringLiteral("Connector -1"))
    , mDiagram(diagram)
    , mUID(ZExperimentUIDManager::Instance().CreateUID())
{
    setObjectName(QStringLiteral("Connector"));
    setZValue(ZValue);
    setFlag(ItemIsFocusable);
    setAcceptHoverEvents(true);
    setCursor(Qt::SizeAllCursor);
    resize(Size, Size);
}

Connector::~Connector()
{
    if (ZGraphVisualLayerer* layerer = GetLayerer())
        layerer->RemoveItem(this);
}

void Connector::SetCenter(const QPointF& point)
{
    setPos(point - QPointF(Size / 2, Size / 2));
    const QGraphicsItem* diagram = mDiagram.data();
    mPositionInDiagram = diagram ? mapToItem(diagram, QPointF()) : pos();
}

void Connector::SetNetNumber(int number)
{
    mNetNumber = number;
    mObjectText = QStringLiteral("Connector %1").arg(number);
}

void Connector::SetMarked(bool marked)
{
    mMarked = marked;
    update();
}

ZGraphVisualLayeredItem Connector::GetLayeredItem()
{
    return ZGraphVisualLayeredItem(LayerKey, this);
}

QRectF Connector::boundingRect() const
{
    return QRectF(0, 0, Size, Size);
}

void Connector::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!mMarked || mResizing)
        return;
    const QPointF centre(Size / 2, Size / 2);
    QRadialGradient gradient(centre - QPointF(2, 2), 20);
    gradient.setColorAt(0, QColor(QStringLiteral("#9dbdf2")));
    gradient.setColorAt(1, QColor(188, 202, 255));
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient);
    painter->drawEllipse(centre, Size / 2, Size / 2);
    painter->restore();
}

void Connector::hoverEnterEvent(QGraphicsSceneHoverEvent*)
{
    SetMarked(true);
}

void Connector::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    if (mDiagram)
        mDiagram->RefreshConnectorMarks();
}
