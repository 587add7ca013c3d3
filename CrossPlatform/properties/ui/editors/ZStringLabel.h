#pragma once
#include <QLabel>
#include <QVariant>

class QtProperty;

// A text of the property panel that cannot be edited; it never reports a change. Shown as plain text,
// since names may come from files and devices. Made by the editor factories; main thread.
class ZStringLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ZStringLabel(QWidget* parent = nullptr);

    void Initialize(QtProperty* property, const QVariant& value);
    void SetValue(const QVariant& value);
    QString GetValue() const { return text(); }

signals:
    void ValueChanged();
};
