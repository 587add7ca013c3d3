#pragma once
#include <QWidget>

class QColor;
class QLabel;

// The status line of the curve-fit editor: one word-wrapped label in white, or in the colour given,
// darkened on a light background until it reads.
// Main thread only.
class ProgressStatusWidget : public QWidget
{
public:
    explicit ProgressStatusWidget(QWidget* parent);

    void SetText(const QString& text, const QColor& colour);
    QLabel* GetLabel() const { return mLabel; }

private:
    QLabel* mLabel;
};
