#pragma once
#include <QDoubleSpinBox>
#include <QVariant>

class QtProperty;
class ZDoubleValidator;

// A number of the property panel, reported when editing ends (Return, Enter or the focus leaving), with
// the item's unit as suffix after a blank. It is shown with the language's decimal point, as every other
// number of the program, and typed text is read and judged by the program's number rules. The wheel is
// left to the panel. Made by the editor factories; main thread.
class ZDoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit ZDoubleSpinBox(QWidget* parent = nullptr);

    void Initialize(QtProperty* property, const QVariant& value);
    void SetValue(const QVariant& value);
    double GetValue() const { return mValue; }

    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& text) const override;
    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;

signals:
    void ValueChanged();

protected slots:
    void EditingFinished();

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    double mValue = 0.0;
    ZDoubleValidator* mValidator;
    QString mSuffix;
};
