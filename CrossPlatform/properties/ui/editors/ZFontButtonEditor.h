#pragma once
#include "CrossPlatform/properties/ui/editors/ZFontButton.h"

#include <QVariant>

class QtProperty;

// A font shown as a tool button for tool bars; a font confirmed in its dialog is reported. Made by the
// editor factories for one property item; main thread.
class ZFontButtonEditor : public ZFontButton
{
    Q_OBJECT

public:
    explicit ZFontButtonEditor(QWidget* parent = nullptr);

    void Initialize(QtProperty* property, const QVariant& value);
    void SetValue(const QVariant& value);
    QFont GetValue() const { return mFont; }

signals:
    void ValueChanged();

protected slots:
    void SlotFinishedEditingFont();
};
