/*
 * Paints a tool button from a style option that it adjusts first, and runs the button's menu
 * itself when the menu part is pressed. Both paintEvent and mousePressEvent fill their option
 * through initStyleOption, so the drawn button and the menu area come from the same features and
 * size. A vertical button is treated as a horizontal one lying down: the option's rectangle is
 * transposed and the painter turned.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZViewSceneTransformer.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionToolButton>

ZToolButton::ZToolButton(QWidget* parent)
    : QToolButton(parent)
{
}

ZToolButton::ZToolButton(QWidget* parent, quint32 featuresCleared, quint32 featuresSet)
    : QToolButton(parent)
    , mFeaturesCleared(featuresCleared)
    , mFeaturesSet(featuresSet)
{
}

ZToolButton::ZToolButton(Qt::Orientation orientation, QWidget* parent)
    : QToolButton(parent)
    , mOrientation(orientation)
{
}

void ZToolButton::SetAlpha(double alpha)
{
    mAlpha = alpha;
    update();
}

void ZToolButton::initStyleOption(QStyleOptionToolButton* option) const
{
    if (option == nullptr)
        return;
    QToolButton::initStyleOption(option);
    const auto features = static_cast<quint32>(option->features);
    // Bits are cleared before others are set, so a bit in both masks ends up set: features 20 with
    // 16 cleared and 1 set give 5.
    option->features = QStyleOptionToolButton::ToolButtonFeatures(
        static_cast<int>((features & ~mFeaturesCleared) | mFeaturesSet));

    // QToolButton only draws itself pressed while its own popup runs; a menu opened elsewhere (through
    // the page's transformer) would otherwise leave it flat.
    QMenu* buttonMenu = menu();
    if (buttonMenu != nullptr && buttonMenu->isVisible()) {
        // The state is replaced, not added to, so flags the base class set, such as raised or
        // hover, are gone; the ones still wanted are put back below.
        option->state = QStyle::State_Active | QStyle::State_Sunken;
        if (isEnabled())
            option->state |= QStyle::State_Enabled;
        if (autoRaise())
            option->state |= QStyle::State_AutoRaise;
        if (isChecked())
            option->state |= QStyle::State_On;
        if (popupMode() == QToolButton::MenuButtonPopup) {
            option->activeSubControls = QStyle::SC_ToolButtonMenu;
            option->subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
        } else {
            option->activeSubControls = QStyle::SC_ToolButton;
            option->subControls = QStyle::SC_ToolButton;
        }
    }

    // A widget 20 wide and 80 high gets an 80 by 20 rectangle, which fits the axes that paintEvent
    // turns.
    if (mOrientation == Qt::Vertical)
        option->rect.setSize(option->rect.size().transposed());
    option->text = text();
    option->icon = icon();
    option->iconSize = iconSize();
}

QSize ZToolButton::sizeHint() const
{
    const QSize hint = QToolButton::sizeHint();
    return mOrientation == Qt::Vertical ? hint.transposed() : hint;
}

void ZToolButton::mousePressEvent(QMouseEvent* event)
{
    const bool menuMode
        = popupMode() == QToolButton::MenuButtonPopup || popupMode() == QToolButton::InstantPopup;
    if (event->button() == Qt::LeftButton && menuMode && menu() != nullptr) {
        QStyleOptionToolButton option;
        initStyleOption(&option);
        const QRect menuRect
            = style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, this);
        // The menu runs a loop of its own, in which a choice may delete the button.
        QPointer<ZToolButton> self(this);
        if (menuRect.isValid() && menuRect.contains(event->pos())) {
            // Embedded in a page item or on a display's tool bar, the list opens through the program's
            // menu seam, never with the tool button's own loop.
            if (!ZViewSceneTransformer::ExecContextMenu(this, menu(), rect().bottomLeft()))
                ZViewSceneTransformer::ExecMenuAt(menu(), mapToGlobal(rect().bottomLeft()));
            if (self)
                update();
            // The press ends here; passed on, it would also reach the base class, which opens the
            // menu in its own way.
            event->accept();
            return;
        }
    }
    QToolButton::mousePressEvent(event);
}

void ZToolButton::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    if (mOrientation == Qt::Vertical) {
        // After both calls the point (x, y) lands at (y, height - x), so the option's left end is
        // at the widget's bottom and the text reads upwards.
        painter.rotate(-90);
        painter.translate(-height(), 0);
    }
    painter.setOpacity(mAlpha);
    style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, this);
}
