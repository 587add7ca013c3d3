/*
 * Extends the data selector fixture with what the product's selectors need: the English string
 * table, an undo stack and helpers that build selectors in a scene. A typical test creates a
 * selector, gives it a bundle, lays it out, hovers over a part and then opens the menu, since the
 * menu depends on the part under the pointer. RunSelectorOver does the steps before the opening
 * for a run selector.
 */
#pragma once
#include "tests/_OrvikGUILib/CrossPlatform/widgets/DataSelectorFixture.h"

#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSelector.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"

#include <QBuffer>
#include <QFile>

inline QString SelectorTextOf(int id)
{
    return ZResourceManager::GetString(id);
}

// Product selectors over the fixture's sensor measurements, with the English texts and the undo stack.
class ProductSelectorTest : public DataSelectorTest
{
protected:
    void SetUp() override
    {
        DataSelectorTest::SetUp();
        QFile texts(QCoreApplication::applicationDirPath() + QStringLiteral("/Strings/Velmarin_enu.txt"));
        // The texts are read from a Strings folder beside the test program; without them the
        // comparisons by string id would mean nothing, so the test stops here.
        ASSERT_TRUE(texts.open(QIODevice::ReadOnly)) << texts.fileName().toStdString();
        ASSERT_TRUE(ZResourceManager::LoadStrings(texts));
        ZUndoStack::Initialize(true);
    }
    void TearDown() override
    {
        // The stack goes before the base's data, because its commands can still refer to
        // measurements and bundles.
        ZUndoStack::DestroyInstance();
        DataSelectorTest::TearDown();
        // This text and the string table are shared by the whole program, so both are reset for
        // the tests that follow.
        ZDataSelectorGraphicsItem::NoParameterText.clear();
        QBuffer none;
        none.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(none);
    }

    VNDataSelector* MakeProductSelector(int flags = 5)
    {
        // One scene serves all selectors of a test and is made on first use. The scene owns the
        // items added to it; a test may still delete a selector itself, which removes it from the
        // scene.
        if (!mScene)
            mScene = new QGraphicsScene;
        auto* selector = new VNDataSelector(nullptr, flags);
        mScene->addItem(selector);
        return selector;
    }
    // A run selector over the measurement's input, showing the given data set (none: null).
    VNDataSelector* RunSelectorOver(ZData::IDataSource* source, const QUuid& dataSet)
    {
        VNDataSelector* selector = MakeProductSelector(0);
        // Leaves only the run editable, so that the hover below finds the run part.
        selector->SetNameEditMode(false);
        selector->SetUnitEditMode(false);
        selector->SetRunEditMode(true);
        mBundle = mRepository->CreateBundle1D(nullptr);
        ZDataToken token = source->GetDataToken();
        token.SetDataSetID(dataSet);
        mBundle->SetInput(0, token);
        if (dataSet.isNull())
            mBundle->SetInputDataSet(0, dataSet);
        selector->SetData(0, mBundle);
        selector->SetShowRunName(true);
        // Must come before the hover, whose point is taken from the selector's height: 6 units
        // from the left edge, halfway down.
        FitToText(selector, 40);
        HoverAt(selector, QPointF(6, selector->size().height() / 2));
        return selector;
    }
    static void Open(VNDataSelector* selector)
    {
        // Fills the menu and sends the signal that precedes showing it, so the entries are
        // complete without a popup on the screen.
        selector->PopulateMenu();
        emit selector->AboutToShowMenu(selector, selector->GetMainMenu());
    }
    static ZUndoStack& Stack() { return *ZUndoStack::Instance(); }
};
