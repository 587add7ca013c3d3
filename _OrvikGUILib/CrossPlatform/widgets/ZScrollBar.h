#pragma once
#include <QScrollBar>

// A scroll bar that can be squeezed to nothing: it sits inside graphics layouts (text boxes) that may be
// smaller than a scroll bar's usual minimum. Main thread only.
class ZScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit ZScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~ZScrollBar() override;

    QSize minimumSizeHint() const override;
};
