#pragma once
#include <QLineEdit>

// The name field of a wireless device row: as wide as its text, shown disabled.
class SensorNameTextEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit SensorNameTextEdit(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QSize FitText(QSize size) const;
};
