#pragma once
#include "CrossPlatform/properties/ZDoubleType.h"

#include <QLineEdit>
#include <QVariant>

class QtProperty;
class ZDoubleValidator;

// A number of the property panel typed in any form the program reads (exponents, SI prefixes); the
// text stays as typed and is reported with the number when editing ends. A text the program cannot
// read as a finite number puts the previous text back. Made by the editor factories; main thread.
class ZDezezavedeNumberEditor : public QLineEdit
{
    Q_OBJECT

public:
    explicit ZDezezavedeNumberEditor(QWidget* parent = nullptr);

    void Initialize(QtProperty* property, const QVariant& value);
    void SetValue(const QVariant& value);
    ZDoubleType GetValue() const { return mValue; }

signals:
    void ValueChanged();

protected slots:
    void SlotEditingFinished();

private:
    // The number with the item's fixed exponent and decimals.
    QString DisplayText(double number) const;

    int mExponent = 0;
    int mPrecision = 0;
    ZDoubleType mValue;
    ZDoubleValidator* mValidator;
};
