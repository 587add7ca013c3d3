/*
 * Builds the slider pop-up and runs it with an opening animation. Build makes the widgets and
 * hands them to a parentless menu. Open sets the animation's two rectangles, starts it, installs
 * the filter and then runs the menu. While the menu runs, FilterResize takes a single resize event
 * and removes the filter again.
 */
#include "CrossPlatform/properties/ui/editors/SliderPopup.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZSlider.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZViewSceneTransformer.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QToolButton>
#include <QWidgetAction>

namespace SliderPopup {

Parts Build()
{
    Parts parts;
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    parts.mFrame = new QFrame;
    parts.mFrame->setObjectName(QStringLiteral("SliderFrame"));
    parts.mNameLabel = new QLabel(QStringLiteral("Test"));
    parts.mNameLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    parts.mNameLabel->hide();
    parts.mNameLabel->setObjectName(QStringLiteral("SliderText"));
    // Names of measurements and runs come from files and devices.
    parts.mNameLabel->setTextFormat(Qt::PlainText);
    parts.mValueLabel = new QLabel;
    parts.mValueLabel->setAlignment(Qt::AlignRight);
    parts.mValueLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    parts.mValueLabel->hide();
    parts.mValueLabel->setObjectName(QStringLiteral("SliderText"));
    parts.mValueLabel->setTextFormat(Qt::PlainText);
    parts.mSlider = new ZSlider(Qt::Horizontal);
    // Without tracking, a drag reports its value on release and not at every step.
    parts.mSlider->setTracking(false);
    parts.mSlider->setFocusPolicy(Qt::NoFocus);
    parts.mSlider->setObjectName(QStringLiteral("PropertySlider"));
    row->addWidget(parts.mNameLabel);
    row->addWidget(parts.mSlider);
    row->addWidget(parts.mValueLabel);
    // Setting the layout makes the frame the parent of the labels and the slider, which were
    // created without one.
    parts.mFrame->setLayout(row);
    parts.mFrame->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    parts.mMenu = new QMenu;
    parts.mMenu->setFocusPolicy(Qt::NoFocus);
    auto* action = new QWidgetAction(parts.mMenu);
    action->setDefaultWidget(parts.mFrame);
    parts.mMenu->addAction(action);
    return parts;
}

bool Open(QToolButton* button, QMenu* menu, QPropertyAnimation* animation, QObject* filter)
{
    ZViewSceneTransformer* transformer = ZViewSceneTransformer::Instance();
    if (!transformer)
        return false;
    const QSize hint = menu->sizeHint();
    const QPoint corner = transformer->MapWidgetPointToGlobal(button, button->rect().bottomLeft());
    // Centred below the button, wider or narrower.
    const int x = corner.x() - (hint.width() - button->width()) / 2;
    // Only the height differs between the two rectangles. With a button 40 wide at x 100 and a
    // hint 120 wide, x is 100 - 80 / 2 = 60, so the menu stands out 40 on either side.
    animation->setStartValue(QRect(x, corner.y(), hint.width(), 0));
    animation->setEndValue(QRect(x, corner.y(), hint.width(), hint.height()));
    animation->start();
    // Has to be in place before the menu runs, as the next call returns only after that.
    menu->installEventFilter(filter);
    ZViewSceneTransformer::ExecMenuAt(menu, menu->pos());
    return true;
}

bool FilterResize(QObject* filter, QMenu* menu, QObject* watched, QEvent* event)
{
    if (watched != menu || event->type() != QEvent::Resize)
        return false;
    // Removed before resizing, because resize() can send the menu another resize event, and the
    // animation's later ones must get through.
    menu->removeEventFilter(filter);
    menu->resize(static_cast<QResizeEvent*>(event)->size().width(), 0);
    return true;
}

} // namespace SliderPopup
