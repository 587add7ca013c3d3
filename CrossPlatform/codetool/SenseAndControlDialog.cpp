#include "CrossPlatform/codetool/SenseAndControlDialog.h"

#include "CrossPlatform/pages/PageToolManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"

#include <QAction>
#include <QHBoxLayout>

SenseAndControlDialog::SenseAndControlDialog(QObject* tool, QWidget* parent)
    : QDialog(parent)
    , mTool(tool)
{
    setObjectName(QStringLiteral("SenseAndControlDialog"));
    auto* layout = new QHBoxLayout(this);
    mFirstButton = new ZToolButton(this);
    mFirstButton->setObjectName(QStringLiteral("SenseAndControlFirstButton"));
    mSecondButton = new ZToolButton(this);
    mSecondButton->setObjectName(QStringLiteral("SenseAndControlSecondButton"));
    layout->addWidget(mFirstButton);
    layout->addWidget(mSecondButton);
    layout->addStretch();
}

void SenseAndControlDialog::Refresh()
{
    PageToolManager* manager = PageToolManager::Instance();
    const QList<QAction*> actions = manager != nullptr ? manager->GetToolActions() : QList<QAction*>();
    ZToolButton* buttons[] = { mFirstButton, mSecondButton };
    for (int i = 0; i < 2; ++i)
        buttons[i]->setDefaultAction(i < actions.size() ? actions.at(i) : nullptr);
    ZExperimentControl* control = ZExperimentControl::Instance();
    mSecondButton->setVisible(control != nullptr && control->GetState() == RunningState);
}
