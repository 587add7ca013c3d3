#pragma once
#include "CrossPlatform/properties/ZPixmapListType.h"

#include "CrossPlatform/properties/ui/editors/ZChoiceComboBox.h"
#include <QVariant>

class QtProperty;

// A choice among pictures shown as a combo box of their icons; every change of the current entry is
// reported, a pushed value moves it quietly, and the wheel is the panel's, not the box's. Made by the editor
// factories of the property panel; main thread.
class ZPixmapListTypeComboBox : public ZChoiceComboBox
{
    Q_OBJECT

public:
    explicit ZPixmapListTypeComboBox(QWidget* parent = nullptr);

    void Initialize(QtProperty* property, const QVariant& value);
    void SetValue(const QVariant& value);
    ZPixmapListType GetValue() const { return mValue; }

signals:
    void ValueChanged();

protected slots:
    void SlotCurrentIndexChanged(int index);

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    ZPixmapListType mValue;
};
