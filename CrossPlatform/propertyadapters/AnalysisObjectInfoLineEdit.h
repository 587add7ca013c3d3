#pragma once
#include <QLineEdit>

namespace ZData {
class IAnalysisObjectInfo;
}

// The in-place editor of a video-analysis object's name. Its class tells the delegate
// what kind of row it edits; the delegate that made it sets the edited object right after
// construction (not owned). Main thread.
class AnalysisObjectInfoLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit AnalysisObjectInfoLineEdit(QWidget* parent = nullptr);

    ZData::IAnalysisObjectInfo* mEdited = nullptr;
};
