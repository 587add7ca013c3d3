/*
 * Defines the key texts under which the application's settings are stored; changing a text leaves
 * values already saved under the old one unread. The header's extern declarations give these
 * constants external linkage, so it must stay included here.
 */
#include "CrossPlatform/app/ApplicationSettingsKeys.h"

namespace ApplicationSettingsKeys {
const QString Language = QStringLiteral("Language");
const QString AutoCheckForUpdates = QStringLiteral("AutoCheckForUpdates");
const QString StartMaximized = QStringLiteral("StartMaximized");
// A group rather than a value: InterfaceType is read inside it.
const QString InterfaceListGroup = QStringLiteral("InterfaceList");
const QString InterfaceType = QStringLiteral("InterfaceType");
const QString WorkbookEntryButtonMode = QStringLiteral("WorkbookEntryButtonMode");
// DialogManager compares this stored version with the running one to decide whether the what's-new
// page is due.
const QString SoftwareVersion = QStringLiteral("SoftwareVersion");
const QString DocumentsPath = QStringLiteral("DocumentsPath");
const QString DataExportDocumentsPath = QStringLiteral("DataExportDocumentsPath");
const QString CodeExportDocumentsPath = QStringLiteral("CodeExportDocumentsPath");
const QString ImageDocuments = QStringLiteral("ImageDocuments");
const QString VideoDocuments = QStringLiteral("VideoDocuments");
const QString RecentFiles = QStringLiteral("RecentFiles");
const QString RecentFileCount = QStringLiteral("RecentFileCount");
const QString UseOpenFromFolder = QStringLiteral("UseOpenFromFolder");
const QString OpenFromFolder = QStringLiteral("OpenFromFolder");
const QString UseSaveToFolder = QStringLiteral("UseSaveToFolder");
const QString SaveToFolder = QStringLiteral("SaveToFolder");
// The stored text names the unit, unlike the constant, so the two must not be assumed equal.
const QString RecoveryCopyInterval = QStringLiteral("RecoveryCopyIntervalSeconds");
} // namespace ApplicationSettingsKeys
