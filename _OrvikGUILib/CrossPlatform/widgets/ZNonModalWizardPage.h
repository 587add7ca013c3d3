#pragma once
#include <QFrame>
#include <QString>

class ZNonModalWizard;

// One page of a ZNonModalWizard. Its parent widget is the wizard it is registered with. Derived pages
// answer the wizard's questions (complete, commit page, valid, next page) and hear the moves through
// the hooks; they emit completeChanged or commitChanged when an answer may have changed. Main thread.
class ZNonModalWizardPage : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString title READ GetTitle WRITE SetTitle)

public:
    explicit ZNonModalWizardPage(ZNonModalWizard* wizard);

    QString GetTitle() const { return mTitle; }
    void SetTitle(const QString& text) { mTitle = text; }
    ZNonModalWizard* GetWizard() const { return mWizard; }

    virtual void InitializePage() { }
    virtual void CleanupPage() { }
    virtual void PageEntered(int prevPageId) { (void)prevPageId; }
    virtual void PageLeft(int nextPageId) { (void)nextPageId; }
    virtual bool IsCommitPage() const { return false; }
    virtual bool IsComplete() const { return true; }
    // The next registered id; -1 after the last page or for a page its wizard does not know.
    virtual int NextId() const;
    // The page's place in the steps taken, 0 for the first.
    virtual void SetStepNumber(int index) { (void)index; }
    virtual bool ValidatePage() { return true; }
    // Not called by the wizard: derived wizards call it when they finish.
    virtual bool OnWizardFinished() { return false; }

signals:
    void completeChanged();
    void commitChanged();

public slots:
    void OnCompleteChanged();
    void OnCommitChanged();

private:
    bool IsCurrent() const;

    QString mTitle;
    ZNonModalWizard* mWizard;
};
