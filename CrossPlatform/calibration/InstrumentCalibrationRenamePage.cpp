/*
 * Lets the user edit a calibration's name, checks it on each edit and renames the working
 * calibration when the wizard finishes. SlotTextEdited() stores its verdict in mNameValid, and
 * IsComplete() reads that instead of checking again. Pages that name a new calibration reuse the
 * field and the check, but need no working calibration.
 */
#include "CrossPlatform/calibration/InstrumentCalibrationRenamePage.h"

#include "CrossPlatform/calibration/CalibrationHelper.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZLineEdit.h"
#include "framework/core/language/ZResourceManager.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int RenameTitleText = 12764;
constexpr int RenameNameTakenText = 12765;
constexpr int RenameNameTooLongText = 12766;

} // namespace

InstrumentCalibrationRenamePage::InstrumentCalibrationRenamePage(
    ZNonModalWizard* wizard, int pageId, CalibrationHelper* helper)
    : InstrumentCalibrationWizardPage(wizard, pageId, helper)
{
    SetTitleText(ZResourceManager::GetString(RenameTitleText));
    auto* frame = new QFrame(this);
    auto* layout = new QVBoxLayout(frame);
    mNameField = new ZLineEdit(frame);
    mNameField->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    mMessage = new QLabel(frame);
    mMessage->setWordWrap(true);
    // Keeps the label from treating the message as rich text, which QLabel would otherwise detect
    // by itself.
    mMessage->setTextFormat(Qt::PlainText);
    mMessage->hide();
    layout->addWidget(mNameField);
    layout->addWidget(mMessage);
    // textEdited fires for the user's typing and not for setText(), so filling in the current name
    // leaves the page incomplete until an edit.
    connect(mNameField, &QLineEdit::textEdited, this, &InstrumentCalibrationRenamePage::SlotTextEdited);
    SetContentWidget(frame);
}

void InstrumentCalibrationRenamePage::InitializePage()
{
    // The shown name is the calibration's own, which is taken: nothing is valid before an edit.
    mNameValid = false;
    mMessage->hide();
    QString name;
    if (mHelper && mHelper->GetWorkingCalibrationName(name))
        mNameField->setText(name);
}

bool InstrumentCalibrationRenamePage::IsComplete() const
{
    // A new calibration does not exist yet, so the tests on the working calibration below do not
    // apply to it.
    if (NamesNewCalibration())
        return mNameValid;
    // Renaming needs a chosen calibration that is a local one, however good the typed name is.
    if (!mHelper || mHelper->mWorkingCalibrationId == -1
        || !mHelper->IsLocalCalibration(mHelper->mWorkingCalibrationId))
        return false;
    return mNameValid;
}

bool InstrumentCalibrationRenamePage::OnWizardFinished()
{
    if (!mHelper)
        return false;
    return mHelper->RenameInstrumentCalibration(mHelper->mWorkingCalibrationId, mNameField->text());
}

// The working calibration may have been removed, which changes the answer of IsComplete() without
// an edit.
void InstrumentCalibrationRenamePage::OnPolynomialCalibrationChanged(
    Korvel::PolynomialCalibrationChangedEventArgs&)
{
    emit completeChanged();
}

void InstrumentCalibrationRenamePage::SlotTextEdited(const QString& text)
{
    if (text.isEmpty()) {
        mNameValid = false;
    } else if (text.size() > MaximumNameLength) {
        // A name of exactly MaximumNameLength is accepted, since the test is for greater than;
        // size() counts UTF-16 units, so a character outside the basic plane counts as two.
        mMessage->setText(ZResourceManager::GetString(RenameNameTooLongText).arg(MaximumNameLength));
        mNameValid = false;
    } else {
        QList<QString> names;
        if (mHelper)
            mHelper->GetCalibrationNames(false, names);
        // The comparison is exact and case-sensitive: with "Probe" taken, "probe" passes. Without
        // a helper the list is empty and the name counts as free.
        mNameValid = !names.contains(text);
        if (!mNameValid)
            mMessage->setText(ZResourceManager::GetString(RenameNameTakenText));
    }
    mMessage->setVisible(!mNameValid);
    emit completeChanged();
}
