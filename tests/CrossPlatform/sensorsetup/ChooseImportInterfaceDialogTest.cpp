/*
 * Checks which interface type number the import dialog leaves in mTargetInterfaceType. The answer
 * starts at 13, a preselection merely checks a radio button, and pressing OK is what turns the
 * checked button into the answer. PressOk clicks the real button without running the dialog, so
 * the result can be read on the next line.
 */
#include "CrossPlatform/sensorsetup/ChooseImportInterfaceDialog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "tests/CrossPlatform/app/dialogs/EnglishTexts.h"
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/StarterCatalogFixture.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The dialog over the starter catalog's interface names and the English texts.
class ChooseImportInterfaceDialogTest : public StarterCatalogFixture
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns from that function alone, so it is tested for
        // here before going on.
        StarterCatalogFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(LoadEnglishTexts());
    }
    static void PressOk(ChooseImportInterfaceDialog& dialog)
    {
        dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
            ->button(QDialogButtonBox::Ok)
            ->click();
    }
};

} // namespace

TEST_F(ChooseImportInterfaceDialogTest, OkAnswersTheCheckedOptionsTypeAndThePreselectionPicksIt)
{
    // A preselection of -1 stands for not calling SelectInterface. Index 7 matches no option and
    // leaves the default, 13.
    const struct
    {
        int mPreselection;
        int mAnswer;
    } cases[] = { { -1, 13 }, { 0, 13 }, { 1, 13 }, { 2, 10 }, { 3, 9 }, { 7, 13 } };
    for (const auto& entry : cases) {
        ChooseImportInterfaceDialog dialog(nullptr, true);
        if (entry.mPreselection >= 0)
            dialog.SelectInterface(entry.mPreselection);
        EXPECT_EQ(dialog.mTargetInterfaceType, 13) << "a preselection leaves the answer alone";
        PressOk(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.mTargetInterfaceType, entry.mAnswer) << "preselection " << entry.mPreselection;
    }
    ChooseImportInterfaceDialog dialog(nullptr, true);
    // None of the preselections above answers 22, so this radio button is checked directly.
    dialog.mUsbRQ620Radio->setChecked(true);
    PressOk(dialog);
    EXPECT_EQ(dialog.mTargetInterfaceType, 22);
}

TEST_F(ChooseImportInterfaceDialogTest, DismissedItAnswersTheRQ940WhateverIsChecked)
{
    ChooseImportInterfaceDialog dialog(nullptr, true);
    // With OK this preselection would answer 9, so the 13 below shows that Escape did not take it
    // over.
    dialog.SelectInterface(3);
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.mTargetInterfaceType, 13);
}

TEST_F(ChooseImportInterfaceDialogTest, TheTextsFollowTheLanguageAndTheHL300MayBeLeftOut)
{
    ChooseImportInterfaceDialog dialog(nullptr, false);
    EXPECT_EQ(dialog.windowTitle(), ZResourceManager::GetString(12717));
    EXPECT_EQ(dialog.mChooseInterfacePrompt->text(), ZResourceManager::GetString(12718));
    EXPECT_EQ(dialog.mUsbRQ940Radio->text(), ZHWResourceInfo::Instance().GetInterfaceName(13));
    EXPECT_EQ(dialog.mHL450Radio->text(), ZHWResourceInfo::Instance().GetInterfaceName(9));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    // isHidden is used because the dialog has not been shown yet, when isVisible would be false
    // for every child.
    EXPECT_TRUE(dialog.mHL300Radio->isHidden());
    EXPECT_TRUE(dialog.mUsbRQ940Radio->isChecked());
    // Saved for people to look at; never compared.
    dialog.show();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/dialogs");
    QDir().mkpath(folder);
    EXPECT_TRUE(dialog.grab().save(folder + QStringLiteral("/choose-import-interface.png")));
}
