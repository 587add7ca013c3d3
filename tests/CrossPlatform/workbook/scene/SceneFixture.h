#pragma once
#include "tests/support/workbook/VNTestBox.h"

#include "CrossPlatform/pages/DisplayPluginDatabase.h"
#include "CrossPlatform/workbook/StandardWorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QDomDocument>
#include <gtest/gtest.h>

#include <memory>

// A 1000 x 700 page scene without a page, over the test display, with a fresh undo stack.
class SceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VNTestBox::Register();
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mScene = MakeScene(QSizeF(1000, 700));
    }
    void TearDown() override
    {
        mScene.reset();
        ZUndoStack::DestroyInstance();
    }

    static std::unique_ptr<WorkbookPageContentScene> MakeScene(const QSizeF& size)
    {
        auto scene = std::make_unique<WorkbookPageContentScene>(nullptr, false);
        scene->setSceneRect(QRectF(QPointF(), size));
        return scene;
    }
    // A test box exactly at rect, on top, without the page's tiling or an undo step.
    WorkbookItem* PlaceBox(const QRectF& rect)
    {
        DisplayPluginInfo kind;
        DisplayPluginDatabase::Instance()->FindDisplay(VNTestBox::ClassName, kind);
        WorkbookItem* item = mScene->CreateItem(kind, nullptr, rect);
        mScene->AddItem(item, true);
        item->setGeometry(rect);
        return item;
    }
    static VNTestBox* Box(WorkbookItem* item) { return dynamic_cast<VNTestBox*>(item->GetContent()); }
    // The scene's items saved into a page element of doc.
    static QDomElement SavePage(WorkbookPageContentScene& scene, QDomDocument& doc)
    {
        QDomElement page = doc.createElement(QStringLiteral("WorkbookPage"));
        doc.appendChild(page);
        scene.Save(page);
        return page;
    }
    static QDomElement ParsePage(QDomDocument& doc, const QString& xml)
    {
        EXPECT_TRUE(doc.setContent(xml));
        return doc.documentElement();
    }

    std::unique_ptr<WorkbookPageContentScene> mScene;
};
