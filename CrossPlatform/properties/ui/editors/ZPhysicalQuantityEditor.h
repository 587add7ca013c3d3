#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

class QDoubleSpinBox;
class QSplitter;
class QToolButton;
class QtProperty;

// A physical quantity of the property panel: a number box beside the name of the quantity's unit. An
// edit changes the number only; the unit and the flags stay the quantity's. The children are reached
// through guards, since the splitter may lose them. Made by the editor factories; main thread.
class ZPhysicalQuantityEditor : public QWidget
{
    Q_OBJECT

public:
    explicit ZPhysicalQuantityEditor(QWidget* parent = nullptr);

    void Initialize(QtProperty* property, const QVariant& value);
    void SetValue(const QVariant& value);
    ZPhysicalQuantity GetValue() const { return mValue; }

signals:
    void ValueChanged();

private slots:
    void slotDoubleValueChanged(double value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ZPhysicalQuantity mValue;
    QPointer<QDoubleSpinBox> mSpinBox;
    QPointer<QSplitter> mSplitter;
    QPointer<QToolButton> mUnitButton;
};
