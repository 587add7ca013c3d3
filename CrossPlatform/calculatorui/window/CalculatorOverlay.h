#pragma once
#include <QPointer>
#include <QWidget>

class CalculatorWidget;

// The transparent child of the calculator window that carries the expression editor while a row is
// edited, so that the editor may reach below the table. A left click on the overlay itself hides it.
// Main thread only.
class CalculatorOverlay : public QWidget
{
    Q_OBJECT

public:
    explicit CalculatorOverlay(CalculatorWidget* owner);

    CalculatorWidget* GetOwner() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<CalculatorWidget> mOwner;
};
