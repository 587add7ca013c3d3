#pragma once
#include <QString>

// The names of the experiment file: its entries, the elements and attributes of main.xml, the
// extensions of archives, and the numbers of the texts the document shows.
namespace ExperimentFileNames {
extern const QString MainXmlName;
extern const QString RootElement;
extern const QString HeaderElement;
extern const QString NameFactoryElement;
extern const QString AVDeviceEnumeratorElement;
extern const QString HardwareElement;
extern const QString DataRepositoryElement;
extern const QString CalculationManagerElement;
extern const QString ExperimentControlElement;
extern const QString WorkspaceElement;
extern const QString PageToolManagerElement;
extern const QString EuidElement;

extern const QString VersionAttribute;
extern const QString LanguageAttribute;
extern const QString LanguageIdAttribute;
extern const QString DecimalSeparatorAttribute;
extern const QString ArgumentSeparatorAttribute;
extern const QString DigitCharactersAttribute;
extern const QString ImportedFileNameAttribute;
extern const QString QuickStartAttribute;
extern const QString EntryButtonIdAttribute;
extern const QString FileNameAttribute;

extern const QString ExperimentExtension; // ".vlm"
extern const QString OlderExperimentExtension; // ".kqx"
// Attachments whose staging path holds this text are stored, not deflated: movies do not shrink.
extern const QString StoredFolderMarker;

enum DocumentTextId {
    SavingCaptionText = 10146,
    UntitledText = 10398,
    ProgramNameText = 10399,
    NumberedNameText = 12980, // %1 name, %2 number
    SecondNameText = 12981, // %1 name
    NewerVersionText = 13238, // %1 program name, %2 file version
    NewerVersionQuestionText = 13239,
    NewerVersionTitleText = 15083,
    UnboundMeasurementsTitleText = 61001,
    UnboundMeasurementsText = 61002 // %1 the measurements' names, one a line
};
}

using namespace ExperimentFileNames;
