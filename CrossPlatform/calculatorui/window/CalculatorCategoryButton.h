#pragma once
#include <QList>
#include <QPushButton>

// A checkable category button of the calculator's pad: checked, it shows its pages of function buttons,
// unchecked it hides them. The pages belong to the pad's function-buttons frame. Main thread.
class CalculatorCategoryButton : public QPushButton
{
    Q_OBJECT

public:
    CalculatorCategoryButton(
        const QString& label, const QList<QWidget*>& pages, bool checked, QWidget* parent);

    const QList<QWidget*>& GetPages() const { return mPages; }

public slots:
    void OnButtonToggled(bool checked);

private:
    QList<QWidget*> mPages;
};
