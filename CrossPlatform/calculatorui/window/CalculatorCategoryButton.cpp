/*
 * Ties a group of pages to the button's checked state: the constructor applies the starting state
 * by calling OnButtonToggled itself, and from then on the toggled signal makes the same call at
 * each change.
 */
#include "CrossPlatform/calculatorui/window/CalculatorCategoryButton.h"

CalculatorCategoryButton::CalculatorCategoryButton(
    const QString& label, const QList<QWidget*>& pages, bool checked, QWidget* parent)
    : QPushButton(parent)
    , mPages(pages)
{
    setAttribute(Qt::WA_LayoutUsesWidgetRect);
    // The style sheet and the window know a category by its label.
    setObjectName(label);
    setText(label);
    setCheckable(true);
    setChecked(checked);
    setFocusPolicy(Qt::TabFocus);
    OnButtonToggled(checked);
    connect(this, &QPushButton::toggled, this, &CalculatorCategoryButton::OnButtonToggled);
}

void CalculatorCategoryButton::OnButtonToggled(bool checked)
{
    for (QWidget* page : qAsConst(mPages))
        page->setVisible(checked);
}
