/*
 * Lays out the title label and the properties button side by side and passes the button's click on
 * as the widget's own signal, so the panel need not connect to the button itself.
 */
#include "CrossPlatform/graphtools/CurveFitTitleWidget.h"

#include "CrossPlatform/graphtools/SelectableCurveFitLabel.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "framework/core/language/ZResourceManager.h"

#include <QHBoxLayout>
#include <QIcon>

CurveFitTitleWidget::CurveFitTitleWidget(const QString& title, QWidget* panel)
    : QFrame(panel)
    , mTitle(new SelectableCurveFitLabel(title, this))
    , mPropertiesButton(new ZToolButton(this))
{
    mTitle->setObjectName(QStringLiteral("CurveFitEditorTitleLabel"));
    // A long title breaks into more lines instead of forcing the editor wider.
    mTitle->setWordWrap(true);
    mTitle->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    mPropertiesButton->setIcon(QIcon(ZResourceManager::GetImagePath(QStringLiteral("general_Options.ico"))));
    // A plain click emits clicked at once; a menu, if one were set, would open only on a longer
    // press.
    mPropertiesButton->setPopupMode(QToolButton::DelayedPopup);
    mPropertiesButton->setAutoRaise(true);
    connect(mPropertiesButton, &QToolButton::clicked, this,
        &CurveFitTitleWidget::SignalCurveFitPropertiesBtnClicked);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(mTitle);
    layout->addWidget(mPropertiesButton);
}
