/*
 * Builds the panel from ordinary Qt widgets embedded through proxies and moves it with animations
 * of its position. Both constructors run Construct first, because it makes the button grid that
 * CreateMessage then places in a layout; Finish comes last, since it sizes the panel from the
 * complete layout and parks it above the parent. When mAnimated is set, showing the panel starts
 * the slide in, and a button's queued slot starts the slide out before it emits its signal. The
 * end of the slide out hides the panel but does not delete it.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingPromptGraphicsItem.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZClockedPropertyAnimation.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingPromptOwner.h"

#include <QEasingCurve>
#include <QGraphicsGridLayout>
#include <QGraphicsLinearLayout>
#include <QGraphicsProxyWidget>
#include <QGraphicsSceneMouseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace {

constexpr double PromptMargin = 3;
constexpr double PromptGridMargin = 7;
constexpr double PromptGridBottomWithMessage = 15;
constexpr double PromptButtonSpacing = 5;
constexpr double PromptCornerRadius = 6;
constexpr double PromptSlideOvershoot = 3;
const char* const PromptButtonName = "FloatingPromptPushButton";
const char* const PromptLabelName = "FloatingPromptTitleLabel";

QLabel* MakePromptLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft);
    label->setObjectName(QLatin1String(PromptLabelName));
    return label;
}

} // namespace

ZFloatingPromptGraphicsItem::ZFloatingPromptGraphicsItem(QGraphicsItem* parent, ZFloatingPromptOwner* owner,
    const QString& message, const QString& acceptText, const QString& cancelText)
    : QGraphicsWidget(parent)
    , mOwner(owner)
{
    Construct(acceptText, cancelText);
    mMainLayout = new QGraphicsLinearLayout(Qt::Horizontal);
    mMainLayout->setContentsMargins(PromptMargin, PromptMargin, PromptMargin, PromptMargin);
    mMainLayout->setSpacing(0);
    CreateMessage(mMainLayout, message);
    Finish();
}

ZFloatingPromptGraphicsItem::ZFloatingPromptGraphicsItem(QGraphicsItem* parent, ZFloatingPromptOwner* owner,
    const QString& message, const QString& acceptText, const QString& cancelText,
    const QString& helpButtonText, const QString& helpText)
    : QGraphicsWidget(parent)
    , mOwner(owner)
{
    Construct(acceptText, cancelText);
    mHelpButton = new QToolButton;
    mHelpButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    mHelpButton->setObjectName(QLatin1String(PromptButtonName));
    mHelpButton->setCheckable(true);
    mHelpButton->setChecked(false);
    mHelpButton->setText(helpButtonText);
    connect(mHelpButton, &QToolButton::toggled, this, &ZFloatingPromptGraphicsItem::SlotHelpButtonToggled,
        Qt::QueuedConnection);
    mButtonGrid->addItem(Embed(mHelpButton), 1, 2);

    auto* messageRow = new QGraphicsLinearLayout(Qt::Horizontal);
    messageRow->setContentsMargins(PromptMargin, PromptMargin, PromptMargin, PromptMargin);
    messageRow->setSpacing(0);
    CreateMessage(messageRow, message);
    // The outer layout is vertical so that the help text can later be added below the row of
    // message and buttons.
    mMainLayout = new QGraphicsLinearLayout(Qt::Vertical);
    mMainLayout->setContentsMargins(PromptMargin, PromptMargin, PromptMargin, PromptMargin);
    mMainLayout->setSpacing(0);
    mMainLayout->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    mMainLayout->addItem(messageRow);
    if (!helpText.isEmpty()) {
        mHelpLabel = MakePromptLabel(helpText);
        mHelpLabelProxy = Embed(mHelpLabel);
        mHelpLabelProxy->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        // The help text starts hidden and in no layout; SlotHelpButtonToggled adds and removes it.
        // With an empty help text both help pointers stay null and a toggle only recomputes the
        // height.
        mHelpLabelProxy->hide();
    }
    Finish();
}

void ZFloatingPromptGraphicsItem::Construct(const QString& acceptText, const QString& cancelText)
{
    QFont unkerned = font();
    unkerned.setKerning(false);
    setFont(unkerned);
    setAcceptHoverEvents(true);
    setObjectName(QStringLiteral("ZFloatingPromptGraphicsItem"));
    setMinimumHeight(mMinimumHeight);
    setMinimumWidth(mMinimumWidth);
    setZValue(100);
    setFlag(QGraphicsItem::ItemClipsToShape, true);
    CreateButtons(acceptText, cancelText);
}

// The proxy is a child item of the panel and takes ownership of the widget, so deleting the panel
// deletes both. The widget must come without a parent. NoFocus keeps the proxy from taking the
// keyboard focus.
QGraphicsProxyWidget* ZFloatingPromptGraphicsItem::Embed(QWidget* widget)
{
    auto* proxy = new QGraphicsProxyWidget(this);
    proxy->setWidget(widget);
    proxy->setFocusPolicy(Qt::NoFocus);
    return proxy;
}

void ZFloatingPromptGraphicsItem::CreateButtons(const QString& acceptText, const QString& cancelText)
{
    mCancelButton = new QPushButton(cancelText);
    mCancelButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    mCancelButton->setObjectName(QLatin1String(PromptButtonName));
    connect(mCancelButton, &QPushButton::clicked, this, &ZFloatingPromptGraphicsItem::SlotCancelButtonClicked,
        Qt::QueuedConnection);
    mAcceptButton = new QPushButton(acceptText);
    mAcceptButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    mAcceptButton->setObjectName(QLatin1String(PromptButtonName));
    // The press decides, so that a panel sliding away under the pointer still takes the choice.
    connect(mAcceptButton, &QPushButton::pressed, this, &ZFloatingPromptGraphicsItem::SlotAcceptButtonClicked,
        Qt::QueuedConnection);
    QGraphicsProxyWidget* cancel = Embed(mCancelButton);
    QGraphicsProxyWidget* accept = Embed(mAcceptButton);

    mButtonGrid = new QGraphicsGridLayout;
    // An empty item in row 0 that takes the spare height, leaving the buttons in row 1 at the
    // bottom of the grid.
    auto* spacer = new QGraphicsWidget(this);
    spacer->setMinimumHeight(0);
    spacer->setPreferredHeight(0);
    spacer->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    mButtonGrid->addItem(spacer, 0, 0);
    // The cancel button exists in both cases, so GetCancelButton gives a valid pointer even
    // without a cancel text; it is then hidden and the accept button moves to column 1.
    if (!cancelText.isEmpty()) {
        mButtonGrid->addItem(accept, 1, 0);
        mButtonGrid->addItem(cancel, 1, 1);
    } else {
        mButtonGrid->addItem(cancel, 1, 0);
        cancel->hide();
        mButtonGrid->addItem(accept, 1, 1);
    }
    mButtonGrid->setVerticalSpacing(0);
    mButtonGrid->setHorizontalSpacing(PromptButtonSpacing);
}

void ZFloatingPromptGraphicsItem::CreateMessage(QGraphicsLinearLayout* layout, const QString& message)
{
    if (!message.isEmpty()) {
        mMessageLabel = MakePromptLabel(message);
        QGraphicsProxyWidget* proxy = Embed(mMessageLabel);
        proxy->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addItem(proxy);
        mButtonGrid->setContentsMargins(0, 0, 0, PromptGridBottomWithMessage);
    } else {
        mButtonGrid->setContentsMargins(
            PromptGridMargin, PromptGridMargin, PromptGridMargin, PromptGridMargin);
    }
    // In the form without help this layout is the main one; in the help form it is only the
    // message row.
    layout->addItem(mButtonGrid);
    layout->setAlignment(mButtonGrid, Qt::AlignCenter);
}

// The layout must be set before adjustSize and GetRestPosition, which both depend on the sizes it
// yields. The gradient is not rebuilt on a later resize; as both stops have the same colour, the
// fill stays uniform.
void ZFloatingPromptGraphicsItem::Finish()
{
    setLayout(mMainLayout);
    adjustSize();
    mBackground = QLinearGradient(rect().topLeft(), rect().bottomLeft());
    mBackground.setColorAt(0, QColor(QStringLiteral("#DDDDDD")));
    mBackground.setColorAt(1, QColor(QStringLiteral("#DDDDDD")));
    setPos(GetRestPosition());
}

QPointF ZFloatingPromptGraphicsItem::GetRestPosition() const
{
    const QGraphicsItem* parent = parentItem();
    if (!parent)
        return QPointF(0, 0);
    // A parent 800 wide and a panel preferring 200 by 45 give (300, -45): the bottom edge just
    // touches the parent's top. Only the parent's width enters, so the centring assumes that its
    // bounding rectangle starts at x = 0.
    return QPointF((parent->boundingRect().width() - preferredWidth()) / 2, -preferredHeight());
}

void ZFloatingPromptGraphicsItem::Slide(const QPointF& from, const QPointF& to, int durationMs, bool closing)
{
    // Two slides would both write the position, so the running one ends first. Stopped before its
    // end it does not emit finished, so an interrupted slide out does not hide the panel.
    if (mSlide)
        mSlide->stop();
    auto* slide = new ZClockedPropertyAnimation(this, "pos", this);
    slide->setStartValue(from);
    slide->setEndValue(to);
    slide->setDuration(durationMs);
    if (closing) {
        connect(slide, &QAbstractAnimation::finished, this,
            &ZFloatingPromptGraphicsItem::SlotCloseAnimationFinished);
    } else {
        // OutBack runs past the end value and returns. With an overshoot of 3 it peaks a quarter
        // of the distance too far, halfway through the time: a slide from -45 to 15 covers 60,
        // reaches 30 after 150 ms and settles at 15.
        QEasingCurve curve(QEasingCurve::OutBack);
        curve.setOvershoot(PromptSlideOvershoot);
        slide->setEasingCurve(curve);
    }
    mSlide = slide;
    slide->Start(QAbstractAnimation::DeleteWhenStopped);
}

void ZFloatingPromptGraphicsItem::AnimateIn()
{
    if (!parentItem())
        return;
    // Starts from the rest position wherever the panel is now, so a panel that was dragged goes
    // back to the centre.
    const QPointF rest = GetRestPosition();
    Slide(rest, QPointF(rest.x(), SlideInTop), SlideInMs, false);
}

void ZFloatingPromptGraphicsItem::AnimateOut()
{
    if (!parentItem())
        return;
    // Starts from the current place, so a dragged panel leaves straight upwards. The target uses
    // the actual height, which includes an unfolded help text. Without a parent the panel neither
    // slides nor hides.
    const QPointF from = geometry().topLeft();
    Slide(from, QPointF(from.x(), -size().height()), SlideOutMs, true);
}

void ZFloatingPromptGraphicsItem::SlotCancelButtonClicked()
{
    if (mAnimated)
        AnimateOut();
    // Emitted while the slide out is still running, so receivers find the panel visible. Without
    // mAnimated nothing here hides it. As the last statement it leaves no member to be read after
    // the receivers ran.
    emit SignalCancelClicked();
}

void ZFloatingPromptGraphicsItem::SlotAcceptButtonClicked()
{
    if (mAnimated)
        AnimateOut();
    emit SignalAcceptClicked();
}

void ZFloatingPromptGraphicsItem::SlotHelpButtonToggled(bool toggled)
{
    // Matters for a direct call; when the button's own state already agrees, setChecked emits
    // nothing.
    if (mHelpButton)
        mHelpButton->setChecked(toggled);
    if (mHelpLabelProxy) {
        if (toggled) {
            // Shown before AdjustHeight runs, which counts the help text only while its proxy is
            // visible.
            mHelpLabelProxy->show();
            mMainLayout->addItem(mHelpLabelProxy);
        } else {
            mHelpLabelProxy->hide();
            // Removal from the layout does not delete the proxy: it remains a child of the panel
            // and can be added again.
            mMainLayout->removeItem(mHelpLabelProxy);
        }
    }
    AdjustHeight();
}

void ZFloatingPromptGraphicsItem::AdjustHeight()
{
    // Without a message there is no label: it counts as nothing.
    double height = mMessageLabel ? mMessageLabel->sizeHint().height() : 0;
    if (mHelpLabel && mHelpLabelProxy && mHelpLabelProxy->isVisible())
        height += mHelpLabel->sizeHint().height();
    qreal left = 0;
    qreal top = 0;
    qreal right = 0;
    qreal bottom = 0;
    mMainLayout->getContentsMargins(&left, &top, &right, &bottom);
    // With a message of 30, a help text of 48 and margins of 3 and 3, the height is 84 unfolded
    // and 36 folded.
    resize(size().width(), height + top + bottom);
}

void ZFloatingPromptGraphicsItem::SlotCloseAnimationFinished()
{
    hide();
}

void ZFloatingPromptGraphicsItem::showEvent(QShowEvent* event)
{
    QGraphicsWidget::showEvent(event);
    // Runs on every show event, so a panel hidden by its slide out slides in again when shown.
    // mAnimated must be set beforehand.
    if (mAnimated && parentItem())
        AnimateIn();
}

void ZFloatingPromptGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    QRectF frame = rect();
    if (mHovered) {
        painter->setPen(QPen(Qt::darkGray, 2));
        // The pen is centred on the outline, so the frame shrinks by the pen width to keep the
        // right and bottom strokes inside the item: with width 200 and a pen of 2, the edge is at
        // 198 and the stroke ends at 199.
        frame.adjust(0, 0, -2, -2);
    } else {
        painter->setPen(QPen(Qt::lightGray, 1));
        frame.adjust(0, 0, -1, -1);
    }
    painter->setBrush(mBackground);
    painter->drawRoundedRect(frame, PromptCornerRadius, PromptCornerRadius, Qt::AbsoluteSize);
    painter->restore();
}

void ZFloatingPromptGraphicsItem::hoverEnterEvent(QGraphicsSceneHoverEvent*)
{
    // The owner is told before mHovered changes, so IsHovered still gives the old state during the
    // call; the same holds on leaving.
    if (mOwner)
        mOwner->PromptHoverEntered();
    mHovered = true;
    update();
}

void ZFloatingPromptGraphicsItem::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    if (mOwner)
        mOwner->PromptHoverLeft();
    mHovered = false;
    update();
}

void ZFloatingPromptGraphicsItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    mPressPosition = event->pos();
    mDragging = true;
    // Accepting the press makes the panel the mouse grabber, which brings it the following moves.
    event->accept();
}

void ZFloatingPromptGraphicsItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!mDragging) {
        QGraphicsWidget::mouseMoveEvent(event);
        return;
    }
    // Positions are in the panel's own coordinates, which move along with it, so the offset is
    // taken from the press and not from the previous event. Pressed at (10, 5), a move to (14, 5)
    // shifts the panel by 4 and puts the pointer back at (10, 5).
    moveBy(event->pos().x() - mPressPosition.x(), event->pos().y() - mPressPosition.y());
    event->accept();
}
