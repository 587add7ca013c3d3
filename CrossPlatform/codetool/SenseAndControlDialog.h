#pragma once
#include <QDialog>
#include <QPointer>

class ZToolButton;

// The code tool's window. So far a shell: its two tool buttons carry the page tool manager's first two
// actions, the second only while the experiment runs.
class SenseAndControlDialog : public QDialog
{
    Q_OBJECT

public:
    // The experiment controller's state while sampling runs.
    static constexpr int RunningState = 2;

    SenseAndControlDialog(QObject* tool, QWidget* parent = nullptr);

    void Refresh();
    QObject* GetTool() const { return mTool; }
    ZToolButton* GetFirstButton() const { return mFirstButton; }
    ZToolButton* GetSecondButton() const { return mSecondButton; }

private:
    QPointer<QObject> mTool;
    ZToolButton* mFirstButton = nullptr;
    ZToolButton* mSecondButton = nullptr;
};
