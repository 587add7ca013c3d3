#pragma once
#include "tests/support/bundles/BundleRunTest.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/properties/ZMetaDataAttributes.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitGroups.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"

#include <QUndoStack>

// A measurement "speed" that is input 0 of a bundle over one of its runs, another measurement
// "Pressure" whose names are taken, English texts, the catalog's units, a fresh application undo stack
// and the scripted asker.
class DataSourceAdapterTest : public BundleRunTest
{
protected:
    static void SetUpTestSuite() { ZUnitGroups::Load(); }
    void SetUp() override
    {
        BundleRunTest::SetUp();
        UseEnglishNumberTexts();
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mOther = Register(1007, QStringLiteral("Pressure"));
        mRunToken = NewRun(3);
        ASSERT_EQ(mBundle->AddInput(mRunToken), 0);
    }
    void TearDown() override
    {
        ZUndoStack::DestroyInstance();
        BundleRunTest::TearDown();
    }
    static QUndoStack* MainStack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    static QString Text(int id) { return ZResourceManager::GetString(id); }
    static QString Attribute(QObject& adapter, const QString& name, const char* attribute)
    {
        QString xml;
        QMetaObject::invokeMethod(&adapter, "GetMetaData", Q_RETURN_ARG(QString, xml), Q_ARG(QString, name));
        return ZMetaDataAttributes::Read(name, xml).Value(QString::fromLatin1(attribute));
    }

    WatchedMeasurement* mOther = nullptr;
    ZDataToken mRunToken;
    ScriptedAsker mAsker;
};
