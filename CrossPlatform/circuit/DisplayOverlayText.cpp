#include "CrossPlatform/circuit/DisplayOverlayText.h"

#include "CrossPlatform/circuit/CircuitComponentLabelItem.h"
#include "CrossPlatform/circuit/DisplayGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IGUIAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"

#include <QBrush>
#include <QPen>

#include <cmath>

DisplayOverlayText::DisplayOverlayText(const QString& text, DisplayGraphicsItem* display)
    : QGraphicsWidget(nullptr)
    , mLabel(new CircuitComponentLabelItem(display, nullptr))
    , mDisplay(display)
{
    mLabel->setZValue(LabelZ);
    if (IGUIAppearance* appearance = VelmarinAppearance::Instance())
        mLabel->setFont(appearance->GetLabelFont());
    mLabel->SetLabelText(text);
    mLabel->setBrush(QBrush(Qt::black));
    mLabel->setOpacity(1);
    mLabel->setPen(QPen(Qt::red));
    UpdatePosition(0);
    mLabel->show();
}

DisplayOverlayText::~DisplayOverlayText()
{
    delete mLabel;
}

void DisplayOverlayText::SetRotation(double angle)
{
    int whole = static_cast<int>(angle) % 360;
    if (whole < 0)
        whole += 360;
    mLabel->setRotation(-whole);
    UpdatePosition(whole);
}

void DisplayOverlayText::UpdatePosition(int angle)
{
    if (!mDisplay)
        return;
    const QRectF box = mDisplay->boundingRect();
    const double W = box.width();
    const double H = box.height();
    const QRectF own = mLabel->boundingRect();
    const double w = own.width();
    const double h = own.height();
    QPointF at;
    switch (angle) {
    case 90:
        at = QPointF(W / 2 - h, w / 2 + H / 2);
        break;
    case 180:
        at = QPointF(W / 2 + w / 2, h + H / 2);
        break;
    case 270:
        at = QPointF(h + W / 2, H / 2 - w / 2);
        break;
    default:
        at = QPointF(W / 2 - w / 2, H / 2 - h);
        break;
    }
    // Those places put the hint's foot on the middle of the meter, across its symbol: it goes down
    // on the screen to just under the symbol's ring, a quarter of the box below the middle.
    const double down = H / 4 + h + 2;
    switch (angle) {
    case 90:
        at += QPointF(down, 0);
        break;
    case 180:
        at += QPointF(0, -down);
        break;
    case 270:
        at += QPointF(-down, 0);
        break;
    default:
        at += QPointF(0, down);
        break;
    }
    mLabel->setPos(at);
}
