#include "CrossPlatform/sensorsetup/ExperimentSetupConfirmDialog.h"

#include "framework/core/language/ZResourceManager.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int ConfirmDialogWidth = 300;
constexpr int ConfirmDialogHeight = 80;
constexpr int ConfirmDialogSpacing = 12;

} // namespace

ExperimentSetupConfirmDialog::ExperimentSetupConfirmDialog(const QString& text, QWidget* parent)
    : QDialog(parent)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(ConfirmDialogWidth, ConfirmDialogHeight);
    auto* layout = new QVBoxLayout;
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No, Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &ExperimentSetupConfirmDialog::SlotAccept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ExperimentSetupConfirmDialog::SlotReject);
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    // A frameless scroll area the size of the question, which it grows to no larger than a box of a
    // few hundred pixels: a very long name scrolls there and Yes and No stay on the screen.
    auto* question = new QScrollArea(this);
    question->setFrameShape(QFrame::NoFrame);
    question->setWidgetResizable(true);
    question->setWidget(label);
    layout->addWidget(question);
    layout->addSpacing(ConfirmDialogSpacing);
    layout->addWidget(buttons);
    layout->addStretch(1);
    setLayout(layout);
    setModal(true);
    setWindowTitle(ZResourceManager::GetString(TitleText));
}

ExperimentSetupConfirmDialog::~ExperimentSetupConfirmDialog() = default;

void ExperimentSetupConfirmDialog::SlotAccept()
{
    accept();
}

void ExperimentSetupConfirmDialog::SlotReject()
{
    reject();
}
