#pragma once
#include <QFrame>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>

class QIcon;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class ZClockedPropertyAnimation;
class ZNonModalWizardPage;

// A wizard that lives inside a tool window instead of blocking the application: pages registered under
// integer ids, the history of the ids visited, and a bar of Back, Next, Cancel and Help buttons. In the
// stacked mode one page shows at a time; in the responsive mode the pages stack below each other as
// numbered steps, a new step sliding open (250 ms on the program's time source) and the last one sliding
// shut on Back. The wizard neither closes nor hides when it finishes or is cancelled. The pages are its
// children. Main thread.
class ZNonModalWizard : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(int startId READ GetStartId WRITE SetStartId)
    Q_PROPERTY(int currentId READ GetCurrentId)

public:
    enum LayoutMode : int { StackedMode = 0, ResponsiveMode = 1 };
    enum ButtonKind : int {
        BackButton = 0,
        NextButton = 1,
        CancelButton = 2,
        HelpButton = 3,
        FinishText = 4
    };
    enum SwitchKind : int { Forward = 0, Backward = 1, Restart = 2 };
    static constexpr int SlideMs = 250;

    ZNonModalWizard(QWidget* parent, int layoutMode);
    ~ZNonModalWizard() override;

    // Refused for a null page, the id -1 or an id already taken; the start page restarts the wizard.
    void SetPage(int id, ZNonModalWizardPage* page);
    int GetStartId() const { return mStartId; }
    void SetStartId(int id);
    int GetCurrentId() const { return mCurrentId; }
    int GetLayoutMode() const { return mLayoutMode; }
    const QList<int>& GetHistory() const { return mHistory; }

    ZNonModalWizardPage* Page(int id) const;
    ZNonModalWizardPage* CurrentPage() const { return Page(mCurrentId); }
    QList<int> PageIds() const { return mPages.keys(); }
    int PageId(const ZNonModalWizardPage* page) const;
    int LastPageId() const;

    void SetButtonEnabled(int kind, bool enabled);
    void SetButtonIconText(int kind, const QIcon& icon, const QString& text);
    QPushButton* Button(int kind) const;
    // Responsive mode, for a host that decides the wizard's height: from now on the steps scroll above
    // the button bar, which stays in view (otherwise the wizard asks for the height of all its steps).
    void ScrollSteps();
    // The texts of buttons built from now on, and of Next's "Next" and "Finish" whenever it changes.
    static void SetDefaultButtonText(int kind, const QString& text);
    static QString DefaultButtonText(int kind);

    void DisableNext();
    void UpdateNextButton();
    void UpdateNextEnabled();
    // Responsive mode only: the widget goes above the steps.
    void InsertTopWidget(QWidget* widget);

    virtual int NextId() const;
    virtual void PageChanged(int oldId, int newId, int kind) { (void)oldId, (void)newId, (void)kind; }
    virtual void InitializePage(int id);
    virtual void CleanupPage(int id);

signals:
    void currentIdChanged(int id);
    void helpRequested();
    void wizardFinished();
    void wizardAborted();

public slots:
    void back();
    void next();
    void restart();
    void OnSlideForwardValueChanged();
    void OnSlideBackwardFinished();

private:
    void BuildFrame();
    QPushButton* CreateWizardButton(int kind);
    bool SwitchPage(int newId, int kind);
    void SetNextText(bool finish);
    void Slide(QWidget* page, bool forward);
    // A slide still running ends where it was going before another one starts.
    void FinishSlide();

    QVBoxLayout* mPageLayout = nullptr;
    QVBoxLayout* mOuterLayout = nullptr;
    const int mLayoutMode;
    int mStartId = -1;
    int mCurrentId = -1;
    QMap<int, ZNonModalWizardPage*> mPages;
    QList<int> mHistory;
    QStackedWidget* mPageStack = nullptr;
    QList<QWidget*> mResponsivePages;
    QPushButton* mBackButton = nullptr;
    QPushButton* mNextButton = nullptr;
    QPushButton* mCancelButton = nullptr;
    QPushButton* mHelpButton = nullptr;
    QFrame* mButtonBar = nullptr;
    QScrollArea* mStepsArea = nullptr;
    QPointer<ZClockedPropertyAnimation> mSlide;
    QPointer<QWidget> mSlidPage;
    bool mSlideForward = true;
};
