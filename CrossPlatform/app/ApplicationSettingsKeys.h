#pragma once
#include <QString>

// Keys of the per-user settings that the application object reads and writes.
namespace ApplicationSettingsKeys {
extern const QString Language;
extern const QString AutoCheckForUpdates;
extern const QString StartMaximized;
extern const QString InterfaceListGroup;
extern const QString InterfaceType;
extern const QString WorkbookEntryButtonMode;
extern const QString SoftwareVersion;
extern const QString DocumentsPath;
extern const QString DataExportDocumentsPath;
extern const QString CodeExportDocumentsPath;
extern const QString ImageDocuments;
extern const QString VideoDocuments;
extern const QString RecentFiles;
extern const QString RecentFileCount;
extern const QString UseOpenFromFolder;
extern const QString OpenFromFolder;
extern const QString UseSaveToFolder;
extern const QString SaveToFolder;
// Seconds between two recovery copies of a modified experiment.
extern const QString RecoveryCopyInterval;
} // namespace ApplicationSettingsKeys
