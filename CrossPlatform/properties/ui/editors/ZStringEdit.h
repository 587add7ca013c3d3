#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZLineEdit.h"

#include <QVariant>

class QtProperty;

// A one-line text of the property panel, reported when editing ends (Return, Enter or the focus
// leaving) and only when its validator accepts it: the item's pattern, or the number validator for
// an item that keeps a number as text. Made by the editor factories for one property item; main thread.
class ZStringEdit : public ZLineEdit
{
    Q_OBJECT

public:
    explicit ZStringEdit(QWidget* parent = nullptr);

    void Initialize(QtProperty* property, const QVariant& value);
    void SetValue(const QVariant& value);
    QString GetValue() const { return mValue; }

signals:
    void ValueChanged();

protected slots:
    void SlotEditingFinished();

private:
    QString mValue;
};
