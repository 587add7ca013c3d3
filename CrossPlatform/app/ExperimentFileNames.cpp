#include "CrossPlatform/app/ExperimentFileNames.h"

namespace ExperimentFileNames {
const QString MainXmlName = QStringLiteral("main.xml");
const QString RootElement = QStringLiteral("KTProExperiment");
const QString HeaderElement = QStringLiteral("Header");
const QString NameFactoryElement = QStringLiteral("NameFactory");
const QString AVDeviceEnumeratorElement = QStringLiteral("AVDeviceEnumerator");
const QString HardwareElement = QStringLiteral("Hardware");
const QString DataRepositoryElement = QStringLiteral("DataRepository");
const QString CalculationManagerElement = QStringLiteral("CalculationManager");
const QString ExperimentControlElement = QStringLiteral("ExperimentControl");
const QString WorkspaceElement = QStringLiteral("Workspace");
const QString PageToolManagerElement = QStringLiteral("PageToolManager");
const QString EuidElement = QStringLiteral("EUID");

const QString VersionAttribute = QStringLiteral("Version");
const QString LanguageAttribute = QStringLiteral("Language");
const QString LanguageIdAttribute = QStringLiteral("LanguageID");
const QString DecimalSeparatorAttribute = QStringLiteral("DecimalSeparator");
const QString ArgumentSeparatorAttribute = QStringLiteral("ArgumentSeparator");
const QString DigitCharactersAttribute = QStringLiteral("DigitCharacters");
const QString ImportedFileNameAttribute = QStringLiteral("ImportedFileName");
const QString QuickStartAttribute = QStringLiteral("QuickStart");
const QString EntryButtonIdAttribute = QStringLiteral("EntryButtonID");
const QString FileNameAttribute = QStringLiteral("FileName");

const QString ExperimentExtension = QStringLiteral(".vlm");
const QString OlderExperimentExtension = QStringLiteral(".kqx");
const QString StoredFolderMarker = QStringLiteral("videos");
}
