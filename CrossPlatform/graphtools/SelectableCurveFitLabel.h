#pragma once
#include <QLabel>

class QMouseEvent;

// A read-only text of the curve-fit editor that the user can select; a double click selects all of
// it. Values are shown elided at the right to one common width, whole in the tool tip. Main thread.
class SelectableCurveFitLabel : public QLabel
{
public:
    static constexpr int ValueWidth = 140;

    explicit SelectableCurveFitLabel(QWidget* parent = nullptr);
    SelectableCurveFitLabel(const QString& text, QWidget* parent);

    // The text elided to ValueWidth pixels in the label's font; the whole text as tool tip.
    static void SetElidedValue(QLabel* label, const QString& text);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
