/*
 * Builds two nested box layouts, one for the view and one for the tool buttons, on the side given
 * to the constructor.
 */
#include "CrossPlatform/calibration/SimpleDisplayWithToolButtons.h"

#include <QBoxLayout>
#include <QGraphicsView>
#include <QSpacerItem>

SimpleDisplayWithToolButtons::SimpleDisplayWithToolButtons(QWidget* parent, int buttonSide)
    : QFrame(parent)
    , mButtonSide(buttonSide)
{
    const bool vertical = buttonSide == Qt::AlignTop || buttonSide == Qt::AlignBottom;
    // Both layout pointers stay null on this path, so users of the getters must expect null.
    if (!vertical && buttonSide != Qt::AlignLeft && buttonSide != Qt::AlignRight)
        return;
    auto* outer = new QBoxLayout(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    outer->setContentsMargins(0, 0, 0, 0);
    const QBoxLayout::Direction inner = vertical ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    mDisplayLayout = new QBoxLayout(inner);
    mButtonLayout = new QBoxLayout(inner);
    // The expanding spacer comes first, so buttons appended later gather at the right or bottom
    // end.
    if (vertical)
        mButtonLayout->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    else
        mButtonLayout->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    const bool buttonsFirst = buttonSide == Qt::AlignLeft || buttonSide == Qt::AlignTop;
    // The display gets stretch 1 and the buttons 0, so extra space goes to the display. For
    // Qt::AlignBottom the display is added first and the buttons below it.
    outer->addLayout(buttonsFirst ? mButtonLayout : mDisplayLayout, buttonsFirst ? 0 : 1);
    outer->addLayout(buttonsFirst ? mDisplayLayout : mButtonLayout, buttonsFirst ? 1 : 0);
}

void SimpleDisplayWithToolButtons::SetView(QGraphicsView* view)
{
    mView = view;
    // Inserting at 0 puts the view ahead of anything already in the layout.
    if (mDisplayLayout)
        mDisplayLayout->insertWidget(0, view);
}
