#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"

#include <QColor>
#include <QVariant>

class QtProperty;

// A colour shown as a tool button with the item's icon; a click opens the colour dialog and a
// confirmed colour is reported. Made by the editor factories for one property item; main thread.
class ZColorButton : public ZToolButton
{
    Q_OBJECT

public:
    explicit ZColorButton(QWidget* parent = nullptr);

    void Initialize(QtProperty* property, const QVariant& value);
    QColor GetValue() const { return mColor; }

signals:
    void ValueChanged();

public slots:
    void SetValue(QVariant value);

private slots:
    void SlotClicked();

private:
    QColor mColor;
};
