#pragma once
#include <QString>
#include <cstdint>

// The rules by which a data selector names what it shows, kept apart from the widget so that they can be
// checked without one: which name the naming mode picks, the label with or without units, the run
// label, whether units show, and which part of the label the pointer is over. Plain functions.
namespace DataSelectorLabel {

// Parts of a label, as the selector reports the active one.
enum Part : int { NoPart = 0, UnitPart = 1, NamePart = 2, RunPart = 4, ParameterPart = 8 };

// A source's names by naming convention (generic type, short, long, symbol, measurement).
struct SourceNames
{
    QString mGenericType;
    QString mShort;
    QString mLong;
    QString mSymbol;
    QString mMeasurement;

    // The name of a convention 0 to 4; empty for any other.
    QString ForMode(int mode) const;
    void Set(int mode, const QString& name);
};

struct LabelInputs
{
    // A bundle is bound and its input has a source; otherwise the label is the custom name.
    bool mBound = false;
    int mNamingMode = 2;
    // As the bundle names the source for the naming mode.
    SourceNames mNames;
    QString mCustomName;
    // The bundle's custom display name, used in naming mode 5.
    QString mCustomDisplayName;
    // The source's default unit.
    int32_t mDefaultUnit = -1;
    int32_t mGenericType = 0;
    QString mUnitText;
    bool mWithUnits = true;
    // Brackets even around empty units.
    bool mForce = false;
    bool mWrap = false;
};

struct Label
{
    QString mText;
    QString mName;
    // Whether the text carries the units after the name.
    bool mHasUnits = false;
    bool mTwoLine = false;
};

// The generic type that lets a label leave out empty units.
constexpr int32_t UnitOptionalGenericType = 2;

// User-defined unit codes: the 16-bit value below -32512.
bool IsCustomUnitCode(int32_t unit);
// The name of the naming-mode table: the generic type name in mode 0 (the custom name when the
// default unit is user-defined), a source name in modes 1 to 4, the custom name otherwise.
QString NameForMode(const SourceNames& names, int mode, const QString& customName, int32_t defaultUnit);
// Label flags handed to the bundle: decorated, the channel name (not in mode 0), the symbol.
int32_t NameFlags(bool showChannelName, int namingMode, bool showMeasurementSymbol);
Label Compose(const LabelInputs& inputs);

// Units show for a newly bound source when its base unit is a real unit and it has a unit name.
bool UnitsOnForSource(int32_t baseUnit, const QString& unitName);
// Units after the input's unit changed: a real unit, not the index measurement, a unit name, the
// source shows units and the user has not taken over the options.
bool UnitsOnForInputUnit(
    int32_t unit, int32_t sourceType, const QString& unitName, bool sourceShowsUnits, bool userModified);

// Sources recorded in runs: sensor, time, video and snapshot data, data parameters.
bool SourceTypeRecordsRuns(int32_t sourceType);
// Whether a source's data sets follow the runs: sensor measurements always, index measurements
// never, user-entered data by its own setting, the others as they are recorded in runs.
bool SourceFollowsRuns(int32_t sourceType, bool userDataFollowsRuns);

// The character that opens the units of a label: the units format's first, or its second after a
// right-to-left mark. Null for an empty format.
QChar UnitsOpeningCharacter(const QString& unitsFormat);
// Where the measurement name of a label ends: the name-and-units separator after the last opening
// character of the units, or the character before that opening one when the separator is not found
// there. -1 when the label holds no opening character, so that all of it is the name.
int MeasurementNameEnd(const QString& label, const QString& unitsFormat, bool twoLine);

struct RunInputs
{
    bool mShowRunName = false;
    bool mShowRunSymbol = false;
    // The input reads a run's data set and has its info.
    bool mHasRun = false;
    QString mRunName;
    QString mNoRunText;
};
// After the run-name switch changed.
QString RunLabelAfterNameSwitch(const RunInputs& inputs);
// After the run-symbol switch changed.
QString RunLabelAfterSymbolSwitch(const RunInputs& inputs);

struct HoverInputs
{
    bool mInText = false;
    bool mInUnits = false;
    bool mInName = false;
    bool mUnitsSelectable = false;
    bool mMeasurementEnabled = true;
    bool mUnitEnabled = true;
    bool mRunEnabled = false;
    bool mRunShown = false;
    bool mParameterEnabled = false;
};
// The part under the pointer; the first rule that matches wins.
Part PickPart(const HoverInputs& inputs);

} // namespace DataSelectorLabel
