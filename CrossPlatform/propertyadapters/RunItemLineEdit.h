#pragma once
#include <QLineEdit>

namespace ZData {
class IDataInfo;
}

// The in-place editor of a run's or another data set's name. Its class tells the delegate
// what kind of row it edits; the delegate that made it sets the edited object right after
// construction (not owned). Main thread.
class RunItemLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit RunItemLineEdit(QWidget* parent = nullptr);

    ZData::IDataInfo* mEdited = nullptr;
};
