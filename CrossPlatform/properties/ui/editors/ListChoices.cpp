/*
 * Keeps a combo box and the value held beside it in step: Fill and Show set the box from a value,
 * Choose sets the value from the box.
 */
#include "CrossPlatform/properties/ui/editors/ListChoices.h"
#include "CrossPlatform/properties/ZListType.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QSignalBlocker>

namespace ListChoices {

void Prepare(QComboBox* box)
{
    box->setDuplicatesEnabled(false);
}

void PreparePopup(QComboBox* box)
{
    box->view()->setTextElideMode(Qt::ElideRight);
}

void Fill(QComboBox* box, const ZListType& value, int currentIndex)
{
    const QSignalBlocker blocker(box);
    box->clear();
    box->addItems(value.GetNames());
    // An index of -1 leaves no entry current.
    box->setCurrentIndex(currentIndex);
}

bool Show(QComboBox* box, ZListType& held, const ZListType& value)
{
    if (value == held)
        return false;
    held = value;
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(value.GetIndex());
    return true;
}

bool Choose(ZListType& held, int index)
{
    // Lets the caller skip its change signal when nothing changed.
    if (index == held.GetIndex())
        return false;
    held.SetIndex(index);
    return true;
}

} // namespace ListChoices
