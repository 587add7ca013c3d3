#pragma once
#include <QLineEdit>

// The edit of one parameter's initial value in the curve-fit editor; it knows its parameter.
class InitialValueTextBox : public QLineEdit
{
public:
    InitialValueTextBox(int index, QWidget* parent)
        : QLineEdit(parent)
        , mIndex(index)
    {
    }

    int GetIndex() const { return mIndex; }

private:
    int mIndex;
};
