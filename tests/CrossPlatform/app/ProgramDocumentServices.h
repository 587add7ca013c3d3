#pragma once
#include "CrossPlatform/app/DocumentServices.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/xml/ISavable.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

// What a test of the program's own document over the real controller and repository needs: the
// shipped English texts, the program's services without a user or USB, and the saved
// ExperimentControl section to compare.

// Call through ASSERT_NO_FATAL_FAILURE.
inline void LoadShippedEnglishStrings()
{
    QFile strings(
        qEnvironmentVariable("VELMARIN_SOURCE_DIR") + QStringLiteral("/resources/Strings/Velmarin_enu.txt"));
    ASSERT_TRUE(strings.open(QIODevice::ReadOnly));
    ASSERT_TRUE(ZResourceManager::LoadStrings(strings));
}

// The version question answers Cancel, the warnings are collected as "title|message" and nothing
// is polled for USB arrivals.
inline DocumentServices ProgramServicesWithoutUser(QStringList& warnings)
{
    DocumentServices services = DefaultDocumentServices();
    services.mAskNewerVersion = [](QWidget*, const QString&, const QString&) { return false; };
    services.mShowWarning = [&warnings](QWidget*, const QString& title, const QString& message) {
        warnings << title + "|" + message;
    };
    services.mUsbEventReceiver = nullptr;
    return services;
}

inline QDomDocument SavedControlSection(ISavable& control)
{
    QDomDocument document;
    QDomElement section = document.createElement(QStringLiteral("ExperimentControl"));
    document.appendChild(section);
    control.Save(section);
    return document;
}
