#pragma once
#include <QSpinBox>
#include <QVariant>

class QtProperty;

// A whole number of the property panel, reported at every change (each typed digit, each step). The
// wheel is left to the panel, so that scrolling never changes a value. While the shown objects differ
// the suffix is the values-differ text. Made by the editor factories; main thread.
class ZSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit ZSpinBox(QWidget* parent = nullptr);

    void Initialize(QtProperty* property, const QVariant& value);
    void SetValue(const QVariant& value);
    int GetValue() const { return mValue; }

signals:
    void ValueChanged();

protected slots:
    void EditingFinished();
    void SlotValueChanged(int value);

protected:
    void wheelEvent(QWheelEvent* event) override;
    QString textFromValue(int value) const override;

private:
    int mValue = 0;
};
