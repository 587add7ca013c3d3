#pragma once
#include <QFrame>

class QDockWidget;
class QLabel;
class QToolButton;
class VNJournal;

// The title bar of the journal's dock in place of the dock's own: the journal's name, a pin that shows
// and sets whether the dock is docked, and a close button that asks the journal to hide. Main thread.
class VNJournalTitleBar : public QFrame
{
    Q_OBJECT

public:
    VNJournalTitleBar(QDockWidget* dock, QWidget* parent = nullptr);

    void SetJournal(VNJournal* journal) { mJournal = journal; }
    VNJournal* GetJournal() const { return mJournal; }
    void SetPinned(bool pinned);
    QToolButton* GetPinButton() const { return mPinButton; }
    QToolButton* GetCloseButton() const { return mCloseButton; }
    QLabel* GetTitleLabel() const { return mTitle; }

signals:
    void JournalHidden();
    void JournalPinChanged(bool pinned);

public slots:
    void SlotTopLevelChanged(bool topLevel);
    void SlotJournalPinned(bool pinned);

private:
    QToolButton* AddButton(const char* objectName, const char* imageFile);

    QLabel* mTitle = nullptr;
    QToolButton* mPinButton = nullptr;
    QToolButton* mCloseButton = nullptr;
    VNJournal* mJournal = nullptr;
    QDockWidget* mDock = nullptr;
};
