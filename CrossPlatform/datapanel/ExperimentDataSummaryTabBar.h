#pragma once
#include <QTabBar>

// The tab bar of the experiment data view. While a mouse press is handled it holds the index that was
// current before the press, so that the tab widget makes an undo step of a change the user clicked and
// of no other. The wheel never changes the page. Main thread only.
class ExperimentDataSummaryTabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit ExperimentDataSummaryTabBar(QWidget* parent);

    // -1 outside a press.
    int GetPressedIndex() const { return mPressedIndex; }
    void ClearPressedIndex() { mPressedIndex = -1; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int mPressedIndex = -1;
};
