#pragma once
#include <QCheckBox>

// The lock of one parameter in the curve-fit editor; it knows its parameter.
class CheckBox : public QCheckBox
{
public:
    CheckBox(int index, QWidget* parent)
        : QCheckBox(parent)
        , mIndex(index)
    {
    }

    int GetIndex() const { return mIndex; }

private:
    int mIndex;
};
