#include "CrossPlatform/calibration/CalibrationBaseCuvettePage.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int CuvetteCalibrateText = 13274;
constexpr int CuvettePointsEqualText = 13170;
constexpr int CheckIconWidth = 20;
constexpr int BaseFrameWidth = 220;

} // namespace

CalibrationBaseCuvettePage::CalibrationBaseCuvettePage(
    ZNonModalWizard* wizard, CalibrationHelper* helper, int id, int titleText)
    : CalibrationWizardPage(wizard, helper)
{
    setObjectName(QStringLiteral("CalibrationPage%1").arg(id));
    SetTitleText(ZResourceManager::GetString(titleText));
    auto* content = new QFrame(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto* base = new QFrame(content);
    base->setObjectName(QStringLiteral("WizardBaseFrame"));
    base->setFrameStyle(QFrame::NoFrame);
    base->setLineWidth(0);
    base->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    base->setMaximumWidth(BaseFrameWidth);
    auto* row = new QHBoxLayout(base);
    row->setContentsMargins(0, 0, 0, 0);
    mButton = new QPushButton(ZResourceManager::GetString(CuvetteCalibrateText), base);
    mButton->setObjectName(QStringLiteral("CalibrateButton"));
    mCheckIcon = new QLabel(base);
    mCheckIcon->setMaximumWidth(CheckIconWidth);
    mCheckIcon->setPixmap(ZImageIcon::Load(QStringLiteral("calibrate_triggered.ico")).pixmap(16, 16));
    mCheckIcon->hide();
    row->addWidget(mButton);
    row->addWidget(mCheckIcon);
    column->addWidget(base);
    mEqualNote = new QLabel(ZResourceManager::GetString(CuvettePointsEqualText), content);
    mEqualNote->setWordWrap(true);
    mEqualNote->hide();
    column->addWidget(mEqualNote);
    SetContentWidget(content);
    connect(mButton, &QPushButton::clicked, this, &CalibrationBaseCuvettePage::SlotCalibrate);
}

void CalibrationBaseCuvettePage::InitializePage()
{
    mCheckIcon->hide();
    mEqualNote->hide();
    mCalibrated = false;
}

void CalibrationBaseCuvettePage::SlotCalibrate()
{
}

void CalibrationBaseCuvettePage::ReadingDone(bool ok, bool pointsEqual)
{
    // Equal readings give no line: the step is not done, whatever the reading said.
    mCalibrated = ok && !pointsEqual;
    mEqualNote->setVisible(ok && pointsEqual);
    mCheckIcon->setVisible(mCalibrated);
    if (ok && pointsEqual)
        qWarning() << "CalibrationBaseCuvettePage : the blank and the standard read the same";
    emit completeChanged();
}
