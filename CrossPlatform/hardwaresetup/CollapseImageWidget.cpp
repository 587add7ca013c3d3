/*
 * Shows a checkable button whose checked state is the expanded state, and passes each click on as
 * a signal. The widget hides nothing itself: onClicked() updates the picture and then emits, and
 * the signal carries no state, so a receiver has to read it from the button or track it.
 */
#include "CrossPlatform/hardwaresetup/CollapseImageWidget.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "framework/core/language/ZResourceManager.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

QIcon CollapseIcon(bool expanded)
{
    return QIcon(ZResourceManager::GetImagePath(
        expanded ? QStringLiteral("image_expanded.png") : QStringLiteral("image_collapsed.png")));
}

} // namespace

CollapseImageWidget::CollapseImageWidget(QWidget* parent)
    : QFrame(parent)
    , mButton(new ZToolButton(this))
{
    setObjectName(QStringLiteral("CollapseImageWidget"));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(10, 0, 10, 0);
    auto* column = new QVBoxLayout;
    connect(mButton, &QToolButton::clicked, this, &CollapseImageWidget::onClicked);
    // Set by hand because no click has happened yet; it has to agree with the setChecked(true)
    // below.
    mButton->setIcon(CollapseIcon(true));
    mButton->setCheckable(true);
    mButton->setChecked(true);
    mButton->setObjectName(QStringLiteral("ImageExpanderButton"));
    mButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    mButton->setAutoRaise(false);
    column->addWidget(mButton);
    // The expanding spacer takes up the spare height and keeps the button at the top.
    column->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding));
    row->addLayout(column);
    setLayout(row);
}

void CollapseImageWidget::onClicked()
{
    // Qt toggles a checkable button before it emits clicked, so isChecked() is already the new
    // state: the first click reads false and shows the collapsed picture.
    mButton->setIcon(CollapseIcon(mButton->isChecked()));
    emit SignalCollapseDrawing();
}
