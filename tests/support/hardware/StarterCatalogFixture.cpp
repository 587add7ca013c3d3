/*
 * Points the resource directory at the test program's own folder for the length of a test and
 * loads the catalog and the "enu" strings.
 */
#include "tests/support/hardware/StarterCatalogFixture.h"

#include "framework/core/paths/ProgramPaths.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QCoreApplication>
#include <QDir>

void StarterCatalogFixture::SetUp()
{
    HardwareFixture::SetUp();
    SetResourceDir(QDir(QCoreApplication::applicationDirPath()));
    // A failed assertion leaves only this function, so a derived SetUp has to check
    // HasFatalFailure.
    ASSERT_TRUE(ZDatasheetCatalog::Instance().Load());
    ASSERT_TRUE(ZHWResourceInfo::Instance().BuildStringMaps(QStringLiteral("enu")));
}

void StarterCatalogFixture::TearDown()
{
    HardwareFixture::TearDown();
    SetResourceDir(QDir());
}
