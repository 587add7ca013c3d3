#pragma once
#include <QLabel>

// The plain-text name label of a property row. A label measures its text anew each time it is made,
// shaping it three times; a panel has a hundred of them and is opened again and again with the same
// names, so the sizes measured are kept per text and font and shared by every label of the same state.
// A label in any other state (empty, rich text, word wrap, margins, a picture) measures as a QLabel does.
// Main thread.
class ZPropertyNameLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ZPropertyNameLabel(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    // The size hint, or the minimum size hint.
    QSize Measured(bool minimum) const;
    bool IsPlainName() const;
};
