#pragma once
#include "tests/CrossPlatform/app/ProgramDocumentServices.h"
#include "tests/support/ui/ProgramPictures.h"

#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/workbook/WorkBookTabBar.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QLabel>
#include <QMetaObject>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

// Starts the undo stack and the page tool manager, makes a shown workbook for a new experiment and
// takes it all down again. The controller keeps one settings object per page.
class WorkbookHarness
{
public:
    void Start()
    {
        ASSERT_NO_FATAL_FAILURE(LoadShippedEnglishStrings());
        UseProgramPictures();
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        PageToolManager::Create();
        mWorkbook = std::make_unique<Workbook>(nullptr, true);
        mWorkbook->resize(900, 600);
        mWorkbook->show();
    }
    void Stop()
    {
        mWorkbook.reset();
        PageToolManager::Destroy();
        ZUndoStack::DestroyInstance();
        ZNumberedObjectID::ResetNumberBook();
    }

    Workbook& Book() { return *mWorkbook; }
    WorkBookTabBar& Bar() { return *mWorkbook->GetTabBar(); }
    // Runs one of the workbook's slots as the main window's actions do.
    void Invoke(const char* slot) { ASSERT_TRUE(QMetaObject::invokeMethod(mWorkbook.get(), slot)); }
    void Undo() { ZUndoStack::Instance()->Undo(); }
    void Redo() { ZUndoStack::Instance()->Redo(); }
    // The tabs' texts, the master page's tab as its label reads.
    QString Tabs() const
    {
        QStringList texts;
        for (int i = 0; i < mWorkbook->count(); ++i) {
            WorkbookPage* page = mWorkbook->GetPage(i);
            texts << (page && page->IsMasterPage() ? QStringLiteral("<%1>").arg(MasterLabel())
                                                   : mWorkbook->tabText(i));
        }
        return texts.join(QStringLiteral(" | "));
    }
    QString MasterLabel() const
    {
        auto* label = mWorkbook->findChild<QLabel*>(QStringLiteral("MasterPageLabel"));
        return label ? label->text() : QString();
    }

    std::unique_ptr<Workbook> mWorkbook;
};

class WorkbookTest : public ::testing::Test, protected WorkbookHarness
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Start()); }
    void TearDown() override { Stop(); }
};
