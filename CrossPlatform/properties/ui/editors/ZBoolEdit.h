#pragma once
#include <QVariant>
#include <QWidget>

class QCheckBox;
class QtProperty;

// A switch of the property panel: a check box, toggled also by a left press in the free space beside
// it. While the shown objects differ it carries the values-differ text. Made by the editor factories
// for one property item; main thread.
class ZBoolEdit : public QWidget
{
    Q_OBJECT

public:
    explicit ZBoolEdit(QWidget* parent = nullptr);

    void Initialize(QtProperty* property, const QVariant& value);
    void SetValue(const QVariant& value);
    bool GetValue() const;

signals:
    void ValueChanged();

protected slots:
    void slotToggled(bool checked);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QCheckBox* mCheckBox;
};
