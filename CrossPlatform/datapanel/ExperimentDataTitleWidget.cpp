/*
 * Builds a page's title label and a button with a menu of check entries, and passes toggles on. A
 * click runs from QAction::triggered through the signal mapper, which turns the entry into its
 * index, to UpdateVisibilityOfObject, which emits the signal. Calls from code go through
 * SetChecked and change the mark alone. Option indexes 0 to 4 are shared by the text ids, the
 * actions and the setters.
 */
#include "CrossPlatform/datapanel/ExperimentDataTitleWidget.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZMenu.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "framework/core/language/ZResourceManager.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalMapper>
#include <QWidgetAction>

namespace {

constexpr int TitleTextIds[6] = { 10517, 10519, 10518, 12242, 12828, 13456 };
constexpr int UserEnteredKind = 1;
constexpr int SenseAndControlKind = 5;

} // namespace

constexpr int ExperimentDataTitleWidget::OptionTextIds[5];

ExperimentDataTitleWidget::ExperimentDataTitleWidget(int pageKind, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("ExperimentDataTitleWidget"));
    // Kinds 1 and 5 leave out the last option, the one SetChannelNameChecked addresses, so indexes
    // run 0 to 3 there.
    const int count = pageKind == UserEnteredKind || pageKind == SenseAndControlKind ? 4 : 5;
    for (int i = 0; i < count; ++i)
        mOptionTexts << ZResourceManager::GetString(OptionTextIds[i]);
    auto* layout = new QHBoxLayout;
    // Clamped because the table has six entries: a kind of 7 takes entry 5.
    mTitle = new QLabel(ZResourceManager::GetString(TitleTextIds[qBound(0, pageKind, 5)]), this);
    mTitle->setObjectName(QStringLiteral("ExperimentDataTitle"));
    mButton = new ZToolButton(this);
    mButton->setObjectName(QStringLiteral("ExperimentDataOptionsButton"));
    mButton->setIcon(QIcon(ZResourceManager::GetImagePath(QStringLiteral("general_VisibilityMenu.ico"))));
    mButton->setAutoRaise(true);
    mButtonMenu = new QMenu(this);
    mEntryMenu = new ZMenu(this);
    mEntryMenu->SetKeepOpen(true);
    mMapper = new QSignalMapper(this);
    for (int i = 0; i < mOptionTexts.size(); ++i) {
        auto* action = new QAction(mOptionTexts.at(i), this);
        action->setCheckable(true);
        action->setChecked(true);
        // triggered comes from user actions and not from setChecked, so marks set by code do not
        // echo back as toggles.
        connect(action, &QAction::triggered, mMapper, qOverload<>(&QSignalMapper::map));
        mMapper->setMapping(action, i);
        mEntryMenu->addAction(action);
        mActions.append(action);
    }
    connect(mMapper, &QSignalMapper::mappedInt, this, &ExperimentDataTitleWidget::UpdateVisibilityOfObject);
    // Made without a parent, so the destructor has to delete it.
    mEntryAction = new QWidgetAction(nullptr);
    mEntryAction->setDefaultWidget(mEntryMenu);
    mButtonMenu->addAction(mEntryAction);
    mButton->setMenu(mButtonMenu);
    connect(mButton, &QToolButton::pressed, this, &ExperimentDataTitleWidget::VisibleToolButtonHit);
    mButton->setContentsMargins(0, 0, 0, 0);
    mTitle->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mTitle);
    layout->addWidget(mButton);
    layout->setContentsMargins(0, 0, 0, 0);
    setLayout(layout);
}

ExperimentDataTitleWidget::~ExperimentDataTitleWidget()
{
    // The widget action took the entry menu as its own widget and deletes it with itself.
    delete mEntryAction;
    mEntryAction = nullptr;
    mEntryMenu = nullptr;
}

bool ExperimentDataTitleWidget::IsOptionChecked(int index) const
{
    // QList::value gives null past the end, so index 4 on a four-entry page reports true.
    QAction* action = mActions.value(index);
    return action ? action->isChecked() : true;
}

void ExperimentDataTitleWidget::SetChecked(int index, bool checked)
{
    // An index without an entry is ignored, which lets a caller set channel names on a page that
    // has no such option.
    if (QAction* action = mEntryMenu ? mActions.value(index) : nullptr)
        action->setChecked(checked);
}

void ExperimentDataTitleWidget::ResetOptions()
{
    emit Reset();
    for (QAction* action : mActions)
        action->setChecked(true);
}

void ExperimentDataTitleWidget::VisibleToolButtonHit()
{
    if (auto* button = qobject_cast<QToolButton*>(sender()))
        button->showMenu();
}

void ExperimentDataTitleWidget::UpdateVisibilityOfObject(int index)
{
    // The page widget tells the options apart by the entry's text: one signal serves them all.
    if (auto* action = qobject_cast<QAction*>(mMapper->mapping(index)))
        emit VisibilityRunNameTriggered(action, action->isChecked());
}
