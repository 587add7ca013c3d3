#include "CrossPlatform/properties/ui/editors/ZPixmapListTypeComboBox.h"

#include <QAbstractItemView>
#include <QIcon>
#include <QSignalBlocker>
#include <QWheelEvent>

ZPixmapListTypeComboBox::ZPixmapListTypeComboBox(QWidget* parent)
    : ZChoiceComboBox(parent)
{
    view()->setTextElideMode(Qt::ElideRight);
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &ZPixmapListTypeComboBox::SlotCurrentIndexChanged);
}

void ZPixmapListTypeComboBox::Initialize(QtProperty*, const QVariant& value)
{
    if (!value.canConvert<ZPixmapListType>())
        return;
    mValue = value.value<ZPixmapListType>();
    const QSignalBlocker blocker(this);
    clear();
    for (const QString& fileName : qAsConst(mValue.mNames))
        addItem(QIcon(fileName), QString());
    setCurrentIndex(mValue.mIndex);
}

void ZPixmapListTypeComboBox::SetValue(const QVariant& value)
{
    if (!value.canConvert<ZPixmapListType>())
        return;
    mValue = value.value<ZPixmapListType>();
    // An undo brings the old picture back: the box shows it.
    const QSignalBlocker blocker(this);
    setCurrentIndex(mValue.mIndex);
}

void ZPixmapListTypeComboBox::SlotCurrentIndexChanged(int index)
{
    mValue.mIndex = index;
    emit ValueChanged();
}

void ZPixmapListTypeComboBox::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}
