/*
 * Sets up the process-wide services a workbook needs and offers short ways to make, load and fill
 * workbooks in tests. SetUp puts the strings, the test display, the undo stack, the tool manager
 * and the desktop size in place before a test body makes a book, and TearDown destroys the books
 * before it takes those services away. NewBook and LoadBook store the book in mBooks, which owns
 * it, and return a reference that holds until the vector is cleared. AddBox relies on the display
 * registered in SetUp.
 */
#pragma once
#include "tests/CrossPlatform/app/ProgramDocumentServices.h"
#include "tests/support/workbook/VNTestBox.h"

#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "CrossPlatform/workbook/WorkbookPageContentView.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QDomDocument>
#include <gtest/gtest.h>

#include <memory>

// The undo stack, the page tool manager and the test display for workbooks the tests make, on a
// desktop of 1920 x 1080.
class WorkbookViewTest : public ::testing::Test
{
protected:
    static QRect FullHdDesktop() { return QRect(0, 0, 1920, 1080); }

    void SetUp() override
    {
        // A fatal failure inside the loader only leaves the loader; the macro makes it end SetUp
        // as well.
        ASSERT_NO_FATAL_FAILURE(LoadShippedEnglishStrings());
        VNTestBox::Register();
        // An instance left from before is dropped first, so the test starts with a new undo stack.
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        PageToolManager::Create();
        Workbook::SetDesktopAreaSource(&WorkbookViewTest::FullHdDesktop);
    }
    void TearDown() override
    {
        // The books go first, while the undo stack and the tool manager they worked with still
        // exist.
        mBooks.clear();
        Workbook::SetDesktopAreaSource(nullptr);
        PageToolManager::Destroy();
        ZUndoStack::DestroyInstance();
        ZNumberedObjectID::ResetNumberBook();
    }

    // A new experiment's workbook, shown at 1200 x 900.
    Workbook& NewBook()
    {
        // The vector holds pointers, so a reference returned earlier stays good when a later book
        // makes the vector grow.
        mBooks.push_back(std::make_unique<Workbook>(nullptr, true));
        Workbook& book = *mBooks.back();
        book.resize(1200, 900);
        book.show();
        return book;
    }
    // A workbook read from the element, 1200 x 900, not shown.
    Workbook& LoadBook(QDomElement element)
    {
        mBooks.push_back(std::make_unique<Workbook>(nullptr, false));
        Workbook& book = *mBooks.back();
        book.resize(1200, 900);
        book.Load(element);
        return book;
    }
    static QDomElement Parse(QDomDocument& doc, const QString& xml)
    {
        // EXPECT is used because an ASSERT cannot stand in a function that returns a value; after
        // a parse failure the test goes on with whatever root element there is.
        EXPECT_TRUE(doc.setContent(xml)) << xml.toStdString();
        return doc.documentElement();
    }
    static void SetFormat(Workbook& book, int format)
    {
        // The list is a copy of the property's value. Changing its index has no effect on the book
        // until ApplyPageFormat receives it.
        ZListType list = book.property("PageFormat").value<ZListType>();
        list.SetIndex(format);
        book.ApplyPageFormat(list, true, false);
    }
    // A test display over rect, filled with the colour.
    static WorkbookItem* AddBox(WorkbookPageContentScene& scene, const QRectF& rect, const QColor& fill)
    {
        WorkbookItem* item = scene.AddDisplay(VNTestBox::ClassName);
        EXPECT_NE(item, nullptr);
        if (!item)
            return nullptr;
        // The colour goes in through the item's own file format: the item is saved to a scratch
        // element, R, G and B are overwritten, and the element is loaded back.
        QDomDocument doc;
        QDomElement element = doc.createElement(QStringLiteral("WorkbookItem"));
        doc.appendChild(element);
        item->Save(element);
        QDomElement background = element.firstChildElement(QStringLiteral("BackgroundColor"));
        background.setAttribute(QStringLiteral("R"), fill.red());
        background.setAttribute(QStringLiteral("G"), fill.green());
        background.setAttribute(QStringLiteral("B"), fill.blue());
        item->Load(element);
        // Set after the load, so that a geometry restored from the scratch element cannot replace
        // the one asked for.
        item->setGeometry(rect);
        return item;
    }

    std::vector<std::unique_ptr<Workbook>> mBooks;
};
