/*
 * Builds the window with its three choices and turns each into the code that exec() returns.
 * Downloading ends the dialog at once, while erasing first passes through a second question whose
 * answer picks the code. Leaving goes through QDialog::reject, whose 0 equals LeaveData. The
 * dialog itself touches no device: the caller acts on the code.
 */
#include "CrossPlatform/hardwaresetup/RemoteLoggingImportWarningDialog.h"

#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr int ImportWarningTitleText = 13038;
constexpr int ImportWarningIntroText = 13039;
constexpr int ImportWarningChoiceText = 13040;
constexpr int ImportWarningEraseButtonText = 13042;
constexpr int ImportWarningLeaveButtonText = 13043;
constexpr int ImportWarningEraseTitleText = 13044;
constexpr int ImportWarningEraseQuestionText = 13045;
constexpr int ImportWarningEraseWarningText = 13046;
constexpr int ImportWarningStartTimeText = 13053;
constexpr int ImportWarningDownloadButtonText = 40026;

QString ImportWarningText(int id)
{
    return ZResourceManager::GetString(id);
}

// The buttons made here share one object name, so a search by that name finds them all and cannot
// tell them apart.
QPushButton* MakeButton(int textId, QWidget* parent)
{
    auto* button = new QPushButton(ImportWarningText(textId), parent);
    button->setObjectName(QStringLiteral("RemoteLoggedDataImportButton"));
    return button;
}
} // namespace

RemoteLoggingImportWarningDialog::RemoteLoggingImportWarningDialog(const QString& startTime, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RemoteLoggingImportWarningDialog"));
    setWindowTitle(ImportWarningText(ImportWarningTitleText));
    auto* intro = new QLabel(ImportWarningText(ImportWarningIntroText) + QLatin1Char('\n')
            + ImportWarningText(ImportWarningChoiceText),
        this);
    intro->setContentsMargins(0, 0, 0, 10);
    intro->setWordWrap(true);
    // Plain text also keeps the newline between the two sentences as a line break, which rich text
    // would fold into a space.
    intro->setTextFormat(Qt::PlainText);
    // The device reports the time; it is shown as it is, never as markup.
    auto* time
        = new QLabel(ImportWarningText(ImportWarningStartTimeText).arg(startTime, 0, QLatin1Char(' ')), this);
    time->setTextFormat(Qt::PlainText);
    QPushButton* download = MakeButton(ImportWarningDownloadButtonText, this);
    QPushButton* erase = MakeButton(ImportWarningEraseButtonText, this);
    QPushButton* leave = MakeButton(ImportWarningLeaveButtonText, this);
    connect(download, &QPushButton::clicked, this, &RemoteLoggingImportWarningDialog::SlotDownloadRemoteData);
    connect(erase, &QPushButton::clicked, this, &RemoteLoggingImportWarningDialog::SlotEraseRemoteData);
    connect(leave, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(intro, 0, 0, 1, 3);
    grid->addWidget(time, 1, 0, 1, 3);
    int row = 2;
    for (QPushButton* button : { download, erase, leave }) {
        // Empty widgets on both sides of each button take up the outer columns, so the buttons
        // stand in the middle one: download in row 2, erase in row 3, leave in row 4.
        grid->addWidget(new QWidget(this), row, 0);
        grid->addWidget(button, row, 1);
        grid->addWidget(new QWidget(this), row, 2);
        ++row;
    }
}

void RemoteLoggingImportWarningDialog::SlotEraseRemoteData()
{
    ZAskRequest request;
    request.mId = QStringLiteral("EraseLoggedData");
    request.mKind = ZAskKind::Question;
    request.mTitle = ImportWarningText(ImportWarningEraseTitleText);
    request.mText = ImportWarningText(ImportWarningEraseQuestionText) + QLatin1Char('\n')
        + ImportWarningText(ImportWarningEraseWarningText);
    request.mButtons = ZAskButton::Yes | ZAskButton::No;
    request.mParent = this;
    const ZAskAnswer answer = IUserAsker::Instance().Ask(request);
    // Any answer but Yes ends the whole dialog with LeaveData; a declined erase does not lead back
    // to the three choices.
    done(answer.mButton == ZAskButton::Yes ? EraseData : LeaveData);
}

void RemoteLoggingImportWarningDialog::SlotDownloadRemoteData()
{
    done(DownloadData);
}
