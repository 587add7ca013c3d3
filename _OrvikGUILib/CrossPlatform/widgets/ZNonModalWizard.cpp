/*
 * Moves the user through registered pages and keeps the button bar in step with them. Next, Back
 * and restart all go through SwitchPage, which tells the old page it is left, updates the history,
 * makes the new page current, notifies it and then shows it. The last id in the history is the
 * page on view, and its length gives the step number. Stacked mode swaps the visible widget, while
 * responsive mode animates a page's maximum height and must settle a running slide before another
 * starts. The start id and its page may be set in either order, since each of them restarts the
 * wizard.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZNonModalWizard.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZClockedPropertyAnimation.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNonModalWizardPage.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtDebug>

namespace {

// Qt's own default for a widget's maximum height; setting it lifts the cap a slide has put on a
// page.
constexpr int NoHeightLimit = 16777215;

// One set of texts shared by all wizards, in the order of ButtonKind. The index is used as it
// comes, so callers pass 0 to 4 only; the reference lets SetDefaultButtonText write into the set.
QString& DefaultText(int kind)
{
    static QString texts[] = { QStringLiteral("Back"), QStringLiteral("Next"), QStringLiteral("Cancel"),
        QStringLiteral("Help"), QStringLiteral("Finish") };
    return texts[kind];
}

// The steps' area of a wizard whose host decides its height: it asks for no more than its least, and
// scrolls the steps so that the button bar below stays in view.
class WizardStepsArea : public QScrollArea
{
public:
    explicit WizardStepsArea(QWidget* parent)
        : QScrollArea(parent)
    {
        setObjectName(QStringLiteral("WizardStepsArea"));
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidgetResizable(true);
    }
    // The width follows the steps, so that none is cut off sideways while the horizontal bar is
    // off; the height stays at the scroll area's own least.
    QSize sizeHint() const override
    {
        const QSize least = minimumSizeHint();
        return widget() ? QSize(widget()->sizeHint().width(), least.height()) : least;
    }
    QSize minimumSizeHint() const override
    {
        const QSize least = QScrollArea::minimumSizeHint();
        return widget() ? QSize(widget()->minimumSizeHint().width(), least.height()) : least;
    }

protected:
    // QScrollArea makes itself the event filter of the widget it is given, so the holder's events
    // arrive here without any further installation.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A step sliding open or shut: once the steps have their new heights, the area sizes them anew.
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
        return QScrollArea::eventFilter(watched, event);
    }
};

} // namespace

ZNonModalWizard::ZNonModalWizard(QWidget* parent, int layoutMode)
    : QFrame(parent)
    , mLayoutMode(layoutMode)
{
    setObjectName(QStringLiteral("WizardFrame"));
    BuildFrame();
}

// The members are gone by the time the base class deletes the child pages, so the destroyed
// handler must not run then: it would change mPages and mResponsivePages.
ZNonModalWizard::~ZNonModalWizard()
{
    // The pages go with the frame after this body: they no longer tell it.
    for (ZNonModalWizardPage* page : qAsConst(mPages))
        disconnect(page, &QObject::destroyed, this, nullptr);
}

void ZNonModalWizard::SetDefaultButtonText(int kind, const QString& text)
{
    if (kind >= BackButton && kind <= FinishText)
        DefaultText(kind) = text;
}

QString ZNonModalWizard::DefaultButtonText(int kind)
{
    return kind >= BackButton && kind <= FinishText ? DefaultText(kind) : QString();
}

// The button bar must exist already, as it becomes the parent. Cancel and Help only emit a signal
// and leave the reaction to the host.
QPushButton* ZNonModalWizard::CreateWizardButton(int kind)
{
    auto* button = new QPushButton(DefaultText(kind), mButtonBar);
    button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    switch (kind) {
    case BackButton:
        connect(button, &QPushButton::clicked, this, &ZNonModalWizard::back);
        break;
    case NextButton:
        connect(button, &QPushButton::clicked, this, &ZNonModalWizard::next);
        break;
    case CancelButton:
        connect(button, &QPushButton::clicked, this, &ZNonModalWizard::wizardAborted);
        break;
    default:
        connect(button, &QPushButton::clicked, this, &ZNonModalWizard::helpRequested);
        break;
    }
    return button;
}

// Makes each part only when it is missing. The order matters: the bar comes before its buttons,
// and the page stack before the layout that takes it in.
void ZNonModalWizard::BuildFrame()
{
    if (mLayoutMode == StackedMode && !mPageStack)
        mPageStack = new QStackedWidget(this);
    if (!mButtonBar) {
        mButtonBar = new QFrame(this);
        mButtonBar->setFrameStyle(QFrame::Panel);
        mButtonBar->setObjectName(QStringLiteral("WizardButtonsFrame"));
        mButtonBar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    }
    if (!mBackButton)
        mBackButton = CreateWizardButton(BackButton);
    if (!mNextButton)
        mNextButton = CreateWizardButton(NextButton);
    if (!mCancelButton)
        mCancelButton = CreateWizardButton(CancelButton);
    if (!mHelpButton)
        mHelpButton = CreateWizardButton(HelpButton);
    mHelpButton->hide();
    mBackButton->setEnabled(false);
    if (!mButtonBar->layout()) {
        auto* bar = new QHBoxLayout(mButtonBar);
        bar->setContentsMargins(0, 0, 0, 0);
        bar->setSpacing(5);
        bar->addWidget(mBackButton);
        bar->addWidget(mNextButton);
        // The stretching spacer keeps Back and Next at the left and pushes Cancel and Help to the
        // right.
        bar->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Ignored));
        bar->addWidget(mCancelButton);
        bar->addWidget(mHelpButton);
    }
    if (mOuterLayout || (mLayoutMode != StackedMode && mLayoutMode != ResponsiveMode))
        return;
    mPageLayout = new QVBoxLayout;
    mPageLayout->setSpacing(0);
    mOuterLayout = new QVBoxLayout(this);
    mOuterLayout->setContentsMargins(0, 0, 0, 0);
    if (mLayoutMode == StackedMode) {
        mPageLayout->setContentsMargins(0, 0, 0, 0);
        mPageLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        mPageLayout->addWidget(mPageStack);
        mOuterLayout->setSpacing(0);
    } else {
        mPageLayout->setContentsMargins(10, 0, 10, 0);
        mOuterLayout->setSpacing(10);
    }
    mOuterLayout->addLayout(mPageLayout);
    mOuterLayout->addWidget(mButtonBar);
}

// Works once; a later call finds the area and returns. The pages already in the layout move along
// with it, and pages registered afterwards still go into the same mPageLayout.
void ZNonModalWizard::ScrollSteps()
{
    if (mLayoutMode != ResponsiveMode || mStepsArea || !mOuterLayout || !mPageLayout)
        return;
    // The steps' layout moves into the area, where the page layout stood.
    const int index = mOuterLayout->indexOf(mPageLayout);
    mOuterLayout->removeItem(mPageLayout);
    // QWidget::setLayout does not accept a layout that belongs to another parent, so the tie to
    // the outer layout must be cut first.
    mPageLayout->setParent(nullptr);
    auto* steps = new WizardStepsArea(this);
    auto* holder = new QWidget(steps);
    // As tall as the steps, never squeezed nor stretched: the area scrolls them, or leaves room below.
    holder->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    holder->setLayout(mPageLayout);
    steps->setWidget(holder);
    mStepsArea = steps;
    // The index was read before the removal, so a widget inserted on top stays there: with one
    // such widget the area goes to index 1 and the bar remains below. The stretch of 1 gives the
    // area the height the bar leaves.
    mOuterLayout->insertWidget(index, steps, 1);
}

void ZNonModalWizard::SetPage(int id, ZNonModalWizardPage* page)
{
    if (!page || id == -1) {
        qDebug() << "ZNonModalWizard::SetPage: no page, or the id -1";
        if (page)
            page->hide();
        return;
    }
    if (mPages.contains(id)) {
        qWarning() << "ZNonModalWizard::SetPage: the id" << id << "is taken; the page is not added";
        // A child of the frame all the same: it must not show up over the pages.
        page->hide();
        return;
    }
    if (!mBackButton || !mNextButton)
        BuildFrame();
    // The page must be in the map before the restart below, which looks it up by its id.
    mPages.insert(id, page);
    // A page deleted on its own leaves no name behind.
    connect(page, &QObject::destroyed, this, [this, id, page] {
        if (mPages.value(id) == page)
            mPages.remove(id);
        mResponsivePages.removeAll(page);
    });
    if (mLayoutMode == StackedMode) {
        mPageStack->addWidget(page);
    } else {
        mResponsivePages.append(page);
        // A step starts shut and hidden, so that its first slide opens it from height 0.
        page->setMaximumHeight(0);
        page->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        if (mPageLayout)
            mPageLayout->addWidget(page);
        page->hide();
    }
    // Registering the start page begins the wizard, and drops any history gathered before.
    if (id == mStartId)
        restart();
}

void ZNonModalWizard::SetStartId(int id)
{
    mStartId = id;
    restart();
}

ZNonModalWizardPage* ZNonModalWizard::Page(int id) const
{
    return id == -1 ? nullptr : mPages.value(id, nullptr);
}

int ZNonModalWizard::PageId(const ZNonModalWizardPage* page) const
{
    for (auto entry = mPages.cbegin(); entry != mPages.cend(); ++entry) {
        if (entry.value() == page)
            return entry.key();
    }
    return -1;
}

// The map is sorted by id, so this is the highest id, not the page added last.
int ZNonModalWizard::LastPageId() const
{
    return mPages.isEmpty() ? -1 : mPages.lastKey();
}

QPushButton* ZNonModalWizard::Button(int kind) const
{
    switch (kind) {
    case BackButton:
        return mBackButton;
    case NextButton:
        return mNextButton;
    case CancelButton:
        return mCancelButton;
    case HelpButton:
        return mHelpButton;
    default:
        return nullptr;
    }
}

void ZNonModalWizard::SetButtonEnabled(int kind, bool enabled)
{
    if (QPushButton* button = Button(kind))
        button->setEnabled(enabled);
}

void ZNonModalWizard::SetButtonIconText(int kind, const QIcon& icon, const QString& text)
{
    if (QPushButton* button = Button(kind)) {
        button->setIcon(icon);
        button->setText(text);
    }
}

void ZNonModalWizard::DisableNext()
{
    if (mNextButton)
        mNextButton->setEnabled(false);
}

void ZNonModalWizard::SetNextText(bool finish)
{
    if (mNextButton)
        mNextButton->setText(DefaultText(finish ? FinishText : NextButton));
}

// Sets both the text and the enabled state from the current page; UpdateNextEnabled leaves the
// text as it is.
void ZNonModalWizard::UpdateNextButton()
{
    ZNonModalWizardPage* page = CurrentPage();
    if (!page || !mNextButton)
        return;
    SetNextText(page->IsCommitPage());
    mNextButton->setEnabled(page->IsComplete());
}

void ZNonModalWizard::UpdateNextEnabled()
{
    ZNonModalWizardPage* page = CurrentPage();
    if (page && mNextButton)
        mNextButton->setEnabled(page->IsComplete());
}

void ZNonModalWizard::InsertTopWidget(QWidget* widget)
{
    if (mLayoutMode != ResponsiveMode || !mOuterLayout || !widget)
        return;
    // Index 0 each time: of several widgets the one inserted last stands topmost.
    mOuterLayout->insertWidget(0, widget);
}

int ZNonModalWizard::NextId() const
{
    ZNonModalWizardPage* page = CurrentPage();
    return page ? page->NextId() : -1;
}

void ZNonModalWizard::InitializePage(int id)
{
    if (ZNonModalWizardPage* page = Page(id))
        page->InitializePage();
}

void ZNonModalWizard::CleanupPage(int id)
{
    if (ZNonModalWizardPage* page = Page(id)) {
        page->setMaximumHeight(0);
        page->CleanupPage();
    }
}

// Returns false only when the page is already current; an unknown id returns true and changes
// nothing. With a history of 1, 4, a Forward switch to 7 makes it 1, 4, 7 and gives page 7 the
// step number 2. Going Backward removes 7 again, and page 4 gets the number 1.
bool ZNonModalWizard::SwitchPage(int newId, int kind)
{
    if (newId == mCurrentId)
        return false;
    ZNonModalWizardPage* newPage = Page(newId);
    if (!newPage)
        return true;
    QWidget* animated = newPage;
    bool forward = true;
    const auto hideOtherSteps = [this, newPage] {
        if (mLayoutMode != ResponsiveMode)
            return;
        for (QWidget* page : qAsConst(mResponsivePages)) {
            if (page != newPage)
                page->hide();
        }
    };
    const int oldId = mCurrentId;
    if (oldId != -1) {
        if (ZNonModalWizardPage* oldPage = Page(oldId))
            oldPage->PageLeft(newId);
        switch (kind) {
        case Backward:
            CleanupPage(oldId);
            if (mLayoutMode == ResponsiveMode) {
                // On Back the page being left is the one that moves: it slides shut below the page
                // that becomes current, which is still open.
                animated = Page(oldId);
                forward = false;
            }
            if (!mHistory.isEmpty() && mHistory.last() == oldId)
                mHistory.removeLast();
            break;
        case Forward:
            InitializePage(newId);
            mHistory.append(newId);
            break;
        case Restart:
            InitializePage(newId);
            hideOtherSteps();
            mHistory.clear();
            mHistory.append(newId);
            break;
        default:
            // Without a current page there is nobody to tell about leaving, and only a restart
            // initializes the new page and enters it in the history.
            break;
        }
    } else if (kind == Restart) {
        InitializePage(newId);
        hideOtherSteps();
        mHistory.append(newId);
    }

    // Set before the hooks below, so that they already see the new page as the current one.
    mCurrentId = newId;
    newPage->SetStepNumber(mHistory.size() - 1);
    PageChanged(oldId, newId, kind);
    newPage->PageEntered(oldId);
    // PageChanged or PageEntered may have switched pages again. That inner switch has then set
    // Next and sent its own signal, which this one must not override with an outdated id.
    if (mCurrentId == newId) {
        if (mNextButton)
            mNextButton->setEnabled(newPage->IsComplete());
        emit currentIdChanged(newId);
    }

    if (mLayoutMode == StackedMode) {
        mPageStack->setCurrentWidget(newPage);
        return true;
    }
    if (mLayoutMode != ResponsiveMode)
        return true;
    newPage->show();
    // The page being left may have been deleted on its own, and then there is nothing to slide.
    if (!animated)
        return true;
    Slide(animated, forward);
    return true;
}

// Animates the maximum height, which the layout obeys. A page with a size hint of 180 opens from
// its present height, 0 when shut, to 180, and closes from 180 to 0. The animation deletes itself
// when it stops, and the guarded pointer mSlide then becomes null.
void ZNonModalWizard::Slide(QWidget* page, bool forward)
{
    FinishSlide();
    auto* slide = new ZClockedPropertyAnimation(page, "maximumHeight", this);
    slide->setDuration(SlideMs);
    if (forward) {
        slide->setStartValue(page->height());
        slide->setEndValue(page->sizeHint().height());
        connect(slide, &QAbstractAnimation::finished, this, &ZNonModalWizard::OnSlideForwardValueChanged);
    } else {
        slide->setStartValue(page->sizeHint().height());
        slide->setEndValue(0);
        connect(slide, &QAbstractAnimation::finished, this, &ZNonModalWizard::OnSlideBackwardFinished);
    }
    mSlide = slide;
    mSlidPage = page;
    mSlideForward = forward;
    slide->Start(QAbstractAnimation::DeleteWhenStopped);
}

// An animation stopped halfway does not emit finished, so the end state is set here by hand.
// Without it, two quick clicks on Next would leave the first page capped at the height it had
// reached.
void ZNonModalWizard::FinishSlide()
{
    if (!mSlide || !mSlide->IsRunning())
        return;
    mSlide->stop();
    if (!mSlidPage)
        return;
    if (mSlideForward) {
        mSlidPage->setMaximumHeight(NoHeightLimit);
    } else {
        mSlidPage->setMaximumHeight(0);
        mSlidPage->hide();
    }
}

// The id -1 from NextId means there is no further page: only the signal goes out, and the page and
// the history stay. A page that fails its validation also keeps the wizard where it is.
void ZNonModalWizard::next()
{
    const int nextId = NextId();
    if (nextId == -1) {
        emit wizardFinished();
        return;
    }
    ZNonModalWizardPage* page = CurrentPage();
    if (page && !page->ValidatePage())
        return;
    SwitchPage(nextId, Forward);
    if (ZNonModalWizardPage* now = CurrentPage(); now && now->IsCommitPage())
        SetNextText(true);
    if (mBackButton)
        mBackButton->setEnabled(true);
}

// The last history entry is the current page, so the target is the one before it: with 1, 4, 7
// that is 4. A single entry leaves nowhere to go.
void ZNonModalWizard::back()
{
    if (mHistory.size() < 2)
        return;
    SwitchPage(mHistory.at(mHistory.size() - 2), Backward);
    if (ZNonModalWizardPage* now = CurrentPage(); now && !now->IsCommitPage())
        SetNextText(false);
    if (mCurrentId == mStartId && mBackButton)
        mBackButton->setEnabled(false);
}

void ZNonModalWizard::restart()
{
    if (!mHistory.isEmpty()) {
        if (ZNonModalWizardPage* last = Page(mHistory.last()))
            last->PageLeft(mStartId);
        // Newest first, so the pages are cleaned up in the reverse order of their visits.
        for (int index = mHistory.size() - 1; index >= 0; --index)
            CleanupPage(mHistory.at(index));
        mHistory.clear();
    }
    // With no current page, SwitchPage neither stops early when the start page was on view nor
    // calls PageLeft a second time.
    mCurrentId = -1;
    SwitchPage(mStartId, Restart);
    if (mBackButton)
        mBackButton->setEnabled(false);
    SetNextText(false);
}

// Connected to the end of an opening slide, not to each value. Lifting the cap lets the page grow
// later when its contents do.
void ZNonModalWizard::OnSlideForwardValueChanged()
{
    if (ZNonModalWizardPage* page = CurrentPage())
        page->setMaximumHeight(NoHeightLimit);
    updateGeometry();
}

void ZNonModalWizard::OnSlideBackwardFinished()
{
    // The page that slid shut, whatever its id; ids need not follow each other.
    QWidget* page = !mSlideForward && mSlidPage ? mSlidPage.data() : Page(mCurrentId + 1);
    // A page that has become current again must stay visible.
    if (!page || page == CurrentPage())
        return;
    page->setMaximumHeight(0);
    page->hide();
}
